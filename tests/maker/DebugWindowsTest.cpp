// The maker's debug windows: the free log and the EEPROM debug window over the shipped
// overlay's sheet.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "common/EventIds.h"
#include "common/cmcEvMan.h"
#include "maker/cuiDebugWin.h"
#include "maker/cuiEeDebugWin.h"
#include "overlay/cmcGTex.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiSheet.h"

namespace {

// Creates a single QApplication the first time it is called and returns that same one on every
// later call. argc and argv are static because QApplication needs them to stay valid for as long
// as it exists.
QApplication& App()
{
    static int argc = 1;
    static char name[] = "test_maker";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // The last argument 0 keeps any platform the environment already names. Otherwise the
        // offscreen platform lets windows be created and shown with no display.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QApplication(argc, argv);
    }();
    return *app;
}

// Deletes objects queued with deleteLater, runs pending events, then deletes again. Anything
// queued for deletion while those events ran is therefore gone before a test checks LiveCount.
void Flush()
{
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class DebugWindowsTest : public ::testing::Test {
protected:
    // Points the globals the windows read at this fixture's overlay store and event manager, and
    // opens the shipped overlay from the build's binary folder. Subscribing Count lets a test see
    // which event ids the windows send.
    void SetUp() override
    {
        App();
        store.Open(QV_BIN_DIR "/TM5150QE.OVL");
        g_GTex = &store;
        g_EvMan = &evman;
        owner = std::make_unique<QWidget>();
        owner->resize(800, 500);
        owner->show();
        evman.Subscribe(&DebugWindowsTest::Count, this);
    }
    // Frees the owner and flushes deferred deletes while g_EvMan and g_GTex still point at live
    // objects. Windows torn down during that step therefore never find the globals null.
    void TearDown() override
    {
        evman.Unsubscribe(&DebugWindowsTest::Count, this);
        owner.reset();
        Flush();
        g_EvMan = nullptr;
        g_GTex = nullptr;
    }
    // Static callback in the form Subscribe takes: self is the fixture passed at subscription, and
    // each event id is appended to seen in arrival order.
    static void Count(void* self, const cmcEvent& e)
    {
        static_cast<DebugWindowsTest*>(self)->seen.push_back(e.id);
    }
    // The window is parented to owner and is not held by the test. Either its own close or freeing
    // the owner disposes of it.
    cuiEeDebugWin* OpenEe()
    {
        return new cuiEeDebugWin(owner.get(), "Quorvex", &store, "GI_Sheet_EeDebugWin", nullptr,
                                 cuiSheetLinks{});
    }

    cmcGTex store;
    cmcEvMan evman;
    std::unique_ptr<QWidget> owner;
    std::vector<int32_t> seen;
};

TEST_F(DebugWindowsTest, LogAppendsLinesUnlessTheUserSelectsText)
{
    auto* log = new cuiDebugWin(owner.get());
    EXPECT_EQ(log->Window()->windowTitle(), QStringLiteral("Free Debug Window"));
    EXPECT_GE(log->Window()->height(), 100);
    // Each kDebugText message becomes one line of the log, so two sends give the text first, a
    // newline, then second.
    evman.SendText(ev::kDebugText, 0, 0, "first");
    evman.SendText(ev::kDebugText, 0, 0, "second");
    EXPECT_EQ(log->Text()->toPlainText(), QStringLiteral("first\nsecond"));
    // With the user's selection in place, a new line is dropped rather than appended, so the text
    // stays as it was.
    log->Text()->selectAll();
    evman.SendText(ev::kDebugText, 0, 0, "dropped");
    EXPECT_EQ(log->Text()->toPlainText(), QStringLiteral("first\nsecond"));
    log->Window()->close();
    Flush();
    EXPECT_EQ(cuiDebugWin::LiveCount(), 0);
    // A line after the window is gone reaches nobody.
    evman.SendText(ev::kDebugText, 0, 0, "late");
}

TEST_F(DebugWindowsTest, EepromWindowMovesToAnAddressAndIgnoresOnesOutsideItsSheet)
{
    cuiEeDebugWin* win = OpenEe();
    cuiGrid* grid = win->Sheet()->Grid();
    // Rows hold 16 bytes each, after 3 rows that come first. 7424 bytes give 3 + 464 = 467 rows.
    EXPECT_EQ(win->Sheet()->RowCount(), 3 + 7424 / 16);
    // Address 37 is in data row 37 / 16 = 2, which is grid row 3 + 2 = 5. Its byte 37 % 16 = 5
    // sits in column 5 * 2 + 3 = 13.
    evman.Send(ev::kEepromDebugGoto, 0, 37);
    EXPECT_EQ(grid->Col(), 13);
    EXPECT_EQ(grid->Row(), 5);
    // Addresses the sheet has no cell for change nothing.
    for (const intptr_t bad : {intptr_t(7424), intptr_t(-1), intptr_t(0x7FFFFFFF)}) {
        evman.Send(ev::kEepromDebugGoto, 0, bad);
        EXPECT_EQ(grid->Col(), 13) << bad;
        EXPECT_EQ(grid->Row(), 5) << bad;
    }
    // The last address, 7423, is the last cell: row 3 + 463 and column 15 * 2 + 3 = 33.
    evman.Send(ev::kEepromDebugGoto, 0, 7423);
    EXPECT_EQ(grid->Row(), 3 + 463);
    EXPECT_EQ(grid->Col(), 15 * 2 + 3);
    // The refresh looks only at the cells in sight and survives any scroll position.
    evman.Send(ev::kEepromDebugRefresh);
    // Taller than half the screen: a scroll bar, not a taller window.
    const QRect work = owner->screen()->availableGeometry();
    // The height may reach half the available screen height plus 120 pixels of slack. Rows beyond
    // that are reached through the vertical scroll bar.
    EXPECT_LE(win->Window()->height(), work.height() / 2 + 120);
    EXPECT_TRUE(grid->verticalScrollBar()->isVisible() ||
                grid->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn);
    // The buttons: close (the overlay's OK text), Set Comp, Redraw from right to left.
    EXPECT_EQ(win->CloseButton()->text(), QStringLiteral("OK"));
    EXPECT_GT(win->CloseButton()->x(), win->SetCompButton()->x());
    EXPECT_GT(win->SetCompButton()->x(), win->RedrawButton()->x());
    seen.clear();
    win->SetCompButton()->click();
    win->RedrawButton()->click();
    // Other events may arrive between the two clicks, so only the first id (Set Comp) and the last
    // id (Redraw) are checked.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], ev::kCopyToCompareImage);
    EXPECT_EQ(seen.back(), ev::kTreeRebuilt);
    win->CloseButton()->click();
    Flush();
    EXPECT_EQ(cuiEeDebugWin::LiveCount(), 0);
}

// The sheet sits in a panel with a raised outer and a lowered inner bevel; Set Comp sends 8
// and posts 23; Escape, wherever the keyboard is in the window, closes it as its close
// button does.
TEST_F(DebugWindowsTest, EepromWindowBevelsButtonEventsAndEscape)
{
    cuiEeDebugWin* win = OpenEe();
    auto* outer = win->Window()->findChild<QFrame*>(QStringLiteral("EeDebugOuterPanel"));
    auto* inner = win->Window()->findChild<QFrame*>(QStringLiteral("EeDebugInnerPanel"));
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(outer->frameShadow(), QFrame::Raised);
    EXPECT_EQ(inner->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(outer->lineWidth(), 2);
    EXPECT_EQ(inner->lineWidth(), 2);
    EXPECT_TRUE(win->Sheet()->Grid()->isAncestorOf(inner) == false &&
                inner->isAncestorOf(win->Sheet()->Grid()));
    seen.clear();
    win->SetCompButton()->click();
    EXPECT_EQ(seen, std::vector<int32_t>{ev::kCopyToCompareImage});
    // kEepromDebugRefresh appears only after Tick, which shows that Set Comp posts it for later
    // rather than sending it at once.
    evman.Tick();
    EXPECT_EQ(seen, (std::vector<int32_t>{ev::kCopyToCompareImage, ev::kEepromDebugRefresh}));

    // Activating the window and focusing the grid makes the Escape press start deep inside the
    // window, away from the close button.
    win->Window()->activateWindow();
    QApplication::setActiveWindow(win->Window());
    win->Sheet()->Grid()->setFocus();
    QTest::keyClick(win->Sheet()->Grid(), Qt::Key_Escape);
    Flush();
    EXPECT_EQ(cuiEeDebugWin::LiveCount(), 0);
}

// Freeing the owner frees every open window at once, without a Flush. The sends that follow find
// no window to reach.
TEST_F(DebugWindowsTest, AnyNumberOpenAndTheOwnerFreesThem)
{
    OpenEe();
    OpenEe();
    new cuiDebugWin(owner.get());
    EXPECT_EQ(cuiEeDebugWin::LiveCount(), 2);
    EXPECT_EQ(cuiDebugWin::LiveCount(), 1);
    owner.reset();
    EXPECT_EQ(cuiEeDebugWin::LiveCount(), 0);
    EXPECT_EQ(cuiDebugWin::LiveCount(), 0);
    evman.Send(ev::kEepromDebugRefresh);
    evman.SendText(ev::kDebugText, 0, 0, "nobody");
}

}  // namespace
