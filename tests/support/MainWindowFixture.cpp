/*
 * Runs the whole program under a test: SetUp makes a temporary folder, points the data and
 * settings folders into it and installs a DialogSeam on the application, then Start builds the
 * settings, the main object and the shown form. Every window that shows passes the seam, which
 * runs the handler of a matching expected window, lets allowed ones be, or fails the test and
 * closes the window. File dialogs are answered from the fileAnswers queue and recorded in
 * fileDialogs. Time only moves when a helper advances the test timers, 10 ms a step, and turns
 * Qt's event loop. TearDown closes what is left, destroys the program, reports unused seams and
 * restores the environment.
 */
#include "support/MainWindowFixture.h"

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <chrono>
#include <cstdlib>

#include "RadioSim.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellIds.h"
#include "model/datCh.h"
#include "platform/qt/QtServices.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiSheet.h"
#include "shell/cuiMenu.h"
#include "shell/cuiSheetPage.h"
#include "shell/iuiTree.h"
#include "support/QtTestApp.h"
#include "support/ShotDir.h"
#include "support/TestServices.h"

namespace fs = std::filesystem;

namespace qvtest {

// Watches every window that shows. The main form, menus, tool tips and popups belong to
// the session; any other window must have been expected by the test.
class DialogSeam : public QObject {
public:
    // One scripted window: the class name or object name it must match, and what the test does
    // with the widget once it has shown.
    struct Expected {
        std::string name;
        std::function<void(QWidget*)> handle;
    };
    // Matched in order, but the first matching entry is taken wherever it stands, so entries for
    // different windows can be listed in any order.
    std::deque<Expected> expected;
    std::set<std::string> allowed;
    // Predicates for windows that have neither a class name nor an object name to match; any one
    // that answers true lets the window be.
    std::vector<std::function<bool(QWidget*)>> allowedIf;
    // A QPointer, so it reads null once the form is destroyed, and a later window at the same
    // address is not mistaken for it.
    QPointer<QWidget> mainForm;

    // Always answers false, so each show still reaches the window; the seam only watches.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            // The main form shows itself while it is being built.
            if (w->isWindow() && w != mainForm && !w->inherits("TForm1") && IsDialog(w))
                Handle(w);
        }
        return false;
    }

private:
    // Menus and popup, tool tip, splash and desktop windows are never treated as dialogs.
    static bool IsDialog(QWidget* w)
    {
        if (qobject_cast<QMenu*>(w))
            return false;
        const Qt::WindowType type = w->windowType();
        return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen &&
               type != Qt::Desktop;
    }
    // Allowed names are checked before expected ones, so an allowed class never uses up an
    // ExpectWindow entry of the same name.
    void Handle(QWidget* w)
    {
        const std::string cls = w->metaObject()->className();
        const std::string name = w->objectName().toStdString();
        if (allowed.count(cls) || allowed.count(name))
            return;
        for (const auto& which : allowedIf)
            if (which(w))
                return;
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            if (it->name != cls && it->name != name)
                continue;
            // The handler is moved out before the entry is erased, because erasing the entry
            // destroys it.
            auto handle = std::move(it->handle);
            expected.erase(it);
            // After the show: a modal dialog runs its own loop by then.
            QPointer<QWidget> guard(w);
            // Posted with the widget as context, so the call is dropped if the widget is deleted
            // first; the guard covers a widget that goes between the post and the call.
            QTimer::singleShot(0, w, [guard, handle] {
                if (guard && handle)
                    handle(guard);
            });
            return;
        }
        // An unexpected window is still rejected or closed on the next turn of the loop, so a
        // modal dialog does not stop the test for good.
        ADD_FAILURE() << "a window the test did not expect opened: " << cls << " \""
                      << w->windowTitle().toStdString() << "\"";
        QPointer<QWidget> guard(w);
        QTimer::singleShot(0, w, [guard] {
            if (!guard)
                return;
            if (auto* d = qobject_cast<QDialog*>(guard.data()))
                d->reject();
            else
                guard->close();
        });
    }
};

