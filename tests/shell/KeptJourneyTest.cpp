// What the dealer means is what the radio gets: every setting shown is one the clone file
// and the radio keep, a tone is read as dealers write it, a frequency outside the radio's
// band is refused with the band, a fresh radio reads without an "error", and the rows a
// dealer highlights are the rows Copy takes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTreeWidgetItem>
#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "RadioSim.h"
#include "SimFile.h"
#include "SimPort.h"
#include "cells/cmcCellIds.h"
#include "cells/cmcSheetEntry.h"
#include "exchange/indSettingsText.h"
#include "model/datCh.h"
#include "model/datChBanks.h"
#include "model/datChEdit.h"
#include "model/datTone.h"
#include "platform/TextUtil.h"
#include "rules/indActiveCell.h"
#include "rules/indCheckList.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiSheet.h"
#include "shell/SheetReference.h"
#include "shell/cuiTree.h"
#include "shell/iuiTree.h"
#include "support/MainWindowFixture.h"
#include "support/TestServices.h"

namespace {

using plat::BoxResult;

const char* const kChannelSheets[] = {"GI_Sheet_Mch_Lmr", "GI_Sheet_Mch_Pmr", "GI_Sheet_Mch_PmrD",
                                      "GI_Sheet_Mch_DPmr446"};
const char* const kSimModels[] = {"lmr", "pmr", "pmrd", "dpmr446"};

std::string Trim(std::string s)
{
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

class KeptJourney : public qvtest::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        port = std::make_unique<SimPort>(sim);
        main->UseLinkPort(port.get());
        AllowWindow("cuiCloneProgress");
    }
    void TearDown() override
    {
        if (main)
            main->UseLinkPort(nullptr);
        MainWindowFixture::TearDown();
        port.reset();
    }

