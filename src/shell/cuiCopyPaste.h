#pragma once
#include <QPointer>
#include <functional>

#include "sheets/cuiSheetClipboard.h"

class QAction;
class QMenu;
class QWidget;
class cuiSheet;

// Copy and Paste of cell blocks as commands of the main window: entries of the Edit menu
// below Undo and Redo, and the platform's keys while the focus is on the sheet page. Both
// act on the sheet the page shows, through the sheets' clipboard code.
class cuiCopyPaste {
public:
    // The keys work within page; sheet() names the sheet shown there (none on a notice).
    cuiCopyPaste(QWidget* page, std::function<cuiSheet*()> sheet);
    // The menu was built (again): the entries go into it, placed each time it opens (the
    // sheets rebuild the Edit menu when they change).
    void AttachMenu(QMenu* editMenu);
    // The captions follow the overlay (a language change).
    void UpdateTexts();
    QAction* CopyAction() const { return m_actions.copy; }
    QAction* PasteAction() const { return m_actions.paste; }

private:
    void PlaceEntries();

    QWidget* m_page;
    std::function<cuiSheet*()> m_sheet;
    cuiSheetClipboard::Actions m_actions;
    QAction* m_separator = nullptr;
    QPointer<QMenu> m_menu;
};