namespace {

// Compares captions as shown: every '&' is dropped and anything from a tab on, the shortcut text,
// is cut. For example "&Save\tCtrl+S" becomes "Save".
QString Plain(QString caption)
{
    caption.remove(QLatin1Char('&'));
    const qsizetype tab = caption.indexOf(QLatin1Char('\t'));
    if (tab >= 0)
        caption.truncate(tab);
    return caption;
}

// Counts LoadSettings calls in this process, so each settings object gets a name of its own even
// when a test loads them twice.
int g_startCount = 0;
// Longer than the tree's change delay of the shipped overlay.
constexpr int kTreeSettle = 250;

}  // namespace

MainWindowFixture::MainWindowFixture() = default;
MainWindowFixture::~MainWindowFixture() = default;

TestMessageBoxes& MainWindowFixture::Boxes()
{
    return Services().boxes;
}

// The seam is installed before Start, so a window the program opens while it is being built is
// already checked.
void MainWindowFixture::SetUp()
{
    QtTestApp();
    char tmpl[] = "/tmp/qv_window_XXXXXX";
    char* made = mkdtemp(tmpl);
    // ASSERT_NE returns from SetUp on failure, so nothing below runs without a folder.
    ASSERT_NE(made, nullptr);
    dir = made;
    // Fresh data and settings folders: backups, recent files and settings of one test
    // never meet another's, nor a dealer's.
    fs::create_directories(dir / "data");
    fs::create_directories(dir / "config");
    // The old values are kept only when the variables were set; TearDown unsets them otherwise.
    if (const char* d = std::getenv("XDG_DATA_HOME"))
        m_oldData = d;
    if (const char* c = std::getenv("XDG_CONFIG_HOME"))
        m_oldConfig = c;
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    m_seam = std::make_unique<DialogSeam>();
    qApp->installEventFilter(m_seam.get());
    if (autoStart)
        Start();
}

