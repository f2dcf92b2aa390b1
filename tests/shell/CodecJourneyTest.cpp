// One cell of every codec kind, edited through the real window: a valid value typed, an
// invalid one, and a number with a decimal comma; each change undone with Ctrl+Z and redone
// with Ctrl+Y, and the image bytes must go back and forth exactly. Invalid input is never an
// error: the cell keeps or limits its value, nothing crashes and no box appears.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "cells/cmcCellIds.h"
#include "cells/cmcFont.h"
#include "sheets/QtCellFont.h"
#include "sheets/cuiFSegText.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiSheet.h"
#include "shell/iuiTree.h"
#include "support/MainWindowFixture.h"

namespace {

using plat::BoxResult;

// What a dealer does in a cell: plain text is typed and confirmed with Return; a text in
// angle brackets is a key script ("<Space>", "<Enter>", "<Down>", "<Esc>", "<Backspace>",
// and single characters between the keys), with no Return added.
struct Input {
    const char* text;
    // The cell's text afterwards (trimmed); nullptr: the value stays as it was.
    const char* shown;
};

struct CodecCase {
    const char* kind;
    int model;          // model type whose tree shows the sheet
    const char* sheet;  // tree entry (sheet reference without kind for plain entries)
    int32_t id;
    int index;  // -1: the first cell of the identifier
    Input valid, invalid, comma;
    // Done first on another cell of the same row (0: nothing), e.g. a switch the cell needs.
    int32_t prepareId = 0;
    const char* prepare = nullptr;
};

std::string Trim(std::string s)
{
    s.erase(0, s.find_first_not_of(" \n"));
    s.erase(s.find_last_not_of(" \n") + 1);
    return s;
}

class SegmentTextJourney : public qvtest::MainWindowFixture {};

class CodecJourney : public qvtest::MainWindowFixture,
                     public ::testing::WithParamInterface<CodecCase> {
protected:
    std::vector<uint8_t> Image() const
    {
        const cmcEeprom& w = main->Doc().Work();
        return std::vector<uint8_t>(w.Data(), w.Data() + w.size());
    }
    void OpenSheet(const std::string& sheet)
    {
        QTreeWidgetItem* n = main->Tree()->FindBySheet(sheet);
        if (n == nullptr)
            n = main->Tree()->FindByEntry(sheet);
        ASSERT_NE(n, nullptr) << sheet;
        ClickTreeNode(n);
        ASSERT_NE(Sheet(), nullptr) << sheet;
    }
    void Do(int col, int row, const std::string& text)
    {
        if (text.empty() || text[0] != '<') {
            TypeIntoCell(col, row, QString::fromStdString(text));
            Tick();
            return;
        }
        ClickCell(col, row);
        static const std::vector<std::pair<std::string, int>> keys = {
            {"Space", Qt::Key_Space}, {"Enter", Qt::Key_Return}, {"Down", Qt::Key_Down},
            {"Up", Qt::Key_Up},       {"Esc", Qt::Key_Escape},   {"Backspace", Qt::Key_Backspace}};
        size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '<') {
                const size_t end = text.find('>', i);
                const std::string name = text.substr(i + 1, end - i - 1);
                i = end + 1;
                bool found = false;
                for (const auto& [n, k] : keys)
                    if (n == name) {
                        Key(k);
                        found = true;
                    }
                if (!found)
                    Type(QString::fromStdString(name));
            } else {
                Type(QString(QLatin1Char(text[i++])));
            }
            Tick();
        }
    }
};