    // The simulated radio as a new radio of the model type: its initial clone file.
    void FreshRadio(int type)
    {
        ASSERT_EQ(SimFile::Load(main->Doc().InitialFilePath(type), sim.eeprom()), 0);
        std::string name;
        ASSERT_TRUE(SimFile::InitialFileName(kSimModels[type], name));
        sim.config().info.model[0] = SimFile::ModelByte(kSimModels[type]);
    }
    QTreeWidgetItem* Node(const std::string& entry)
    {
        for (QTreeWidgetItem* n : main->Tree()->Nodes()) {
            const cmcCellObj* c = cuiTree::CellOf(n);
            if (c && c->altText && c->altText->find(entry) != std::string::npos)
                return n;
        }
        return nullptr;
    }
    void OpenChannels()
    {
        QTreeWidgetItem* n = Node(kChannelSheets[main->Doc().ModelType()]);
        ASSERT_NE(n, nullptr);
        ClickTreeNode(n);
        ASSERT_NE(Sheet(), nullptr);
    }
    int32_t FreqId() const
    {
        return main->Doc().ModelType() == 1 ? CL_Mch_FreqR_Pmr : CL_Mch_FreqR;
    }
    int Col(int32_t id)
    {
        for (int c = 0; c < Sheet()->ColCount(); ++c)
            if (Sheet()->CellAt(c, Grid()->FixedRows()).id == id)
                return c;
        return -1;
    }
    int RowOf(int index)
    {
        const int freq = Col(FreqId());
        for (int r = 0; r < Sheet()->RowCount(); ++r)
            if (Sheet()->CellAt(freq, r).id == FreqId() && Sheet()->CellAt(freq, r).index == index)
                return r;
        return -1;
    }
    datCh Channel(int index)
    {
        datCh ch(main->Doc().Work());
        ch.Load(main->Doc().ModelType() + 1, index);
        return ch;
    }
    // Types into a cell and lets the status note arrive.
    std::string TypeAndTell(int col, int row, const std::string& text)
    {
        TypeIntoCell(col, row, QString::fromStdString(text));
        Tick();
        return StatusText();
    }
    std::string SettingsText()
    {
        indSettingsText text(*main, mainGTex);
        return text.Export();
    }
    bool ReadRadio()
    {
        Boxes().AnswerAll(BoxResult::Ok);
        if (!ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Read from Radio...")))
            return false;
        const bool ok = RunLink();
        Tick();
        return ok;
    }

    RadioSim sim;
    std::unique_ptr<SimPort> port;
};

// Tones typed as dealers write them, what the cell shows, what the channel stores, and what
// the status bar says when that is not literally what was typed.
TEST_F(KeptJourney, TonesAreReadAsDealersTypeThem)
{
    OpenChannels();
    const int freq = Col(CL_Mch_FreqR);
    const int tone = Col(CL_Mch_CTone_R);
    ASSERT_GT(freq, 0);
    ASSERT_GT(tone, 0);
    EXPECT_EQ(TypeAndTell(freq, RowOf(0), "446.1"), "");
    ASSERT_TRUE(Channel(0).InUse()) << Trim(CellText(freq, RowOf(0)));
    const auto ctcss = [](int n) { return datTone{datTone::kOn, 0, static_cast<uint16_t>(n), 0}; };
    const auto dtcs = [](int code, bool inverted) {
        return datTone{static_cast<uint8_t>(datTone::kOn | datTone::kDtcs |
                                            (inverted ? datTone::kInverted : 0)),
                       0, 0, static_cast<uint16_t>(code)};
    };
    const struct {
        const char* typed;
        const char* shown;
        datTone stored;
        const char* note;  // a part of the status bar's words; "" when nothing is said
    } cases[] = {
        {"100", "100.0", ctcss(12), ""},  // a repeater tone, no standard code
        {"123", "123.0", ctcss(18), ""},
        {"88", "88.5", ctcss(8), "\"88\" was stored as 88.5"},
        {"103", "103.5", ctcss(13), "\"103\" was stored as 103.5"},
        {"114", "114N", dtcs(0114, false), "\"114\" was stored as 114N."},  // a standard code
        {"023", "023N", dtcs(023, false), "\"023\" was stored as 023N."},
        {"D023N", "023N", dtcs(023, false), ""},
        {"d023i", "023i", dtcs(023, true), ""},
        {"D754", "754N", dtcs(0754, false), "\"D754\" was stored as 754N."},
        {"xyz", "754N", dtcs(0754, false), "\"xyz\" is not a value this setting can hold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string status = TypeAndTell(tone, RowOf(0), c.typed);
        EXPECT_EQ(Trim(CellText(tone, RowOf(0))), c.shown);
        const datCh ch = Channel(0);
        EXPECT_EQ(ch.tone[0].flags & (datTone::kOn | datTone::kDtcs | datTone::kInverted),
                  c.stored.flags);
        if (c.stored.flags & datTone::kDtcs)
            EXPECT_EQ(ch.tone[0].dtcs, c.stored.dtcs);
        else
            EXPECT_EQ(ch.tone[0].ctcss, c.stored.ctcss);
        if (*c.note)
            EXPECT_NE(status.find(c.note), std::string::npos) << status;
        else
            EXPECT_EQ(status, "");
    }
    Shot("kept-1-tones");
}

// The PMR446 radio works from 446.000 to 446.200 MHz: a frequency outside is refused with
// the band in words; one that an image holds is an error of the checks, and the write waits.
TEST_F(KeptJourney, APmr446RadioRefusesAFrequencyOutsideItsBand)
{
    ChooseModel(3);
    OpenChannels();
    const int freq = Col(CL_Mch_FreqR);
    ASSERT_GT(freq, 0);
    EXPECT_EQ(TypeAndTell(freq, RowOf(0), "146.52"),
              "146.52 MHz is outside this radio's band, 446.000 to 446.200 MHz.");
    EXPECT_FALSE(Channel(0).InUse());
    EXPECT_EQ(TypeAndTell(freq, RowOf(0), "446.1"), "");
    EXPECT_EQ(Channel(0).freqR, 446100000u);
    EXPECT_EQ(TypeAndTell(freq + 1, RowOf(0), "446.3"),
              "446.3 MHz is outside this radio's band, 446.000 to 446.200 MHz.");
    EXPECT_EQ(Channel(0).freqT, 446100000u);
    Shot("kept-2-band");

    // A file or radio that holds 146.52 MHz: the checks name it and the write waits.
    datCh ch = Channel(0);
    ch.freqR = ch.freqT = 146520000;
    ch.Save();
    main->CheckModified();
    int errors = 0;
    main->CountWarnings(&errors);
    EXPECT_GT(errors, 0);
    FreshRadio(3);
    const std::vector<uint8_t> before = sim.eeprom();
    bool named = false;
    ExpectWindow("WriteCheckErrors", [&](QWidget* w) {
        const QString all =
            w->findChild<QWidget*>(QStringLiteral("Text"))
                ? w->findChild<QWidget*>(QStringLiteral("Text"))->property("text").toString()
                : QString();
        named = !all.isEmpty();
        w->close();
    });
    Boxes().AnswerAll(BoxResult::Ok);
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Write to Radio...")));
    Tick();
    RunLink();
    Tick();
    EXPECT_TRUE(named);
    EXPECT_EQ(sim.writesCompleted, 0);
    EXPECT_EQ(sim.eeprom(), before);
    CheckSeamsUsed();
}

// A radio as it leaves the factory reads without an "error" anywhere, for every model type.
TEST_F(KeptJourney, AFreshSimulatedRadioReadsWithoutAnError)
{
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        FreshRadio(type);
        ASSERT_TRUE(ReadRadio());
        EXPECT_EQ(main->Doc().ModelType(), type);
        const std::string text = SettingsText();
        EXPECT_EQ(text.find(" = error"), std::string::npos) << text;
        ASSERT_TRUE(ClickTree("GI_Sheet_SetMode"));
        for (int32_t id : {CL_SetM_BeepLev, CL_SetM_SqlLev, CL_SetM_Backlight, CL_SetM_VoxDelay})
            EXPECT_NE(CellTextOf(id), "error") << id;
        Shot("kept-3-fresh-read-" + std::to_string(type));
        main->Doc().MarkSaved();
        main->CheckModified();
    }
}

// Shift+click on row headers selects whole rows: Ctrl+C takes every column of them, as the
// highlight shows; a block of cells stays a block.
TEST_F(KeptJourney, WholeRowsChosenByTheirHeadersAreCopiedWhole)
{
    OpenChannels();
    const int freq = Col(CL_Mch_FreqR);
    for (int i = 0; i < 3; ++i)
        TypeIntoCell(freq, RowOf(i), QString::number(446.00625 + 0.0125 * i, 'f', 5));
    ClickCell(0, RowOf(0));
    ClickCell(0, RowOf(2), Qt::ShiftModifier);
    int highlighted = 0;
    for (int r = RowOf(0); r <= RowOf(2); ++r)
        for (int c = Grid()->FixedCols(); c < Sheet()->ColCount(); ++c)
            highlighted += Sheet()->CellIdAt(c, r).selected ? 1 : 0;
    Shot("kept-4-whole-rows");
    Key(Qt::Key_C, Qt::ControlModifier);
    const QStringList lines =
        QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    int fields = 0;
    for (int i = 0; i < 3; ++i) {
        const QStringList f = lines[i].split(QLatin1Char('\t'));
        fields += static_cast<int>(f.size());
        EXPECT_EQ(f.size(), Sheet()->ColCount() - Grid()->FixedCols()) << i;
        EXPECT_EQ(f.value(freq - Grid()->FixedCols()).toStdString(),
                  Trim(CellText(freq, RowOf(i))));
    }
    // The highlight and the clipboard hold the same cells.
    EXPECT_EQ(fields, highlighted);
    // A block of cells is copied as the block.
    ClickCell(freq, RowOf(0));
    ClickCell(freq, RowOf(1), Qt::ShiftModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("446.006250\n446.018750\n"));
}

// What neither the clone file nor the radio keeps is not shown to a dealer: not its pages in
// the tree, not its columns and rows in a sheet, not its lines in the settings text. The
// maker's view still shows them, with the caption that says so.
TEST_F(KeptJourney, SettingsNothingKeepsAreTheMakersAlone)
{
    for (const char* entry : {"GI_Sheet_Mdc", "GI_Sheet_MDC_AliasM", "GI_Sheet_MskStatus",
                              "GI_Sheet_Dig_ProgMes", "GI_Sheet_CEdit"})
        EXPECT_EQ(Node(entry), nullptr) << entry;
    EXPECT_NE(Node("GI_Sheet_SetMode"), nullptr);
    ASSERT_TRUE(ClickTree("GI_Sheet_SetMode"));
    EXPECT_EQ(Sheet()->TitleString(), "Set Mode");
    int col = 0, row = 0;
    ASSERT_TRUE(FindCell(CL_TSetM_BeepLev, &col, &row));
    EXPECT_TRUE(Sheet()->IsHidden(col, row));
    EXPECT_EQ(Grid()->ColWidth(col), 0);
    ASSERT_TRUE(FindCell(CL_SetM_BeepLev, &col, &row));
    EXPECT_FALSE(Sheet()->IsHidden(col, row));
    ASSERT_TRUE(FindCell(CL_TSetI_ON, &col, &row));
    EXPECT_TRUE(Sheet()->IsHidden(col, row));
    Shot("kept-5-set-mode");
    const std::string text = SettingsText();
    EXPECT_EQ(text.find("\n~"), std::string::npos);
    EXPECT_EQ(text.find("Menu Text"), std::string::npos);

    Boxes().Answer(BoxResult::Ok);
    main->EnterMakerMode();
    Tick();
    EXPECT_NE(Node("GI_Sheet_Mdc"), nullptr);
    EXPECT_NE(Node("GI_Sheet_CEdit"), nullptr);
    ASSERT_TRUE(ClickTree("GI_Sheet_SetMode"));
    EXPECT_EQ(Sheet()->TitleString(),
              "Set Mode - the menu and indication texts are not kept in clone files or in the "
              "radio");
    ASSERT_TRUE(FindCell(CL_TSetM_BeepLev, &col, &row));
    EXPECT_FALSE(Sheet()->IsHidden(col, row));
    EXPECT_NE(SettingsText().find("\n~ Set Mode / Beep Level / Menu Text"), std::string::npos);
    Shot("kept-6-set-mode-maker");
}

// The settings text offers the pages the tree shows for the model type, and no other: a
// page the tree leaves out holds bytes that this model type's radio uses otherwise (the user
// tones of LMR and PMR446 Digital are the 2-tone codes' decode windows). On the PMR kinds the
// user tones are there, but the timings of tones 10 to 15, which the radio has no bytes for,
// are neither in the sheet nor in the text.
TEST_F(KeptJourney, TheSettingsTextOffersThePagesTheTreeShows)
{
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        ChooseModel(type);
        std::set<std::string> titles;
        for (QTreeWidgetItem* n : main->Tree()->Nodes()) {
            const cmcCellObj* c = cuiTree::CellOf(n);
            if (!c || !c->altText)
                continue;
            std::string title =
                cmcSheetEntry(mainGTex, SheetReference::Split(*c->altText).entry).Title();
            titles.insert(title.substr(0, title.find(" - ")));
        }
        std::set<std::string> pages;
        for (const std::string& line : txt::Split(SettingsText(), '\n'))
            if (!line.empty() && line[0] != '#')
                pages.insert(line.substr(0, line.find(" / ")));
        ASSERT_FALSE(pages.empty());
        for (const std::string& page : pages)
            EXPECT_TRUE(titles.count(page)) << page;
        const bool userTones = type == 1 || type == 2;
        EXPECT_EQ(Node("GI_Sheet_UTone") != nullptr, userTones);
        EXPECT_EQ(pages.count("User Tones"), userTones ? 1u : 0u);
        EXPECT_EQ(pages.count("MSK"), type == 2 ? 1u : 0u);
        if (!userTones)
            continue;
        const std::string text = SettingsText();
        EXPECT_NE(text.find("User Tones / Tone 9 / Length (s)"), std::string::npos);
        EXPECT_EQ(text.find("User Tones / Tone 10 / Length (s)"), std::string::npos);
        EXPECT_NE(text.find("User Tones / Tone 10 / Frequency (Hz)"), std::string::npos);
        ASSERT_TRUE(ClickTree("GI_Sheet_UTone"));
        int col = 0, row = 0;
        EXPECT_TRUE(FindCell(CL_UTone_Length, &col, &row));
        for (int index = 0; index <= 15; ++index) {
            cmcCellObj cell;
            cell.id = CL_UTone_Length;
            cell.index = index;
            bool found = false;
            for (int r = 0; r < Sheet()->RowCount() && !found; ++r)
                for (int c = 0; c < Sheet()->ColCount() && !found; ++c)
                    found = Sheet()->CellAt(c, r).id == CL_UTone_Length &&
                            Sheet()->CellAt(c, r).index == index;
            EXPECT_EQ(found, index < 9) << "length of tone " << index + 1;
        }
        if (type == 1)
            Shot("kept-7-user-tones");
    }
}