// Menus are closed first, since an open popup takes input meant for the windows closed below.
void MainWindowFixture::TearDown()
{
    CloseMenus();
    if (form) {
        // Windows the session left open belong to the form or go now.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != form.get() && w->isVisible() && !qobject_cast<QMenu*>(w))
                w->close();
    }
    // The program goes before the globals are cleared and before deferred deletes run, so windows
    // it deletes later are gone before the seam is checked and removed.
    DestroyProgram();
    // These globals point at the fixture's own members and must not outlive them.
    g_EvMan = nullptr;
    g_GTex = g_BaseGTex = nullptr;
    g_HelpGTex = nullptr;
    // Deleted-later windows and menus go before the next test builds its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // Runs before the seam is removed, so expected windows that never came are reported while the
    // seam still holds them.
    CheckSeamsUsed();
    qApp->removeEventFilter(m_seam.get());
    m_seam.reset();
    if (m_oldData.empty())
        unsetenv("XDG_DATA_HOME");
    else
        setenv("XDG_DATA_HOME", m_oldData.c_str(), 1);
    if (m_oldConfig.empty())
        unsetenv("XDG_CONFIG_HOME");
    else
        setenv("XDG_CONFIG_HOME", m_oldConfig.c_str(), 1);
    // Removal errors are caught in ec and ignored, so a folder that cannot be removed does not
    // fail the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// A test may override this; the arguments are passed through as they stand.
std::unique_ptr<indMain> MainWindowFixture::MakeMain()
{
    return std::make_unique<indMain>("TM5150Q", 7424);
}

void MainWindowFixture::LoadSettings()
{
    // Only the first call builds the settings, so a test that called LoadSettings to change them
    // before Start keeps its changes.
    if (environ)
        return;
    const std::string key = "Software\\Tavo\\Quorvex";
    // The name is built from the process id and the start count; the same key string is given for
    // both key arguments.
    environ = std::make_unique<indEnviron>(
        "QvTest Window " + std::to_string(getpid()) + " " + std::to_string(++g_startCount), key,
        key);
    g_Environ = environ.get();
    // The program's current directory is the test's temporary folder, so relative paths stay
    // inside it.
    environ->currentDirectory = dir.string();
    g_GTex = &mainGTex;
    g_BaseGTex = &baseGTex;
    g_HelpGTex = &helpGTex;
    g_EvMan = &evMan;
}

// Answers are taken first in, first out; with none left the test fails and the empty answer
// cancels the dialog.
std::string MainWindowFixture::FileDialogAnswer(bool save, const std::string& name)
{
    if (fileAnswers.empty()) {
        ADD_FAILURE() << "a file dialog the test did not expect opened ("
                      << (save ? "save" : "open") << ", \"" << name << "\")";
        return std::string();
    }
    std::string answer = fileAnswers.front();
    fileAnswers.erase(fileAnswers.begin());
    return answer;
}

// Settings come before the main object, and g_Main is set before the form is built from it.
void MainWindowFixture::Start()
{
    LoadSettings();
    main = MakeMain();
    g_Main = main.get();
    // Every file dialog of the program (clone files, tables, settings texts) is this seam.
    Services().files.answer = [this](plat::FileKind kind, bool save, const std::string& name) {
        // The call is recorded before it is answered, so fileDialogs also lists dialogs that had
        // no scripted answer.
        fileDialogs.push_back({save, name, kind});
        return FileDialogAnswer(save, name);
    };
    form = std::make_unique<TForm1>(g_Main);
    // Set before show, so the form's own show is never taken for a dialog.
    m_seam->mainForm = form.get();
    form->show();
    QApplication::setActiveWindow(form.get());
    form->activateWindow();
    // With settle off no time passes, so a test sees the form as construction left it.
    if (settle)
        Tick();
}

// The form is closed as a user would, and one Tick lets its close handling run before the objects
// are destroyed.
void MainWindowFixture::Quit()
{
    CloseMenus();
    if (form && form->isVisible()) {
        form->close();
        Tick();
    }
    DestroyProgram();
}

// The program's objects in the reverse of their making; the settings are written last.
void MainWindowFixture::DestroyProgram()
{
    // The form goes before the main object it was built from, and the settings object goes last.
    form.reset();
    main.reset();
    g_Main = nullptr;
    environ.reset();
    g_Environ = nullptr;
}

// Entries queue up; one ExpectWindow call matches one show only.
void MainWindowFixture::ExpectWindow(const std::string& className,
                                     std::function<void(QWidget*)> handle)
{
    m_seam->expected.push_back({className, std::move(handle)});
}

void MainWindowFixture::AllowWindow(const std::string& className)
{
    m_seam->allowed.insert(className);
}

void MainWindowFixture::AllowWindowIf(std::function<bool(QWidget*)> which)
{
    m_seam->allowedIf.push_back(std::move(which));
}

// May be called by a test itself; the lists are cleared so TearDown does not report the same
// misses a second time.
void MainWindowFixture::CheckSeamsUsed()
{
    if (m_seam)
        for (const auto& e : m_seam->expected)
            ADD_FAILURE() << "an expected window never opened: " << e.name;
    if (m_seam)
        m_seam->expected.clear();
    for (const std::string& a : fileAnswers)
        ADD_FAILURE() << "a file dialog answer was never asked for: " << a;
    fileAnswers.clear();
}

// Simulated time only: ms is taken in 10 ms steps, rounding up. For example Tick(60) gives 6
// steps, Tick(65) gives 7 (70 ms) and Tick(0) none, then one last turn of the event loop.
void MainWindowFixture::Tick(int ms)
{
    for (int t = 0; t < ms; t += 10) {
        Services().timers.Advance(10);
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
}

// Sleeps half a millisecond a turn and advances the test timers by the real time since the last
// advance, capped at 100 ms.
bool RunInRealTime(const std::function<bool()>& done, uint32_t limitMs,
                   const std::function<void()>& eachTurn)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point begin = Clock::now();
    Clock::time_point last = begin;
    while (!done() && Clock::now() - begin < std::chrono::milliseconds(limitMs)) {
        QCoreApplication::processEvents();
        if (eachTurn)
            eachTurn();
        usleep(500);
        // At most a tenth of a second a turn: after the test was kept off the processor, one
        // long step would run the program's timers many times with no time for the radios
        // to answer in between, as a real timer never does; the clock lags instead.
        const Clock::time_point now = Clock::now();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - last);
        // A turn shorter than a millisecond advances nothing and leaves last where it was, so the
        // next turn counts that time too.
        if (ms.count() > 0) {
            Services().timers.Advance(static_cast<uint32_t>(std::min<long long>(ms.count(), 100)));
            last = now;
        }
    }
    QCoreApplication::processEvents();
    return done();
}

