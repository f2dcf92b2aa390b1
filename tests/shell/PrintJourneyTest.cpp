// Printing as a dealer prints: channels typed into three banks, a bank other than the first
// on screen, then File > Print All Sheets..., the printer set-up answered with a PDF file,
// the preview looked at and its Print button clicked. The PDF must hold every bank's own
// channels, and a close of the window while the job runs, cancelled at the unsaved-changes
// question, must leave the whole document.

#include <gtest/gtest.h>

#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "cells/cmcCellIds.h"
#include "model/datChBanks.h"
#include "print/cuiPreview.h"
#include "sheets/cuiGrid.h"
#include "sheets/cuiSheet.h"
#include "shell/iuiTree.h"
#include "support/MainWindowFixture.h"

namespace {

using plat::BoxResult;

// The whole text of a PDF, page after page.
std::string PdfText(const std::string& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QString::fromStdString(file), QStringLiteral("-")});
    p.waitForFinished();
    return p.readAllStandardOutput().toStdString();
}

int PdfPages(const std::string& file)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QString::fromStdString(file)});
    p.waitForFinished();
    for (const QString& line :
         QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return 0;
}

class PrintJourney : public qvtest::MainWindowFixture {
protected:
    static std::string Bank(int b)
    {
        return "[St_ChBank]GI_Sheet_Mch_Lmr,Bank " + std::to_string(b);
    }
    void OpenBank(int b)
    {
        QTreeWidgetItem* n = main->Tree()->FindBySheet(Bank(b));
        ASSERT_NE(n, nullptr) << Bank(b);
        ClickTreeNode(n);
        ASSERT_NE(Sheet(), nullptr);
    }
    int FreqCol()
    {
        for (int c = 0; c < Sheet()->ColCount(); ++c)
            if (Sheet()->CellAt(c, Sheet()->RowCount() - 1).id == CL_Mch_FreqR)
                return c;
        return -1;
    }
    // Bank mode on by Space on the bank sheet's switch, then channels typed on the new row
    // of banks 2 and 3 and over the first row of bank 1.
    void ChannelsInThreeBanks()
    {
        ASSERT_TRUE(ClickTree("GI_Sheet_Memory_CH_Top"));
        int c = 0, r = 0;
        ASSERT_TRUE(FindCell(CL_Bank_SelBankFree, &c, &r));
        ClickCell(c, r);
        Key(Qt::Key_Space);
        const cmcEeprom& work = main->Doc().Work();
        ASSERT_NE(datBankSize(work, 1), 0);
        OpenBank(0);
        TypeIntoCell(FreqCol(), Grid()->FixedRows(), QStringLiteral("147.11"));
        for (int b = 1; b <= 2; ++b) {
            OpenBank(b);
            for (const char* f : kBankFrequencies[b]) {
                if (f == nullptr)
                    continue;
                TypeIntoCell(FreqCol(), Sheet()->RowCount() - 1, QString::fromLatin1(f));
                Tick();
            }
        }
        ASSERT_EQ(datBankSize(work, 2), 2);
        ASSERT_TRUE(main->Doc().Modified());
    }
    // File > Print All Sheets...: the set-up answers with the PDF file, the preview's page
    // count is kept and its Print button clicked.
    void StartPrintAll(const std::string& pdf, int* previewPages)
    {
        ExpectWindow("QPrintDialog", [pdf](QWidget* w) {
            // The file name field of the toolkit's dialog, then OK.
            auto* file = w->findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_NE(file, nullptr);
            file->setText(QString::fromStdString(pdf));
            static_cast<QDialog*>(w)->accept();
        });
        ExpectWindow("cuiPreview", [this, previewPages](QWidget* w) {
            auto* preview = static_cast<cuiPreview*>(w);
            *previewPages = preview->PageCount();
            Shot("print-preview");
            QTest::mouseClick(preview->PrintButton(), Qt::LeftButton);
        });
        AllowWindow("cuiPrintProgress");
        ASSERT_TRUE(ChooseMenu(QStringLiteral("File"), QStringLiteral("Print All Sheets...")));
    }
    // Lets the print job run until the window is enabled again.
    void FinishJob()
    {
        for (int i = 0; i < 2000 && !form->isEnabled(); ++i)
            Tick(60);
        EXPECT_TRUE(form->isEnabled());
    }

    static constexpr const char* kBankFrequencies[3][2] = {
        {"147.11", nullptr}, {"146.52", nullptr}, {"146.54", "146.56"}};
};

