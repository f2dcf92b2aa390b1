/*
 * Runs the adjustment window as a top-level window with no Qt parent; the owner is kept only to
 * centre over, enable and track. The constructor builds the bevelled panel, a status line with
 * Stop, Update and OK, and the sheet, then subscribes; Open then places, shows and fills it.
 * Events repaint its values, refresh the status, rebuild the sheet or close the window. The
 * destructor announces the window's end and calls the host back. Placement and the sheet's cursor
 * and scroll position are stored in the environment under the entry name and restored from it.
 */
#include "maker/iuiWinAd.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>

#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "common/EventIds.h"
#include "common/indEnviron.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtServices.h"
#include "rules/indAdjust.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiSheet.h"
#include "sheets/cuiSheetClipboard.h"

iuiWinAd::iuiWinAd(QWidget* owner, const std::string& caption, cmcGTex& store, std::string entry,
                   cuiImageList* images, Host host)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_owner(owner),
      m_store(store),
      m_entry(std::move(entry)),
      m_images(images),
      m_host(std::move(host))
{
    setObjectName(QStringLiteral("iuiWinAd"));
    setWindowTitle(plat::ToQt(caption));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The sheet's panel: a raised outer and a lowered inner bevel around the sheet.
    auto* outer = new QFrame(this);
    outer->setFrameStyle(QFrame::Panel | QFrame::Raised);
    outer->setLineWidth(2);
    outer->setObjectName(QStringLiteral("AdjustSheetPanel"));
    m_outerPanel = outer;
    auto* outerLayout = new QVBoxLayout(outer);
    outerLayout->setContentsMargins(8, 8, 8, 8);
    auto* inner = new QFrame(outer);
    inner->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    inner->setLineWidth(2);
    m_sheetPanel = inner;
    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(2, 2, 2, 2);
    outerLayout->addWidget(inner);
    layout->addWidget(outer, 1);

    auto* bottom = new QWidget(this);
    m_bottom = bottom;
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(5, 5, 5, 5);
    row->setSpacing(5);
    m_status = new QLabel(bottom);
    m_status->setObjectName(QStringLiteral("AdjustStatus"));
    m_stop = new QPushButton(plat::ToQt(store.GetLine("GI_AppInd_Adjust_Stop", 0)), bottom);
    m_update = new QPushButton(plat::ToQt(store.GetLine("GI_AppInd_Update", 0)), bottom);
    m_ok = new QPushButton(plat::ToQt(store.GetLine("GI_AppInd_Button_OkCancel", 0)), bottom);
    row->addWidget(m_status, 1);
    row->addWidget(m_stop);
    row->addWidget(m_update);
    row->addWidget(m_ok);
    layout->addWidget(bottom);
    setTabOrder(m_update, m_ok);
    m_ok->setDefault(true);

    connect(m_update, &QPushButton::clicked, this, [this] { Update(); });
    // OK closes the window only while mainEnabled is unset or returns true; Escape clicks OK, so
    // it obeys the same test.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (!m_host.mainEnabled || m_host.mainEnabled())
            close();
    });
    // Stop asks the adjustment to stop and reshows the status at once, which also disables Stop if
    // the adjustment no longer runs.
    connect(m_stop, &QPushButton::clicked, this, [this] {
        if (m_host.adjust)
            m_host.adjust->Stop();
        RefreshStatus();
    });
    // Escape is the OK button's.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, m_ok, &QPushButton::click);

    const int buttonWidth = m_ok->sizeHint().width();
    const int bottomHeight = m_ok->sizeHint().height() + 10;
    // The minimum leaves room for four button widths plus margins and eight bottom rows; 80 by 25
    // buttons give at least 354 by 280.
    setMinimumSize(4 * buttonWidth + 34, 8 * bottomHeight);

    BuildSheet();
    // Blocks of its cells copy to and paste from spreadsheets with the usual keys.
    cuiSheetClipboard::AddActions(this, [this] { return m_sheet; });
    if (g_EvMan)
        g_EvMan->Subscribe(&iuiWinAd::OnEvent, this);
}

