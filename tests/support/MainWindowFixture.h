#pragma once
// The whole program as main() builds it, for tests that use it as a dealer does: the six
// long-lived objects, the main form shown offscreen, fresh settings and data folders, and
// strict seams for every dialog. A message box, file dialog or window the test did not
// script fails the test (and is answered or closed so the code can go on).
//
// The helpers send real mouse and key events into the real widgets: menus are opened
// from the menu bar by a click on their title, popup menus by a right-click into a cell,
// keys go to the widget that has the focus.

#include <gtest/gtest.h>

#include <QPoint>
#include <QString>
#include <QStringList>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/cmcEvMan.h"
#include "common/indEnviron.h"
#include "overlay/cmcGTex.h"
#include "overlay/cmcHelpGTex.h"
#include "platform/IFileDialogs.h"
#include "shell/TForm1.h"
#include "shell/indMain.h"
#include "support/TestMessageBoxes.h"

class RadioSim;

class QAction;
class QMenu;
class QObject;
class QTreeWidgetItem;
class QWidget;
class cuiSheet;
class cuiGrid;

namespace qvtest {

class DialogSeam;

// Runs the program's clock in step with real time, turning the event loop, until done
// answers true or the limit passes; answers done(). For simulated radios in processes of
// their own: the link's time-outs then mean what they mean to a dealer, and a machine busy
// with other work slows the radios and the clock alike instead of timing the radios out.
// eachTurn, when given, runs after every turn.
bool RunInRealTime(const std::function<bool()>& done, uint32_t limitMs = 120000,
                   const std::function<void()>& eachTurn = {});

class MainWindowFixture : public ::testing::Test {
protected:
    MainWindowFixture();
    ~MainWindowFixture() override;
    void SetUp() override;
    void TearDown() override;

    // The main object the program runs; a test may give a derived one.
    virtual std::unique_ptr<indMain> MakeMain();
    // The program's start (the form is built and shown) and its end (closed as the user
    // closes it, then the objects go in reverse). Start() runs in SetUp unless a test
    // fixture turns autoStart off to change the settings first.
    void Start();
    void Quit();
    bool autoStart = true;
    // Start() lets the start's events run. A test of what the program's construction did
    // turns this off: then the windowing system has not yet moved or framed the form.
    bool settle = true;
    // The settings as the program loads them first at its start, with the overlays and the
    // event manager installed. Start() loads them unless they are loaded already: a test
    // calls this first to change settings before the main object reads them, or keeps
    // them over a main object and form it builds again.
    void LoadSettings();

    // ---- the seams ----
    TestMessageBoxes& Boxes();
    // The answer the next file dialog gives ("" cancels it).
    void AnswerFileDialog(const std::string& path) { fileAnswers.push_back(path); }
    // Every file dialog the program asked for, in order: save or open, and the name offered.
    struct FileDialogCall {
        bool save;
        std::string name;
        plat::FileKind kind = plat::FileKind::CloneFile;
    };
    std::vector<FileDialogCall> fileDialogs;
    // The answers still to give, first one first.
    std::vector<std::string> fileAnswers;
    // The answer to a file dialog (already recorded): the next scripted one; a dialog
    // nobody scripted fails the test and is cancelled. A test may answer otherwise.
    virtual std::string FileDialogAnswer(bool save, const std::string& name);
    // A window that is expected to open: its class name (or object name) and what the
    // "user" does with it once it shows. Windows nobody expects fail the test.
    void ExpectWindow(const std::string& className, std::function<void(QWidget*)> handle);
    // A window that may open any number of times in this test (a help window, say); it is
    // left to the session or closed at the end.
    void AllowWindow(const std::string& className);
    // Brings channel 1 of the working image into use (446.00625 MHz) and puts the image a
    // clone write sends from it into the simulated radio: a radio programmed from this
    // document.
    void GiveRadioOneChannel(RadioSim& sim);
    // The same for windows that have neither a class name nor an object name of their own.
    void AllowWindowIf(std::function<bool(QWidget*)> which);
    // Every window that was expected has been seen, and no file dialog answer is left.
    void CheckSeamsUsed();

