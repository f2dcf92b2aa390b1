// Printing wired to the program's main window: its sheet factory, its tree and the shipped
// overlay, the way the print commands will run it.

#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "PrintFixture.h"
#include "cells/cmcCellIds.h"
#include "common/EventIds.h"
#include "model/datCh.h"
#include "model/datChBanks.h"
#include "overlay/cmcHelpGTex.h"
#include "print/cuiPreview.h"
#include "shell/TForm1.h"
#include "shell/cuiMenu.h"
#include "shell/cuiSheetPage.h"
#include "shell/indMain.h"
#include "shell/iuiTree.h"
#include "support/MainWindowFixture.h"
#include "support/ShotDir.h"
#include "support/TestServices.h"

namespace {

// What the main window gives the printer.
class MainPrintHost : public cuiPrintHost {
public:
    explicit MainPrintHost(cuiMain& main) : m_main(main) {}
    QWidget* Owner() override { return m_main.Form(); }
    cuiSheet* CreatePrintSheet(QWidget* host, const std::string& reference) override
    {
        // The page belongs to host; its sheet to the page. Entries without a sheet yet
        // show a notice and print nothing.
        return m_main.CreateSheet(host, reference)->Sheet();
    }
    std::vector<std::string> SheetReferences() override
    {
        std::vector<std::string> refs;
        for (QTreeWidgetItem* n : m_main.Tree()->Nodes())
            if (cmcCellObj* c = cuiTree::CellOf(n); c && c->altText)
                refs.push_back(*c->altText);
        return refs;
    }
    void CommitEdits() override
    {
        if (g_EvMan)
            g_EvMan->Send(ev::kCommitEdits);
    }

private:
    cuiMain& m_main;
};

}  // namespace

namespace {

using MainWindowPrint = PrintWindowFixture;

}  // namespace

TEST_F(MainWindowPrint, PrintAllOfTheShippedTreeToPdf)
{
    MainPrintHost host(*main);
    ASSERT_FALSE(host.SheetReferences().empty());
    // The first tree entry that has a sheet is the current one.
    for (const std::string& ref : host.SheetReferences()) {
        main->OpenSheet(ref);
        if (main->Sheet() && main->Sheet()->Sheet())
            break;
    }
    ASSERT_TRUE(main->Sheet() && main->Sheet()->Sheet());

    cuiPrinter printer(&host, g_GTex, form->ToolBarImages());
    ScriptedSetup setup;
    setup.file = QString::fromStdString((dir / "all.pdf").string());
    printer.SetSetup(&setup);
    int previewPages = 0;
    printer.runPreview = [&previewPages](cuiPreview& p) {
        previewPages = p.PageCount();
        p.resize(800, 1000);
        p.ShowPage(0);
        if (const std::string shot = qvtest::ShotPath("print-main-preview.png"); !shot.empty())
            p.grab().save(QString::fromStdString(shot));
        return true;
    };
    printer.PrintSheets(true, main->Sheet()->Sheet());
    EXPECT_FALSE(form->isEnabled());
    for (int i = 0; i < 200 && printer.JobRunning(); ++i)
        qvtest::Services().timers.Advance(cuiPrinter::kJobIntervalMs);
    EXPECT_FALSE(printer.JobRunning());
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(printer.LastOutcome(), cuiPrinter::Outcome::Printed);
    EXPECT_GT(previewPages, 0);
    EXPECT_EQ(PdfPages(setup.file), previewPages);
    for (int p = 1; p <= previewPages; ++p)
        EXPECT_NE(PdfText(setup.file, p).find("Quorvex 1.0"), std::string::npos) << p;
}

namespace {

// The program's main window printing with its own printer into a PDF file; the preview
// answers print.
class MainWindowPrintTest : public PrintWindowFixture {
protected:
    void SetUp() override
    {
        PrintWindowFixture::SetUp();
        Boxes().Clear();
        setup.file = QString::fromStdString((dir / "window.pdf").string());
        ASSERT_NE(main->Printer(), nullptr);
        main->Printer()->SetSetup(&setup);
        main->Printer()->runPreview = [this](cuiPreview& p) {
            previewPages = p.PageCount();
            return true;
        };
    }
    void RunJob()
    {
        for (int i = 0; i < 200 && main->Printer() && main->Printer()->JobRunning(); ++i)
            qvtest::Services().timers.Advance(cuiPrinter::kJobIntervalMs);
    }
    std::string AllText()
    {
        std::string text;
        for (int p = 1; p <= PdfPages(setup.file); ++p)
            text += PdfText(setup.file, p);
        return text;
    }
    std::string Bank(int b) { return "[St_ChBank]GI_Sheet_Mch_Lmr,Bank " + std::to_string(b); }
    void SetChannel(int slot, uint32_t hz)
    {
        datCh ch(main->Doc().Work());
        ch.Load(1, slot);
        ch.SetInUse(true);
        ch.freqR = ch.freqT = hz;
        ch.Save();
    }
    QAction* PrintSheetItem()
    {
        for (QAction* a : main->Menu()->Actions())
            if (cmcCellObj* c = cuiMenu::CellOf(a); c && c->id == CL_Menu_File_Print_Current)
                return a;
        return nullptr;
    }

    ScriptedSetup setup;
    int previewPages = 0;
};

}  // namespace

