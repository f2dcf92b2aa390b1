// Blocks of cells to and from spreadsheets as tab-separated text.

#include <QClipboard>
#include <QGuiApplication>

#include "model/indUndo.h"
#include "sheets/SheetFixture.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiSheetClipboard.h"

namespace {

// A host with an edit history, and rules that record each typed text as a step of it the
// way the model's rules do (a byte of the image per cell).
struct HistoryHost : TestHost {
    indUndo undo;
    indUndo* Undo() override { return &undo; }
};
struct RecordingRules {
    TestRules* rules;
    HistoryHost* host;
    static int Call(void* self, cmcCellCapsule* cap, int mode)
    {
        auto* r = static_cast<RecordingRules*>(self);
        if (mode != 1 || cap->inputMode != cmcCellCapsule::kInputText || !cap->cell)
            return r->rules->Run(cap, mode);
        cmcEeprom& image = r->host->image;
        r->host->undo.Begin(image.Data(), image.size());
        image.Data()[cap->cell->index % image.size()] += 1;
        const int result = r->rules->Run(cap, mode);
        r->host->undo.Commit(image.Data(), image.size(), "cell");
        return result;
    }
};

TEST_F(SheetTest, BlocksOfCellsCopyAndPasteAsTabSeparatedText)
{
    std::vector<std::string> lines = TestSheetLines();
    for (const char* l : {"#GI_AppInd_PasteCells", "Paste Text into Cells", "Paste into Cells"})
        lines.push_back(l);
    UseOverlay(lines);
    HistoryHost host;
    host.image.SetSize(16);
    RecordingRules recording{&rules, &host};
    links.rules = &RecordingRules::Call;
    links.rulesContext = &recording;
    links.host = &host;
    auto sheet = Make("TS", "TestSheet");
    // The keys belong to the window that holds the sheet.
    cuiSheetClipboard::AddActions(window.get(), [&sheet] { return sheet.get(); });
    for (int i = 0; i < 6; ++i) {
        rules.texts[i] = "N" + std::to_string(i);
        rules.texts[100 + i] = std::to_string(10 * i);
        rules.choices[i] = i % 4;
    }
    // Three columns by two rows from the first channel on.
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    const std::string block = "N0\tOff\t0\nN1\tLow\t10\n";
    EXPECT_EQ(cuiSheetClipboard::CopyText(*sheet), block);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), block);

    // Pasted at the fifth channel, each value typed into its cell.
    sheet->MoveTo(1, 5);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(rules.texts[4], "N0");
    EXPECT_EQ(rules.texts[5], "N1");
    EXPECT_EQ(rules.texts[104], "0");
    EXPECT_EQ(rules.texts[105], "10");
    // The choice cells take no typed text here: values they show already count as
    // taken, and others are listed.
    // The whole paste is one step of the edit history.
    EXPECT_EQ(host.undo.Steps(), 1u);
    EXPECT_EQ(host.undo.UndoDescription(), "Paste into Cells");

    // A spreadsheet's lines (CR LF) with one value a cell cannot take: the others are
    // taken, the refused cell keeps its value, and the refusal names line and value.
    sheet->MoveTo(1, 3);
    const auto refused =
        cuiSheetClipboard::PasteText(*sheet, "A\tHigh\t7\r\nB\tLoud\t8\r\nC\r\n\r\n");
    EXPECT_EQ(rules.texts[2], "A");
    EXPECT_EQ(rules.texts[102], "7");
    EXPECT_EQ(rules.texts[3], "B");
    EXPECT_EQ(rules.texts[103], "8");
    EXPECT_EQ(rules.texts[4], "C");
    EXPECT_EQ(rules.choices[3], 3);
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[0].line, 1);
    EXPECT_EQ(refused[0].field, 2);
    EXPECT_EQ(refused[0].text, "High");
    EXPECT_EQ(refused[1].line, 2);
    EXPECT_EQ(refused[1].text, "Loud");
    // Beyond the last column there is no cell to take a value.
    sheet->MoveTo(3, 1);
    const auto beyond = cuiSheetClipboard::PasteText(*sheet, "5\t6\n");
    EXPECT_EQ(rules.texts[100], "5");
    ASSERT_EQ(beyond.size(), 1u);
    EXPECT_EQ(beyond[0].field, 2);
}

}  // namespace