class KeptInsertJourney : public KeptJourney {
protected:
    // A document whose banks hold the given numbers of slots, the first `used` of bank 0 in
    // use, saved and opened again as a dealer's file is.
    void FileWithBanks(std::initializer_list<int> banks, int used)
    {
        cmcEeprom& work = main->Doc().Work();
        for (int b = 0; b < kDatBanks; ++b)
            datSetBankSize(work, b, 0);
        int b = 0;
        for (int n : banks)
            datSetBankSize(work, b++, n);
        for (int i = 0; i < 16; ++i) {
            datCh ch = Channel(i);
            ch.freqR = ch.freqT = 446006250u + 12500u * static_cast<uint32_t>(i);
            ch.SetInUse(i < used);
            ch.Save();
        }
        for (int32_t a : datChEdit::kScanRefs)
            work.SetByte(a, 0);
        main->CheckModified();
        const std::string path = (dir / "banks.qcl").string();
        ASSERT_EQ(main->SaveFile(path), 0);
        main->NewDocument();
        ASSERT_EQ(main->OpenFile(path), 0);
        Tick();
    }
    std::string Freq(int index) { return Trim(CellText(Col(CL_Mch_FreqR), RowOf(index))); }
    bool Popup(int index, const QString& item)
    {
        QMenu* menu = RightClickCell(Col(CL_Mch_FreqR), RowOf(index));
        if (menu == nullptr)
            return false;
        const bool ok = ClickMenuItem(menu, item);
        Tick();
        return ok;
    }
};

