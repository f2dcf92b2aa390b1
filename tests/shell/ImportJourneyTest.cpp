// Imports from the File menu as a dealer meets them: each is one step of the edit history.
// An edit, the import, Ctrl+Z takes back the import exactly, Ctrl+Z again the edit, Ctrl+Y
// twice gives both back, byte for byte.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTreeWidgetItem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cells/cmcCellIds.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiSheet.h"
#include "shell/cuiEditHistory.h"
#include "shell/cuiTree.h"
#include "shell/iuiTree.h"
#include "support/MainWindowFixture.h"

namespace {

using plat::BoxResult;

class ImportJourney : public qvtest::MainWindowFixture {
protected:
    void OpenChannels()
    {
        for (QTreeWidgetItem* n : main->Tree()->Nodes()) {
            const cmcCellObj* c = cuiTree::CellOf(n);
            if (c && c->altText && c->altText->find("GI_Sheet_Mch_Lmr") != std::string::npos) {
                ClickTreeNode(n);
                return;
            }
        }
        FAIL() << "no channel sheet in the tree";
    }
    // The grid row of channel index i, and the column of a cell identifier.
    int RowOf(int index)
    {
        for (int r = 0; r < Sheet()->RowCount(); ++r)
            if (Sheet()->CellAt(2, r).id == CL_Mch_FreqR && Sheet()->CellAt(2, r).index == index)
                return r;
        return -1;
    }
    int Col(int32_t id)
    {
        for (int c = 0; c < Sheet()->ColCount(); ++c)
            if (Sheet()->CellAt(c, Grid()->FixedRows()).id == id)
                return c;
        return -1;
    }
    std::string Freq(int index)
    {
        std::string s = CellText(Col(CL_Mch_FreqR), RowOf(index));
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
    std::vector<uint8_t> Image() const
    {
        const cmcEeprom& work = main->Doc().Work();
        return std::vector<uint8_t>(work.Data(), work.Data() + work.size());
    }

    // The journey of one import: the file's contents, the File menu's item, the step's name.
    void EditImportUndoRedo(const std::string& file, const std::string& contents,
                            const QString& item, const std::string& step)
    {
        OpenChannels();
        const int freq = Col(CL_Mch_FreqR);
        ASSERT_GE(freq, 0);
        const std::vector<uint8_t> start = Image();
        TypeIntoCell(freq, RowOf(0), QStringLiteral("446.05"));
        ASSERT_EQ(Freq(0), "446.050000");
        const std::vector<uint8_t> edited = Image();
        ASSERT_NE(edited, start);

        const std::string path = (dir / file).string();
        std::ofstream(path, std::ios::binary) << contents;
        AnswerFileDialog(path);
        Boxes().Answer(BoxResult::Ok);  // the import says what it took
        ASSERT_TRUE(ChooseMenu(QStringLiteral("File"), item));
        ASSERT_EQ(Boxes().Seen().size(), 1u);
        EXPECT_EQ(Boxes().Seen()[0].icon, plat::BoxIcon::Information) << Boxes().Seen()[0].text;
        const std::vector<uint8_t> imported = Image();
        ASSERT_NE(imported, edited);
        EXPECT_EQ(main->EditHistory().UndoText(), "&Undo " + step);

        // Back on the channels, Ctrl+Z takes back the import whole, then the edit.
        OpenChannels();
        EXPECT_EQ(Freq(0), "446.100000");
        ClickCell(freq, RowOf(1));
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Image(), edited);
        EXPECT_EQ(Freq(0), "446.050000");
        Shot("import-undone-" + file);
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Image(), start);
        Key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Image(), edited);
        Key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Image(), imported);
        EXPECT_EQ(Freq(0), "446.100000");
        Boxes().Answer(BoxResult::No);
        Quit();
    }
};

TEST_F(ImportJourney, AChannelTableIsOneStepOfTheEditHistory)
{
    EditImportUndoRedo("channels.csv", "Bank,Channel,Receive MHz\r\n1,1,446.1\r\n1,2,446.09375\r\n",
                       QStringLiteral("Import Channels from CSV..."), "Import Channels from CSV");
}

TEST_F(ImportJourney, ACommonLayoutTableIsOneStepOfTheEditHistory)
{
    EditImportUndoRedo("common.csv", "Location,Name,Frequency\r\n1,,446.1\r\n2,,446.09375\r\n",
                       QStringLiteral("Import Channels from CSV..."),
                       "Import Channels in the Common Table Layout");
}

