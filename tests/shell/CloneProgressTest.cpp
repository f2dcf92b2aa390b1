// The clone progress window: its size, its 32 segments, and that only the program closes it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include "link/indRadioSession.h"
#include "overlay/cmcGTex.h"
#include "shell/cuiCloneProgress.h"
#include "shell/cuiCloneUi.h"
#include "support/QtTestApp.h"
#include "support/ScopedGlobal.h"
#include "support/ShotDir.h"

namespace {

TEST(CloneProgress, DrawsLitSegmentsWithGapsAndRefusesTheUsersClose)
{
    QtTestApp();
    QWidget main;
    main.resize(640, 480);
    main.show();
    cuiCloneUi ui(&main);
    ui.EnableMainWindow(false);
    EXPECT_FALSE(main.isEnabled());
    ui.ShowProgress();
    cuiCloneProgress* progress = ui.Progress();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->windowTitle(), QStringLiteral("Cloning"));
    EXPECT_EQ(progress->size(), QSize(290, 48));

    ui.UpdateProgress(960, 1920);  // 960 * 33 / 1920 = 16 segments
    EXPECT_EQ(cuiCloneProgress::LitSegments(960, 1920), 16);
    EXPECT_EQ(cuiCloneProgress::LitSegments(5, 0), 0);
    const QImage shot = progress->grab().toImage();
    if (const std::string path = qvtest::ShotPath("clone-progress.png"); !path.empty())
        shot.save(QString::fromStdString(path));
    const QColor lit = progress->palette().color(QPalette::Highlight);
    const QColor unlit = progress->palette().color(QPalette::Base);
    // The bar starts inside the panel's bevel at (17, 9); segment i spans 8 columns.
    const int y = 9 + 7;
    EXPECT_EQ(shot.pixelColor(17 + 0, y), lit);
    EXPECT_EQ(shot.pixelColor(17 + 7, y), unlit);  // the gap after segment 0
    EXPECT_EQ(shot.pixelColor(17 + 8 * 15 + 3, y), lit);
    EXPECT_EQ(shot.pixelColor(17 + 8 * 16 + 3, y), unlit);

    EXPECT_FALSE(progress->close());
    EXPECT_TRUE(progress->isVisible());
    ui.CloseProgress();
    EXPECT_EQ(ui.Progress(), nullptr);
    ui.EnableMainWindow(true);
    EXPECT_TRUE(main.isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each step of a radio job is named in the caption; the line under the bar counts the bytes
// and, once there is a pace to go by, the time left.
TEST(CloneProgress, NamesTheStepAndCountsBytesAndTimeLeft)
{
    QtTestApp();
    cmcGTex texts;
    texts.Open(std::string(QV_BIN_DIR) + "/TM5150QE.OVL");
    qvtest::ScopedGlobal<cmcGTex> installed{g_GTex};
    installed.Set(&texts);
    struct Case {
        int32_t done, total;
        int64_t elapsedMs;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, 0, ""},                                             // identifying: nothing to count
        {0, 1920, 900, "0 of 1920 bytes"},                         // no pace yet
        {100, 1920, 300, "100 of 1920 bytes"},                     // too early to tell
        {960, 1920, 2000, "960 of 1920 bytes, about 2 s left"},    // half way in 2 s
        {1900, 1920, 9500, "1900 of 1920 bytes, about 1 s left"},  // a part of a second: 1 s
        {1920, 1920, 9600, "1920 of 1920 bytes"},                  // done
    };
    for (const Case& c : cases)
        EXPECT_EQ(cuiCloneProgress::CountText(c.done, c.total, c.elapsedMs), c.text)
            << c.done << " of " << c.total << " after " << c.elapsedMs << " ms";

    QWidget main;
    main.resize(640, 480);
    main.show();
    cuiCloneUi ui(&main);
    ui.ShowProgress();
    ASSERT_NE(ui.Progress(), nullptr);
    ui.ShowPhase(static_cast<int>(indRadioSession::Phase::Writing));
    EXPECT_EQ(ui.Progress()->windowTitle(), QStringLiteral("Writing to the radio"));
    ui.UpdateProgress(640, 1920);
    EXPECT_EQ(ui.Progress()->CountLabel()->text(), QStringLiteral("640 of 1920 bytes"));
    if (const std::string path = qvtest::ShotPath("clone-phase.png"); !path.empty())
        ui.Progress()->grab().save(QString::fromStdString(path));
    ui.ShowPhase(static_cast<int>(indRadioSession::Phase::Verifying));
    EXPECT_EQ(ui.Progress()->windowTitle(), QStringLiteral("Verifying what the radio holds"));
    EXPECT_EQ(ui.Progress()->CountLabel()->text(), QString()) << "a new step counts anew";
    ui.CloseProgress();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