// Every slot is in a bank, rows 5 to 16 are empty, and the scan list's priority channel is
// the empty row 16: an insert takes an empty row's slot, never row 16's, and the priority
// channel still names row 16.
TEST_F(KeptInsertJourney, AnInsertKeepsAPriorityChannelOnAnEmptyRow)
{
    FileWithBanks({16}, 4);
    cmcEeprom& work = main->Doc().Work();
    work.SetByte(datChEdit::kScanRefs[0], 15);
    const uint8_t mode = work.GetByte(0x0AD0);
    main->CheckModified();
    OpenChannels();
    ASSERT_TRUE(Popup(1, QStringLiteral("Insert a Channel")));
    EXPECT_TRUE(Boxes().Seen().empty());
    EXPECT_NE(StatusText().find("Rows inserted."), std::string::npos);
    EXPECT_EQ(Freq(0), "446.006250");
    EXPECT_EQ(Freq(1), "");
    EXPECT_EQ(Freq(2), "446.018750");
    EXPECT_EQ(work.GetByte(datChEdit::kScanRefs[0]), 15);
    EXPECT_EQ(work.GetByte(0x0AD0), mode);
    EXPECT_EQ(datBankSize(work, 0), 16);
    Shot("kept-7-insert-keeps-reference");
}

// Two rows inserted above the bank's empty last row, the memory one channel short of full:
// the first takes the free slot, the second the empty row's, and nothing says "full".
TEST_F(KeptInsertJourney, ATwoRowInsertTakesTheEmptyRowsBelow)
{
    FileWithBanks({4, 11}, 3);
    OpenChannels();
    ClickCell(Col(CL_Mch_FreqR), RowOf(1));
    ClickCell(Col(CL_Mch_FreqR), RowOf(2), Qt::ShiftModifier);
    ASSERT_TRUE(Popup(1, QStringLiteral("Insert a Channel")));
    EXPECT_TRUE(Boxes().Seen().empty());
    EXPECT_NE(StatusText().find("Rows inserted."), std::string::npos);
    const cmcEeprom& work = main->Doc().Work();
    EXPECT_EQ(datBankSize(work, 0), 5);
    EXPECT_EQ(datTotalChannels(work), 16);
    EXPECT_EQ(Freq(0), "446.006250");
    EXPECT_EQ(Freq(1), "");
    EXPECT_EQ(Freq(2), "");
    EXPECT_EQ(Freq(3), "446.018750");
    EXPECT_EQ(Freq(4), "446.031250");
    Shot("kept-8-two-row-insert");
}

