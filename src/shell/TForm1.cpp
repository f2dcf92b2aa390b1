#include "shell/TForm1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <algorithm>

#include "cells/cmcCellObj.h"
#include "common/cmcTask.h"
#include "common/indEnviron.h"
#include "overlay/cmcGTex.h"
#include "platform/IDesktop.h"
#include "platform/Services.h"
#include "platform/qt/QtServices.h"
#include "sheets/QtCellFont.h"
#include "shell/ImageLists.h"
#include "shell/WindowBounds.h"

namespace {
void IdleTask(void*, cmcTask*) {}
}  // namespace

QString TForm1::IconDir()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/icons");
}

TForm1::TForm1(IFormOwner* owner, QWidget* parent) : QMainWindow(parent), m_owner(owner)
{
    const QString title = plat::ToQt(g_GTex->GetLine("GI_Sys_AppTitle", 0));
    setWindowTitle(title);
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationName(title);

    ApplyOverlayFont();

    setMinimumSize(400, 200);
    plat::Rect r{0, 0, 800, 600};
    if (g_Environ)
        r = {g_Environ->left, g_Environ->top, g_Environ->width, g_Environ->height};
    if (plat::IDesktop* d = plat::Get().desktop) {
        // The first start opens wide enough for the tree beside the wide sheets (the
        // channel tables): nine tenths of the work area, a little above its middle.
        if (g_Environ && g_Environ->firstStart) {
            const plat::Rect work = d->WorkArea();
            const int w = std::max(r.width, work.width * 9 / 10);
            const int h = std::max(r.height, work.height * 9 / 10);
            r = {work.left + (work.width - w) / 2, work.top + (work.height - h) * 3 / 10, w, h};
        }
        r = KeepOnWorkArea(r, d->WorkArea());
    }
    setGeometry(r.left, r.top, std::max(r.width, 400), std::max(r.height, 200));

    m_treeImages = BuildTreeImageList(IconDir());
    m_toolBarImages = BuildToolBarImageList(IconDir());

    m_task = new cmcTask;
    m_task->SetHandler(&IdleTask, this);
    m_task->SetInterval(-1);

    if (m_owner)
        m_owner->CreateUi(this, m_treeImages, m_toolBarImages);

    // The keyboard's place in the window, so that closing a dialog, a window or a menu
    // gives it back there: the next arrow moves in the sheet, a typed value lands in it.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now != this && isAncestorOf(now) && !qobject_cast<QMenuBar*>(now) &&
            !qobject_cast<QMenu*>(now))
            m_keyboardHome = now;
    });
    qApp->installEventFilter(this);
}

void TForm1::RestoreKeyboard()
{
    QWidget* home = m_keyboardHome;
    if (!home || !home->isVisible() || !home->isEnabled() || QApplication::activePopupWidget() ||
        QApplication::activeModalWidget())
        return;
    if (QWidget* active = QApplication::activeWindow(); active && active != this)
        return;
    QWidget* now = QApplication::focusWidget();
    if (now == nullptr || now == this || now == menuBar())
        home->setFocus(Qt::OtherFocusReason);
}

bool TForm1::event(QEvent* event)
{
    const bool done = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::EnabledChange)
        // After the closing window's own focus changes have run.
        QTimer::singleShot(0, this, [this] { RestoreKeyboard(); });
    return done;
}

void TForm1::focusInEvent(QFocusEvent* event)
{
    QMainWindow::focusInEvent(event);
    // The window itself takes no typing: what gave it the focus meant the place within.
    if (m_keyboardHome && m_keyboardHome->isVisible() && m_keyboardHome->isEnabled())
        m_keyboardHome->setFocus(Qt::OtherFocusReason);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // Escape closing a menu of the menu bar would leave the keyboard on the menu bar, where
    // the next typed value goes nowhere: it goes back to where it was before the menu.
    // A dialog or window of ours closing: the window manager may activate no window at all,
    // so this one takes the activation back and, with it, the keyboard where it was.
    if (event->type() == QEvent::Hide && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        const Qt::WindowType type = w->windowType();
        if (w != this && w->isWindow() && type != Qt::Popup && type != Qt::ToolTip &&
            w->parentWidget() && w->parentWidget()->window() == this)
            QTimer::singleShot(0, this, [this] {
                if (!isVisible() || !isEnabled() || QApplication::activeModalWidget() ||
                    QApplication::activePopupWidget())
                    return;
                QWidget* active = QApplication::activeWindow();
                if (active == nullptr || active == this) {
                    if (active == nullptr)
                        activateWindow();
                    RestoreKeyboard();
                }
            });
    }
    if (event->type() == QEvent::KeyPress && qobject_cast<QMenu*>(watched) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        m_menuEscaped = true;
        QTimer::singleShot(0, this, [this] { m_menuEscaped = false; });
    } else if (watched == menuBar() && event->type() == QEvent::FocusIn && m_menuEscaped) {
        m_menuEscaped = false;
        QTimer::singleShot(0, this, [this] {
            if (QApplication::activePopupWidget() || !menuBar()->hasFocus())
                return;
            // The menu bar's own way out of its keyboard mode puts the focus back.
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(menuBar(), &esc);
            if (menuBar()->hasFocus() && m_keyboardHome)
                m_keyboardHome->setFocus(Qt::OtherFocusReason);
        });
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::ApplyOverlayFont()
{
    cmcCellObj cell;
    cell.ParseCell(g_GTex->GetLine("GI_Form_Main_BasicCell", 0), nullptr, nullptr);
    if (const cmcFont* f = cell.EffectiveFont())
        setFont(ToQFont(*f, QApplication::font()));
}

TForm1::~TForm1()
{
    cmcTask::Dispose(m_task);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Unsaved work is asked about first: a window that stays open keeps its print job.
    if (m_owner && !m_owner->CloseQuery()) {
        event->ignore();
        return;
    }
    if (m_owner)
        m_owner->OnFormClosing();
    event->accept();
}
