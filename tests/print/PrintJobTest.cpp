/*
 * Drives cuiPrinter end to end through the PrintTest fixture: a test sets the host's sheet
 * references, the printer setup and the preview hooks, calls PrintSheets for all sheets or the
 * current one, then checks the outcome, the owner window, the preview images and the PDF read back
 * with PdfText, PdfPages and PdfRaster. Printing the current sheet finishes within the call;
 * printing all runs on timers and needs RunJob or timers.Advance. Message boxes go through
 * qvtest::Services().boxes, answers queued before the call and seen boxes checked after.
 */
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>

#include "PrintFixture.h"
#include "print/cuiPreview.h"
#include "print/cuiPrintProgress.h"
#include "support/ShotDir.h"
#include "support/TestServices.h"

namespace {

bool Has(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// Pages are numbered from 1 and each counts once however often the text appears on it.
int CountPagesWith(const QString& pdf, int pages, const char* part)
{
    int n = 0;
    for (int p = 1; p <= pages; ++p)
        n += Has(PdfText(pdf, p), part) ? 1 : 0;
    return n;
}

// The bytes "old" mark a file from before the job, so a test can tell whether a new document
// replaced it. A failed open ends only this helper, not the calling test.
void WriteOld(const QString& file)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
}

// A file that cannot be opened gives an empty array, which never equals "old".
QByteArray Content(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The first and the last row that is dark across nearly all of [left, right): the frame's
// two rules.
std::pair<int, int> RuleRows(const QImage& image, int left, int right)
{
    // Grayscale pixels below 128 are dark, and a row counts when more than nine tenths of the span
    // is dark; the first and last image rows are never examined, and both results stay -1 when no
    // row counts.
    const QImage g = image.convertToFormat(QImage::Format_Grayscale8);
    int first = -1, last = -1;
    for (int y = 1; y < g.height() - 1; ++y) {
        const uchar* row = g.constScanLine(y);
        int dark = 0;
        for (int x = left; x < right && x < g.width(); ++x)
            dark += row[x] < 128 ? 1 : 0;
        if (dark > (right - left) * 9 / 10) {
            if (first < 0)
                first = y;
            last = y;
        }
    }
    return {first, last};
}

// The lowest row with ink between the frame's rules: the bottom of the last cells drawn.
int BottomOfCells(const QImage& image)
{
    // Works between 5 % and 95 % of the width. From the footer rule it climbs past the rule's own
    // dark rows, then past blank rows, and stops at the first row with any dark pixel, never above
    // the header rule.
    const QImage g = image.convertToFormat(QImage::Format_Grayscale8);
    const int left = g.width() / 20;
    const int right = g.width() * 19 / 20;
    const auto [header, footer] = RuleRows(image, left, right);
    const auto dark = [&](int y, int least) {
        int n = 0;
        for (int x = left; x < right; ++x)
            n += g.constScanLine(y)[x] < 128 ? 1 : 0;
        return n >= least;
    };
    int y = footer;
    while (y > header && dark(y, (right - left) * 9 / 10))
        --y;
    while (y > header && !dark(y, 1))
        --y;
    return y;
}

using Outcome = cuiPrinter::Outcome;

}  // namespace

TEST_F(PrintTest, PrintAllSkipsEmptyBanksAndNoPrintSheetsAndMatchesThePreview)
{
    // The first bank is marked empty, and the checks below expect no page from it and no text of
    // the hidden sheet.
    host.references = {"TS", "[St_ChBank]TB,Bank 1", "NP", "[St_ChBank]TB,Bank 2", "WIDE"};
    host.emptyBanks = {"[St_ChBank]TB,Bank 1"};
    printer->PrintSheets(true, OpenCurrent("TS"));
    // The preview runs once, for the whole job, before printing; the job then keeps running with
    // the owner disabled and a progress dialog shown.
    EXPECT_EQ(previewRuns, 1);
    ASSERT_TRUE(printer->JobRunning());
    EXPECT_FALSE(owner->isEnabled());
    ASSERT_NE(printer->Progress(), nullptr);
    EXPECT_TRUE(printer->Progress()->isVisible());
    // The document has not begun yet: no file until the first page is drawn.
    EXPECT_FALSE(QFile::exists(setup.file));
    // RunJob lets the timer-driven job draw every page; afterwards the window is enabled again and
    // the progress dialog is gone.
    RunJob();
    EXPECT_FALSE(printer->JobRunning());
    EXPECT_EQ(printer->LastOutcome(), Outcome::Printed);
    EXPECT_TRUE(owner->isEnabled());
    EXPECT_EQ(printer->Progress(), nullptr);

    const int pages = PdfPages(setup.file);
    // The PDF must have as many pages as the preview showed and as the printer counted.
    EXPECT_EQ(pages, static_cast<int>(previewImages.size()));
    EXPECT_EQ(pages, printer->PagesPrinted());
    for (int p = 1; p <= pages; ++p) {
        const std::string text = PdfText(setup.file, p);
        EXPECT_TRUE(Has(text, "Quorvex 1.0")) << "page " << p;
        EXPECT_TRUE(Has(text, "Tavo Radio Programming Software")) << "page " << p;
        EXPECT_TRUE(Has(text, "Channel Plan") || Has(text, "Bank Sheet") || Has(text, "Wide Plan"))
            << "page " << p;
    }
    EXPECT_GE(CountPagesWith(setup.file, pages, "Channel Plan"), 2);  // 100 rows: two pages
    EXPECT_EQ(CountPagesWith(setup.file, pages, "Bank Sheet"), 1);    // the empty bank gives none
    EXPECT_GE(CountPagesWith(setup.file, pages, "Wide Plan"), 1);
    EXPECT_EQ(CountPagesWith(setup.file, pages, "Hidden Sheet"), 0);
    EXPECT_EQ(CountPagesWith(setup.file, pages, "Secret"), 0);
    // Only the document is left: no temporary file beside it.
    EXPECT_EQ(Files(), QStringList({QStringLiteral("TEST.OVL"), QStringLiteral("out.pdf")}));
    // The host sees one commit for the whole print-all job.
    EXPECT_EQ(host.commits, 1);
}

// Short sheets share a page, each under the one before with its title above its cells; the
// preview shows them where the paper has them.
TEST_F(PrintTest, ShortSheetsShareAPageEachUnderItsTitle)
{
    // Two WIDE sheets around the second bank make three short sheets, expected on a single page.
    host.references = {"WIDE", "[St_ChBank]TB,Bank 2", "WIDE"};
    printer->PrintSheets(true, OpenCurrent("TS"));
    RunJob();
    ASSERT_EQ(printer->LastOutcome(), Outcome::Printed);
    ASSERT_EQ(previewImages.size(), 1u);
    ASSERT_EQ(PdfPages(setup.file), 1);
    const std::string page = PdfText(setup.file, 1);
    const size_t first = page.find("Wide Plan");
    const size_t bank = page.find("Bank Sheet");
    // Searching from first + 1 finds the second WIDE title, not the first again.
    const size_t second = page.find("Wide Plan", first + 1);
    ASSERT_NE(second, std::string::npos) << page;
    EXPECT_LT(first, bank);
    EXPECT_LT(bank, second);
    EXPECT_LT(bank, page.find("Name 1")) << "the title stands above its cells";
    // The second title comes before the second "d2", so the second sheet's cells sit under its own
    // title.
    EXPECT_LT(second, page.find("d2", page.find("d2") + 1));
    EXPECT_TRUE(Has(page, "Page 1 of 1"));

    const QImage& preview = previewImages[0];
    // The PDF is rasterised at the preview's dpi so both images share a pixel grid; the bottoms
    // may differ by 2 px of rounding.
    const QImage paper = PdfRaster(setup.file, 1, preview.logicalDpiY());
    ASSERT_FALSE(paper.isNull());
    const int onScreen = BottomOfCells(preview);
    EXPECT_GT(onScreen, preview.height() / 4) << "three sheets reach down the page";
    EXPECT_NEAR(onScreen, BottomOfCells(paper), 2);
    // Images are saved only when a shot directory is set; otherwise nothing is written.
    if (const std::string dir = qvtest::ShotDir(); !dir.empty()) {
        preview.save(QString::fromStdString(dir + "/print-shared-preview.png"));
        paper.save(QString::fromStdString(dir + "/print-shared-paper.png"));
    }
}

TEST_F(PrintTest, PreviewPutsTheFrameRulesWherePaperHasThem)
{
    // Printing the current sheet finishes inside the call, so its outcome and preview are checked
    // at once.
    printer->PrintSheets(false, OpenCurrent("TS"));
    ASSERT_EQ(printer->LastOutcome(), Outcome::Printed);
    ASSERT_GE(previewImages.size(), 1u);
    const QImage& preview = previewImages[0];
    const QImage paper = PdfRaster(setup.file, 1, preview.logicalDpiY());
    ASSERT_FALSE(paper.isNull());
    EXPECT_NEAR(paper.width(), preview.width(), 1);
    EXPECT_NEAR(paper.height(), preview.height(), 1);
    // Both images are scanned over the same middle three fifths, so the rule rows found compare
    // directly, within one pixel.
    const int left = preview.width() / 5;
    const int right = preview.width() * 4 / 5;
    const auto onScreen = RuleRows(preview, left, right);
    const auto onPaper = RuleRows(paper, left, right);
    ASSERT_GT(onScreen.first, 0);
    ASSERT_GT(onPaper.first, 0);
    EXPECT_NEAR(onScreen.first, onPaper.first, 1);
    EXPECT_NEAR(onScreen.second, onPaper.second, 1);
    // The header rule must lie in the top tenth and the footer rule in the bottom tenth.
    EXPECT_LT(onScreen.first, preview.height() / 10);
    EXPECT_GT(onScreen.second, preview.height() * 9 / 10);
    if (const std::string dir = qvtest::ShotDir(); !dir.empty()) {
        preview.save(QString::fromStdString(dir + "/print-preview-page1.png"));
        paper.save(QString::fromStdString(dir + "/print-paper-page1.png"));
    }
}

TEST_F(PrintTest, OneColumnTooWideStacksItsColumnGroupsWithTheFixedHeaders)
{
    // Paper just narrower than the sheet: the last column does not fit.
    int total = 0;
    int last = 0;
    {
        // The sheet is built at the 1200 dpi setting font only to measure its columns; the block
        // ends its lifetime before printing.
        cuiPageRenderer::BuiltSheet b = printer->Renderer().BuildSheet(
            "WIDE", nullptr, cuiPageRenderer::SettingFontHeight(1200));
        ASSERT_NE(b.sheet, nullptr);
        for (int c = 0; c < b.sheet->ColCount(); ++c)
            total += b.sheet->ColWidth(c);
        last = b.sheet->ColWidth(b.sheet->ColCount() - 1);
    }
    // The pixel arithmetic below holds only at 1200 dpi.
    ASSERT_EQ(printer->Renderer().PrinterDpi(), 1200);
    // Content is half a last column short of the total, so every column but the last fits. The
    // margin is 15 * 1200 / 25.4 = 708.66, truncated to 708 pixels, and the paper width turns
    // content plus both margins back into millimetres.
    const int content = total - last / 2;
    const int margin = static_cast<int>(15 * 1200 / 25.4);
    const double widthMm = (content + 2 * margin) * 25.4 / 1200;
    setup.page =
        QPageSize(QSizeF(widthMm, 297), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    setup.chooseOrientation = true;  // upright, as the dealer set it

    // The column that does not fit goes under the others on the same page, as a band of
    // its own with the fixed row and column repeated: one page, not two of two rows each.
    printer->PrintSheets(false, OpenCurrent("WIDE"));
    ASSERT_EQ(printer->LastOutcome(), Outcome::Printed);
    ASSERT_EQ(previewImages.size(), 1u);
    ASSERT_EQ(PdfPages(setup.file), 1);
    const std::string page = PdfText(setup.file, 1);
    // Stepping one past each match counts every occurrence in the page text.
    const auto count = [&page](const std::string& what) {
        int n = 0;
        for (size_t at = page.find(what); at != std::string::npos; at = page.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_TRUE(Has(page, "Wide Plan"));
    // The fixed row and column texts appear once per band, so twice; every other heading and cell
    // appears once.
    for (const char* repeated : {"Row", "First", "Second"})
        EXPECT_EQ(count(repeated), 2) << repeated << " is not in both bands";
    for (const char* once :
         {"Alpha column heading", "Charlie column heading", "Delta column heading", "d2"})
        EXPECT_EQ(count(once), 1) << once;
    EXPECT_LT(page.find("Charlie column heading"), page.find("Delta column heading"))
        << "the band that did not fit comes second";
    // No preview is kept once the job is done.
    EXPECT_EQ(printer->Preview(), nullptr);
}

// Each case prints only NP and the empty bank: all sheets, then each alone. None may open the
// preview, write the file or leave the window disabled, and each shows one box; the box record is
// cleared and an Ok answer queued before each call. previewRuns is never reset, so it stays 0
// across all three.
TEST_F(PrintTest, AJobWithNoPagesShowsNoPreviewWritesNothingAndSaysSo)
{
    struct Case {
        bool all;
        const char* current;
    };
    const Case cases[] = {{true, "NP"}, {false, "NP"}, {false, "[St_ChBank]TB,Bank 1"}};
    host.references = {"NP", "[St_ChBank]TB,Bank 1"};
    host.emptyBanks = {"[St_ChBank]TB,Bank 1"};
    for (const Case& c : cases) {
        qvtest::Services().boxes.Clear();
        qvtest::Services().boxes.Answer(plat::BoxResult::Ok);
        printer->PrintSheets(c.all, OpenCurrent(c.current));
        EXPECT_EQ(printer->LastOutcome(), Outcome::NothingToPrint) << c.current;
        EXPECT_EQ(previewRuns, 0);
        EXPECT_FALSE(printer->JobRunning());
        EXPECT_TRUE(owner->isEnabled());
        EXPECT_FALSE(QFile::exists(setup.file));
        ASSERT_EQ(qvtest::Services().boxes.Seen().size(), 1u);
        EXPECT_TRUE(Has(qvtest::Services().boxes.Seen()[0].text, "nothing to print"));
        EXPECT_EQ(qvtest::Services().boxes.Seen()[0].caption, "Printing - Quorvex");
    }
}

// Printing a sheet that has nothing to print says so at once: no printer dialog first.
TEST_F(PrintTest, AnUnprintableSheetSaysSoBeforeAnyPrinterDialog)
{
    host.emptyBanks = {"[St_ChBank]TB,Bank 1"};
    for (const char* reference : {"NP", "[St_ChBank]TB,Bank 1"}) {
        qvtest::Services().boxes.Clear();
        qvtest::Services().boxes.Answer(plat::BoxResult::Ok);
        printer->PrintSheets(false, OpenCurrent(reference));
        // setup.calls counts printer dialogs, which must not open for a sheet with nothing to
        // print.
        EXPECT_EQ(setup.calls, 0) << reference;
        EXPECT_EQ(printer->LastOutcome(), Outcome::NothingToPrint) << reference;
        EXPECT_TRUE(owner->isEnabled()) << reference;
        ASSERT_EQ(qvtest::Services().boxes.Seen().size(), 1u) << reference;
        EXPECT_TRUE(Has(qvtest::Services().boxes.Seen()[0].text, "nothing to print"));
    }
}

TEST_F(PrintTest, CancelLeavesNoFileAndAnOlderFileUntouched)
{
    // Cancel at the printer dialog, at the preview, by the progress button before print all's
    // first page, and from the preview hook before print current's first page.
    enum Where { Dialog, Preview, BeforeFirstPage, BeforeFirstPageOfOne };
    host.references = {"TS", "WIDE"};
    for (Where where : {Dialog, Preview, BeforeFirstPage, BeforeFirstPageOfOne}) {
        WriteOld(setup.file);
        // Only the Dialog case declines the printer dialog and only the Preview case declines the
        // preview.
        setup.answer = where != Dialog;
        previewAnswer = where != Preview;
        renderPreview = false;
        if (where == BeforeFirstPageOfOne) {
            // The progress dialog's button, pressed before the first page of print current.
            printer->runPreview = [this](cuiPreview&) {
                printer->Cancel();
                return true;
            };
        }
        printer->PrintSheets(where != BeforeFirstPageOfOne, OpenCurrent("TS"));
        if (where == BeforeFirstPage) {
            ASSERT_TRUE(printer->JobRunning());
            // The job is cancelled before any timer tick; RunJob then lets it wind down.
            printer->Progress()->Button()->click();
            RunJob();
        }
        EXPECT_FALSE(printer->JobRunning()) << where;
        EXPECT_TRUE(owner->isEnabled()) << where;
        // After every cancel the older file keeps "old" and only the two files remain.
        EXPECT_EQ(Content(setup.file), QByteArray("old")) << where;
        EXPECT_EQ(Files().size(), 2) << where;
        EXPECT_EQ(printer->PagesPrinted(), 0) << where;
    }
    // The printer dialog opened once in each of the four cases, the Dialog case included.
    EXPECT_EQ(setup.calls, 4);
}

TEST_F(PrintTest, ADocumentThatCannotBeginNamesTheFile)
{
    // The folder does not exist, so the document cannot begin; the error box must name the full
    // path and the folder must not be created.
    setup.file = dir.filePath(QStringLiteral("missing/folder/out.pdf"));
    qvtest::Services().boxes.Answer(plat::BoxResult::Ok);
    renderPreview = false;
    printer->PrintSheets(false, OpenCurrent("TS"));
    EXPECT_EQ(printer->LastOutcome(), Outcome::Failed);
    EXPECT_TRUE(owner->isEnabled());
    ASSERT_EQ(qvtest::Services().boxes.Seen().size(), 1u);
    const auto& box = qvtest::Services().boxes.Seen()[0];
    EXPECT_EQ(box.icon, plat::BoxIcon::Error);
    EXPECT_TRUE(Has(box.text, setup.file.toStdString().c_str())) << box.text;
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));

    // Print all ends its job at the first sheet and enables the window.
    qvtest::Services().boxes.Answer(plat::BoxResult::Ok);
    host.references = {"TS", "WIDE"};
    // Boxes are not cleared here, so the seen count grows to 2 when print all fails at its first
    // sheet.
    printer->PrintSheets(true, OpenCurrent("TS"));
    RunJob(1);
    EXPECT_FALSE(printer->JobRunning());
    EXPECT_EQ(printer->LastOutcome(), Outcome::Failed);
    EXPECT_TRUE(owner->isEnabled());
    EXPECT_EQ(qvtest::Services().boxes.Seen().size(), 2u);
}

TEST_F(PrintTest, APdfIsRenamedIntoPlaceAndClosingEndsTheJobCleanly)
{
    WriteOld(setup.file);
    renderPreview = false;
    host.references = {"TS", "WIDE", "TS"};
    printer->PrintSheets(true, OpenCurrent("TS"));
    ASSERT_TRUE(printer->JobRunning());
    // One job interval draws at least two pages while the job keeps running; the new document is
    // written beside the old file, hence three files.
    qvtest::Services().timers.Advance(cuiPrinter::kJobIntervalMs);
    ASSERT_TRUE(printer->JobRunning());
    const int done = printer->PagesPrinted();
    EXPECT_GE(done, 2);
    // While the job runs the old file is still there, the new one beside it.
    EXPECT_EQ(Content(setup.file), QByteArray("old"));
    EXPECT_EQ(Files().size(), 3);
    // The main window closes: the job ends now with what was printed.
    printer->FinishJob();
    EXPECT_FALSE(printer->JobRunning());
    EXPECT_TRUE(owner->isEnabled());
    EXPECT_EQ(PdfPages(setup.file), done);
    EXPECT_EQ(Files().size(), 2);
    qvtest::Services().timers.Advance(10 * cuiPrinter::kJobIntervalMs);
    EXPECT_EQ(PdfPages(setup.file), done);
}

TEST_F(PrintTest, APageTooWideIsShrunkAndPreviewedAtItsShrunkFont)
{
    renderPreview = false;
    std::vector<dst_Preview> pages;
    // The hook keeps the preview's pages and accepts, so the job goes on to print.
    printer->runPreview = [&pages](cuiPreview& p) {
        pages = p.Pages();
        return true;
    };
    printer->PrintSheets(false, OpenCurrent("HUGE"));
    ASSERT_EQ(pages.size(), 1u);
    // The setting height is negative here, since the positive shrunk height must stay below its
    // negation.
    const int setting = cuiPageRenderer::SettingFontHeight(1200);
    EXPECT_GT(pages[0].sheets.at(0).fontHeight, 0);
    // HUGE is too wide for the page, so its font shrinks below the setting's size, yet it still
    // prints on one page with its cell text.
    EXPECT_LT(pages[0].sheets.at(0).fontHeight, -setting);
    EXPECT_EQ(PdfPages(setup.file), 1);
    EXPECT_TRUE(Has(PdfText(setup.file, 1), "Huge Cell"));
}
