// Dealers' sessions through the real window: clicks into the tree and the cells, menus
// opened from the menu bar, popup menus by right-click, keys into whatever has the focus.
// Each journey fails on a crash, a window or box it did not expect, a notice page where a
// sheet belongs and a text still waiting for its rules.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cells/cmcCellIds.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiSheet.h"
#include "shell/cuiLanguage.h"
#include "shell/cuiMenu.h"
#include "shell/cuiSheetPage.h"
#include "shell/iuiTree.h"
#include "support/MainWindowFixture.h"
#include "support/TestServices.h"

namespace {

using plat::BoxResult;

const QStringList kMenus = {QStringLiteral("File"),  QStringLiteral("Edit"),
                            QStringLiteral("View"),  QStringLiteral("Radio"),
                            QStringLiteral("Model"), QStringLiteral("Help")};

class JourneyTest : public qvtest::MainWindowFixture {
protected:
    // The first cell right of and below the headers.
    bool FirstValueCell(int* col, int* row)
    {
        cuiGrid* g = Grid();
        if (g == nullptr || g->ColCount() <= g->FixedCols() || g->RowCount() <= g->FixedRows())
            return false;
        *col = g->FixedCols();
        *row = g->FixedRows();
        return true;
    }
    std::string EntryOf(QTreeWidgetItem* node)
    {
        const cmcCellObj* c = cuiTree::CellOf(node);
        return c && c->altText ? *c->altText : std::string();
    }
    // F1 on a cell shows its help beside it; the journey closes what opened.
    void PressF1()
    {
        AllowHelp();
        Key(Qt::Key_F1);
        Tick();
        Key(Qt::Key_Escape);
        Tick();
    }
    void AllowHelp()
    {
        // The pop-up topic or the help window, whichever the cell has.
        AllowWindow("HelpPopup");
        AllowWindow("HelpWindow");
    }
};

// The fault a dealer met first: one click into a cell, then the Edit menu.
TEST_F(JourneyTest, ClickIntoACellThenEveryMenuOfTheMenuBar)
{
    ASSERT_TRUE(ClickTree("GI_Sheet_SetMode"));
    int c = 0, r = 0;
    ASSERT_TRUE(FirstValueCell(&c, &r));
    ClickCell(c, r);
    for (const QString& title : kMenus) {
        QMenu* menu = OpenMenu(title);
        ASSERT_NE(menu, nullptr) << title.toStdString();
        CloseMenus();
    }
    // The Edit menu keeps Undo and Redo whatever the sheets put into it.
    QMenu* edit = OpenMenu(QStringLiteral("Edit"));
    ASSERT_NE(edit, nullptr);
    QStringList captions;
    for (QAction* a : edit->actions())
        if (!a->isSeparator() && a->isVisible())
            captions << a->text();
    CloseMenus();
    ASSERT_GE(captions.size(), 2);
    EXPECT_TRUE(captions[0].startsWith(QStringLiteral("&Undo"))) << captions[0].toStdString();
    EXPECT_TRUE(captions[1].startsWith(QStringLiteral("&Redo"))) << captions[1].toStdString();
}

TEST_F(JourneyTest, UndoAndRedoFromTheKeyboardAndTheEditMenuAfterAClick)
{
    ASSERT_TRUE(ClickTree("GI_Sheet_Common"));
    int c = 0, r = 0;
    ASSERT_TRUE(FindCell(CL_Comm_CloneComment1, &c, &r));
    const std::vector<uint8_t> before(main->Doc().Work().Data(),
                                      main->Doc().Work().Data() + main->Doc().Work().size());
    TypeIntoCell(c, r, QStringLiteral("DEPOT"));
    EXPECT_EQ(CellText(c, r).substr(0, 5), "DEPOT");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(CellText(c, r).substr(0, 5), "DEPOT");
    EXPECT_TRUE(std::equal(before.begin(), before.end(), main->Doc().Work().Data()));
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(CellText(c, r).substr(0, 5), "DEPOT");
    // The same from the menu bar, after a click into the cell.
    ClickCell(c, r);
    QMenu* edit = OpenMenu(QStringLiteral("Edit"));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(ClickMenuItem(edit, edit->actions().first()));
    EXPECT_TRUE(std::equal(before.begin(), before.end(), main->Doc().Work().Data()));
}

// Every page of every model type: a click into a value cell, every menu of the menu bar,
// the cell's popup menu, F1 and Escape.
TEST_F(JourneyTest, EveryTreeNodeOfEveryModelType)
{
    int sheets = 0;
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        ChooseModel(type);
        const std::vector<QTreeWidgetItem*> nodes = main->Tree()->Nodes();
        ASSERT_GT(nodes.size(), 10u);
        for (size_t i = 0; i < nodes.size(); ++i) {
            // The tree may rebuild its nodes; take them afresh each time.
            const std::vector<QTreeWidgetItem*> now = main->Tree()->Nodes();
            if (i >= now.size())
                break;
            QTreeWidgetItem* node = now[i];
            const std::string entry = EntryOf(node);
            SCOPED_TRACE(entry);
            ClickTreeNode(node);
            ExpectNoYetText(entry);
            ExpectNoNotice(entry);
            int c = 0, r = 0;
            if (!FirstValueCell(&c, &r))
                continue;
            ++sheets;
            ClickCell(c, r);
            for (const QString& title : kMenus) {
                ASSERT_NE(OpenMenu(title), nullptr) << title.toStdString();
                CloseMenus();
            }
            RightClickCell(c, r);
            CloseMenus();
            PressF1();
        }
    }
    EXPECT_GT(sheets, 50);
}

}  // namespace

