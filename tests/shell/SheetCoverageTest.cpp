// Every setting the radio keeps is reachable: every tree entry of every model type opens a
// sheet of cells in both languages (never the notice of a missing sheet), the identifiers
// that have rules but stand on no shipped sheet are counted, and the user characters are
// drawn in the character editor and shown by the display texts. With QV_SHOT_DIR set the
// window is saved as PNG pictures of the signalling, digital and user character sheets.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "cells/cmcCellIds.h"
#include "common/EventIds.h"
#include "common/cmcEvMan.h"
#include "common/indEnviron.h"
#include "maker/cuiSegEdit.h"
#include "model/datChBanks.h"
#include "overlay/cmcGTex.h"
#include "overlay/cmcHelpGTex.h"
#include "platform/TextUtil.h"
#include "rules/indActiveCell.h"
#include "rules/indMemMapTable.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiSheet.h"
#include "shell/TForm1.h"
#include "shell/cuiInformation.h"
#include "shell/cuiMenu.h"
#include "shell/cuiSheetPage.h"
#include "shell/indMain.h"
#include "shell/iuiTree.h"
#include "support/MainWindowFixture.h"
#include "support/ShotDir.h"
#include "support/TestServices.h"

namespace fs = std::filesystem;

namespace {

// The sheets this file looks at in pictures.
const char* const kPictured[] = {"GI_Sheet_Signalling", "GI_Sheet_CTone",   "GI_Sheet_Dtmf",
                                 "GI_Sheet_5Tone",      "GI_Sheet_5ToneTx", "GI_Sheet_Digital",
                                 "GI_Sheet_CEdit",      "GI_Sheet_2Tone",   "GI_Sheet_UTone",
                                 "GI_Sheet_ExtPort"};

class SheetCoverageTest : public qvtest::MainWindowFixture {
protected:
    void SetUp() override
    {
        autoStart = false;
        MainWindowFixture::SetUp();
        shots = QString::fromStdString(qvtest::ShotDir());
    }
    void TearDown() override
    {
        Quit();
        MainWindowFixture::TearDown();
        txt::SetCodePage(1252);
    }
    // The program in the language, its window as wide as every sheet needs.
    void Start(int language)
    {
        LoadSettings();
        environ->language = language;
        environ->width = 1100;
        environ->height = 700;
        environ->splitterV = 230;
        MainWindowFixture::Start();
    }
    // The window goes without the questions of a close: the walk edits what it shows.
    void Quit()
    {
        if (form)
            form->hide();
        MainWindowFixture::Quit();
        txt::SetCodePage(1252);
    }
    // Every file dialog a sheet's command opens is cancelled.
    std::string FileDialogAnswer(bool, const std::string&) override { return std::string(); }
    static void ProcessDeferred()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    qvtest::TestMessageBoxes& boxes() { return qvtest::Services().boxes; }
    // The maker's view, which shows the pages of settings nothing keeps.
    void Maker()
    {
        boxes().Answer(plat::BoxResult::Ok);
        main->EnterMakerMode();
        QCoreApplication::processEvents();
    }
    QAction* Item(int32_t id)
    {
        for (QAction* a : main->Menu()->Actions())
            if (cmcCellObj* c = cuiMenu::CellOf(a); c && c->id == id)
                return a;
        return nullptr;
    }
    // Switches the model type as the Model menu does, with extended access on so that every
    // entry of the tree is there.
    void UseModelType(int type)
    {
        if (main->Doc().ModelType() != type) {
            boxes().Answer(plat::BoxResult::Ok);
            Item(CL_Model_Lmr + type)->trigger();
        }
        ASSERT_EQ(main->Doc().ModelType(), type);
        main->Doc().Work().SetByte(0x000B, main->Doc().Work().GetByte(0x000B) | 0x10);
        main->Doc().MarkSaved();  // the next model change asks nothing about saving
        evMan.Send(ev::kTreeRebuilt);
        Tick();
    }
    void Select(QTreeWidgetItem* n)
    {
        main->Tree()->Control()->setCurrentItem(n);
        Tick();
    }
    void Shot(const std::string& name)
    {
        if (shots.isEmpty())
            return;
        ProcessDeferred();
        form->grab().save(shots + QLatin1Char('/') + QString::fromStdString(name) +
                          QStringLiteral(".png"));
    }
    // The place of the first cell with this identifier on the shown sheet.
    bool Find(int32_t id, int* col, int* row)
    {
        cuiSheet* s = main->Sheet()->Sheet();
        for (int r = 0; r < s->RowCount(); ++r)
            for (int c = 0; c < s->ColCount(); ++c)
                if (s->CellAt(c, r).id == id) {
                    *col = c;
                    *row = r;
                    return true;
                }
        return false;
    }
    QImage CellPicture(int col, int row)
    {
        cuiGrid* grid = main->Sheet()->Sheet()->Grid();
        const QImage all = grid->grab().toImage();
        return all.copy(grid->CellRect(col, row));
    }