TEST_P(CodecJourney, TypedValidInvalidAndCommaTextsUndoAndRedoExactly)
{
    const CodecCase& k = GetParam();
    ChooseModel(k.model);
    OpenSheet(k.sheet);
    int col = 0, row = 0;
    ASSERT_TRUE(FindCell(k.id, &col, &row, k.index)) << k.sheet << " has no cell " << k.id;
    // A setting nothing keeps is edited in the maker's view, the only one that shows it.
    if (Sheet()->IsHidden(col, row)) {
        Boxes().Answer(BoxResult::Ok);
        main->EnterMakerMode();
        Tick();
        OpenSheet(k.sheet);
        ASSERT_TRUE(FindCell(k.id, &col, &row, k.index));
        ASSERT_FALSE(Sheet()->IsHidden(col, row));
    }
    // A channel cell is edited on a channel in use: its frequency first.
    for (int c = 0; c < Sheet()->ColCount(); ++c)
        if (c != col && (Sheet()->CellAt(c, row).id == CL_Mch_FreqR ||
                         Sheet()->CellAt(c, row).id == CL_Mch_FreqR_Pmr)) {
            TypeIntoCell(c, row, QStringLiteral("446.1"));
            Tick();
        }
    if (k.prepareId != 0)
        for (int c = 0; c < Sheet()->ColCount(); ++c)
            if (Sheet()->CellAt(c, row).id == k.prepareId)
                Do(c, row, k.prepare);
    const size_t boxes = Boxes().Seen().size();
    for (const Input& in : {k.valid, k.invalid, k.comma}) {
        SCOPED_TRACE(in.text);
        const std::vector<uint8_t> before = Image();
        const std::string textBefore = Trim(CellText(col, row));
        Do(col, row, in.text);
        const std::vector<uint8_t> after = Image();
        const std::string shown = Trim(CellText(col, row));
        EXPECT_EQ(Boxes().Seen().size(), boxes) << "a box appeared";
        EXPECT_FALSE(Sheet()->EditorVisible());
        EXPECT_EQ(shown, in.shown ? std::string(in.shown) : textBefore);
        if (in.shown == nullptr) {
            EXPECT_EQ(after, before) << "the value did not stay";
            continue;
        }
        if (after == before)
            continue;  // already the value shown
        // A typed text is one edit, one Ctrl+Z; a key script may make several (each key
        // that toggles a flag): each is undone, then each redone.
        const int most = in.text[0] == '<' ? 8 : 1;
        int undos = 0;
        for (; undos < most && Image() != before; ++undos) {
            Key(Qt::Key_Z, Qt::ControlModifier);
            Tick();
        }
        EXPECT_EQ(Image(), before) << "undo did not restore the bytes";
        EXPECT_EQ(Trim(CellText(col, row)), textBefore);
        for (int i = 0; i < undos; ++i) {
            Key(Qt::Key_Y, Qt::ControlModifier);
            Tick();
        }
        EXPECT_EQ(Image(), after) << "redo did not bring the change back";
        EXPECT_EQ(Trim(CellText(col, row)), shown);
    }
    Boxes().AnswerAll(BoxResult::No);
}