// Checks before each 10 ms step, so a link that is already idle returns true without advancing
// time. limitMs 120000 allows up to 12000 steps.
bool MainWindowFixture::RunLink(uint32_t limitMs)
{
    for (uint32_t t = 0; t < limitMs; t += 10) {
        if (!main->CloneBusy())
            return true;
        Services().timers.Advance(10);
        QCoreApplication::processEvents();
    }
    // One last check after the final step.
    return !main->CloneBusy();
}

QAction* MainWindowFixture::MenuTitle(const QString& caption) const
{
    for (QAction* a : form->menuBar()->actions())
        if (Plain(a->text()) == Plain(caption))
            return a;
    return nullptr;
}

// A negative position counts from the end: with five menu titles, -1 opens the title at 4.
QMenu* MainWindowFixture::OpenMenuAt(int position)
{
    const QList<QAction*> titles = form->menuBar()->actions();
    if (position < 0)
        position += static_cast<int>(titles.size());
    if (position < 0 || position >= titles.size()) {
        ADD_FAILURE() << "no menu at " << position;
        return nullptr;
    }
    return OpenMenu(titles[position]->text());
}

QMenu* MainWindowFixture::OpenMenu(const QString& caption)
{
    // Menus are closed first, since an open popup would take the click on the title.
    CloseMenus();
    QAction* title = MenuTitle(caption);
    if (title == nullptr) {
        ADD_FAILURE() << "no menu " << caption.toStdString();
        return nullptr;
    }
    QMenuBar* bar = form->menuBar();
    const QPoint at = bar->actionGeometry(title).center();
    QTest::mouseMove(bar, at);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    // The menu that opened is whatever popup is active after the click; null fails the test.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr)
        ADD_FAILURE() << "the menu " << caption.toStdString() << " did not open";
    return menu;
}

bool MainWindowFixture::ClickMenuItem(QMenu* menu, QAction* item)
{
    // Answers false without a test failure when the item cannot be clicked, so a test may use the
    // answer to check that an item is off.
    if (menu == nullptr || item == nullptr || !item->isVisible() || !item->isEnabled() ||
        item->isSeparator())
        return false;
    const QPoint at = menu->actionGeometry(item).center();
    QTest::mouseMove(menu, at);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    return true;
}

// Clicks the first item whose plain caption matches.
bool MainWindowFixture::ClickMenuItem(QMenu* menu, const QString& caption)
{
    if (menu == nullptr)
        return false;
    for (QAction* a : menu->actions())
        if (Plain(a->text()) == Plain(caption))
            return ClickMenuItem(menu, a);
    ADD_FAILURE() << "no item " << caption.toStdString() << " in the menu";
    return false;
}

bool MainWindowFixture::ChooseMenu(const QString& menu, const QString& item)
{
    return ClickMenuItem(OpenMenu(menu), item);
}

// type indexes captions, so it must lie from 0 to 3.
void MainWindowFixture::ChooseModel(int type)
{
    static const QStringList captions = {QStringLiteral("LMR"), QStringLiteral("PMR"),
                                         QStringLiteral("PMR with Digital Signalling"),
                                         QStringLiteral("PMR446 Digital")};
    // Nothing happens when the model is already chosen, so no box answer is queued and none is
    // left over.
    if (main->Doc().ModelType() == type)
        return;
    // The answer is queued before the click, because the change asks for a confirmation while the
    // menu item runs.
    Boxes().Answer(plat::BoxResult::Ok);
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Model"), captions[type]));
    Tick();
    ASSERT_EQ(main->Doc().ModelType(), type);
}

void MainWindowFixture::CloseMenus()
{
    // At most ten rounds: each Escape closes one level of nested menus, and a popup that Escape
    // left open is closed directly.
    for (int guard = 0; guard < 10; ++guard) {
        QWidget* popup = QApplication::activePopupWidget();
        if (popup == nullptr)
            break;
        QTest::keyClick(popup, Qt::Key_Escape);
        QCoreApplication::processEvents();
        if (QApplication::activePopupWidget() == popup)
            popup->close();
    }
    QCoreApplication::processEvents();
}

// The first action whose cell matches; an index of -1 accepts any index.
QAction* MainWindowFixture::Item(int32_t id, int index) const
{
    for (QAction* a : main->Menu()->Actions())
        if (cmcCellObj* c = cuiMenu::CellOf(a);
            c && c->id == id && (index < 0 || c->index == index))
            return a;
    return nullptr;
}

