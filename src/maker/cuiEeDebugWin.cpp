/*
 * Builds the EEPROM debug window: a sheet in a bevelled panel above a row of three buttons, placed
 * inside the screen's work area and shown at once. The object is a child of the window, which
 * deletes itself on close, so closing destroys the object and its sheet. While subscribed it
 * answers two events. A refresh repaints the identified cells now in sight, and a goto moves the
 * grid cursor to the cell of the address in the event's second argument. "Set Comp" and "Redraw"
 * only send events for other code to act on.
 */
#include "maker/cuiEeDebugWin.h"

#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "cells/cmcCellIds.h"
#include "cells/cmcCellObj.h"
#include "common/EventIds.h"
#include "common/cmcEvMan.h"
#include "common/cmcLiveCount.h"
#include "platform/qt/QtServices.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiSheet.h"
#include "sheets/cuiSheetClipboard.h"

namespace {
constexpr int kGap = 5;
}  // namespace

cuiEeDebugWin::cuiEeDebugWin(QWidget* owner, const std::string& caption, cmcGTex* store,
                             const std::string& entryName, cuiImageList* images,
                             const cuiSheetLinks& links)
{
    live::Born("cuiEeDebugWin");
    // m_subscribed records whether the event manager existed at construction, so the destructor
    // unsubscribes only what was subscribed.
    if (g_EvMan) {
        g_EvMan->Subscribe(&cuiEeDebugWin::OnEvent, this);
        m_subscribed = true;
    }
    m_window = new QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowCloseButtonHint);
    m_window->setAttribute(Qt::WA_DeleteOnClose, true);
    m_window->setWindowTitle(plat::ToQt(caption));
    setParent(m_window);  // the window frees us

    // The sheet's panel: a raised outer bevel, a border of 8, a lowered inner bevel.
    auto* panel = new QFrame(m_window);
    panel->setObjectName(QStringLiteral("EeDebugOuterPanel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    auto* pl = new QVBoxLayout(panel);
    pl->setContentsMargins(8, 8, 8, 8);
    auto* inner = new QFrame(panel);
    inner->setObjectName(QStringLiteral("EeDebugInnerPanel"));
    inner->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    inner->setLineWidth(2);
    auto* il = new QVBoxLayout(inner);
    il->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(inner);
    auto* host = new QWidget(inner);
    il->addWidget(host);

    cmcGTex* sheetStore = store;
    std::string name = entryName;
    // Without a store or without an entry name, the sheet is built from the window's own
    // m_ownStore under a fixed entry name.
    if (!store || entryName.empty()) {
        sheetStore = &m_ownStore;
        name = "GI_Sheet_EeDebugWin";
    }
    // No rules of its own: every cell shows what the cell rules give it.
    m_sheet = std::make_unique<cuiSheet>(host, nullptr, 1, 0, sheetStore, name, images, links);
    m_sheet->Show();
    // Blocks of its cells copy to and paste from spreadsheets with the usual keys.
    cuiSheetClipboard::AddActions(m_window, [this] { return m_sheet.get(); });
    cuiGrid* grid = m_sheet->Grid();
    grid->SetScrollBars(true);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int w = m_sheet->NeededWidth();
    // The host is as wide as the sheet needs but at most half the work area high, and the vertical
    // scroll bar reaches the rest. With no screen, the work area is taken as 1024 by 768 at the
    // origin.
    const int h = std::min(m_sheet->NeededHeight(), work.height() / 2);
    host->setFixedSize(w, h);

    // The close button's caption is the store's line when a store was given, otherwise "OK". All
    // three buttons share the close button's size hint, widened to at least 75, and none is a
    // default button.
    const std::string closeText = store ? store->GetLine("GI_AppInd_Button_OkCancel", 0) : "OK";
    m_close = new QPushButton(plat::ToQt(closeText), m_window);
    m_setComp = new QPushButton(QStringLiteral("Set Comp"), m_window);
    m_redraw = new QPushButton(QStringLiteral("Redraw"), m_window);
    const QSize button = m_close->sizeHint().expandedTo(QSize(75, 0));
    for (QPushButton* b : {m_close, m_setComp, m_redraw}) {
        b->setFixedSize(button);
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    panel->adjustSize();
    // The window is as wide as the panel or as three buttons with four gaps, whichever is more,
    // and 10 (two gaps) higher than panel plus buttons; 75-wide buttons need at least 3 * 75 + 20
    // = 245.
    const int width = std::max(panel->width(), 3 * button.width() + 4 * kGap);
    const int height = panel->height() + button.height() + 10;
    m_window->setFixedSize(width, height);
    panel->setGeometry(0, 0, width, panel->height());
    // Buttons are laid right to left from the bottom right corner: close, then Set Comp, then
    // Redraw, each one button width and a gap further left. With width 400 and 75-wide buttons
    // they sit at x 320, 240 and 160.
    int x = width - kGap - button.width();
    const int y = height - kGap - button.height();
    for (QPushButton* b : {m_close, m_setComp, m_redraw}) {
        b->move(x, y);
        x -= button.width() + kGap;
    }
    QObject::connect(m_close, &QPushButton::clicked, m_window, &QWidget::close);
    // The close button is the cancel button: Escape anywhere in the window closes it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), m_window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, m_close, &QPushButton::click);
    // Sends the copy-to-compare event, then posts a debug refresh, which this window's OnEvent
    // turns into RepaintVisible.
    QObject::connect(m_setComp, &QPushButton::clicked, this, [] {
        if (g_EvMan) {
            g_EvMan->Send(ev::kCopyToCompareImage);
            g_EvMan->Post(ev::kEepromDebugRefresh);
        }
    });
    QObject::connect(m_redraw, &QPushButton::clicked, this, [] {
        if (g_EvMan)
            g_EvMan->Send(ev::kTreeRebuilt);
    });

    QRect r(QPoint(0, 0), m_window->size());
    r.moveCenter(owner ? owner->frameGeometry().center() : work.center());
    // The inner max keeps each clamp's upper bound at or above its lower bound, so a window bigger
    // than the work area is pinned to its left or top edge.
    r.moveLeft(std::clamp(r.left(), work.left(), std::max(work.left(), work.right() - r.width())));
    r.moveTop(std::clamp(r.top(), work.top(), std::max(work.top(), work.bottom() - r.height())));
    m_window->move(r.topLeft());
    m_window->show();
}

cuiEeDebugWin::~cuiEeDebugWin()
{
    live::Died("cuiEeDebugWin");
    // Unsubscribing before the sheet is released means no event handled here reaches the sheet
    // while it is torn down.
    if (m_subscribed && g_EvMan)
        g_EvMan->Unsubscribe(&cuiEeDebugWin::OnEvent, this);
    m_sheet.reset();
}

int cuiEeDebugWin::LiveCount()
{
    return live::Count("cuiEeDebugWin");
}

bool cuiEeDebugWin::GoToAddress(intptr_t address)
{
    cuiGrid* grid = m_sheet ? m_sheet->Grid() : nullptr;
    if (!grid || address < 0)
        return false;
    // Each row holds 16 bytes and each byte takes two columns after the leading ones. Address 37
    // goes to column 5 * 2 + 3 = 13 and row 2 + 3 = 5.
    const intptr_t col = (address % 16) * 2 + kFirstByteCol;
    const intptr_t row = address / 16 + kFirstByteRow;
    // An address beyond the sheet has no cell to go to.
    if (col >= grid->ColCount() || row >= grid->RowCount())
        return false;
    grid->MoveCurrent(static_cast<int>(col), static_cast<int>(row), true);
    return true;
}

void cuiEeDebugWin::RepaintVisible()
{
    cuiGrid* grid = m_sheet ? m_sheet->Grid() : nullptr;
    if (!grid || m_sheet->RowCount() == 0)
        return;
    // The main window asks for this every 50 ms: only the cells in sight are looked at,
    // however long the image is.
    auto visible = [](int fixed, int first, int count, int total, std::vector<int>& out) {
        for (int i = 0; i < std::min(fixed, total); ++i)
            out.push_back(i);
        for (int i = std::max(first, fixed); i < std::min(first + count + 1, total); ++i)
            out.push_back(i);
    };
    std::vector<int> rows;
    std::vector<int> cols;
    visible(grid->FixedRows(), grid->TopRow(), grid->VisibleRowCount(), m_sheet->RowCount(), rows);
    visible(grid->FixedCols(), grid->LeftCol(), grid->VisibleColCount(), m_sheet->ColCount(), cols);
    for (int r : rows)
        for (int c : cols)
            if (m_sheet->CellAt(c, r).id != kNoId)
                grid->InvalidateCell(c, r);
}

void cuiEeDebugWin::OnEvent(void* context, const cmcEvent& event)
{
    auto* self = static_cast<cuiEeDebugWin*>(context);
    if (!self->m_sheet)
        return;
    if (event.id == ev::kEepromDebugRefresh)
        self->RepaintVisible();
    else if (event.id == ev::kEepromDebugGoto)
        self->GoToAddress(event.arg2);
}