// The lines of b that are not as in a ("" when the texts are the same).
std::string Changes(const std::string& a, const std::string& b)
{
    const QStringList la = QString::fromStdString(a).split(QLatin1Char('\n'));
    const QStringList lb = QString::fromStdString(b).split(QLatin1Char('\n'));
    std::string out;
    for (qsizetype i = 0; i < std::max(la.size(), lb.size()); ++i)
        if (la.value(i) != lb.value(i))
            out += la.value(i).toStdString() + "  ->  " + lb.value(i).toStdString() + "\n";
    return out;
}

// Every model type: random edits of every shown setting through the rules, saved, opened
// again, written to the simulated radio and read back: the settings text is the same at
// every stage, and it holds no line that nothing keeps.
class KeptProperty : public KeptJourney, public ::testing::WithParamInterface<int> {};

TEST_P(KeptProperty, EveryShownSettingSurvivesSaveOpenWriteAndRead)
{
    const int type = GetParam();
    ChooseModel(type);
    // QV_SEED repeats a run; the seed is printed and in the trace of a failure.
    const char* given = std::getenv("QV_SEED");
    const unsigned seed =
        given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
    std::printf("KeptProperty model type %d seed %u\n", type, seed);
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    Boxes().AnswerAll(BoxResult::Ok);

    // Two channels in use, then every shown setting stepped through its values a few times.
    for (int i = 0; i < 2; ++i) {
        datCh ch = Channel(i);
        ch.freqR = ch.freqT = 446006250u + 12500u * static_cast<uint32_t>(i);
        ch.SetInUse(true);
        ch.Save();
    }
    const std::string fresh = SettingsText();
    indSettingsText text(*main, mainGTex);
    indActiveCell& rules = main->ActiveCell();
    // The keys reach the rules as from a sheet's grid; the page on screen shows no bank, so
    // each channel cell is taken in the bank that holds it.
    ASSERT_TRUE(ClickTree("GI_Sheet_Radio"));
    cuiGrid* grid = Grid();
    ASSERT_NE(grid, nullptr);
    const auto checks =
        indCheckList::Checks(mainGTex, indDocument::ModelTypeName(main->Doc().ModelType()));
    ASSERT_TRUE(indCheckList::Run(rules, mainGTex, checks).empty() ||
                !indCheckList::Run(rules, mainGTex, checks).front().error);
    cmcEeprom before;
    for (const indSettingsText::Setting& s : text.Settings()) {
        // The banks' sizes are row work (inserts and deletes), not values: the two channels
        // stay in the radio.
        if (s.key.rfind("Memory Channels and Banks / ", 0) == 0)
            continue;
        cmcCellObj cell = s.cell;
        const int steps = static_cast<int>(random() % 4);
        if (steps == 0)
            continue;
        before.Assign(main->Doc().Work());
        for (int k = 0; k < steps; ++k) {
            cmcCellCapsule c;
            c.cell = &cell;
            c.bank = s.channel ? datBankOfChannel(main->Doc().Work(), cell.index) : 0;
            c.grid = c.owner = grid;
            c.key = random() % 2 ? cmcCellCapsule::kKeySpace : cmcCellCapsule::kKeyBackspace;
            rules.Run(c, 1);
        }
        // Valid edits only: a value the checks call an error (the write would be refused)
        // is taken back.
        const auto found = indCheckList::Run(rules, mainGTex, checks);
        if (!found.empty() && found.front().error) {
            main->Doc().Work().Assign(before);
            main->CheckModified();
        }
    }
    Tick();
    const std::string edited = SettingsText();
    EXPECT_NE(edited, fresh) << "the edits changed nothing";
    EXPECT_EQ(edited.find("\n~"), std::string::npos);

    const std::string path = (dir / "property.qcl").string();
    ASSERT_EQ(main->SaveFile(path), 0);
    EXPECT_EQ(Changes(edited, SettingsText()), "") << "after saving";
    main->NewDocument();
    ASSERT_EQ(main->OpenFile(path), 0);
    Tick();
    EXPECT_EQ(Changes(edited, SettingsText()), "") << "after opening";

    FreshRadio(type);
    environ->backupBeforeWrite = environ->confirmBeforeWrite = 0;
    // The random values may draw the checks' warnings: the dealer writes the radio anyway.
    std::vector<std::string> lists;
    main->execDialog = [&lists](QDialog& d) {
        lists.push_back(d.objectName().toStdString());
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(ChooseMenu(QStringLiteral("Radio"), QStringLiteral("Write to Radio...")));
    ASSERT_TRUE(RunLink());
    Tick();
    main->execDialog = nullptr;
    EXPECT_EQ(sim.writesCompleted, 1)
        << (lists.empty() ? std::string() : lists.back()) << "; " << Boxes().Seen().size()
        << " boxes, last: "
        << (Boxes().Seen().empty() ? std::string() : Boxes().Seen().back().text);
    main->NewDocument();
    ASSERT_TRUE(ReadRadio());
    EXPECT_EQ(main->Doc().ModelType(), type);
    EXPECT_EQ(Changes(edited, SettingsText()), "") << "after writing and reading the radio";
}

INSTANTIATE_TEST_SUITE_P(ModelTypes, KeptProperty, ::testing::Values(0, 1, 2, 3));

}  // namespace
