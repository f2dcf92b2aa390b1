#pragma once
#include <QElapsedTimer>
#include <QWidget>
#include <cstdint>
#include <string>

class QFrame;
class QLabel;

// The small window shown while a radio job runs: its caption names the step (identifying,
// backing up, writing, verifying, reading), a lowered panel holds a bar of 32 segments
// repainted as the link reports progress (every 30 ms), and a line under it counts the
// bytes done of the total and the time left. The user cannot close it; it is closed when
// the job ends, before anything is said about the job.
class cuiCloneProgress : public QWidget {
    Q_OBJECT
public:
    explicit cuiCloneProgress(QWidget* mainWindow);

    void SetProgress(int32_t done, int32_t total);
    // The step now running (a line of "GI_Clone_Phase"); its bytes count from 0.
    void SetPhase(const std::string& name);
    QLabel* CountLabel() const { return m_count; }
    // The line under the bar: bytes done of the total, and the time left once it can be told.
    static std::string CountText(int32_t done, int32_t total, int64_t elapsedMs);
    // Closes the window for good (the user's close requests are refused).
    void Finish();
    // Segments lit for a state of progress: done * 33 / total, 0 while the total is 0.
    static int LitSegments(int32_t done, int32_t total);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class Bar;
    QFrame* m_panel;
    Bar* m_bar;
    QLabel* m_count;
    QElapsedTimer m_phaseClock;
    bool m_finishing = false;
};