    QString shots;
};

// Every tree entry, under every model type, in English and Japanese, with maker mode and
// extended access on: a sheet of cells the rules answer, never the notice of a sheet this
// version lacks, never an empty sheet, never a cell waiting for its rules.
TEST_F(SheetCoverageTest, EveryTreeEntryOfEveryModelTypeOpensASheetInBothLanguages)
{
    int entriesSeen = 0;
    for (int language = 0; language < 2; ++language) {
        SCOPED_TRACE(language);
        Start(language);
        boxes().Answer(plat::BoxResult::Ok);
        main->ApplySwitches({QStringLiteral("/vultane")});
        for (int type = 0; type < 4; ++type) {
            SCOPED_TRACE(type);
            UseModelType(type);
            const std::vector<QTreeWidgetItem*> nodes = main->Tree()->Nodes();
            ASSERT_GT(nodes.size(), 10u);
            for (QTreeWidgetItem* n : nodes) {
                const cmcCellObj* c = cuiTree::CellOf(n);
                ASSERT_TRUE(c && c->altText);
                const std::string ref = *c->altText;
                Select(n);
                ++entriesSeen;
                cuiSheetPage* page = main->Sheet();
                ASSERT_NE(page, nullptr) << ref;
                EXPECT_TRUE(page->NoticeText().isEmpty())
                    << ref << " shows the notice: " << page->NoticeText().toStdString();
                for (QLabel* l : page->findChildren<QLabel*>())
                    EXPECT_FALSE(l->text().contains(QStringLiteral("*Yet*"))) << ref;
                cuiSheet* sheet = page->Sheet();
                if (sheet == nullptr) {
                    ADD_FAILURE() << ref << " has no sheet";
                    continue;
                }
                int valueCells = 0;
                for (int row = 0; row < sheet->RowCount(); ++row)
                    for (int col = 0; col < sheet->ColCount(); ++col) {
                        cmcCellObj cell = sheet->CellAt(col, row);
                        if (cell.id == kNoId || cell.id == CL_Null)
                            continue;
                        ++valueCells;
                        cmcCellCapsule capsule;
                        capsule.cell = &cell;
                        main->RunRules(capsule, 0);
                        EXPECT_EQ(capsule.text.find("*Yet*"), std::string::npos)
                            << ref << " " << IdName(cell.id);
                    }
                EXPECT_GT(valueCells, 0) << ref << " is an empty sheet";
                for (const char* pictured : kPictured)
                    if (sheet->EntryName() == pictured)
                        Shot(std::string(language ? "ja-" : "en-") + std::to_string(type) + "-" +
                             (pictured + 9));
            }
        }
        Quit();
    }
    EXPECT_GT(entriesSeen, 150);
}

// The identifiers the rules answer that no cell of the shipped overlay names. Left aside are
// the items the program builds itself (list rows, menus, checks) and the identifiers whose
// rule is empty. Of the rest, some are shown through another identifier, some have no
// storage (their rule shows them off); any other is a setting a dealer cannot reach.
TEST_F(SheetCoverageTest, IdentifiersWithARuleOnNoShippedSheet)
{
    // Shown through another identifier, and where.
    const std::map<int32_t, const char*> elsewhere = {
        {CL_Dtmf_CodeID, "the LMR model's third DTMF memory row (CL_Dtmf_Code)"},
        {CL_Dtmf_CodeEmer, "the LMR model's second DTMF memory row (CL_Dtmf_Code)"},
        {CL_Bank_SmarTrunk, "CL_Mch_SmarTrunk on Memory Channels"},
        {CL_Bank_UsedQty, "CL_Mch_UsedCHs on Memory Channels"},
        {CL_Bank_UsedTotal, "CL_Mch_UsedCHs_Total on Memory Channels"},
        {CL_Bank_UsedLeft, "CL_Mch_UsedCHs_Left on Memory Channels"},
        {CL_Misc_ChNo_0Base, "CL_Misc_ChNo_1Base numbers the same rows"},
        {CL_Mch_BankText, "the radio keeps no bank names: the rule shows the cell off"},
        {CL_Adjust_BpfAll, "its sweep CL_Adjust_BpfAll_Sweep on Adjustment"},
        {CL_Mdc_System_List_Text, "MDC systems are columns headed by CL_Mdc_General_Text"},
        {CL_Mdc_PttId_Text, "MDC systems are columns headed by CL_Mdc_General_Text"},
        {CL_Mdc_RadioChk_Text, "MDC systems are columns headed by CL_Mdc_General_Text"},
        {CL_Mdc_Emg_Text, "MDC systems are columns headed by CL_Mdc_General_Text"},
        {CL_Mdc_Stun_Text, "MDC systems are columns headed by CL_Mdc_General_Text"},
    };
    Start(0);
    std::ifstream in(mainGTex.FileName(), std::ios::binary);
    ASSERT_TRUE(in) << mainGTex.FileName();
    std::stringstream text;
    text << in.rdbuf();
    const std::string overlay = text.str();
    std::map<std::string, int32_t> byName;
    for (int32_t id = 0; id < kIdCount; ++id)
        byName[IdName(id)] = id;
    // A cell names its identifier after "%", with or without its category before a dot.
    std::set<int32_t> named;
    auto word = [&](size_t at) {
        size_t end = at;
        while (end < overlay.size() &&
               (std::isalnum(static_cast<unsigned char>(overlay[end])) || overlay[end] == '_'))
            ++end;
        return overlay.substr(at, end - at);
    };
    for (size_t at = overlay.find('%'); at != std::string::npos; at = overlay.find('%', at + 1)) {
        std::string name = word(at + 1);
        const size_t after = at + 1 + name.size();
        if (after < overlay.size() && overlay[after] == '.')
            name = word(after + 1);
        if (auto it = byName.find(name); it != byName.end())
            named.insert(it->second);
    }
    auto programBuilt = [](const std::string& name) {
        for (const char* prefix : {"Flex", "CL_Menu_", "CL_PMenu_", "CL_Check_", "CL_Language_",
                                   "CL_Model_", "CallSheet"})
            if (name.rfind(prefix, 0) == 0)
                return true;
        return false;
    };
    std::vector<std::string> onNoSheet, shownElsewhere, noStorage, unreached;
    for (int32_t id = 0; id < kIdCount; ++id) {
        if (named.count(id) || indActiveCell::HasEmptyRule(id) || programBuilt(IdName(id)))
            continue;
        cmcCellObj cell;
        cell.id = id;
        cmcCellCapsule capsule;
        capsule.cell = &cell;
        main->RunRules(capsule, 0);
        if (capsule.text.find("*Yet*") != std::string::npos)
            continue;
        onNoSheet.push_back(IdName(id));
        const indMemMapRow* row = indMemMapTable::Find(id);
        if (elsewhere.count(id))
            shownElsewhere.push_back(IdName(id) + " (" + elsewhere.at(id) + ")");
        else if (row && row->pattern == mmPattern::Disabled)
            noStorage.push_back(IdName(id) + " (" + row->note + ")");
        else
            unreached.push_back(IdName(id));
    }
    auto print = [](const char* what, const std::vector<std::string>& list) {
        std::cout << what << ": " << list.size() << "\n";
        for (const std::string& n : list)
            std::cout << "    " << n << "\n";
    };
    print("Identifiers with a rule on no shipped sheet", onNoSheet);
    print("  shown through another identifier", shownElsewhere);
    print("  without storage, shown off by their rule", noStorage);
    print("  settings a dealer cannot reach", unreached);
    RecordProperty("IdentifiersOnNoSheet", static_cast<int>(onNoSheet.size()));
    EXPECT_TRUE(unreached.empty());
}

// A user character drawn in the character editor, opened from the User Characters sheet, is
// stored and shown by the display texts that use it.
TEST_F(SheetCoverageTest, AUserCharacterDrawnInTheEditorShowsInTheOpeningText)
{
    Start(0);
    Maker();
    constexpr int kUserChars = 0x1196;
    // The opening text starts with user character 1, which is blank.
    const indMemMapRow* opening = indMemMapTable::Find(CL_KDisp_OpeningText);
    ASSERT_NE(opening, nullptr);
    main->Doc().Work().SetByte(opening->parts[0].addr, 16);
    main->Doc().Work().SetByte(kUserChars, 0);
    main->Doc().Work().SetByte(kUserChars + 1, 0);
    QTreeWidgetItem* keys = main->Tree()->FindByEntry("GI_Sheet_KeyDisp");
    QTreeWidgetItem* chars = main->Tree()->FindByEntry("GI_Sheet_CEdit");
    ASSERT_TRUE(keys && chars);
    Select(keys);
    int col = -1, row = -1;
    ASSERT_TRUE(Find(CL_KDisp_OpeningText, &col, &row));
    const QImage before = CellPicture(col, row);

    Select(chars);
    Shot("en-user-characters-before");
    // The character editor that the double-click opens.
    AllowWindowIf([](QWidget* w) {
        return w->windowTitle() ==
               QString::fromStdString(g_GTex->GetLine("GI_AppInd_CharacterEditorCaption", 0));
    });
    ASSERT_TRUE(Find(CL_CEdit, &col, &row));
    cuiSheet* sheet = main->Sheet()->Sheet();
    const QImage blank = CellPicture(col, row);
    sheet->MoveTo(col, row);
    sheet->SendAction(col, row, cmcCellCapsule::kKeyDoubleClick, 0);
    cuiSegEdit* editor = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            for (QObject* o : w->children())
                if (auto* e = dynamic_cast<cuiSegEdit*>(o))
                    editor = e;
    ASSERT_NE(editor, nullptr) << "a double-click opens the character editor";
    // Switch on every segment the drawing offers.
    int lit = 0;
    for (int x = cuiSegEdit::kMargin; x < cuiSegEdit::kCanvasSize - cuiSegEdit::kMargin; x += 4)
        for (int y = cuiSegEdit::kMargin; y < cuiSegEdit::kCanvasSize - cuiSegEdit::kMargin; y += 4)
            if (const uint16_t was = editor->Pattern(); editor->SegmentAt(x, y) >= 0) {
                editor->ClickAt(x, y);
                if (editor->Pattern() > was)
                    ++lit;
                else
                    editor->ClickAt(x, y);  // it was lit already: back on
            }
    ASSERT_GT(lit, 3);
    const uint16_t drawn = editor->Pattern();
    if (!shots.isEmpty())
        editor->Canvas()->window()->grab().save(shots + QStringLiteral("/en-character-editor.png"));
    editor->OkButton()->click();
    ProcessDeferred();
    Tick();
    EXPECT_EQ(
        (main->Doc().Work().GetByte(kUserChars) << 8) | main->Doc().Work().GetByte(kUserChars + 1),
        drawn);
    EXPECT_NE(CellPicture(col, row), blank) << "the sheet draws the stored character";
    Shot("en-user-characters-after");

    Select(keys);
    ASSERT_TRUE(Find(CL_KDisp_OpeningText, &col, &row));
    EXPECT_NE(CellPicture(col, row), before) << "the opening text shows the new character";
    Shot("en-opening-text-with-user-character");
}

// A column is never narrower than its header caption: widths saved below it (here the MDC
// sheet's system columns at 10 pixels) are ignored, at once and after a restart.
TEST_F(SheetCoverageTest, SavedColumnWidthsNeverHideTheHeaderCaption)
{
    Start(0);
    const std::string path = environ->UserKeyPath() + "\\Display\\Mdc\\colwidth";
    for (int c = 1; c <= 5; ++c)
        environ->WriteInt(path, std::to_string(c), 10);
    for (int session = 0; session < 2; ++session) {
        SCOPED_TRACE(session);
        if (session == 1) {
            Quit();
            Start(0);
        }
        Maker();
        QTreeWidgetItem* mdc = main->Tree()->FindByEntry("GI_Sheet_Mdc");
        ASSERT_NE(mdc, nullptr);
        Select(mdc);
        cuiSheet* sheet = main->Sheet()->Sheet();
        ASSERT_NE(sheet, nullptr);
        for (int c = 1; c <= 5; ++c) {
            cmcCellObj header = sheet->CellAt(c, 0);
            cmcCellCapsule capsule;
            capsule.cell = &header;
            main->RunRules(capsule, 0);
            ASSERT_FALSE(capsule.text.empty());
            const QFontMetrics fm(sheet->Grid()->font());
            EXPECT_GE(sheet->ColWidth(c),
                      fm.horizontalAdvance(QString::fromStdString(capsule.text)))
                << "column " << c << " header " << capsule.text;
            EXPECT_GT(sheet->ColWidth(c), 10);
        }
        Shot(session ? "en-mdc-after-restart" : "en-mdc");
    }
}

// With no widths kept yet, the MDC generation columns show the seconds values whole, unit and
// all: the rule-made headers ("Gen 0") alone would make them too narrow.
TEST_F(SheetCoverageTest, AFreshMdcSheetShowsItsSecondsWhole)
{
    Start(0);
    Maker();
    QTreeWidgetItem* mdc = main->Tree()->FindByEntry("GI_Sheet_Mdc");
    ASSERT_NE(mdc, nullptr);
    Select(mdc);
    cuiSheet* sheet = main->Sheet()->Sheet();
    ASSERT_NE(sheet, nullptr);
    int seen = 0;
    for (int row = 1; row < sheet->RowCount(); ++row)
        for (int c = 1; c <= 5; ++c) {
            cmcCellObj cell = sheet->CellAt(c, row);
            if (cell.id != CL_Mdc_General_Initial_Tx_Delay)
                continue;
            cmcCellCapsule capsule;
            capsule.cell = &cell;
            main->RunRules(capsule, 0);
            ASSERT_NE(capsule.text.find(" s"), std::string::npos) << capsule.text;
            const QFontMetrics fm(sheet->Grid()->font());
            EXPECT_GE(sheet->ColWidth(c),
                      fm.horizontalAdvance(QString::fromStdString(capsule.text)))
                << "column " << c << " shows " << capsule.text;
            ++seen;
        }
    EXPECT_EQ(seen, 5);
}

// The save question names exactly the sheets whose edits the radio and clone files lose.
TEST_F(SheetCoverageTest, TheUnkeptQuestionNamesExactlyTheEditedSheets)
{
    struct Case {
        int32_t address;
        std::vector<std::string> named;
    } cases[] = {
        {0x1A44, {"Digital Messages"}},  // a digital message text
        {0x1AC4, {"Set Mode"}},          // a set-mode menu text in the same block
        {0x126E, {"MSK Addresses"}},     // the killer address
        {0x12D0, {"MSK Addresses"}},     // the status base ID
        {0x12DA, {"MSK"}},               // the GPS interval, in the same block
        {0x12D8, {"Keys and Display"}},  // the scroll time, in the same block
        {0x1196, {"User Characters"}},   // a user character
        {0x11F6, {"CTCSS and DTCS"}},    // a tone group
        {0x1530, {"Digital"}},           // a digital status text
        {0x1520, {"Other settings"}},    // a block no sheet edits
        {0x1CA6, {"External Ports"}},    // the channel switch table
        {0x1CD8, {"User Tones"}},        // the period of user tone 10, in the same block
        {0x1CEA, {"2-Tone"}},            // a 2-tone period, in the same block
    };
    const std::vector<std::string> all = {"Digital Messages",
                                          "Set Mode",
                                          "MSK Addresses",
                                          "MSK",
                                          "Keys and Display",
                                          "User Characters",
                                          "CTCSS and DTCS",
                                          "Digital",
                                          "Digital Timers",
                                          "Other settings",
                                          "External Ports",
                                          "User Tones",
                                          "2-Tone"};
    Start(0);
    main->Doc().maker = true;  // the view that shows what nothing keeps
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        main->Doc().Work().SetByte(c.address, main->Doc().Work().GetByte(c.address) ^ 0x01);
        main->CheckModified();
        boxes().Clear();
        boxes().Answer(plat::BoxResult::Cancel);
        EXPECT_NE(main->SaveFile((dir / "unkept.qcl").string()), 0);
        ASSERT_EQ(boxes().Seen().size(), 1u);
        const std::string& text = boxes().Seen()[0].text;
        for (const std::string& sheet : all) {
            const bool named = text.find("\n    " + sheet + "\n") != std::string::npos;
            const bool expected = std::find(c.named.begin(), c.named.end(), sheet) != c.named.end();
            EXPECT_EQ(named, expected) << sheet << " in:\n" << text;
        }
        // Back to the saved contents: nothing to ask about.
        main->Doc().Work().SetByte(c.address, main->Doc().Work().GetByte(c.address) ^ 0x01);
    }
}

