/*
 * Wraps a cell request in its own top-level window, either a frameless Qt::Popup or a window-modal
 * dialog over the owner's window. The constructor copies the capsule, and the rectangle it points
 * to, so both outlive the caller. ShowForm then filters the window's and the application's events
 * and subscribes to the event manager. Every way out (Commit, Cancel, Leave, a hidden or closed
 * window, Escape, a commit-edits or window-destroyed event) ends in Close. Close unsubscribes,
 * hides the window and schedules it for deletion, which frees the form with it. The m_closing,
 * m_committed and m_cancelled flags let each ending run at most once. AnswerChoice hands a chosen
 * text back to the opening sheet's rules.
 */
#include "sheets/cuiPopupForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

#include "cells/cmcCellIds.h"
#include "cells/cmcCellObj.h"
#include "common/EventIds.h"
#include "common/cmcEvMan.h"
#include "common/cmcLiveCount.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiSheet.h"

cuiPopupForm::cuiPopupForm(const cmcCellCapsule& capsule, Kind kind, OnLeave onLeave)
    : m_owner(capsule.owner), m_stored(capsule), m_kind(kind), m_onLeave(onLeave)
{
    live::Born("cuiPopupForm");
    // The opener's rectangle lives only as long as its request.
    if (capsule.rect)
        m_rect = *capsule.rect;
    // m_stored.rect points at the form's own copy, so later rules calls never read the caller's
    // rectangle after it is gone; context and canvas belonged to the request and are dropped.
    m_stored.rect = capsule.rect ? &m_rect : nullptr;
    m_stored.context = nullptr;
    m_stored.canvas = nullptr;

    if (kind == Kind::Popup) {
        m_window = new QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint);
    } else {
        // The owner's top-level window is the dialog's parent, so window modality blocks exactly
        // that window.
        QWidget* parent = m_owner ? m_owner->window() : nullptr;
        m_window = new QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                           Qt::WindowCloseButtonHint);
        // A disabled owner still receives the window manager's close; a window-modal
        // child keeps the owner from taking any input while it is open.
        m_window->setWindowModality(Qt::WindowModal);
    }
    m_window->setWindowTitle(QGuiApplication::applicationDisplayName());
    // The window is freed only by the deleteLater in Close, never by a close event on its own.
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    setParent(m_window);  // the window frees us
    // If the owner goes first, the form cancels instead of later reading a dead owner.
    if (m_owner)
        connect(m_owner, &QObject::destroyed, this, [this] { Cancel(); });
}

cuiPopupForm::~cuiPopupForm()
{
    live::Died("cuiPopupForm");
    // Only registrations that Close has not already removed are removed here.
    if (m_subscribed && g_EvMan)
        g_EvMan->Unsubscribe(&cuiPopupForm::OnEvent, this);
    if (m_filtering && qApp)
        qApp->removeEventFilter(this);
}

int cuiPopupForm::LiveCount()
{
    return live::Count("cuiPopupForm");
}

// Yields null when there is no owner, no sheet or no rules; context is written only when rules are
// returned.
cmcCellRulesFn cuiPopupForm::OwnerRules(void** context) const
{
    // The opening sheet lives as long as its grid: it announces its end (event 1) first.
    if (!m_owner || !m_stored.sheet || !m_stored.sheet->Rules())
        return nullptr;
    *context = m_stored.sheet->RulesContext();
    return m_stored.sheet->Rules();
}

void cuiPopupForm::AnswerChoice(const std::string& text)
{
    void* context = nullptr;
    const cmcCellRulesFn rules = OwnerRules(&context);
    if (!rules || !m_stored.cell)
        return;
    // The chosen text travels as a Flex0 cell inside a stack capsule placed in m_stored.context;
    // it is reset afterwards because that capsule dies when this call returns.
    cmcCellObj flex;
    flex.id = Flex0;
    cmcCellCapsule choice;
    choice.cell = &flex;
    m_stored.context = &choice;
    m_stored.inputMode = cmcCellCapsule::kInputChoice;
    m_stored.key = 0;
    m_stored.inputText = text;
    rules(context, &m_stored, 1);
    m_stored.context = nullptr;
}

