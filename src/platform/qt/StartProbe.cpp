/*
 * Start-up measurement hook: when QV_START_PROBE names a file, Install watches the window for its
 * first paint. One event-loop turn later it writes the monotonic time in nanoseconds and the
 * resident memory in kilobytes to that file, then quits the application. Without the variable
 * nothing is installed.
 */
#include "platform/qt/StartProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

namespace {

long ResidentKb()
{
    // Reads the VmRSS entry of /proc/self/status, a value in kB; 0 when the file or the entry is
    // missing.
    std::ifstream in("/proc/self/status");
    std::string key;
    long value = 0;
    while (in >> key) {
        if (key == "VmRSS:") {
            in >> value;
            return value;
        }
        // Skips the rest of each line that does not match.
        in.ignore(1 << 16, '\n');
    }
    return 0;
}

class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* window, QByteArray file) : QObject(window), m_file(std::move(file)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_done && event->type() == QEvent::Paint) {
            m_done = true;
            // After the paint has reached the screen.
            QTimer::singleShot(0, this, [this] { Report(); });
        }
        // The event is passed on unchanged, so the paint itself still happens.
        return QObject::eventFilter(watched, event);
    }

private:
    void Report()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (std::FILE* f = std::fopen(m_file.constData(), "w")) {
            std::fprintf(f, "%lld %ld\n",
                         static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                         ResidentKb());
            std::fclose(f);
        }
        QCoreApplication::quit();
    }

    QByteArray m_file;
    bool m_done = false;
};

}  // namespace

void StartProbe::Install(QWidget* window)
{
    const QByteArray file = qgetenv("QV_START_PROBE");
    if (file.isEmpty() || window == nullptr)
        return;
    // The watcher is a child of the window, so it is freed together with it.
    window->installEventFilter(new PaintWatch(window, file));
}