    // ---- time ----
    // Lets the program's timer tasks and Qt's events run for the given time.
    void Tick(int ms = 60);
    // Lets the timers run until the link is idle again.
    bool RunLink(uint32_t limitMs = 120000);

    // ---- the dealer's hands ----
    QAction* MenuTitle(const QString& caption) const;
    // Opens a menu of the menu bar by clicking its title; the open popup menu.
    QMenu* OpenMenu(const QString& caption);
    // The same by its place on the menu bar (any language).
    QMenu* OpenMenuAt(int position);
    // Clicks an item of an open menu (its caption with or without the "&").
    bool ClickMenuItem(QMenu* menu, const QString& caption);
    bool ClickMenuItem(QMenu* menu, QAction* item);
    // Opens the menu and clicks the item.
    bool ChooseMenu(const QString& menu, const QString& item);
    // Model > the model type's entry, confirming the change (an unmodified document).
    void ChooseModel(int type);
    // Presses Escape until no popup menu is open.
    void CloseMenus();
    // The item of the program's menus whose cell has the identifier (and index).
    QAction* Item(int32_t id, int index = -1) const;

    // Clicks a tree node; returns false when the tree has no node for the entry.
    bool ClickTree(const std::string& entry);
    void ClickTreeNode(QTreeWidgetItem* node);
    // The sheet on screen (null on a notice page).
    cuiSheet* Sheet() const;
    cuiGrid* Grid() const;
    // The text the page shows instead of a sheet (empty when a sheet is shown).
    std::string Notice() const;
    // Mouse on a grid cell.
    void ClickCell(int col, int row, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void DoubleClickCell(int col, int row);
    void DragCells(int col0, int row0, int col1, int row1);
    // Right-click on a cell: the popup menu that opened (or null).
    QMenu* RightClickCell(int col, int row);
    // The place of the first cell with this identifier (and index) on the sheet.
    bool FindCell(int32_t id, int* col, int* row, int index = -1) const;
    // The text the rules give a cell of the shown sheet.
    std::string CellText(int col, int row) const;
    std::string CellTextOf(int32_t id, int index = -1) const;
    // A key to the widget that has the focus.
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
    // Text typed into the widget that has the focus.
    void Type(const QString& text);
    // Clicks into the cell, types the text and presses Return.
    void TypeIntoCell(int col, int row, const QString& text);
    // The status bar's message panel.
    std::string StatusText() const;
    QWidget* FocusWidget() const;

    // A full-window picture, saved when QV_SHOT_DIR names a folder.
    void Shot(const std::string& name);

    // What a journey must never meet: a notice instead of a sheet, a text waiting for its
    // rules, a window left open. Each adds a failure naming where it was.
    void ExpectNoNotice(const std::string& where);
    void ExpectNoYetText(const std::string& where);

    std::filesystem::path dir;
    std::unique_ptr<indEnviron> environ;
    cmcGTex mainGTex, baseGTex;
    cmcHelpGTex helpGTex;
    cmcEvMan evMan;
    std::unique_ptr<indMain> main;
    std::unique_ptr<TForm1> form;

private:
    void DestroyProgram();
    std::unique_ptr<DialogSeam> m_seam;
    std::string m_oldData, m_oldConfig;
};

// The fixture's main object seen as the type the test fixture's MakeMain() gave, under
// the name the tests use: main->, main.get() and main.reset() act on the fixture's own.
template <class T>
class MainOf {
public:
    explicit MainOf(std::unique_ptr<indMain>& owner) : m_owner(owner) {}
    T* get() const { return static_cast<T*>(m_owner.get()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return m_owner != nullptr; }
    void reset() { m_owner.reset(); }

private:
    std::unique_ptr<indMain>& m_owner;
};

}  // namespace qvtest