// Bank nodes follow the banks that hold channels, whichever bank is empty.
TEST_F(SheetCoverageTest, BankNodesStayWhileTheirBanksHoldChannels)
{
    Start(0);
    cmcEeprom& work = main->Doc().Work();
    const int32_t total = datTotalChannels(work);
    ASSERT_GT(total, 3);
    for (int b = 0; b < kDatBanks; ++b)
        datSetBankSize(work, b, 0);
    datSetBankSize(work, 0, total - 3);
    datSetBankSize(work, 2, 3);  // bank 2 empty, bank 3 holds three channels
    evMan.Send(ev::kTreeRebuilt);
    Tick();
    for (int b = 0; b < kDatBanks; ++b)
        EXPECT_NE(
            main->Tree()->FindBySheet("[St_ChBank]GI_Sheet_Mch_Lmr,Bank " + std::to_string(b)),
            nullptr)
            << "bank " << b + 1;
}

// A check that marks cells marks their tree node: a new document of the PMR with digital
// signalling has errors on MSK Addresses, and the node says so.
TEST_F(SheetCoverageTest, TheMskChecksMarkTheirTreeNode)
{
    Start(0);
    UseModelType(2);
    QTreeWidgetItem* node = main->Tree()->FindByEntry("GI_Sheet_MskAdr");
    ASSERT_NE(node, nullptr);
    Select(node);
    int marked = 0;
    cuiSheet* sheet = main->Sheet()->Sheet();
    for (int r = 0; r < sheet->RowCount(); ++r)
        for (int c = 0; c < sheet->ColCount(); ++c) {
            cmcCellObj cell = sheet->CellAt(c, r);
            cmcCellCapsule capsule;
            capsule.cell = &cell;
            main->RunRules(capsule, 0);
            marked += (capsule.flags & cmcCellCapsule::kFlagError) != 0;
        }
    ASSERT_GT(marked, 0) << "the new document's MSK addresses are in error";
    int errors = 0, warnings = 0;
    main->CountWarnings(&errors, &warnings);
    EXPECT_GT(errors, 0);
    EXPECT_EQ(cuiTree::MarkOf(node), cuiTree::kErrorMark) << "the node carries the error mark";
}

