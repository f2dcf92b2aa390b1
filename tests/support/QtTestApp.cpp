#include "support/QtTestApp.h"

#include <cstdlib>

#include "shell/QvStyle.h"

QApplication& QtTestApp()
{
    static int argc = 1;
    static char name[] = "test_shell";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        auto* made = new QApplication(argc, argv);
        // The window tests run with the program's style, as the program does.
        QvStyle::Install();
        return made;
    }();
    return *app;
}
