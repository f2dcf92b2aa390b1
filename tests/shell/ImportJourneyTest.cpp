// Imports from the File menu as a dealer meets them: each is one step of the edit history.
// An edit, the import, Ctrl+Z takes back the import exactly, Ctrl+Z again the edit, Ctrl+Y
// twice gives both back, byte for byte.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTreeWidgetItem>
#include <fstream>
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