namespace {

std::vector<uint8_t> ImageOf(indMain& main)
{
    const cmcEeprom& w = main.Doc().Work();
    return std::vector<uint8_t>(w.Data(), w.Data() + w.size());
}

class DocumentJourney : public JourneyTest {
protected:
    // Types a comment on the Common Settings sheet: an edit the file keeps.
    void EditComment(const QString& text)
    {
        ASSERT_TRUE(ClickTree("[St_Common]GI_Sheet_Common") || ClickTree("GI_Sheet_Common"));
        int c = 0, r = 0;
        ASSERT_TRUE(FindCell(CL_Comm_CloneComment1, &c, &r));
        TypeIntoCell(c, r, text);
        ASSERT_TRUE(main->Doc().Modified());
    }
    // The other language, picked in the language window as a dealer would: arrows and
    // Enter, or a double-click on its name.
    void ChangeLanguageByWindow(bool mouse)
    {
        const int next = environ->language == 0 ? 1 : 0;
        ExpectWindow("cuiLanguage", [next, mouse](QWidget* w) {
            auto* window = static_cast<cuiLanguage*>(w);
            QListWidget* list = window->List();
            // Every language is in view at once, the current one chosen.
            ASSERT_EQ(list->count(), 2);
            ASSERT_EQ(list->currentRow(), 1 - next);
            if (mouse) {
                // A double-click arrives as a click and then the double-click.
                const QRect r = list->visualItemRect(list->item(next));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
            } else {
                EXPECT_EQ(window->focusWidget(), list);
                QTest::keyClick(list, next == 1 ? Qt::Key_Down : Qt::Key_Up);
                QTest::keyClick(list, Qt::Key_Return);
            }
            QCoreApplication::processEvents();
        });
        QMenu* help = OpenMenuAt(-1);
        ASSERT_NE(help, nullptr);
        // The captions change with the language: the item by its command.
        ASSERT_TRUE(ClickMenuItem(help, Item(CL_Menu_Lang)));
        Tick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Tick();
    }
    std::string Comment()
    {
        EXPECT_TRUE(ClickTree("[St_Common]GI_Sheet_Common") || ClickTree("GI_Sheet_Common"));
        const std::string t = CellTextOf(CL_Comm_CloneComment1);
        return t.substr(0, t.find_last_not_of(' ') + 1);
    }
};

// New, Open, a recent file, a model change and a language change, each after edits, with the
// question answered each way; the edits stay exactly when the answer keeps them.
TEST_F(DocumentJourney, EveryDocumentCommandAfterEditsWithTheQuestionsAnsweredEachWay)
{
    const std::string saved = (dir / "North.qcl").string();
    EditComment(QStringLiteral("NORTH"));
    // Save As names the file; the edit is kept.
    AnswerFileDialog(saved);
    ASSERT_TRUE(ChooseMenu(QStringLiteral("File"), QStringLiteral("Save As...")));
    EXPECT_FALSE(main->Doc().Modified());

    // New: Cancel keeps the edit, No discards it.
    EditComment(QStringLiteral("SOUTH"));
    Boxes().Answer(BoxResult::Cancel);
    ASSERT_TRUE(ChooseMenu(QStringLiteral("File"), QStringLiteral("New")));
    EXPECT_TRUE(main->Doc().Modified());
    EXPECT_EQ(Comment(), "SOUTH");
    Boxes().Answer(BoxResult::No);
    ASSERT_TRUE(ChooseMenu(QStringLiteral("File"), QStringLiteral("New")));
    EXPECT_FALSE(main->Doc().Modified());
    EXPECT_TRUE(main->Doc().Untitled());

    // Open after an edit: the file first, then Yes saves the edit (asking for a name).
    EditComment(QStringLiteral("EAST"));
    const std::string east = (dir / "East.qcl").string();
    Boxes().Answer(BoxResult::Yes);
    AnswerFileDialog(saved);
    AnswerFileDialog(east);
    ASSERT_TRUE(ChooseMenu(QStringLiteral("File"), QStringLiteral("Open...")));
    EXPECT_EQ(main->Doc().Path(), saved);
    EXPECT_EQ(Comment(), "NORTH");

    // The recent list: East.qcl was saved last but North opened last; pick the second.
    EditComment(QStringLiteral("WEST"));
    Boxes().Answer(BoxResult::Cancel);
    QMenu* file = OpenMenu(QStringLiteral("File"));
    ASSERT_NE(file, nullptr);
    QAction* second = Item(CL_Menu_File_Recent, 1);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(ClickMenuItem(file, second));
    EXPECT_EQ(main->Doc().Path(), saved);
    EXPECT_EQ(Comment(), "WEST");
    Boxes().Answer(BoxResult::No);
    file = OpenMenu(QStringLiteral("File"));
    ASSERT_TRUE(ClickMenuItem(file, Item(CL_Menu_File_Recent, 1)));
    EXPECT_EQ(main->Doc().Path(), east);
    EXPECT_EQ(Comment(), "EAST");
    EXPECT_FALSE(main->Doc().Modified());

    // A model change after an edit: Cancel keeps type and edit.
    EditComment(QStringLiteral("MODEL"));
    Boxes().Answer(BoxResult::Cancel);
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Model"), QStringLiteral("PMR")));
    EXPECT_EQ(main->Doc().ModelType(), 0);
    EXPECT_EQ(Comment(), "MODEL");
    // Ok changes the type, and the unsaved edit is offered for saving: No discards it.
    Boxes().Answer(BoxResult::Ok);
    Boxes().Answer(BoxResult::No);
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Model"), QStringLiteral("PMR")));
    EXPECT_EQ(main->Doc().ModelType(), 1);

    // A language change keeps the image and the edit history, and the Edit menu keeps Undo.
    EditComment(QStringLiteral("LANG"));
    const std::vector<uint8_t> edited = ImageOf(*main);
    ChangeLanguageByWindow(false);
    EXPECT_EQ(environ->language, 1);
    ChangeLanguageByWindow(true);
    EXPECT_EQ(environ->language, 0);
    EXPECT_EQ(ImageOf(*main), edited);
    QMenu* edit = OpenMenu(QStringLiteral("Edit"));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(ClickMenuItem(edit, edit->actions().first()));
    EXPECT_NE(ImageOf(*main), edited);
    Boxes().Answer(BoxResult::No);
    Quit();
}

// Every setting as text from the File menu: written where the dealer says, edited in any
// editor, typed back; a file with a line the program does not know changes nothing.
TEST_F(DocumentJourney, SettingsGoToATextFileAndBackFromTheFileMenu)
{
    const std::string path = (dir / "fleet settings.txt").string();
    const auto read = [&path] {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    EditComment(QStringLiteral("NORTH"));
    AnswerFileDialog(path);
    Boxes().Answer(BoxResult::Ok);
    ASSERT_TRUE(ChooseMenu(QStringLiteral("File"), QStringLiteral("Export Settings as Text...")));
    ASSERT_EQ(Boxes().Seen().size(), 1u);
    EXPECT_NE(Boxes().Seen()[0].text.find(" settings were written to " + path + "."),
              std::string::npos)
        << Boxes().Seen()[0].text;
    std::string text = read();
    const std::string north = "\nRadio / Clone Comment 1 / Value = NORTH\n";
    const size_t at = text.find(north);
    ASSERT_NE(at, std::string::npos) << text.substr(0, 600);

    // The dealer's editor changes one line.
    text.replace(at, north.size(), "\nRadio / Clone Comment 1 / Value = SOUTH\n");
    std::ofstream(path, std::ios::binary) << text;
    AnswerFileDialog(path);
    Boxes().Answer(BoxResult::Ok);
    ASSERT_TRUE(ChooseMenu(QStringLiteral("File"), QStringLiteral("Import Settings from Text...")));
    ASSERT_EQ(Boxes().Seen().size(), 2u);
    EXPECT_EQ(Boxes().Seen()[1].text, "1 setting was changed from " + path + ".");
    EXPECT_EQ(Comment(), "SOUTH");

    // A line that names no setting: nothing is taken, and the line is named.
    std::ofstream(path, std::ios::binary)
        << "Radio / Clone Comment 1 / Value = EAST\nRadio / Colour / Value = Blue\n";
    AnswerFileDialog(path);
    Boxes().Answer(BoxResult::Ok);
    ASSERT_TRUE(ChooseMenu(QStringLiteral("File"), QStringLiteral("Import Settings from Text...")));
    ASSERT_EQ(Boxes().Seen().size(), 3u);
    EXPECT_NE(Boxes().Seen()[2].text.find("Line 2: this radio has no setting \"Radio / Colour / "
                                          "Value\"."),
              std::string::npos)
        << Boxes().Seen()[2].text;
    EXPECT_EQ(Comment(), "SOUTH");
    Boxes().Answer(BoxResult::No);
    Quit();
}

// A sheet with a long title (User Characters) keeps the tree as wide as it was, on a window
// narrower than the title: every tree caption stays readable and the title is cut instead.
TEST_F(JourneyTest, ALongSheetTitleNeverNarrowsTheTree)
{
    form->resize(640, 480);
    Tick();
    // The User Characters page is the maker's view (nothing keeps the characters).
    Boxes().Answer(BoxResult::Ok);
    main->EnterMakerMode();
    Tick();
    ASSERT_TRUE(ClickTree("GI_Sheet_Scan"));
    const int treeWidth = main->Splitter()->sizes().value(0);
    ASSERT_TRUE(ClickTree("GI_Sheet_CEdit"));
    ASSERT_NE(Sheet(), nullptr);
    Tick();
    EXPECT_EQ(main->Splitter()->sizes().value(0), treeWidth);
    EXPECT_LE(form->width(), 640);
    QTreeWidget* tree = main->Tree()->Control();
    const QFontMetrics fm(tree->font());
    for (QTreeWidgetItem* n : main->Tree()->Nodes())
        if (!n->isHidden() && tree->visualItemRect(n).isValid()) {
            EXPECT_LE(tree->visualItemRect(n).left() + fm.horizontalAdvance(n->text(0)),
                      tree->viewport()->width())
                << n->text(0).toStdString() << " is clipped";
        }
    Shot("en-user-characters-narrow-window");
}

// Extended mode, typed into the About box, shows the PMR446 digital model's service settings
// (clock shift, tight squelch offset); without it that model hides them, and the other
// models always show them.
TEST_F(JourneyTest, ExtendedModeShowsThePmr446DigitalModelsServiceSettings)
{
    auto shown = [&](int32_t id) {
        EXPECT_TRUE(ClickTree("[St_Common]GI_Sheet_Common") || ClickTree("GI_Sheet_Common"));
        int col = 0, row = 0;
        return Sheet() != nullptr && FindCell(id, &col, &row);
    };
    const int32_t service[] = {CL_Exp_ClShift, CL_Comm_Sql_Tight_Ofs};
    for (int32_t id : service)
        EXPECT_TRUE(shown(id)) << "LMR " << id;
    ChooseModel(3);
    for (int32_t id : service)
        EXPECT_FALSE(shown(id)) << "PMR446 digital " << id;
    // The About box takes the typed keys; the caution is confirmed.
    ExpectWindow("About", [&](QWidget* about) {
        Boxes().Answer(BoxResult::Ok);
        QTest::keyClicks(about, QStringLiteral("zunkelah"));
        QCoreApplication::processEvents();
        about->close();
    });
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Help"), QStringLiteral("About Quorvex...")));
    Tick();
    EXPECT_TRUE(main->Doc().extended);
    ASSERT_FALSE(Boxes().Seen().empty());
    EXPECT_EQ(Boxes().Seen().back().text, mainGTex.GetLines("GI_Mess_Extended_Caution"));
    for (int32_t id : service)
        EXPECT_TRUE(shown(id)) << "PMR446 digital in extended mode " << id;
    int col = 0, row = 0;
    ASSERT_TRUE(FindCell(CL_Exp_ClShift, &col, &row));
    EXPECT_FALSE(CellText(col, row).empty());
    Shot("en-3-common-extended-mode");
    CheckSeamsUsed();
}

// Rows of the channel sheet by mouse and popup menu: click, Shift+click, drag, copy, paste
// onto another row, insert, delete, move up and down.
class ChannelJourney : public JourneyTest {
protected:
    void OpenChannels()
    {
        for (QTreeWidgetItem* n : main->Tree()->Nodes())
            if (EntryOf(n).find("GI_Sheet_Mch_Lmr") != std::string::npos) {
                ClickTreeNode(n);
                return;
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
    std::string Freq(int index) { return Trim(CellText(Col(CL_Mch_FreqR), RowOf(index))); }
    static std::string Trim(std::string s)
    {
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
    bool Popup(int index, const QString& item)
    {
        QMenu* menu = RightClickCell(Col(CL_Mch_FreqR), RowOf(index));
        if (menu == nullptr)
            return false;
        const bool ok = ClickMenuItem(menu, item);
        Tick();
        return ok;
    }
    int SelectedRows()
    {
        std::set<int> rows;
        for (int r = Grid()->FixedRows(); r < Sheet()->RowCount(); ++r)
            for (int c = Grid()->FixedCols(); c < Sheet()->ColCount(); ++c)
                if (Sheet()->CellIdAt(c, r).selected)
                    rows.insert(r);
        return static_cast<int>(rows.size());
    }
};

TEST_F(ChannelJourney, ClicksShiftClicksAndDragsSelectRows)
{
    OpenChannels();
    ASSERT_NE(Sheet(), nullptr);
    const int freq = Col(CL_Mch_FreqR);
    ASSERT_GT(freq, 0);
    for (int i = 0; i < 3; ++i)
        TypeIntoCell(freq, RowOf(i), QString::number(446.00625 + 0.0125 * i, 'f', 5));
    EXPECT_EQ(Freq(2), "446.031250");
    // A plain click after arrowing down selects the clicked row alone.
    ClickCell(freq, RowOf(0));
    Key(Qt::Key_Down);
    ClickCell(freq, RowOf(2));
    EXPECT_EQ(SelectedRows(), 1);
    EXPECT_FALSE(Sheet()->MultiSelectionActive());
    // Shift+click selects the rows between.
    ClickCell(freq, RowOf(0));
    ClickCell(freq, RowOf(2), Qt::ShiftModifier);
    EXPECT_EQ(SelectedRows(), 3);
    // A drag selects the rows it passes.
    DragCells(freq, RowOf(0), freq, RowOf(1));
    EXPECT_EQ(SelectedRows(), 2);
    // A click ends it.
    ClickCell(freq, RowOf(2));
    EXPECT_EQ(SelectedRows(), 1);
}

// Copy two selected channels, then right-click a third row: the popup menu acts on the row
// that was right-clicked, not on the selection copied before.
TEST_F(ChannelJourney, APopupMenuActsOnTheRowThatWasRightClicked)
{
    OpenChannels();
    const int freq = Col(CL_Mch_FreqR);
    for (int i = 0; i < 4; ++i)
        TypeIntoCell(freq, RowOf(i), QString::number(446.00625 + 0.0125 * i, 'f', 5));
    ClickCell(freq, RowOf(0));
    ClickCell(freq, RowOf(1), Qt::ShiftModifier);
    ASSERT_TRUE(Sheet()->MultiSelectionActive());
    ASSERT_TRUE(Popup(1, QStringLiteral("Copy")));
    Boxes().AnswerAll(BoxResult::Ok);
    ASSERT_TRUE(Popup(3, QStringLiteral("Paste")));
    EXPECT_EQ(Freq(0), "446.006250");
    EXPECT_EQ(Freq(1), "446.018750");
    EXPECT_EQ(Freq(3), "446.006250");
    // The Edit menu holds the sheet's commands, and they act on the current row.
    ClickCell(freq, RowOf(2));
    QMenu* edit = OpenMenu(QStringLiteral("Edit"));
    ASSERT_NE(edit, nullptr);
    QStringList captions;
    for (QAction* a : edit->actions())
        captions << a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    EXPECT_TRUE(captions.contains(QStringLiteral("Copy")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Move Up")));
    ASSERT_TRUE(ClickMenuItem(edit, QStringLiteral("Move Up")));
    EXPECT_EQ(Freq(1), "446.031250");
    EXPECT_EQ(Freq(2), "446.018750");
}

// Cells to and from a spreadsheet: Ctrl+C and Ctrl+V in the sheet, Ctrl+Insert and
// Shift+Insert, and the Edit menu's entries opened from the menu bar; a paste is one step
// that Ctrl+Z takes back whole.
TEST_F(ChannelJourney, CellsCopyAndPasteByKeysAndByTheEditMenu)
{
    OpenChannels();
    const int freq = Col(CL_Mch_FreqR);
    for (int i = 0; i < 4; ++i)
        TypeIntoCell(freq, RowOf(i), QString::number(446.00625 + 0.0125 * i, 'f', 5));
    // Two cells copied with Ctrl+C, pasted with Ctrl+V over the third and fourth channel.
    ClickCell(freq, RowOf(0));
    ClickCell(freq, RowOf(1), Qt::ShiftModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("446.006250\n446.018750\n"));
    ClickCell(freq, RowOf(2));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Freq(2), "446.006250");
    EXPECT_EQ(Freq(3), "446.018750");
    EXPECT_EQ(main->EditHistory().UndoText(), "&Undo Paste into Cells");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Freq(2), "446.031250");
    EXPECT_EQ(Freq(3), "446.043750");
    // The same with Ctrl+Insert and Shift+Insert.
    ClickCell(freq, RowOf(3));
    Key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("446.043750\n"));
    ClickCell(freq, RowOf(0));
    Key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Freq(0), "446.043750");
    // The Edit menu: copy the second channel's cell, paste it over the first.
    ClickCell(freq, RowOf(1));
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Edit"), QStringLiteral("Copy Cells as Text")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("446.018750\n"));
    ClickCell(freq, RowOf(0));
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Edit"), QStringLiteral("Paste Text into Cells")));
    EXPECT_EQ(Freq(0), "446.018750");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Freq(0), "446.043750");
    // In the tree the keys stay the tree's: nothing is pasted into the sheet.
    QGuiApplication::clipboard()->setText(QStringLiteral("446.1"));
    main->Tree()->Control()->setFocus();
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Freq(0), "446.043750");
}

TEST_F(ChannelJourney, InsertDeleteAndMoveRowsOnANewDocument)
{
    OpenChannels();
    const int freq = Col(CL_Mch_FreqR);
    for (int i = 0; i < 3; ++i)
        TypeIntoCell(freq, RowOf(i), QString::number(446.00625 + 0.0125 * i, 'f', 5));
    // Insert before channel 2: it moves down, and the status bar says so.
    ASSERT_TRUE(Popup(1, QStringLiteral("Insert a Channel")));
    EXPECT_EQ(Freq(2), "446.018750");
    EXPECT_EQ(Freq(3), "446.031250");
    EXPECT_NE(StatusText().find("Rows inserted."), std::string::npos);
    // The cursor stands on the new row.
    EXPECT_EQ(Grid()->Row(), RowOf(1));
    // Delete the inserted row again.
    ASSERT_TRUE(Popup(1, QStringLiteral("Delete")));
    EXPECT_EQ(Freq(1), "446.018750");
    // Move channel 2 up and back down.
    ASSERT_TRUE(Popup(1, QStringLiteral("Move Up")));
    EXPECT_EQ(Freq(0), "446.018750");
    ASSERT_TRUE(Popup(0, QStringLiteral("Move Down")));
    EXPECT_EQ(Freq(0), "446.006250");
    EXPECT_EQ(Freq(1), "446.018750");
}

// The same rows on a full memory: every channel in use. A paste over channels in use and a
// delete ask first; an insert is refused with its reason and inserts nothing.
TEST_F(ChannelJourney, RowsOnAFullMemory)
{
    OpenChannels();
    const int freq = Col(CL_Mch_FreqR);
    for (int i = 0; i < 16; ++i)
        TypeIntoCell(freq, RowOf(i), QString::number(446.00625 + 0.0125 * i, 'f', 5));
    Tick();
    EXPECT_EQ(Freq(15), "446.193750");
    // The first key on the New row of a full memory says there is no room.
    ASSERT_GT(RowOf(16), 0);
    Boxes().Answer(BoxResult::Ok);
    ClickCell(freq, RowOf(16));
    Key(Qt::Key_4);
    ASSERT_EQ(Boxes().Seen().size(), 1u);
    EXPECT_EQ(Boxes().Seen()[0].icon, plat::BoxIcon::Error);
    Key(Qt::Key_Escape);
    // Click, Shift+click and a drag select as on an empty memory.
    ClickCell(freq, RowOf(3));
    ClickCell(freq, RowOf(5), Qt::ShiftModifier);
    EXPECT_EQ(SelectedRows(), 3);
    DragCells(freq, RowOf(6), freq, RowOf(7));
    EXPECT_EQ(SelectedRows(), 2);
    // Copy channel 1 onto channel 5, which is in use: the question, then the paste.
    ClickCell(freq, RowOf(0));
    ASSERT_TRUE(Popup(0, QStringLiteral("Copy")));
    Boxes().Answer(BoxResult::Ok);
    ASSERT_TRUE(Popup(4, QStringLiteral("Paste")));
    EXPECT_EQ(Freq(4), "446.006250");
    // No room for another channel: the reason, and nothing moves.
    const std::string before8 = Freq(8);
    Boxes().Answer(BoxResult::Ok);
    ASSERT_TRUE(Popup(7, QStringLiteral("Insert a Channel")));
    Tick();
    EXPECT_EQ(Freq(8), before8);
    EXPECT_EQ(StatusText().find("Rows inserted."), std::string::npos);
    ASSERT_FALSE(Boxes().Seen().empty());
    EXPECT_EQ(Boxes().Seen().back().icon, plat::BoxIcon::Error);
    // Move channel 3 down and back up.
    const std::string third = Freq(2);
    ASSERT_TRUE(Popup(2, QStringLiteral("Move Down")));
    EXPECT_EQ(Freq(3), third);
    ASSERT_TRUE(Popup(3, QStringLiteral("Move Up")));
    EXPECT_EQ(Freq(2), third);
    // Delete channel 10 after the question: the channels below it move up.
    const std::string eleventh = Freq(10);
    Boxes().Answer(BoxResult::Ok);
    ASSERT_TRUE(Popup(9, QStringLiteral("Delete")));
    Tick();
    EXPECT_EQ(Freq(9), eleventh);
}

// A value typed into a cell and left by a click into the tree is kept.
TEST_F(ChannelJourney, ATypedValueSurvivesAClickIntoTheTree)
{
    OpenChannels();
    const int freq = Col(CL_Mch_FreqR);
    ClickCell(freq, RowOf(0));
    Type(QStringLiteral("446.1"));
    ASSERT_TRUE(Sheet()->EditorVisible());
    ASSERT_TRUE(ClickTree("GI_Sheet_SetMode"));
    OpenChannels();
    EXPECT_EQ(Freq(0), "446.100000");
}

}  // namespace

