#pragma once
#include <QApplication>
#include <functional>

// The program's application object. An exception that escapes an event handler (a menu
// command, a key in a sheet, a timer task) would otherwise end the process without a word;
// here it is caught where Qt delivers the event and shown in the exception box, and the
// program goes on, so that the dealer can still save the work.
class QvApplication : public QApplication {
public:
    QvApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;

    // Runs one delivery; an exception it throws is shown and the event counts as not
    // handled.
    static bool Guarded(const std::function<bool()>& deliver);
    // The exception box: the program name as caption, the exception's text.
    static void ShowException(const char* what);
};
