/*
 * Builds and runs the language window, a fixed-size dialog listing every interface language whose
 * choices go to the language cell's rules as they are made. The constructor reads the sheet entry
 * for the heading and the language cell, and the choice-list entry for the items. It sizes the
 * list to its contents, builds the cell's popup menu, places itself over its owner and disables
 * the owner. Choose, Help and the menu all reach the rules through RunRules, with the language
 * cell in a capsule. Ok and Cancel compare with or restore the language number saved in m_previous
 * at opening.
 */
#include "shell/cuiLanguage.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "cells/cmcSheetEntry.h"
#include "common/indEnviron.h"
#include "overlay/OverlayLanguages.h"
#include "overlay/cmcGTex.h"
#include "platform/IDesktop.h"
#include "platform/Services.h"
#include "platform/TextUtil.h"
#include "platform/qt/QtServices.h"
#include "sheets/cuiSheetMenu.h"
#include "shell/WindowBounds.h"

namespace {

// The choice list of the language cell.
constexpr const char* kListEntry = "GI_Sheet_Sel_Language";

}  // namespace

cuiLanguage::cuiLanguage(QWidget* owner, const std::string& caption, cmcGTex* store,
                         const std::string& sheetEntry, cmcCellRulesFn rules, void* rulesContext,
                         std::function<void(int)> onOk)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      m_owner(owner),
      m_rules(rules),
      m_rulesContext(rulesContext),
      m_onOk(std::move(onOk))
{
    setObjectName(QStringLiteral("LanguageWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(plat::ToQt(caption));
    // The number before any choice: Cancel restores it and Ok compares against it; 0 without an
    // environment.
    m_previous = g_Environ ? g_Environ->language : 0;

    // The sheet entry: its header names the window's list, and its language cell takes the
    // choice.
    std::string heading;
    cmcSheetEntry sheet(*store, sheetEntry);
    const cmcCellObj& basic = sheet.Basic();
    for (const auto& row : sheet.Rows())
        for (const cmcCellObj& cell : row) {
            // Only the first cell with no id supplies the heading; if the entry holds several
            // language cells, the last one found is kept.
            if (cell.id == CL_Langage_Select)
                m_select = cell;
            else if (heading.empty() && cell.id == kNoId)
                heading = SheetCaption(cell.Text());
        }
    // Only cells with the language-number id become items, in order, so list row n is m_items[n],
    // which Choose relies on.
    for (const auto& row : cmcSheetEntry(*store, kListEntry).Rows())
        for (const cmcCellObj& cell : row)
            if (cell.id == Flex_Language_ChNo)
                m_items.push_back(cell);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(panel);
    m_heading = new QLabel(plat::ToQt(heading), panel);
    m_heading->setObjectName(QStringLiteral("LanguageHeading"));
    panelLayout->addWidget(m_heading);
    m_list = new QListWidget(panel);
    m_list->setObjectName(QStringLiteral("LanguageList"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setContextMenuPolicy(Qt::DefaultContextMenu);
    m_heading->setBuddy(m_list);
    // Each language named in its own words, whatever the language of the texts around it:
    // a dealer looks for the language they read.
    for (cmcCellObj& item : m_items) {
        cmcCellCapsule c;
        c.cell = &item;
        // Rules in mode 0 fill c.text with the item's text from the current overlay; it is used
        // when the base overlay gives no own name.
        RunRules(c, 0);
        const std::string own =
            g_BaseGTex ? ovlLang::OwnName(*g_BaseGTex, item.index) : std::string();
        m_list->addItem(own.empty() ? plat::ToQt(c.text) : QString::fromUtf8(own));
    }
    // Every name whole and every row visible: the list is as large as its contents.
    const QFontMetrics fm = m_list->fontMetrics();
    // The width is the widest of the heading and each name plus 16 pixels, and at least 160 with
    // frame and margin. The height is exactly the rows plus the frame, so 5 rows of 20 with a
    // 1-pixel frame give 102, and with scroll bars off every row shows.
    int textWidth = fm.horizontalAdvance(m_heading->text());
    for (int i = 0; i < m_list->count(); ++i)
        textWidth = std::max(textWidth, fm.horizontalAdvance(m_list->item(i)->text()) + 16);
    const int frame = 2 * m_list->frameWidth();
    // The font height plus 4 is the floor when the row hint is smaller; max(1, count) keeps one
    // row's height for an empty list.
    const int rowHeight = std::max(m_list->sizeHintForRow(0), fm.height() + 4);
    m_list->setFixedSize(std::max(textWidth + frame + 8, 160),
                         rowHeight * std::max(1, m_list->count()) + frame);
    panelLayout->addWidget(m_list);
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);

    const std::string okCancel = "GI_AppInd_Button_OkCancel";
    m_ok = new QPushButton(plat::ToQt(store->GetLine(okCancel, 0)), this);
    m_cancel = new QPushButton(plat::ToQt(store->GetLine(okCancel, 1)), this);
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_cancel->setAutoDefault(false);
    m_ok->setObjectName(QStringLiteral("OkButton"));
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(5, 0, 5, 5);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    // The spacer is reduced by the layout's own spacing, so the gap between the two buttons comes
    // to 10 pixels.
    buttons->addSpacing(10 - buttons->spacing());
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &cuiLanguage::Ok);
    connect(m_cancel, &QPushButton::clicked, this, &cuiLanguage::Cancel);

    // The language cell's popup menu.
    m_menu = new QMenu(this);
    // The menu named by the language cell, else by the sheet's basic cell, else the help menu.
    const std::string menuName = m_select.popupMenu ? *m_select.popupMenu
                                 : basic.popupMenu  ? *basic.popupMenu
                                                    : std::string("GI_PMenu_Help");
    m_menuBuilder =
        std::make_unique<cuiSheetMenu>(m_menu, store, menuName, [this](const cmcCellObj& item) {
            cmcCellCapsule c;
            c.cell = &m_select;
            c.command = item.id;
            RunRules(c, 1);
        });
    m_menuBuilder->Build();

    // The opened language is made current before currentRowChanged is connected, so showing it
    // does not run the rules as a choice.
    const int current = m_previous;
    if (current >= 0 && current < m_list->count())
        m_list->setCurrentRow(current);
    // From here on a new current row is the user's choice.
    connect(m_list, &QListWidget::currentRowChanged, this, &cuiLanguage::Choose);
    // A double-click chooses the row again (harmless when the click already made it current) and
    // then applies it as OK.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        Choose(m_list->row(item));
        Ok();
    });

    layout->activate();
    adjustSize();
    const QSize size = sizeHint();
    // Wide enough for both buttons with 25 pixels of margins and gap between them.
    const int width =
        std::max(size.width(), m_ok->sizeHint().width() + m_cancel->sizeHint().width() + 25);
    setFixedSize(width, size.height());
    plat::Rect r{0, 0, width, size.height()};
    // Centred on the owner when there is one, then kept on the desktop's work area when the
    // platform provides one.
    if (owner) {
        const QRect o = owner->frameGeometry();
        r.left = o.x() + (o.width() - r.width) / 2;
        r.top = o.y() + (o.height() - r.height) / 2;
    }
    if (plat::IDesktop* d = plat::Get().desktop)
        r = KeepOnWorkArea(r, d->WorkArea());
    move(r.left, r.top);
    if (m_owner)
        m_owner->setEnabled(false);
    setEnabled(true);
    show();
    activateWindow();
    m_list->setFocus();
}

