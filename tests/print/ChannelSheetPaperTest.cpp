// Paper for the 16-channel LMR sheet: where the dealer chose no orientation in the printer
// set-up, the sheet goes on the paper that needs fewer pages; an orientation the dealer
// chose is kept. The pages are written as PNG files to QV_SHOT_DIR when it names a folder.

#include <unistd.h>

#include <QDir>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

#include "PrintFixture.h"
#include "common/EventIds.h"
#include "model/datCh.h"
#include "overlay/cmcHelpGTex.h"
#include "print/cuiPreview.h"
#include "shell/TForm1.h"
#include "shell/cuiSheetPage.h"
#include "shell/indMain.h"
#include "support/MainWindowFixture.h"
#include "support/ShotDir.h"
#include "support/TestServices.h"

namespace {

class SheetHost : public cuiPrintHost {
public:
    explicit SheetHost(cuiMain& main) : m_main(main) {}
    QWidget* Owner() override { return m_main.Form(); }
    cuiSheet* CreatePrintSheet(QWidget* host, const std::string& reference) override
    {
        return m_main.CreateSheet(host, reference)->Sheet();
    }
    std::vector<std::string> SheetReferences() override { return {}; }
    void CommitEdits() override {}

private:
    cuiMain& m_main;
};

// The set-up dialog as a dealer leaves or changes its orientation.
struct OrientedSetup : ScriptedSetup {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    bool Setup(QPrinter& printer, QWidget* owner) override
    {
        const QPageLayout::Orientation shown = printer.pageLayout().orientation();
        ScriptedSetup::Setup(printer, owner);
        printer.setPageOrientation(leave ? shown : orientation);
        return true;
    }
    bool leave = true;  // the dealer does not touch the orientation
};

}  // namespace

namespace {

using ChannelSheetPaper = PrintWindowFixture;

}  // namespace

TEST_F(ChannelSheetPaper, SixteenChannelsGoOnThePaperThatNeedsFewerPages)
{
    {
        for (int i = 0; i < 16; ++i) {
            datCh ch(main->Doc().Work());
            ch.Load(1, i);
            ch.freqR = ch.freqT = 446006250u + 12500u * static_cast<uint32_t>(i);
            ch.SetInUse(true);
            ch.Save();
        }
        main->OpenSheet("[St_ChBank]GI_Sheet_Mch_Lmr,Bank 0");
        ASSERT_TRUE(main->Sheet() && main->Sheet()->Sheet());
        SheetHost host(*main);
        const std::string shots = qvtest::ShotDir();

        // Prints the sheet; the pages of the PDF, each written as a PNG when asked.
        const auto print = [&](cuiPrinter& printer, OrientedSetup& setup, const char* name) {
            setup.file = QString::fromStdString((dir / (std::string(name) + ".pdf")).string());
            printer.SetSetup(&setup);
            printer.runPreview = [](cuiPreview&) { return true; };
            printer.PrintSheets(false, main->Sheet()->Sheet());
            EXPECT_EQ(printer.LastOutcome(), cuiPrinter::Outcome::Printed) << name;
            const int pages = PdfPages(setup.file);
            for (int p = 1; !shots.empty() && p <= pages; ++p)
                PdfRaster(setup.file, p, 50)
                    .save(QString::fromStdString(shots) +
                          QStringLiteral("/%1-page%2.png").arg(QString::fromLatin1(name)).arg(p));
            return pages;
        };

        // Portrait as the dealer chooses it (after landscape once): what every print did.
        cuiPrinter chosen(&host, g_GTex, form->ToolBarImages());
        OrientedSetup turn;
        turn.leave = false;
        turn.orientation = QPageLayout::Landscape;
        const int landscape = print(chosen, turn, "chosen-landscape");
        turn.orientation = QPageLayout::Portrait;
        const int portrait = print(chosen, turn, "chosen-portrait");

        // Left as it comes: the paper with fewer pages.
        cuiPrinter left(&host, g_GTex, form->ToolBarImages());
        OrientedSetup untouched;
        const int automatic = print(left, untouched, "automatic");
        EXPECT_EQ(automatic, std::min(portrait, landscape));
        EXPECT_LT(automatic, portrait);
        std::printf("16-channel LMR sheet: portrait %d pages, landscape %d, automatic %d\n",
                    portrait, landscape, automatic);
        for (int p = 1; p <= automatic; ++p)
            EXPECT_NE(PdfText(untouched.file, p).find("Quorvex 1.0"), std::string::npos) << p;
    }
}