#include "RadioSim.h"
#include "SimPort.h"
#include "link/indCloneMan.h"
#include "model/datCh.h"
#include "shell/cuiCompareWindow.h"
#include "shell/cuiDiffTable.h"
#include "shell/indMain.h"

namespace {

// A dealer with the simulated radio on the cable: read it, change a channel on the sheet,
// write it back with every safety step (checks, backup, confirmation, read-back).
class RadioJourney : public JourneyTest {
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        if (HasFatalFailure())
            return;
        environ->backupBeforeWrite = environ->confirmBeforeWrite = environ->verifyAfterWrite = 1;
        // The radio holds the LMR defaults with one channel in use.
        GiveRadioOneChannel(sim);
        main->Doc().NewDocument();
        port = std::make_unique<SimPort>(sim);
        main->UseLinkPort(port.get());
        AllowWindow("cuiCloneProgress");
    }
    void TearDown() override
    {
        if (main)
            main->UseLinkPort(nullptr);
        JourneyTest::TearDown();
        port.reset();
    }
    RadioSim sim;
    std::unique_ptr<SimPort> port;
};

TEST_F(RadioJourney, ReadEditAndWriteWithEverySafetyStep)
{
    Boxes().AnswerAll(BoxResult::Ok);
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Read from Radio...")));
    ASSERT_TRUE(RunLink());
    Tick();
    EXPECT_TRUE(form->isEnabled());
    // The channel the radio holds is on the sheet; change its frequency by typing.
    bool opened = false;
    for (QTreeWidgetItem* n : main->Tree()->Nodes())
        if (EntryOf(n).find("GI_Sheet_Mch_Lmr") != std::string::npos) {
            ClickTreeNode(n);
            opened = true;
            break;
        }
    ASSERT_TRUE(opened);
    int c = 0, r = 0;
    ASSERT_TRUE(FindCell(CL_Mch_FreqR, &c, &r, 0));
    EXPECT_NE(CellText(c, r).find("446.006250"), std::string::npos);
    TypeIntoCell(c, r, QStringLiteral("446.09375"));
    EXPECT_NE(CellText(c, r).find("446.093750"), std::string::npos);
    // The write: the change list is the question; Go writes.
    bool confirmed = false;
    ExpectWindow("WriteConfirm", [&confirmed](QWidget* w) {
        confirmed = true;
        if (auto* go = w->findChild<QPushButton*>(QStringLiteral("Go")))
            QTest::mouseClick(go, Qt::LeftButton);
        else
            static_cast<QDialog*>(w)->accept();
    });
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Write to Radio...")));
    ASSERT_TRUE(RunLink());
    Tick();
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(sim.writesCompleted, 1);
    EXPECT_TRUE(form->isEnabled());
    // No step failed: no error box, the read-back agreed.
    for (const auto& b : Boxes().Seen())
        EXPECT_NE(b.icon, plat::BoxIcon::Error) << b.text;
}