// Placement example with a work area of height 768 (bottom 767): a cell at top 700, height 20, and
// a form of height 100 give 820 > 768. Since 100 < 700, the form goes above the cell at 600. If it
// fitted neither above nor below, it is bottom-aligned and may cover the cell.
void cuiPopupForm::PlaceNextToCell()
{
    const QScreen* screen = m_owner ? m_owner->screen() : QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    QRect cell(0, 0, 0, 0);
    if (m_stored.rect) {
        const cmcRect& r = *m_stored.rect;
        cell = QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
        if (m_owner)
            cell.moveTopLeft(m_owner->viewport()->mapToGlobal(cell.topLeft()));
    }
    const QRect frame = m_window->frameGeometry();
    // Before the first show the frame geometry may be empty, so the widget's own size is used.
    const int w = frame.width() > 0 ? frame.width() : m_window->width();
    const int h = frame.height() > 0 ? frame.height() : m_window->height();
    const int cellBottom = cell.top() + cell.height();
    int top = cellBottom;
    bool bottomAligned = false;
    // QRect's bottom() and right() are inclusive, hence the +1.
    if (top + h > work.bottom() + 1) {
        if (h >= cell.top() - work.top()) {
            top = work.bottom() + 1 - h;
            bottomAligned = true;
        } else {
            top = cell.top() - h;
        }
    }
    // The form starts 8 pixels right of the cell's left edge.
    int left = cell.left() + 8;
    if (left + w > work.right() + 1) {
        left = work.right() + 1 - w;
        // When the form already covers the cell vertically, it moves fully left of the cell if
        // there is room there.
        if (bottomAligned && cell.left() - w >= work.left())
            left = cell.left() - w;
    }
    if (left < work.left())
        left = work.left();
    if (top < work.top())
        top = work.top();
    m_window->move(left, top);
}

void cuiPopupForm::ShowForm()
{
    // The application-wide filter is needed because key events go to the focused child widget, not
    // the window.
    m_window->installEventFilter(this);
    if (qApp) {
        qApp->installEventFilter(this);
        m_filtering = true;
    }
    m_window->show();
    if (g_EvMan) {
        g_EvMan->Subscribe(&cuiPopupForm::OnEvent, this);
        m_subscribed = true;
    }
}

void cuiPopupForm::Commit()
{
    // A committed, cancelled or closing form ignores the request; DoCommit runs before Close,
    // while the window still exists.
    if (m_closing || m_committed || m_cancelled)
        return;
    m_committed = true;
    DoCommit();
    Close();
}

void cuiPopupForm::Cancel()
{
    // Cancel after a commit is ignored, so the window hiding during Close cannot undo the commit.
    if (m_closing || m_committed)
        return;
    m_cancelled = true;
    Close();
}

void cuiPopupForm::Leave()
{
    if (m_onLeave == OnLeave::Commit)
        Commit();
    else
        Cancel();
}

void cuiPopupForm::Close()
{
    if (m_closing)
        return;
    // m_closing makes Close run once and tells eventFilter that the Hide and Close events it
    // causes are not the user's.
    m_closing = true;
    if (m_subscribed && g_EvMan) {
        g_EvMan->Unsubscribe(&cuiPopupForm::OnEvent, this);
        m_subscribed = false;
    }
    if (m_filtering && qApp) {
        qApp->removeEventFilter(this);
        m_filtering = false;
    }
    if (m_window) {
        m_window->hide();
        // Never freed inside our own callbacks: the event loop frees the window and us.
        m_window->deleteLater();
    }
    // A modal form hands activation and focus back to the owner's window.
    if (m_kind == Kind::Modal && m_owner) {
        QWidget* top = m_owner->window();
        top->activateWindow();
        top->setFocus();
    }
}

bool cuiPopupForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Hide && !m_closing) {
            // The toolkit hid the popup: the user clicked elsewhere.
            Leave();
        } else if (event->type() == QEvent::Close && !m_closing) {
            // The toolkit closes a popup on a click elsewhere; a window manager's close of
            // a dialog window stores nothing.
            if (m_kind == Kind::Popup)
                Leave();
            else
                Cancel();
            // Returning false lets the close go on after the form has reacted.
            return false;
        }
    }
    // After closing, and for anything other than key presses and shortcut overrides, events pass
    // through untouched.
    if (m_closing ||
        (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return QObject::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys of this window only; a menu popped up from it is a window of its own.
    if (!widget || widget->window() != m_window)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        // Accepting the shortcut override keeps any shortcut from taking Escape, so the KeyPress
        // arrives and cancels.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        Cancel();
        return true;
    }
    if (event->type() == QEvent::KeyPress &&
        (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        // Enter on a button clicks it if it is enabled, and is consumed even when it is disabled.
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (button->isEnabled())
                button->click();
            return true;
        }
        // Otherwise OnEnter decides; when it returns false, the key goes on to the widget.
        if (OnEnter())
            return true;
    }
    return QObject::eventFilter(watched, event);
}

void cuiPopupForm::OnEvent(void* context, const cmcEvent& event)
{
    auto* self = static_cast<cuiPopupForm*>(context);
    // kWindowDestroyed carries the dying window in arg2, so only the form opened from that window
    // is cancelled.
    if (event.id == ev::kCommitEdits)
        self->Commit();
    else if (event.id == ev::kWindowDestroyed &&
             event.arg2 == reinterpret_cast<intptr_t>(self->m_owner.data()))
        self->Cancel();
}