void MainWindowFixture::ClickTreeNode(QTreeWidgetItem* node)
{
    QTreeWidget* tree = main->Tree()->Control();
    // Collapsed parents are expanded first; otherwise the item has no visible rect to click.
    for (QTreeWidgetItem* p = node->parent(); p != nullptr; p = p->parent())
        p->setExpanded(true);
    tree->scrollToItem(node);
    QCoreApplication::processEvents();
    const QPoint at = tree->visualItemRect(node).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // The tree waits a moment before it builds the sheet of a clicked node.
    Tick(kTreeSettle);
}

bool MainWindowFixture::ClickTree(const std::string& entry)
{
    QTreeWidgetItem* node = main->Tree()->FindByEntry(entry);
    if (node == nullptr)
        return false;
    ClickTreeNode(node);
    return true;
}

cuiSheet* MainWindowFixture::Sheet() const
{
    return main->Sheet() ? main->Sheet()->Sheet() : nullptr;
}

cuiGrid* MainWindowFixture::Grid() const
{
    return Sheet() ? Sheet()->Grid() : nullptr;
}

std::string MainWindowFixture::Notice() const
{
    std::string text;
    if (main->Sheet())
        plat::FromQt(main->Sheet()->NoticeText(), text);
    return text;
}

namespace {

// Scrolls before taking the rect, so the point lies in the viewport.
QPoint CellCenter(cuiGrid* grid, int col, int row)
{
    grid->ScrollIntoView(col, row);
    QCoreApplication::processEvents();
    return grid->CellRect(col, row).center();
}

// Sent at once with sendEvent; the buttons argument lets a move carry a held button, which a drag
// needs.
void SendMouse(QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, buttons, mods);
    QApplication::sendEvent(target, &e);
}

}  // namespace

void MainWindowFixture::ClickCell(int col, int row, Qt::KeyboardModifiers mods)
{
    cuiGrid* grid = Grid();
    ASSERT_NE(grid, nullptr);
    const QPoint at = CellCenter(grid, col, row);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, mods, at);
    QCoreApplication::processEvents();
}

void MainWindowFixture::DoubleClickCell(int col, int row)
{
    cuiGrid* grid = Grid();
    ASSERT_NE(grid, nullptr);
    const QPoint at = CellCenter(grid, col, row);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
}

void MainWindowFixture::DragCells(int col0, int row0, int col1, int row1)
{
    cuiGrid* grid = Grid();
    ASSERT_NE(grid, nullptr);
    const QPoint from = CellCenter(grid, col0, row0);
    // Taken without scrolling, so scrolling does not move the point the press was made at.
    const QPoint to = grid->CellRect(col1, row1).center();
    QWidget* vp = grid->viewport();
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, from);
    // A few steps on the way, as a hand moves.
    for (int i = 1; i <= 4; ++i)
        SendMouse(vp, QEvent::MouseMove, from + (to - from) * i / 4, Qt::NoButton, Qt::LeftButton,
                  Qt::NoModifier);
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, to);
    QCoreApplication::processEvents();
}

