/*
 * Exercises sheet behaviour at its edges: a rule's repeat mode that re-sends an action row after
 * row, repaint requests for cells outside the grid, column widths kept in settings across restarts
 * and left alone by printing and preview, and choice lists (cuiFlector) placed inside the screen's
 * work area. Each test loads sheet text through UseOverlay, then builds a sheet with Make or
 * directly against the fixture's store, images and links. Tests that touch settings point
 * g_Environ at a local indEnviron and set it back to null before that object goes out of scope.
 */
#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include "SheetFixture.h"
#include "platform/qt/QtServices.h"
#include "sheets/cuiFlector.h"
#include "sheets/cuiGrid.h"
#include "support/TestServices.h"

namespace {

// Filled by the captureless sleep hook, which can reach no test local; each entry is one requested
// delay in milliseconds, in call order.
std::vector<int> g_waits;

// Sheet RS repeats a single cell line five times between the loop markers, giving rows 0 to 4 for
// the repeat tests to walk.
std::vector<std::string> RepeatSheet()
{
    return {"#RS_Style",
            "",
            "#RS_BasicCell",
            "{($Basic)}",
            "#RS_Cells",
            ":(LoopFrom 5)",
            "{S(%CT_Mch.FlexDtcs[0])}",
            ":(LoopTo)",
            "#"};
}

TEST_F(SheetTest, RepeatedKeysWaitLessEachTimeAndEndAtTheSheetsEdge)
{
    UseOverlay(RepeatSheet());
    g_waits.clear();
    // Records delays instead of sleeping, so the test runs at full speed and can check the exact
    // sequence.
    links.sleep = [](int ms) { g_waits.push_back(ms); };
    auto sheet = Make("RS");
    rules.repeatMode = 3;  // every answer jumps to the next row and asks again
    sheet->SendAction(0, 0, 13, 0);
    // Rows 0..4 answered; the jump from row 4 finds no cell, the cursor stays, it ends.
    EXPECT_EQ(rules.repeatCalls, 5);
    EXPECT_EQ(sheet->Grid()->Row(), 4);
    // Five answers leave four waits, one before each follow-up; the expected delays fall by 6 each
    // time, 30, 24, 18, 12.
    EXPECT_EQ(g_waits, (std::vector<int>{30, 24, 18, 12}));
}

TEST_F(SheetTest, ARuleThatKeepsAskingToRepeatCannotHangTheSheet)
{
    UseOverlay(RepeatSheet());
    auto sheet = Make("RS");
    // For both modes the rule must be asked exactly twice and the cursor must stay on row 0, so
    // the repeat stops instead of looping.
    for (int mode : {1, 2}) {  // asking without moving; jumping to a cell not on the sheet
        rules.repeatMode = mode;
        // Cleared for each mode so each count stands on its own.
        rules.repeatCalls = 0;
        sheet->SendAction(0, 0, 13, 0);
        EXPECT_EQ(rules.repeatCalls, 2) << mode;
        EXPECT_EQ(sheet->Grid()->Row(), 0) << mode;
    }
}

// Out-of-range cells must give empty rectangles, and invalidating or repainting them must do no
// harm.
TEST_F(SheetTest, RepaintsStayInsideTheGrid)
{
    UseOverlay(TestSheetLines());
    auto sheet = Make("TS", "TestSheet");
    cuiGrid* g = sheet->Grid();
    // Cells outside the grid have no rectangle and invalidate nothing.
    EXPECT_TRUE(g->CellRect(-1, 0).isEmpty());
    EXPECT_TRUE(g->CellRect(0, sheet->RowCount()).isEmpty());
    EXPECT_TRUE(g->CellRect(sheet->ColCount(), 0).isEmpty());
    g->InvalidateCell(99, 99);
    g->InvalidateRow(-5, 0);
    // Every repaint selector on every event number.
    for (int id = ev::kRedrawAll; id <= ev::kRedrawIndexFrom; ++id)
        g_EvMan->Send(id, 0, 5);
    cmcCellObj ref;
    ref.category = CT_Mch;
    ref.id = kIdText;
    // An index far beyond any row, so matching meets a cell reference that no cell on the sheet
    // carries.
    ref.index = 1000000;
    cmcCellCapsule cap;
    cap.cell = &ref;
    sheet->RepaintMatching(&cap, 0xFF);
    // Runs queued repaints now, so any painting caused by the calls above happens inside the test.
    QApplication::processEvents();
    // The test passes if nothing above crashed or asserted.
    SUCCEED();
}

TEST_F(SheetTest, APrintingOrPreviewSheetNeverSavesColumnWidths)
{
    UseOverlay(TestSheetLines());
    // The first name carries the process id so parallel test processes do not share it.
    indEnviron env("QvTest Sheets " + std::to_string(getpid()), "Software\\Tavo\\Quorvex",
                   "Software\\Tavo\\Quorvex");
    g_Environ = &env;
    const std::string path = "Software\\Tavo\\Quorvex\\Display\\TS\\colwidth";
    // Seeds width 77 for column 1 under this sheet's key; both sheets below must leave it as it
    // is.
    env.WriteInt(path, "1", 77);
    plat::MemorySettingsBackend& settings = qvtest::Services().settings;
    // Any settings write by either sheet, including one on destruction, raises this counter.
    const int before = settings.writeCount;
    {
        QImage page(800, 600, QImage::Format_RGB32);
        window = std::make_unique<QWidget>();
        cuiSheet sheet(window.get(), nullptr, 0, 0, &store, "TS", images.get(), links);
        sheet.SetDisplayName("TestSheet");
        sheet.SetPreviewTarget(&page, &page);
        sheet.SetPreview(true);
        sheet.Show();
        // The stored width is a limit for printing; the automatic width may be smaller.
        EXPECT_LE(sheet.ColWidth(1), 77 * 4);
    }
    {
        QImage page(800, 600, QImage::Format_RGB32);
        window = std::make_unique<QWidget>();
        cuiSheet sheet(window.get(), nullptr, 0, 0, &store, "TS", images.get(), links);
        sheet.SetDisplayName("TestSheet");
        sheet.SetPrinter(&page);
        sheet.Show();
    }
    // Checked after both blocks because a sheet writes widths when it is destroyed, as the next
    // test shows with reset().
    EXPECT_EQ(settings.writeCount, before);
    EXPECT_EQ(env.ReadInt(path, "1"), 77);
    g_Environ = nullptr;
}

TEST_F(SheetTest, ColumnWidthsSurviveARestartAndAreLimited)
{
    UseOverlay(TestSheetLines());
    // Both sessions below use files in this directory, so the second QtServices reads what the
    // first wrote, like a restart.
    QTemporaryDir conf;
    const QString userFile = conf.filePath(QStringLiteral("Quorvex.conf"));
    const std::string key = "Software\\Tavo\\Quorvex";
    const std::string mutex = "QvTest Sheets widths " + std::to_string(getpid());
    {
        plat::QtServices services(userFile, conf.filePath(QStringLiteral("machine.conf")));
        indEnviron env(mutex, key, key);
        g_Environ = &env;
        auto sheet = Make("TS", "[St_Common]TestSheet,param");
        sheet->Grid()->SetColWidth(2, 123);
        sheet->Grid()->SetColWidth(3, 2000);  // cut to what the window shows
        EXPECT_LT(sheet->ColWidth(3), 650);
        EXPECT_EQ(sheet->ColWidth(2), 123);
        // Destroying the sheet is what writes the widths; the read below sees 123.
        sheet.reset();
        EXPECT_EQ(env.ReadInt(key + "\\Display\\TS\\colwidth", "2"), 123);
        g_Environ = nullptr;
    }
    window.reset();
    {
        plat::QtServices services(userFile, conf.filePath(QStringLiteral("machine.conf")));
        indEnviron env(mutex, key, key);
        g_Environ = &env;
        // Read before any sheet exists in this session, so the value came from the file written by
        // the first one.
        EXPECT_EQ(env.ReadInt(key + "\\Display\\TS\\colwidth", "2"), 123);
        // A stored width beyond the limit is cut when the sheet is shown.
        env.WriteInt(key + "\\Display\\TS\\colwidth", "1", 2000);
        auto sheet = Make("TS", "TestSheet");
        EXPECT_EQ(sheet->ColWidth(2), 123);
        EXPECT_LE(sheet->ColWidth(1), 650);
        // A sheet not in the list keeps automatic widths only; a reset forgets every sheet.
        sheet.reset();
        window.reset();
        auto other = Make("TS", "Other");
        EXPECT_NE(other->ColWidth(2), 123);
        other.reset();
        window.reset();
        auto reset =
            std::make_unique<cuiSheet>(nullptr, nullptr, 0, 0, &store, "TS", images.get(), links);
        window = std::make_unique<QWidget>();
        reset = std::make_unique<cuiSheet>(window.get(), nullptr, 0, 0, &store, "TS", images.get(),
                                           links);
        reset->SetDisplayName("TestSheet");
        // With reset requested, Show ignores stored widths, so column 2 is no longer 123.
        reset->SetResetWidths(true);
        reset->Show();
        EXPECT_NE(reset->ColWidth(2), 123);
        reset.reset();
        g_Environ = nullptr;
    }
}

TEST_F(SheetTest, ListsNearTheScreenBottomOpenAboveOrFitTheWorkArea)
{
    // A list of 80 choices is taller than the work area: scroll bars, no wrapping.
    std::vector<std::string> lines = TestSheetLines();
    lines.insert(lines.end(),
                 {"#BIG_Style", "", "#BIG_BasicCell", "{($Basic)}", "#BIG_Cells", ":(LoopFrom 80)",
                  "{($Lst)(%CT_Null.Flex2[0])}Choice", ":(LoopTo)", "#"});
    UseOverlay(lines);
    auto sheet = Make("TS", "TestSheet");
    // The work area of the screen the grid is on; the list must fit inside it.
    const QRect work = sheet->Grid()->screen()->availableGeometry();
    cmcCellCapsule cap;
    cmcRect rect{10, 10, 60, 30};
    cap.owner = sheet->Grid();
    cap.rect = &rect;
    cap.sheet = sheet.get();
    // Allocated with new and not deleted here: Close followed by ProcessDeferred destroys it,
    // which LiveCount() confirms at the end.
    auto* big = new cuiFlector(cap, kIdListItem, 0, &store, "BIG");
    EXPECT_TRUE(big->Sheet()->Grid()->HasScrollBars());
    EXPECT_LE(big->Window()->height(), work.height());
    const int row = big->Sheet()->Grid()->Row();
    QTest::keyClick(big->Sheet()->Grid(), Qt::Key_Up);
    EXPECT_EQ(big->Sheet()->Grid()->Row(), row);  // no wrapping with scroll bars
    big->Close();
    ProcessDeferred();

    // A small list for a cell near the bottom opens above the cell.
    const QPoint origin = sheet->Grid()->viewport()->mapToGlobal(QPoint(0, 0));
    // Puts the cell's top 20 pixels above the work area's bottom, in viewport coordinates; e.g.
    // work bottom 1039 and viewport origin y 100 give cellTop 919, so the cell spans global 1019
    // to 1037 and the list must end at global 1018.
    const int cellTop = work.bottom() - 20 - origin.y();
    rect = {10, cellTop, 60, cellTop + 18};
    auto* small = new cuiFlector(cap, kIdListItem, 1, &store, "TL");
    EXPECT_EQ(small->Window()->geometry().bottom() + 1, origin.y() + cellTop);
    // The starting row follows the index given to the constructor, 1 here.
    EXPECT_EQ(small->Sheet()->Grid()->Row(), 1);
    small->Close();
    ProcessDeferred();
    EXPECT_EQ(cuiFlector::LiveCount(), 0);
}

}  // namespace