// A repeater list as the open tools export it, numbered from 0 with a sparse location and
// cross tones, goes in through the File menu: the box says where the sparse row went, the
// sheet shows both channels with their tones, and the File menu's common-layout export
// writes them back with the layout's 21 columns.
TEST_F(ImportJourney, ARepeaterListNumberedFromZeroLandsAndGoesBackOut)
{
    OpenChannels();
    const std::string header =
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
        "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";
    const std::string in = (dir / "repeaters.csv").string();
    std::ofstream(in, std::ios::binary)
        << header
        << "0,,446.100000,,0.000000,TSQL,88.5,100.0,023,NN,023,Tone->Tone,FM,,,5.0W,,,,,\r\n"
        << "28,,446.200000,,0.000000,Cross,123.0,88.5,023,NR,754,Tone->DTCS,NFM,,S,0.5W,,,,,\r\n";
    AnswerFileDialog(in);
    Boxes().Answer(BoxResult::Ok);
    ASSERT_TRUE(ChooseMenu(QStringLiteral("File"), QStringLiteral("Import Channels from CSV...")));
    ASSERT_EQ(Boxes().Seen().size(), 1u);
    EXPECT_EQ(Boxes().Seen()[0].icon, plat::BoxIcon::Warning);
    EXPECT_NE(Boxes().Seen()[0].text.find("2 channels were taken from the table.\n"
                                          "Not all of the table was taken as it stands:\n"
                                          "Location 28: this radio has no channel there, so the "
                                          "row went to channel 2, the next free one."),
              std::string::npos)
        << Boxes().Seen()[0].text;

    OpenChannels();
    EXPECT_EQ(Freq(0), "446.100000");
    EXPECT_EQ(Freq(1), "446.200000");
    Shot("common-import-sparse");
    const auto shown = [&](int32_t id, int index) {
        std::string t = CellTextOf(id, index);
        t.erase(0, t.find_first_not_of(' '));
        t.erase(t.find_last_not_of(' ') + 1);
        return t;
    };
    EXPECT_EQ(shown(CL_Mch_CTone_R, 1), "754i");
    EXPECT_EQ(shown(CL_Mch_CTone_T, 1), "123.0");
    EXPECT_EQ(shown(CL_Mch_Scan_OnOff, 1), "Off");

    const std::string out = (dir / "back.csv").string();
    AnswerFileDialog(out);
    Boxes().Answer(BoxResult::Ok);
    ASSERT_TRUE(ChooseMenu(QStringLiteral("File"),
                           QStringLiteral("Export Channels in the &Common Table Layout...")));
    ASSERT_EQ(Boxes().Seen().size(), 2u);
    EXPECT_EQ(Boxes().Seen()[1].icon, plat::BoxIcon::Information) << Boxes().Seen()[1].text;
    std::ifstream back(out, std::ios::binary);
    EXPECT_EQ(
        std::string((std::istreambuf_iterator<char>(back)), std::istreambuf_iterator<char>()),
        header +
            "1,,446.100000,,0.000000,TSQL,100.0,100.0,023,NN,023,Tone->Tone,FM,,,5.0W,,,,,\r\n" +
            "2,,446.200000,,0.000000,Cross,123.0,88.5,023,NR,754,Tone->DTCS,NFM,,S,0.5W,,,,,\r\n");
    Boxes().Answer(BoxResult::No);
    Quit();
}

TEST_F(ImportJourney, ASettingsTextIsOneStepOfTheEditHistory)
{
    EditImportUndoRedo("settings.txt",
                       "Memory Channels / No. 1 / Receive MHz = 446.1\n"
                       "Radio / Clone Comment 1 / Value = SOUTH\n",
                       QStringLiteral("Import Settings from Text..."), "Import Settings from Text");
}

// Ctrl+V with nothing on the clipboard pastes nothing and leaves the history as it was: the
// next edit is still a step that Ctrl+Z takes back.
TEST_F(ImportJourney, PastingAnEmptyClipboardLeavesTheHistoryRecording)
{
    OpenChannels();
    const int freq = Col(CL_Mch_FreqR);
    ASSERT_GE(freq, 0);
    QGuiApplication::clipboard()->clear();
    ClickCell(freq, RowOf(0));
    Key(Qt::Key_V, Qt::ControlModifier);
    const std::vector<uint8_t> before = Image();
    TypeIntoCell(freq, RowOf(0), QStringLiteral("446.05"));
    ASSERT_EQ(Freq(0), "446.050000");
    EXPECT_EQ(main->EditHistory().UndoText().rfind("&Undo ", 0), 0u);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Image(), before);
}

}  // namespace
