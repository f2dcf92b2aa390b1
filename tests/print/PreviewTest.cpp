/*
 * Drives the print preview through the printer's runPreview hook. Modal wraps a test action so
 * that it runs from a zero-delay timer once the preview's own modal loop has started, and it
 * rejects the preview if the action left it open, so PrintSheets always returns. From inside that
 * callback the tests read the page buttons, the labels, the page field and the scroll state.
 * Afterwards they check the printer's outcome and the PDF that the fixture's scripted setup
 * writes. The last test opens the shipped overlay file directly and checks that the listed
 * printing keys exist and carry the placeholders the printer fills.
 */
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "PrintFixture.h"
#include "print/cuiPreview.h"
#include "support/ShotDir.h"
#include "support/TestServices.h"

namespace {

// Runs the preview modally and acts on it once it is up.
std::function<bool(cuiPreview&)> Modal(std::function<void(cuiPreview&)> act)
{
    // The returned hook stands in for showing the preview and hands back Run()'s result, so
    // rejecting the preview counts as cancelling it, as the Escape case shows.
    return [act](cuiPreview& p) {
        // A zero-delay timer runs only after Run() has entered its modal loop, so the action sees
        // a window that is up. Parenting the timer to p drops the call if p is destroyed first.
        QTimer::singleShot(0, &p, [&p, act] {
            act(p);
            // Ctrl+P, the Print button or Escape may already have closed the preview. Otherwise
            // reject() ends Run() so that the test cannot hang.
            if (p.isVisible())
                p.reject();
        });
        return p.Run();
    };
}

// Every key goes to the page field. The tests show that navigation, Return/Enter, Escape and
// Ctrl+P all take effect when sent there.
void Key(cuiPreview& p, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget* target = p.PageField();
    QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
}

// Order is top, previous, next, last, and tests compare the whole vector at once.
std::vector<bool> PageButtons(cuiPreview& p)
{
    return {p.TopButton()->isEnabled(), p.PreviousButton()->isEnabled(),
            p.NextButton()->isEnabled(), p.LastButton()->isEnabled()};
}

}  // namespace

TEST_F(PrintTest, PreviewWithOnePageHasNoPageButtons)
{
    std::vector<bool> buttons;
    QString count, status;
    printer->runPreview = Modal([&](cuiPreview& p) {
        buttons = PageButtons(p);
        count = p.CountLabel()->text();
        status = p.StatusPanel()->text();
    });
    // With false only the given sheet is printed, here a one-page bank sheet. The labels carry a
    // leading space: " / 1" and " 1 / 1".
    printer->PrintSheets(false, OpenCurrent("[St_ChBank]TB,Bank 2"));
    EXPECT_EQ(buttons, std::vector<bool>({false, false, false, false}));
    EXPECT_EQ(count, QStringLiteral(" / 1"));
    EXPECT_EQ(status, QStringLiteral(" 1 / 1"));
    // Modal rejected the preview, so nothing was printed and the scripted setup's file was never
    // created.
    EXPECT_EQ(printer->LastOutcome(), cuiPrinter::Outcome::PreviewCancelled);
    EXPECT_FALSE(QFile::exists(setup.file));
}