// A radio locked with a clone password, as the dealer meets it from the Radio menu: its
// information needs no password; a read and a compare each ask for it once and keep a
// backup named by the radio's serial number; the compare leaves the edited image as it is,
// and a compare the radio breaks off in the middle of its data keeps nothing.
TEST_F(RadioJourney, ALockedRadioIsReadAndComparedWithItsPasswordAskedByEachJob)
{
    namespace fs = std::filesystem;
    const fs::path backups = dir / "backups";
    main->Doc().SetBackupFolder(backups.string());
    sim.config().infoByte15 = 0x08;
    sim.config().clonePassword = "secret";
    AllowWindow("Information");
    AllowWindow("CompareWindow");
    int asked = 0;
    const auto expectPassword = [&] {
        ExpectWindow("QDialog", [&asked](QWidget* w) {
            ++asked;
            auto* edit = w->findChild<QLineEdit*>(QStringLiteral("Edit"));
            auto* ok = w->findChild<QPushButton*>(QStringLiteral("Ok"));
            ASSERT_TRUE(edit && ok);
            QTest::keyClicks(edit, QStringLiteral("secret"));
            QTest::mouseClick(ok, Qt::LeftButton);
        });
    };
    const auto kept = [&] {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(backups, ec))
            names.push_back(e.path().filename().string());
        return names;
    };
    const std::string serial = indDocument::SerialNumber(RadioSim::DefaultInfo().Build());

    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Radio Information...")));
    ASSERT_TRUE(RunLink());
    Tick();
    EXPECT_EQ(asked, 0) << "telling who the radio is needs no password";
    ASSERT_NE(main->Information(), nullptr);
    QTest::mouseClick(main->Information()->OkButton(), Qt::LeftButton);

    expectPassword();
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Read from Radio...")));
    ASSERT_TRUE(RunLink());
    Tick();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(sim.readsCompleted, 1);
    ASSERT_EQ(kept().size(), 1u);
    EXPECT_EQ(kept()[0].rfind("Lmr_" + serial + "_", 0), 0u) << kept()[0];
    EXPECT_NE(form->statusBar()->currentMessage().toStdString().find(kept()[0]), std::string::npos)
        << form->statusBar()->currentMessage().toStdString();

    // An edit on the channel sheet, then the radio compared with it.
    for (QTreeWidgetItem* n : main->Tree()->Nodes())
        if (EntryOf(n).find("GI_Sheet_Mch_Lmr") != std::string::npos) {
            ClickTreeNode(n);
            break;
        }
    int c = 0, r = 0;
    ASSERT_TRUE(FindCell(CL_Mch_FreqR, &c, &r, 0));
    TypeIntoCell(c, r, QStringLiteral("446.09375"));
    cmcEeprom edited;
    edited.Assign(main->Doc().Work());
    expectPassword();
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Compare With Radio")));
    ASSERT_TRUE(RunLink());
    Tick();
    EXPECT_EQ(asked, 2);
    ASSERT_NE(main->CompareWindow(), nullptr);
    const cuiDiffTable* list = main->CompareWindow()->List();
    ASSERT_GE(list->rowCount(), 1);
    EXPECT_EQ(list->item(0, 3)->text(), QStringLiteral("446.093750"));
    EXPECT_EQ(list->item(0, 4)->text(), QStringLiteral("446.006250"));
    EXPECT_TRUE(main->Doc().Work().Equals(edited));
    EXPECT_EQ(kept().size(), 2u);
    Shot("locked-radio-compared");
    main->CompareWindow()->close();

    // The radio stops in the middle of its data: one box says so; nothing is kept.
    sim.config().fault = RadioSim::Fault::DropAfter;
    Boxes().Answer(BoxResult::Ok);
    expectPassword();
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Compare With Radio")));
    ASSERT_TRUE(RunLink());
    Tick();
    EXPECT_EQ(asked, 3);
    ASSERT_EQ(Boxes().Seen().size(), 1u);
    EXPECT_EQ(Boxes().Seen()[0].icon, plat::BoxIcon::Error);
    EXPECT_TRUE(main->Doc().Work().Equals(edited));
    EXPECT_EQ(kept().size(), 2u);
    EXPECT_FALSE(port->IsOpen());
    EXPECT_TRUE(form->isEnabled());
}