// One row per codec kind: the model type and tree entry that show the cell, the cell, then
// the valid, invalid and decimal-comma inputs with the text the cell shows afterwards
// (nullptr: the value stays). The typed numbers keep digits and "." only, so a decimal
// comma joins the digits and the codec limits or refuses the result.
// clang-format off
const CodecCase kCases[] = {
    // kind            model sheet                 cell                           index valid                                   invalid                                    decimal comma
    {"Choice",         0, "GI_Sheet_SetMode",  CL_SetM_Backlight,             -1, {"<Space>", "Auto (5 s)"},                  {"<z>", nullptr},                          {"<1><,><5>", nullptr}},
    {"Int",            0, "GI_Sheet_SetMode",  CL_SetM_LcdContrast,           -1, {"5", "5"},                                 {"99", "8"},                               {"0,7", "1"}},
    {"Seconds",        0, "GI_Sheet_Scan",     CL_ScanComm_StopTimer,         -1, {"2.5", "2.500 s"},                         {"999", "25.500 s"},                       {"2,5", "2.500 s"}},
    {"FixedPoint",     0, "GI_Sheet_Common",   CL_Exp_UserCtcss,              -1, {"88.5", "88.5 Hz"},                        {"5", "60.0 Hz"},                          {"88,5", "88.5 Hz"}},
    {"MinSec",         2, "GI_Sheet_Msk",      CL_Msk_Cfg_Gps_IntervalTimer,  -1, {"5:30", "5:30"},                           {"99:99", "59:30"},                        {"1,5", "15:00"}},
    {"PaddedInt",      2, "GI_Sheet_Msk",      CL_Msk_Presl_Own_Id,           -1, {"123", "0123"},                            {"5000", nullptr},                         {"12,5", "0013"}},
    {"HexDigits",      0, "GI_Sheet_Common",   CL_Comm_Msk_Mdc_SelfID,        -1, {"12AB", "12AB"},                           {"12GH", "0012"},                          {"1,5", "0015"}},
    {"TextCodec",      0, "GI_Sheet_Radio",    CL_Comm_CloneComment1,         -1, {"DEPOT 7", "DEPOT 7"},                     {"ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGHIJKLMNOP"}, {"146,52", "146,52"}},
    {"SegText",        0, "GI_Sheet_KeyDisp",  CL_KDisp_OpeningText,          -1, {"HELLO", "HELLO"},                         {"ABCDEFGHIJK", "ABCDEFGH"},               {"146,52", "146,52"}},
    {"BitChoice",      0, "GI_Sheet_SetMode",  CL_USetM_Backlight,            -1, {"<Space>", "Enabled"},                     {"<z>", nullptr},                          {"<1><,><5>", nullptr}},
    // The channel codecs, on channel 1 with its frequency typed first.
    {"Frequency",      0, "GI_Sheet_Mch_Lmr",  CL_Mch_FreqR,                   0, {"146.52", "146.520000"},                   {"999", nullptr},                          {"446,1", "446.100000"}},
    {"Tone",           0, "GI_Sheet_Mch_Lmr",  CL_Mch_CTone_R,                 0, {"88.5", "88.5"},                           {"12", "123.0"},                           {"88,5", "88.5"}},
    {"TypedChoice",    0, "GI_Sheet_Mch_Lmr",  CL_Mch_2Tone,                   0, {"3", "3"},                                 {"<z>", nullptr},                          {"1,5", "2"}},
    {"FlagLetters",    0, "GI_Sheet_Mch_Lmr",  CL_Mch_Atr,                     0, {"<Enter><Down><Down><Enter>", "ABE"},      {"<z>", nullptr},                          {"<1><,><5>", nullptr}},
    {"FlagBits",       2, "GI_Sheet_Mch_PmrD", CL_Mch_Msk_RxCNo,               0, {"<3>", "__3____"},                         {"<9>", nullptr},                          {"<1><,><5>", "1_3_5__"}, CL_Mch_Msk_Sig, "<Space>"},
    {"NumberedChoice", 2, "GI_Sheet_Mch_PmrD", CL_Mch_Msk_Rpt,                 0, {"5", "5"},                                 {"999", "127"},                            {"1,5", "15"},            CL_Mch_Msk_Sig, "<Space>"},
};
// clang-format on

// The segment text window opened by typing on a text cell writes in the cell's own font (its
// base definition's here), one and a half lines high.
TEST_F(SegmentTextJourney, TheTextFieldTakesTheEditedCellsFont)
{
    QTreeWidgetItem* n = main->Tree()->FindByEntry("GI_Sheet_KeyDisp");
    ASSERT_NE(n, nullptr);
    ClickTreeNode(n);
    int col = 0, row = 0;
    ASSERT_TRUE(FindCell(CL_KDisp_OpeningText, &col, &row));
    const cmcFont* font = Sheet()->CellAt(col, row).EffectiveFont();
    ASSERT_NE(font, nullptr);
    ClickCell(col, row);
    Type(QStringLiteral("H"));
    Tick();
    cuiFSegText* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        for (QObject* o : w->findChildren<QObject*>())
            if (auto* s = dynamic_cast<cuiFSegText*>(o); s && s->Window()->isVisible())
                window = s;
    ASSERT_NE(window, nullptr);
    const QFont expected = ToQFont(*font, QFont());
    EXPECT_EQ(window->Field()->font().family(), expected.family());
    EXPECT_EQ(window->Field()->font().pixelSize(), expected.pixelSize());
    EXPECT_EQ(window->Field()->font().pointSize(), expected.pointSize());
    EXPECT_EQ(window->FieldText(), "H");
    Type(QStringLiteral("I"));
    Key(Qt::Key_Return);
    Tick();
    EXPECT_EQ(Trim(CellText(col, row)), "HI");
}

INSTANTIATE_TEST_SUITE_P(EveryKind, CodecJourney, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CodecCase>& i) {
                             return std::string(i.param.kind);
                         });

}  // namespace