cuiLanguage::~cuiLanguage()
{
    m_menuBuilder.reset();
    if (m_owner) {
        m_owner->setEnabled(true);
        m_owner->setFocus();
    }
}

int cuiLanguage::RunRules(cmcCellCapsule& capsule, int mode)
{
    // Without rules nothing runs and the answer is 0.
    return m_rules ? m_rules(m_rulesContext, &capsule, mode) : 0;
}

void cuiLanguage::Choose(int row)
{
    // Rows outside the items, such as -1 when the list has no current row, are ignored.
    if (row < 0 || row >= static_cast<int>(m_items.size()))
        return;
    cmcCellCapsule picked;
    picked.cell = &m_items[static_cast<size_t>(row)];
    cmcCellCapsule c;
    c.cell = &m_select;
    // The picked item rides in the capsule's context, marked as a choice input, as the cell's own
    // choice list would hand it over.
    c.context = &picked;
    c.inputMode = cmcCellCapsule::kInputChoice;
    RunRules(c, 1);
}

void cuiLanguage::Help()
{
    cmcCellCapsule c;
    c.cell = &m_select;
    c.command = CL_PMenu_Help;
    RunRules(c, 1);
}

void cuiLanguage::PopupMenuAt(const QPoint& at)
{
    cmcCellCapsule context;
    context.cell = &m_select;
    // The entries are refreshed through the rules for the language cell just before the menu
    // opens, so their state is current.
    m_menuBuilder->Refresh(m_rules, m_rulesContext, &context);
    m_menu->popup(m_list->viewport()->mapToGlobal(at));
}

void cuiLanguage::Ok()
{
    // The opening number and the callback are copied to locals before close(), so the call after
    // it reads nothing from the closing dialog.
    const int previous = m_previous;
    const int now = g_Environ ? g_Environ->language : 0;
    auto onOk = m_onOk;
    close();
    // Opened on 0 and now on 2 calls onOk(0); an unchanged number calls nothing.
    if (now != previous && onOk)
        onOk(previous);
}

void cuiLanguage::Cancel()
{
    // Undoes any number the rules stored while the user was choosing.
    if (g_Environ)
        g_Environ->language = m_previous;
    close();
}

bool cuiLanguage::eventFilter(QObject* watched, QEvent* event)
{
    // F1 on the list asks for the language cell's help and is consumed, so it goes no further.
    if (watched == m_list && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        Help();
        return true;
    }
    // A right-click on the list's viewport opens the cell's menu; PopupMenuAt maps the viewport
    // point to the screen.
    if (watched == m_list->viewport() && event->type() == QEvent::ContextMenu) {
        PopupMenuAt(static_cast<QContextMenuEvent*>(event)->pos());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void cuiLanguage::keyPressEvent(QKeyEvent* event)
{
    // Escape is Cancel; only the title bar's close keeps the choice without applying it.
    if (event->key() == Qt::Key_Escape) {
        Cancel();
        return;
    }
    QDialog::keyPressEvent(event);
}