// Bank mode with a channel in each of the first two banks: printing every sheet while the
// first bank is on screen prints the second bank's own channel too.
TEST_F(MainWindowPrintTest, EveryBankPrintsItsOwnChannelsWhileAnotherBankIsShown)
{
    cmcEeprom& work = main->Doc().Work();
    datSetBankSize(work, 0, 1);
    datSetBankSize(work, 1, 1);
    SetChannel(0, 146520000);
    SetChannel(1, 446100000);
    main->RefreshTitle();
    ASSERT_NE(main->Tree()->FindBySheet(Bank(1)), nullptr);
    main->OpenSheet(Bank(0));
    ASSERT_TRUE(main->Sheet() && main->Sheet()->Sheet());

    main->RunCommand(CL_Menu_File_Print_All, 0);
    RunJob();
    EXPECT_EQ(main->Printer()->LastOutcome(), cuiPrinter::Outcome::Printed);
    EXPECT_EQ(PdfPages(setup.file), previewPages);
    const std::string text = AllText();
    EXPECT_NE(text.find("146.52"), std::string::npos);
    EXPECT_NE(text.find("446.1"), std::string::npos);
    EXPECT_TRUE(qvtest::Services().boxes.Seen().empty());
}

// A notice page ("cannot be shown in this version") and an empty bank are not printable:
// Print Sheet is disabled there, and Print All still prints every sheet of the tree.
TEST_F(MainWindowPrintTest, PrintSheetIsOffOnUnprintablePagesAndPrintAllStillPrints)
{
    // Every page of the shipped tree has its sheet now: a page the overlay has no sheet for
    // shows the notice.
    const std::string notice = "GI_Sheet_NotInThisVersion";
    main->OpenSheet(notice);
    ASSERT_TRUE(main->Sheet() && !main->Sheet()->Sheet());
    main->Menu()->Refresh();
    ASSERT_NE(PrintSheetItem(), nullptr);
    EXPECT_FALSE(PrintSheetItem()->isEnabled());

    // An empty bank in bank mode.
    datSetBankSize(main->Doc().Work(), 1, 1);
    main->RefreshTitle();
    main->OpenSheet(Bank(2));
    ASSERT_TRUE(main->Sheet() && main->Sheet()->Sheet());
    main->Menu()->Refresh();
    EXPECT_FALSE(PrintSheetItem()->isEnabled());
    main->OpenSheet(Bank(0));
    main->Menu()->Refresh();
    EXPECT_TRUE(PrintSheetItem()->isEnabled());

    main->OpenSheet(notice);
    ASSERT_TRUE(main->Sheet() && !main->Sheet()->Sheet());
    main->RunCommand(CL_Menu_File_Print_All, 0);
    EXPECT_EQ(setup.calls, 1);
    RunJob();
    EXPECT_EQ(main->Printer()->LastOutcome(), cuiPrinter::Outcome::Printed);
    EXPECT_GT(previewPages, 1);
    EXPECT_EQ(PdfPages(setup.file), previewPages);
    EXPECT_TRUE(qvtest::Services().boxes.Seen().empty());
}

// Closing the window while Print All runs asks about unsaved work first. Cancel keeps the
// window and the job, which prints every page; closing for good ends the job with a
// complete file of the pages printed so far.
TEST_F(MainWindowPrintTest, ClosingDuringPrintAllAsksFirstAndEndsTheJobOnlyWhenItCloses)
{
    QTreeWidgetItem* setMode = main->Tree()->FindByEntry("GI_Sheet_SetMode");
    ASSERT_NE(setMode, nullptr);
    main->OpenSheet(*cuiTree::CellOf(setMode)->altText);
    main->Doc().Work().SetByte(indDocument::kComment1, 'E');
    main->CheckModified();
    ASSERT_TRUE(main->Doc().Modified());
    main->RunCommand(CL_Menu_File_Print_All, 0);
    ASSERT_TRUE(main->Printer()->JobRunning());
    qvtest::Services().timers.Advance(cuiPrinter::kJobIntervalMs);
    ASSERT_TRUE(main->Printer()->JobRunning());

    qvtest::Services().boxes.Answer(plat::BoxResult::Cancel);
    form->close();
    ASSERT_EQ(qvtest::Services().boxes.Seen().size(), 1u);
    EXPECT_EQ(qvtest::Services().boxes.Seen()[0].buttons, plat::BoxButtons::YesNoCancel);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(main->Printer()->JobRunning());
    RunJob();
    EXPECT_EQ(main->Printer()->LastOutcome(), cuiPrinter::Outcome::Printed);
    EXPECT_GT(previewPages, 1);
    EXPECT_EQ(PdfPages(setup.file), previewPages);

    // Again, and this time the window closes: the job ends with what it printed.
    QFile::remove(setup.file);
    main->RunCommand(CL_Menu_File_Print_All, 0);
    qvtest::Services().timers.Advance(cuiPrinter::kJobIntervalMs);
    ASSERT_TRUE(main->Printer()->JobRunning());
    qvtest::Services().boxes.Answer(plat::BoxResult::No);
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(qvtest::Services().boxes.Seen().size(), 2u);
    const int pages = PdfPages(setup.file);
    EXPECT_GT(pages, 0);
    EXPECT_LT(pages, previewPages);
}