// A triangle on an MSK address says why it is there: in the status bar when the cursor
// lands on the cell, and in the cell's tooltip.
TEST_F(SheetCoverageTest, TheMskTrianglesSayWhyTheyAreThere)
{
    Start(0);
    UseModelType(2);
    // The MSK addresses are kept nowhere: the maker's view shows them.
    Boxes().Answer(plat::BoxResult::Ok);
    main->EnterMakerMode();
    Tick();
    QTreeWidgetItem* node = main->Tree()->FindByEntry("GI_Sheet_MskAdr");
    ASSERT_NE(node, nullptr);
    Select(node);
    cuiSheet* sheet = main->Sheet()->Sheet();
    int mc = -1, mr = -1;
    for (int r = 0; r < sheet->RowCount() && mc < 0; ++r)
        for (int c = 0; c < sheet->ColCount() && mc < 0; ++c) {
            cmcCellObj cell = sheet->CellAt(c, r);
            cmcCellCapsule capsule;
            capsule.cell = &cell;
            main->RunRules(capsule, 0);
            if (capsule.flags & cmcCellCapsule::kFlagError) {
                mc = c;
                mr = r;
            }
        }
    ASSERT_GE(mc, 0);
    ASSERT_FALSE(sheet->IsHidden(mc, mr));
    const std::string note = sheet->MarkNote(mc, mr);
    EXPECT_TRUE(note.rfind("This address must lie from ", 0) == 0 ||
                note.rfind("No address can be used here", 0) == 0)
        << note;
    // A cell without a mark has nothing to say.
    EXPECT_EQ(sheet->MarkNote(0, 0), "");
    // The status bar, as the cursor lands on it from another cell.
    sheet->Grid()->ScrollIntoView(mc, mr);
    ClickCell(1, mr == 2 ? 3 : 2);
    QTest::qWait(600);  // two clicks, not a double-click
    ClickCell(mc, mr);
    ASSERT_EQ(sheet->Grid()->Col(), mc);
    ASSERT_EQ(sheet->Grid()->Row(), mr);
    EXPECT_EQ(main->MessagePanel()->text().toStdString(), note);
    // The tooltip.
    QWidget* viewport = sheet->Grid()->viewport();
    const QPoint at = sheet->Grid()->CellRect(mc, mr).center();
    QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &help);
    EXPECT_EQ(QToolTip::text().toStdString(), note);
    if (const std::string shot = qvtest::ShotPath("msk-triangle.png"); !shot.empty())
        form->grab().save(QString::fromStdString(shot));
    QToolTip::hideText();
}

// The clone information window shows its last row whole.
TEST_F(SheetCoverageTest, TheInformationWindowShowsItsLastRowWhole)
{
    Start(0);
    AllowWindowIf([](QWidget* w) { return dynamic_cast<cuiInformation*>(w) != nullptr; });
    auto* window = new cuiInformation(form.get(), "Quorvex", &mainGTex, "GI_Sheet_CloneInfo",
                                      nullptr, main->SheetLinks());
    window->show();
    ProcessDeferred();
    if (!shots.isEmpty())
        window->grab().save(shots + QStringLiteral("/en-information.png"));
    cuiSheet* sheet = window->Sheet();
    ASSERT_NE(sheet, nullptr);
    const int last = sheet->RowCount() - 1;
    cmcCellObj label = sheet->CellAt(0, last);
    EXPECT_EQ(label.Text(), "Power Supply");
    const QRect rect = sheet->Grid()->CellRect(0, last);
    EXPECT_FALSE(rect.isEmpty());
    EXPECT_LE(rect.bottom(), sheet->Grid()->viewport()->height()) << "the last row is cut off";
    window->OkButton()->click();
    ProcessDeferred();
}

}  // namespace