QMenu* MainWindowFixture::RightClickCell(int col, int row)
{
    cuiGrid* grid = Grid();
    if (grid == nullptr) {
        ADD_FAILURE() << "no sheet";
        return nullptr;
    }
    const QPoint at = CellCenter(grid, col, row);
    // Only a press: the popup opens on it, and the release is then sent to the menu itself.
    QTest::mousePress(grid->viewport(), Qt::RightButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu != nullptr) {
        // The button comes up where it went down, over the menu's corner.
        SendMouse(menu, QEvent::MouseButtonRelease,
                  menu->mapFromGlobal(grid->viewport()->mapToGlobal(at)), Qt::RightButton,
                  Qt::NoButton, Qt::NoModifier);
        QCoreApplication::processEvents();
    }
    // Asked again, because the release may have closed the menu.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Searches row by row from the top left and takes the first match; col and row are left as they
// were when nothing is found.
bool MainWindowFixture::FindCell(int32_t id, int* col, int* row, int index) const
{
    cuiSheet* s = Sheet();
    if (s == nullptr)
        return false;
    for (int r = 0; r < s->RowCount(); ++r)
        for (int c = 0; c < s->ColCount(); ++c) {
            const cmcCellObj& cell = s->CellAt(c, r);
            if (cell.id == id && (index < 0 || cell.index == index)) {
                *col = c;
                *row = r;
                return true;
            }
        }
    return false;
}

std::string MainWindowFixture::CellText(int col, int row) const
{
    cuiSheet* s = Sheet();
    if (s == nullptr)
        return {};
    // The rules run on a copy of the cell with the shown sheet, and their text comes back in the
    // capsule.
    cmcCellObj cell = s->CellAt(col, row);
    cmcCellCapsule capsule;
    capsule.cell = &cell;
    capsule.sheet = s;
    main->RunRules(capsule, 0);
    return capsule.text;
}

std::string MainWindowFixture::CellTextOf(int32_t id, int index) const
{
    int c = 0;
    int r = 0;
    if (!FindCell(id, &c, &r, index)) {
        ADD_FAILURE() << "no cell " << IdName(id) << " on the sheet";
        return {};
    }
    return CellText(c, r);
}

// Falls back to the form, so keys are never sent to null.
QWidget* MainWindowFixture::FocusWidget() const
{
    QWidget* w = QApplication::focusWidget();
    return w != nullptr ? w : form.get();
}

void MainWindowFixture::Key(int key, Qt::KeyboardModifiers mods)
{
    QTest::keyClick(FocusWidget(), static_cast<Qt::Key>(key), mods);
    QCoreApplication::processEvents();
}

void MainWindowFixture::Type(const QString& text)
{
    // One key at a time to whatever has the focus: the first key may open an editor.
    for (QChar ch : text) {
        // The focus is asked again for every character, so after an editor opens the rest of the
        // text goes into it.
        QTest::keyClicks(FocusWidget(), QString(ch));
        QCoreApplication::processEvents();
    }
}

void MainWindowFixture::TypeIntoCell(int col, int row, const QString& text)
{
    ClickCell(col, row);
    Type(text);
    Key(Qt::Key_Return);
}

std::string MainWindowFixture::StatusText() const
{
    std::string text;
    if (main->MessagePanel())
        plat::FromQt(main->MessagePanel()->text(), text);
    return text;
}

void MainWindowFixture::Shot(const std::string& name)
{
    const std::string shot = ShotPath(name + ".png");
    // Nothing is saved when ShotPath gives an empty path or no form exists.
    if (shot.empty() || !form)
        return;
    form->grab().save(QString::fromStdString(shot));
}

void MainWindowFixture::ExpectNoNotice(const std::string& where)
{
    const std::string notice = Notice();
    EXPECT_TRUE(notice.empty()) << where << " shows a notice instead of a sheet: " << notice;
}

// Checks both the page's labels and the rule text of every cell of the shown sheet.
void MainWindowFixture::ExpectNoYetText(const std::string& where)
{
    if (main->Sheet()) {
        for (QLabel* l : main->Sheet()->findChildren<QLabel*>()) {
            EXPECT_FALSE(l->text().contains(QStringLiteral("*Yet*"))) << where;
        }
    }
    cuiSheet* s = Sheet();
    if (s == nullptr)
        return;
    for (int r = 0; r < s->RowCount(); ++r)
        for (int c = 0; c < s->ColCount(); ++c)
            EXPECT_EQ(CellText(c, r).find("*Yet*"), std::string::npos)
                << where << " cell " << c << "," << r << " " << IdName(s->CellAt(c, r).id);
}

void MainWindowFixture::GiveRadioOneChannel(RadioSim& sim)
{
    datCh ch(main->Doc().Work());
    ch.Load(1, 0);
    ch.freqR = ch.freqT = 446006250;
    // The flag bit goes in with an OR, so other bits of the channel's flags stay as they were.
    ch.flags |= 1;
    ch.Store(1, 0);
    cmcEeprom radio;
    std::vector<int32_t> ranges;
    // The image comes from the document's clone write preparation; the ranges it fills are not
    // used here.
    main->Doc().PrepareCloneWrite(radio, ranges);
    // Copies RadioSim::kEepromSize bytes, so the prepared image must hold at least that many.
    std::copy(radio.Data(), radio.Data() + RadioSim::kEepromSize, sim.eeprom().begin());
}

}  // namespace qvtest