iuiWinAd::~iuiWinAd()
{
    // The sheet is deleted before anything is announced. The readings display and the
    // environment's open flag are cleared before closed runs, so the callback sees the window as
    // gone.
    delete m_sheet;
    m_sheet = nullptr;
    if (g_EvMan) {
        // Windows owned by this one let go of it; the id goes out now, while it is valid.
        g_EvMan->Send(ev::kWindowDestroyed, 0, reinterpret_cast<intptr_t>(this));
        g_EvMan->Unsubscribe(&iuiWinAd::OnEvent, this);
        g_EvMan->Post(ev::kRedrawAll);
    }
    if (m_host.adjust)
        m_host.adjust->readingsDisplay = false;
    if (g_Environ)
        g_Environ->adjWindowOpen = false;
    if (m_host.closed)
        m_host.closed();
    if (g_EvMan)
        g_EvMan->Post(ev::kRefreshUi);
}

void iuiWinAd::BuildSheet()
{
    // Rebuilding replaces the old sheet. A saved entry, when present, restores cursor and scroll
    // position, which StorePlacement writes just before a rebuild.
    delete m_sheet;
    m_sheet = new cuiSheet(m_sheetPanel, nullptr, 0, 0, &m_store, m_entry, m_images, m_host.sheet);
    if (const indEnviron::WindowEntry* e = g_Environ ? g_Environ->GetWindowEntry(m_entry) : nullptr)
        m_sheet->SetSavedPosition(e->curCol, e->curRow, e->leftCol, e->topRow);
    m_sheet->Show();
    if (QWidget* panel = m_sheet->Panel())
        m_sheetPanel->layout()->addWidget(panel);
}

void iuiWinAd::Place()
{
    const indEnviron::WindowEntry* e = g_Environ ? g_Environ->GetWindowEntry(m_entry) : nullptr;
    QScreen* screen =
        m_owner && m_owner->screen() ? m_owner->screen() : QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // A stored geometry with a positive size wins. windowState 2 is what StorePlacement writes for
    // a maximized window.
    if (e && e->width > 0 && e->height > 0) {
        setGeometry(e->left, e->top, e->width, e->height);
        if (e->windowState == 2)
            setWindowState(Qt::WindowMaximized);
    } else {
        // The sheet with both scroll bars, as wide as it needs; the sheet panel's client
        // half the screen high; centred over the owner.
        cuiGrid* grid = m_sheet ? m_sheet->Grid() : nullptr;
        if (grid)
            grid->SetScrollBars(true);
        // Outer bevel, border, inner bevel and the inner margin, on both sides.
        auto* outer = static_cast<QFrame*>(m_outerPanel);
        auto* inner = static_cast<QFrame*>(m_sheetPanel);
        // With 2-pixel bevels this is 2 * (2 + 8 + 2 + 2) = 28.
        const int chrome = 2 * (outer->frameWidth() + 8 + inner->frameWidth() + 2);
        const int scrollBar = grid ? grid->verticalScrollBar()->sizeHint().width() : 0;
        const int sheetWidth = m_sheet ? m_sheet->NeededWidth() + scrollBar : 0;
        const int screenHeight = screen ? screen->geometry().height() : work.height();
        // Never below what the buttons and the bevels need.
        const QSize least = minimumSize().expandedTo(minimumSizeHint());
        const int width = std::max(least.width(), sheetWidth + chrome);
        // The height is half the whole screen, not the work area, plus the bottom row; a 1080-high
        // screen and a 35-high row give 575.
        const int height =
            std::max(least.height(), screenHeight / 2 + m_bottom->sizeHint().height());
        resize(width, height);
        if (m_owner) {
            const QRect o = m_owner->frameGeometry();
            move(o.center() - QPoint(width / 2, height / 2));
            // Above the owner when there is room, rather than over it.
            if (y() < o.bottom() && o.top() - work.top() >= height)
                move(x(), o.top() - height);
        }
    }
    KeepInside(work);
}