TEST_F(PrintTest, PreviewNavigationByButtonsKeysAndPageField)
{
    // The short sheets share the second page of the first; the plan again begins a page.
    host.references = {"TS", "WIDE", "TB", "TS"};
    struct Step {
        const char* what;
        std::function<void(cuiPreview&)> act;
        int page;  // expected current page afterwards, -1: the last
    };
    // Steps run in order on one preview, each starting where the last ended. For example, "up"
    // goes from page 2 to 1, and two PageUps from page 1 stop at 0.
    const std::vector<Step> steps = {
        {"start", [](cuiPreview&) {}, 0},
        {"page down", [](cuiPreview& p) { Key(p, Qt::Key_PageDown); }, 1},
        {"down", [](cuiPreview& p) { Key(p, Qt::Key_Down); }, 2},
        {"up", [](cuiPreview& p) { Key(p, Qt::Key_Up); }, 1},
        {"page up twice stops at the first",
         [](cuiPreview& p) {
             Key(p, Qt::Key_PageUp);
             Key(p, Qt::Key_PageUp);
         },
         0},
        {"last button", [](cuiPreview& p) { p.LastButton()->click(); }, -1},
        {"top button", [](cuiPreview& p) { p.TopButton()->click(); }, 0},
        {"next button", [](cuiPreview& p) { p.NextButton()->click(); }, 1},
        {"typing 7 and Enter goes to the last page",
         [](cuiPreview& p) {
             // Selecting all makes the typed number replace the field's current page instead of
             // appending to it.
             p.PageField()->selectAll();
             QTest::keyClicks(p.PageField(), QStringLiteral("7"));
             Key(p, Qt::Key_Return);
         },
         -1},
        {"typing 2 and Enter",
         [](cuiPreview& p) {
             p.PageField()->selectAll();
             QTest::keyClicks(p.PageField(), QStringLiteral("2"));
             // Both the main Return key and the keypad Enter commit the field.
             Key(p, Qt::Key_Enter);
         },
         1},
    };
    int pages = 0;
    std::vector<int> seen;
    QString field, status, typed;
    printer->runPreview = Modal([&](cuiPreview& p) {
        pages = p.PageCount();
        for (const Step& s : steps) {
            s.act(p);
            seen.push_back(p.CurrentPage());
        }
        // A letter does nothing; digits and "(" reach the field.
        p.PageField()->setText(QStringLiteral("1"));
        // The cursor sits at the end so that accepted characters append, which gives exactly "1("
        // to compare.
        p.PageField()->setCursorPosition(1);
        QTest::keyClicks(p.PageField(), QStringLiteral("a("));
        typed = p.PageField()->text();
        // ShowPage counts from 0, while the field and the status panel show pages from 1, so index
        // pages - 1 reads as pages.
        p.ShowPage(pages - 1);
        field = p.PageField()->text();
        status = p.StatusPanel()->text();
    });
    // True prints every entry of host.references, which must give at least three pages for the
    // steps above to mean anything.
    printer->PrintSheets(true, OpenCurrent("TS"));
    ASSERT_GE(pages, 3);
    ASSERT_EQ(seen.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(seen[i], steps[i].page < 0 ? pages - 1 : steps[i].page) << steps[i].what;
    EXPECT_EQ(typed, QStringLiteral("1("));
    EXPECT_EQ(field, QString::number(pages));
    EXPECT_EQ(status, QStringLiteral(" %1 / %1").arg(pages));
}

TEST_F(PrintTest, PreviewKeysPrintAndClose)
{
    struct Case {
        const char* what;
        std::function<void(cuiPreview&)> act;
        cuiPrinter::Outcome outcome;
    };
    const Case cases[] = {
        {"Ctrl+P prints", [](cuiPreview& p) { Key(p, Qt::Key_P, Qt::ControlModifier); },
         cuiPrinter::Outcome::Printed},
        {"the Print button prints", [](cuiPreview& p) { p.PrintButton()->click(); },
         cuiPrinter::Outcome::Printed},
        {"Escape closes", [](cuiPreview& p) { Key(p, Qt::Key_Escape); },
         cuiPrinter::Outcome::PreviewCancelled},
    };
    for (const Case& c : cases) {
        // The file is removed first so that the existence check reflects this case's run alone.
        QFile::remove(setup.file);
        printer->runPreview = Modal(c.act);
        printer->PrintSheets(false, OpenCurrent("WIDE"));
        EXPECT_EQ(printer->LastOutcome(), c.outcome) << c.what;
        EXPECT_EQ(QFile::exists(setup.file), c.outcome == cuiPrinter::Outcome::Printed) << c.what;
        // Whatever the preview answered, the owner window must end up enabled again.
        EXPECT_TRUE(owner->isEnabled()) << c.what;
    }
}

TEST_F(PrintTest, PreviewZoomAndWheel)
{
    host.references = {"TS"};
    bool fitted = true, zoomedScroll = false;
    int afterWheel = -1;
    printer->runPreview = Modal([&](cuiPreview& p) {
        // The resize is processed before the wheel event so that the fitted page has its final
        // size.
        p.resize(500, 400);
        QApplication::processEvents();
        // Fitted: the wheel turns the page.
        QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // An angle delta of -120 is one notch downwards. While the page is fitted this turns the
        // page, from page 0 to page 1.
        QApplication::sendEvent(p.ScrollBox()->viewport(), &wheel);
        afterWheel = p.CurrentPage();
        p.ZoomButton()->click();
        QApplication::processEvents();
        // Clicking the zoom button must leave fitted mode.
        fitted = !p.Zoomed();
        const int before = p.ScrollBox()->verticalScrollBar()->value();
        Key(p, Qt::Key_Down);
        // Zoomed, Down must scroll the view, so the scroll value grows and the current page stays
        // where the wheel left it.
        zoomedScroll =
            p.ScrollBox()->verticalScrollBar()->value() > before && p.CurrentPage() == afterWheel;
        if (const std::string shot = qvtest::ShotPath("print-preview-zoomed.png"); !shot.empty())
            p.grab().save(QString::fromStdString(shot));
    });
    printer->PrintSheets(true, OpenCurrent("TS"));
    EXPECT_EQ(afterWheel, 1);
    EXPECT_FALSE(fitted);
    EXPECT_TRUE(zoomedScroll);
}

TEST_F(PrintTest, SettingDialogChangesThePrintFontAndPaginatesAgain)
{
    int before = 0, after = 0, page = -1;
    int listed = -1;
    // This hook is not wrapped by Modal, because OpenSettings runs its own dialog. It returns true
    // so that the printout follows.
    printer->runPreview = [&](cuiPreview& p) {
        before = p.PageCount();
        // Showing page 1 first makes the return to page 0 after repagination observable.
        p.ShowPage(1);
        QTimer::singleShot(0, &p, [&p, &listed] {
            QDialog* d = p.SettingsDialog();
            // If the dialog is not up, nothing is chosen and listed stays -1, which fails the
            // check below.
            if (!d)
                return;
            listed = p.SettingsList()->currentIndex();
            p.SettingsList()->setCurrentIndex(4);  // item "5"
            if (const std::string shot = qvtest::ShotPath("print-setting.png"); !shot.empty())
                d->grab().save(QString::fromStdString(shot));
            d->accept();
        });
        p.OpenSettings();
        after = p.PageCount();
        page = p.CurrentPage();
        return true;
    };
    printer->PrintSheets(false, OpenCurrent("TS"));
    EXPECT_EQ(listed, 2);  // 10 points
    EXPECT_EQ(g_Environ->fontSizePrinter, 12);
    EXPECT_GT(after, before);  // 100 rows at 12 points need more pages
    EXPECT_EQ(page, 0);
    // The printout uses the new size.
    EXPECT_EQ(PdfPages(setup.file), after);
}

TEST_F(PrintTest, PreviewWindowRendered)
{
    host.references = {"TS"};
    bool rendered = false;
    printer->runPreview = Modal([&rendered](cuiPreview& p) {
        p.resize(700, 900);
        QApplication::processEvents();
        const QPixmap shot = p.grab();
        // The shot is saved only when ShotPath returns a non-empty path.
        rendered = !shot.isNull() && shot.width() >= 700;
        if (const std::string path = qvtest::ShotPath("print-preview-window.png"); !path.empty())
            shot.save(QString::fromStdString(path));
    });
    printer->PrintSheets(false, OpenCurrent("TS"));
    EXPECT_TRUE(rendered);
}

TEST(PrintOverlay, EveryKeyPrintingReachesIsShipped)
{
    cmcGTex main;
    // Reads the shipped overlay from the build's binary folder, not the test overlay.
    main.Open(QV_BIN_DIR "/TM5150QE.OVL");
    for (const char* key :
         {"GI_Sys_AppTitle", "GI_Sys_AppTitleRev", "GI_Sys_Maker", "GI_Sys_Printer_Margins",
          "GI_Sys_Printer_FrameFont", "GI_Sys_Printer_PrintingDialog", "GI_Sys_Printer_NoPages",
          "GI_Sys_Printer_CannotBegin", "GI_Sys_Printer_Failed", "GI_AppInd_Button_OkCancel",
          "GI_AppInd_Opt_ComSel_SizeOfButtons", "GI_Print_Footer"})
        EXPECT_TRUE(main.HasKey(key)) << key;
    double mm[4];
    // The margins line must parse into all four values.
    EXPECT_TRUE(prt::ParseMargins(main.GetLine("GI_Sys_Printer_Margins", 0), mm));
    EXPECT_GT(std::atoi(main.GetLine("GI_Sys_Printer_FrameFont", 0).c_str()), 0);
    // The %s and %d checks confirm that the texts carry the placeholders the printer substitutes
    // into them.
    EXPECT_NE(main.GetLines("GI_Sys_Printer_CannotBegin").find("%s"), std::string::npos);
    EXPECT_NE(main.GetLines("GI_Sys_Printer_Failed").find("%s"), std::string::npos);
    EXPECT_NE(main.GetLine("GI_Print_Footer", 0).find("%d"), std::string::npos);
    EXPECT_NE(main.GetLine("GI_Print_Footer", 1).find("%s"), std::string::npos);
}