TEST_F(PrintJourney, PrintAllWithTheSecondBankOnScreenPrintsEveryBanksOwnChannels)
{
    ChannelsInThreeBanks();
    OpenBank(1);
    const std::string pdf = (dir / "all banks.pdf").string();
    int previewPages = 0;
    StartPrintAll(pdf, &previewPages);
    FinishJob();
    EXPECT_GT(previewPages, 0);
    EXPECT_EQ(PdfPages(pdf), previewPages);
    const std::string text = PdfText(pdf);
    for (const char* f : {"147.110000", "146.520000", "146.540000", "146.560000"})
        EXPECT_NE(text.find(f), std::string::npos) << f << " is not in the PDF";
    // The bank on screen is still the second, with its channel.
    ASSERT_NE(Sheet(), nullptr);
    int c = 0, r = 0;
    EXPECT_TRUE(FindCell(CL_Mch_FreqR, &c, &r, datChannelsBefore(main->Doc().Work(), 1)));
    for (const auto& b : Boxes().Seen())
        EXPECT_NE(b.icon, plat::BoxIcon::Error) << b.text;
    Boxes().Answer(BoxResult::No);
    Quit();
}

// Paper worth printing: Print All of a five-channel LMR document. A bank's wide channel
// table stacks its column groups on one page, short sheets share a page, every page says
// which page of how many it is, of which file and when, and each bank's table is headed by
// its bank's name.
TEST_F(PrintJourney, PrintAllOfFiveChannelsNamesItsPagesAndKeepsThemFew)
{
    const std::string saved = (dir / "depot.qcl").string();
    ChannelsInThreeBanks();
    OpenBank(1);
    TypeIntoCell(FreqCol(), Sheet()->RowCount() - 1, QStringLiteral("147.15"));
    Tick();
    ASSERT_EQ(main->Doc().UsedChannels(), 5);
    ASSERT_EQ(main->Doc().SaveFile(saved), 0);
    const std::string pdf = (dir / "five.pdf").string();
    int previewPages = 0;
    StartPrintAll(pdf, &previewPages);
    FinishJob();
    std::printf("Print All of five LMR channels: %d pages\n", previewPages);
    RecordProperty("pages", previewPages);
    // Once each bank's channel table took four landscape pages of one to four rows, and the
    // document 38 pages; then every sheet had a page of its own, 24 pages. Now a bank's table
    // is one band of pages (below, one title each) and short sheets share a page: at most
    // half of 38.
    EXPECT_LE(previewPages, 19);
    EXPECT_EQ(PdfPages(pdf), previewPages);
    const std::string text = PdfText(pdf);
    const std::string last =
        "Page " + std::to_string(previewPages) + " of " + std::to_string(previewPages);
    EXPECT_NE(text.find("Page 1 of " + std::to_string(previewPages)), std::string::npos);
    EXPECT_NE(text.find(last), std::string::npos) << last;
    EXPECT_NE(text.find("depot.qcl"), std::string::npos);
    EXPECT_NE(text.find(QDate::currentDate().toString(Qt::ISODate).toStdString()),
              std::string::npos);
    for (const char* bank : {"Memory Channels - Bank 2", "Memory Channels - Bank 3"})
        EXPECT_NE(text.find(bank), std::string::npos) << "no page names its bank: " << bank;
    int bankPages = 0;
    for (size_t at = text.find("Memory Channels - "); at != std::string::npos;
         at = text.find("Memory Channels - ", at + 1))
        ++bankPages;
    EXPECT_EQ(bankPages, 3) << "three banks with channels, one title each";
    for (const char* f : {"147.110000", "146.560000", "147.150000"})
        EXPECT_NE(text.find(f), std::string::npos) << f;
    // The pages as pictures, to be looked at.
    if (const QByteArray shots = qgetenv("QV_SHOT_DIR"); !shots.isEmpty()) {
        QProcess p;
        p.start(
            QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
             QString::fromStdString(pdf), QString::fromLocal8Bit(shots) + QStringLiteral("/page")});
        p.waitForFinished(60000);
    }
}

// The window closed while Print All runs, the unsaved-changes question cancelled: the window
// stays and the PDF still holds every page of the preview.
TEST_F(PrintJourney, ClosingTheWindowDuringPrintAllAndCancellingKeepsTheWholeDocument)
{
    ChannelsInThreeBanks();
    OpenBank(1);
    const std::string pdf = (dir / "closed.pdf").string();
    int previewPages = 0;
    StartPrintAll(pdf, &previewPages);
    Tick(60);
    ASSERT_FALSE(form->isEnabled()) << "the job ended before the close";
    Boxes().Answer(BoxResult::Cancel);
    form->close();
    Tick();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(main->Doc().Modified());
    FinishJob();
    EXPECT_GT(previewPages, 0);
    EXPECT_EQ(PdfPages(pdf), previewPages);
    Boxes().Answer(BoxResult::No);
    Quit();
}

}  // namespace