// A column of a channel sheet widened by dragging its header border is as wide after the
// program is closed and started again, for the channel sheets of every model type.
TEST_F(ChannelJourney, ChannelColumnWidthsComeBackAfterARestart)
{
    for (int type : {0, 3}) {
        SCOPED_TRACE(type);
        if (type != 0)
            ChooseModel(type);
        const std::string sheetName = type == 0 ? "GI_Sheet_Mch_Lmr" : "GI_Sheet_Mch_DPmr446";
        auto open = [&] {
            for (QTreeWidgetItem* n : main->Tree()->Nodes())
                if (EntryOf(n).find(sheetName) != std::string::npos) {
                    ClickTreeNode(n);
                    return;
                }
            FAIL() << "no channel sheet " << sheetName;
        };
        open();
        ASSERT_NE(Grid(), nullptr);
        const int col = Col(CL_Mch_FreqR) >= 0 ? Col(CL_Mch_FreqR) : Col(CL_Mch_FreqR_Pmr);
        ASSERT_GE(col, 0);
        cuiGrid* grid = Grid();
        const int before = grid->ColWidth(col);
        // The header border at the column's right edge, dragged 40 pixels to the right.
        const QRect header = grid->CellRect(col, 0);
        const QPoint from(header.left() + before, header.center().y());
        const QPoint to = from + QPoint(40, 0);
        QWidget* vp = grid->viewport();
        QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, from);
        for (int i = 1; i <= 4; ++i) {
            const QPoint at = from + (to - from) * i / 4;
            QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(vp->mapToGlobal(at)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(vp, &move);
        }
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, to);
        Tick();
        const int widened = Grid()->ColWidth(col);
        EXPECT_EQ(widened, before + 40);
        Quit();
        Start();
        open();
        ASSERT_NE(Grid(), nullptr);
        EXPECT_EQ(Grid()->ColWidth(col), widened) << sheetName;
    }
    Quit();
}

}  // namespace
