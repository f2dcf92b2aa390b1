/*
 * Gives the main window the Copy and Paste actions of cuiSheetClipboard, bound to the sheet page
 * and acting on whatever sheet the m_sheet callback returns. AttachMenu hooks the current Edit
 * menu. Each time the menu opens, the entries are greyed when the shown sheet cannot use the
 * clipboard and are moved back to the top. Each time it closes, they are enabled again.
 */
#include "shell/cuiCopyPaste.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "overlay/cmcGTex.h"
#include "platform/qt/QtServices.h"
#include "sheets/cuiSheet.h"

cuiCopyPaste::cuiCopyPaste(QWidget* page, std::function<cuiSheet*()> sheet)
    : m_page(page), m_sheet(std::move(sheet))
{
    // The actions are created on the page, and the page owns them.
    m_actions = cuiSheetClipboard::AddActions(page, m_sheet);
    m_separator = new QAction(page);
    m_separator->setSeparator(true);
    UpdateTexts();
}

void cuiCopyPaste::UpdateTexts()
{
    // Without an overlay the captions stay as they were.
    if (g_GTex == nullptr)
        return;
    m_actions.copy->setText(plat::ToQt(g_GTex->GetLine("GI_AppInd_CopyCells", 0)));
    m_actions.paste->setText(plat::ToQt(g_GTex->GetLine("GI_AppInd_PasteCells", 0)));
}

void cuiCopyPaste::AttachMenu(QMenu* editMenu)
{
    // Signals are connected only for a menu not seen before; attaching the same menu again only
    // refreshes it. Because m_menu is a QPointer, a destroyed menu reads as null, so a rebuilt one
    // is connected afresh.
    if (m_menu != editMenu) {
        m_menu = editMenu;
        if (m_menu != nullptr) {
            QObject::connect(m_menu, &QMenu::aboutToShow, m_page, [this]() {
                const bool usable = cuiSheetClipboard::Usable(m_sheet());
                m_actions.copy->setEnabled(usable);
                m_actions.paste->setEnabled(usable);
                // Placing the entries at each opening puts them back after the menu has been
                // rebuilt.
                PlaceEntries();
            });
            // The entries are greyed only while the menu shows them: the keys must work
            // whenever a sheet is shown.
            QObject::connect(m_menu, &QMenu::aboutToHide, m_page, [this]() {
                m_actions.copy->setEnabled(true);
                m_actions.paste->setEnabled(true);
            });
        }
    }
    UpdateTexts();
    PlaceEntries();
}

void cuiCopyPaste::PlaceEntries()
{
    if (m_menu == nullptr)
        return;
    // Removing the entries first keeps each of them in the menu once.
    m_menu->removeAction(m_actions.copy);
    m_menu->removeAction(m_actions.paste);
    m_menu->removeAction(m_separator);
    // At the top; Undo and Redo, placed after this, go above them.
    QAction* first = m_menu->actions().isEmpty() ? nullptr : m_menu->actions().first();
    m_menu->insertAction(first, m_actions.copy);
    m_menu->insertAction(first, m_actions.paste);
    if (first != nullptr)
        m_menu->insertAction(first, m_separator);
}