void iuiWinAd::KeepInside(const QRect& work)
{
    // The frame geometry includes the window manager's frame. Right and bottom are corrected first
    // and left and top last, so a window bigger than the work area keeps its top left corner
    // inside.
    QRect g = frameGeometry();
    if (g.right() > work.right())
        g.moveRight(work.right());
    if (g.bottom() > work.bottom())
        g.moveBottom(work.bottom());
    if (g.left() < work.left())
        g.moveLeft(work.left());
    if (g.top() < work.top())
        g.moveTop(work.top());
    move(g.topLeft());
}

void iuiWinAd::Open()
{
    if (m_owner)
        m_owner->setEnabled(true);
    Place();
    show();
    // The window manager's frame is known once the window is shown.
    if (QScreen* screen = this->screen())
        KeepInside(screen->availableGeometry());
    // Once both native windows exist, the owner's window becomes this one's transient parent for
    // the window manager.
    if (m_owner && windowHandle() && m_owner->windowHandle())
        windowHandle()->setTransientParent(m_owner->windowHandle());
    RefreshStatus();
    if (m_host.adjust)
        m_host.adjust->ReadAdValues();
}

void iuiWinAd::Update()
{
    // The read is skipped while the main window is disabled; with no mainEnabled set, it always
    // reads.
    if (m_host.mainEnabled && !m_host.mainEnabled())
        return;
    if (m_host.adjust)
        m_host.adjust->ReadAdValues();
}

void iuiWinAd::RefreshStatus()
{
    const bool running = m_host.adjust && m_host.adjust->Running();
    m_status->setText(plat::ToQt(
        m_store.GetLine(running ? "GI_AppInd_Adjust_Running" : "GI_AppInd_Adjust_Idle", 0)));
    m_stop->setEnabled(running);
}

void iuiWinAd::StorePlacement()
{
    if (!g_Environ)
        return;
    const QRect g = geometry();
    // The state is 2 for maximized, 1 for minimized and 0 otherwise. Without a grid, the cursor
    // and scroll fields are stored as -1.
    const int state = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    cuiGrid* grid = m_sheet ? m_sheet->Grid() : nullptr;
    g_Environ->SetWindowEntry(m_entry, g.left(), g.top(), g.width(), g.height(),
                              grid ? grid->Col() : -1, grid ? grid->Row() : -1,
                              grid ? grid->LeftCol() : -1, grid ? grid->TopRow() : -1, state, 0);
}

void iuiWinAd::closeEvent(QCloseEvent* event)
{
    // m_closing makes the placement be stored and the owner re-enabled only once, however many
    // close events arrive. The event is always accepted, so the window closes and deletes itself.
    if (!m_closing) {
        m_closing = true;
        StorePlacement();
        if (m_owner && (!m_host.mainEnabled || m_host.mainEnabled()))
            m_owner->setEnabled(true);
    }
    event->accept();
}

void iuiWinAd::OnEvent(void* context, const cmcEvent& event)
{
    static_cast<iuiWinAd*>(context)->HandleEvent(event);
}

void iuiWinAd::HandleEvent(const cmcEvent& event)
{
    switch (event.id) {
        case ev::kWindowDestroyed:
            // The second argument carries the destroyed window's pointer; the window closes only
            // when that pointer is its owner.
            if (m_owner && event.arg2 == reinterpret_cast<intptr_t>(m_owner))
                close();
            break;
        case ev::kRedrawAll:
            RefreshStatus();
            break;
        case ev::kAdjustRefresh:
            RefreshStatus();
            if (m_sheet) {
                cmcCellObj ref;
                ref.category = 0;
                ref.id = 0;
                ref.index = -1;
                cmcCellCapsule cap;
                cap.cell = &ref;
                m_sheet->RepaintMatching(&cap, cmcCellCapsule::kRepaintAllValues);
            }
            break;
        case ev::kCloseAdjustWindow:
            // Each adjustment window closes only for an event whose text equals its own entry
            // name.
            if (m_entry == event.Text())
                close();
            break;
        case ev::kRebuildAdjustWindow:
            // A hidden window is not rebuilt. A visible one saves its placement and cursor first,
            // so BuildSheet restores them.
            if (isVisible()) {
                StorePlacement();
                BuildSheet();
            }
            break;
        default:
            break;
    }
}
