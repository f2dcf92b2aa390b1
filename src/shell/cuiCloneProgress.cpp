/*
 * Shows a fixed-size tool window while a radio job runs: a sunken QFrame holds the Bar widget that
 * paints 32 segments, and a label under it gives the byte count and the time left. SetPhase
 * renames the caption, restarts the phase clock and resets the progress to 0 of 0. SetProgress
 * stores the counts in the Bar, schedules a repaint and rewrites the label from CountText, using
 * the time since the last phase change. Close requests are ignored until Finish sets m_finishing;
 * Finish then closes the window and schedules its deletion.
 */
#include "shell/cuiCloneProgress.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtServices.h"

namespace {

// Pixel layout of the window: the constructor derives the panel, the label and the window size
// from these constants.
constexpr int kBarWidth = 256;
constexpr int kBarHeight = 14;
constexpr int kBevel = 1;
constexpr int kLeft = 16, kRight = 16, kTop = 8, kBottom = 24;

}  // namespace

// The paint box: 32 segments with a one-pixel gap after each.
class cuiCloneProgress::Bar : public QWidget {
public:
    explicit Bar(QWidget* parent) : QWidget(parent) {}
    // Bytes done and the total, as last passed to SetProgress; they are read only in paintEvent.
    int32_t done = 0;
    int32_t total = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QColor lit = palette().color(QPalette::Highlight);
        const QColor unlit = palette().color(QPalette::Base);
        // The segment pitch counts the trailing gap pixel: at 256 px, (256 + 1) / 32 = 8, so each
        // segment is 7 px of colour followed by 1 px of gap.
        const int w = (width() + 1) / 32;
        const int n = LitSegments(done, total);
        for (int i = 0; i < 32; ++i) {
            p.fillRect(QRect(w * i, 0, w - 1, height()), i < n ? lit : unlit);
            p.fillRect(QRect(w * i + w - 1, 0, 1, height()), unlit);
        }
    }
};

int cuiCloneProgress::LitSegments(int32_t done, int32_t total)
{
    // Traced: 1000 of 2000 gives 33000 / 2000 = 16 lit segments. All 32 are lit from 32/33 of the
    // total on, and done == total gives 33, which the paint loop caps at 32. The 64-bit product
    // keeps done * 33 from overflowing.
    return total > 0 ? static_cast<int>(int64_t{done} * 33 / total) : 0;
}

cuiCloneProgress::cuiCloneProgress(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_panel(new QFrame(this)),
      m_bar(new Bar(m_panel)),
      m_count(new QLabel(this))
{
    // Without an overlay the caption falls back to a fixed word.
    setWindowTitle(g_GTex ? plat::ToQt(g_GTex->GetLine("GI_Clone_Progress", 2))
                          : QStringLiteral("Cloning"));
    m_panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_panel->setLineWidth(kBevel);
    m_panel->setGeometry(kLeft, kTop, kBarWidth + 2 * kBevel, kBarHeight + 2 * kBevel);
    m_bar->setGeometry(kBevel, kBevel, kBarWidth, kBarHeight);
    // With these constants the window is 16 + 258 + 16 = 290 px wide and 8 + 16 + 24 = 48 px high.
    setFixedSize(kLeft + kBarWidth + 2 * kBevel + kRight, kTop + kBarHeight + 2 * kBevel + kBottom);
    // The count stands in the band under the bar.
    m_count->setObjectName(QStringLiteral("ProgressCount"));
    // The label starts 2 px below the panel's bevel and is kBottom - 4 = 20 px high.
    m_count->setGeometry(kLeft, kTop + kBarHeight + 2 * kBevel + 2, kBarWidth + 2 * kBevel,
                         kBottom - 4);
    m_count->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The clock runs from construction, so a job that never reports a phase still gets a pace.
    m_phaseClock.start();

    // Centred over the main window, kept inside the screen's work area.
    QRect area = mainWindow ? mainWindow->frameGeometry() : QRect();
    QScreen* screen = mainWindow && mainWindow->screen() ? mainWindow->screen()
                                                         : QGuiApplication::primaryScreen();
    // If no screen is found, a fixed 1024x768 area stands in for the work area.
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    if (!area.isValid())
        area = work;
    QPoint at = area.center() - QPoint(width() / 2, height() / 2);
    // The max() keeps the clamp range valid when the window is wider than the work area; the
    // window then sits at the area's left edge, and likewise at the top edge for height.
    at.setX(std::clamp(at.x(), work.left(), std::max(work.left(), work.right() - width())));
    at.setY(std::clamp(at.y(), work.top(), std::max(work.top(), work.bottom() - height())));
    move(at);
}

void cuiCloneProgress::SetProgress(int32_t done, int32_t total)
{
    m_bar->done = done;
    m_bar->total = total;
    m_bar->update();
    // The time-left estimate uses the time elapsed in the current phase only.
    m_count->setText(plat::ToQt(CountText(done, total, m_phaseClock.elapsed())));
}

void cuiCloneProgress::SetPhase(const std::string& name)
{
    setWindowTitle(plat::ToQt(name));
    m_phaseClock.restart();
    // Going back to 0 of 0 empties the bar and blanks the label until the new phase reports.
    SetProgress(0, 0);
}

std::string cuiCloneProgress::CountText(int32_t done, int32_t total, int64_t elapsedMs)
{
    if (!g_GTex || total <= 0)
        return {};
    // The time left follows the pace so far; it is told once there is a pace to go by.
    if (done <= 0 || done >= total || elapsedMs < 500)
        return OvlFormat(g_GTex->GetLine("GI_Clone_Progress", 0), {int(done), int(total)});
    // The estimate is linear: 1000 of 4000 bytes after 2000 ms leaves 3000 * 2000 / 1000 = 6000
    // ms. Seconds round up, so 6001 ms shows as 7.
    const int64_t left = (int64_t{total} - done) * elapsedMs / done;
    const int seconds = static_cast<int>((left + 999) / 1000);
    return OvlFormat(g_GTex->GetLine("GI_Clone_Progress", 1), {int(done), int(total), seconds});
}

void cuiCloneProgress::Finish()
{
    m_finishing = true;
    // The flag must be set before close(), because closeEvent refuses the close without it.
    close();
    deleteLater();
}

void cuiCloneProgress::closeEvent(QCloseEvent* event)
{
    if (m_finishing)
        event->accept();
    else
        event->ignore();
}
