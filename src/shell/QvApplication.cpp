/*
 * Every event Qt delivers passes through Guarded, so an exception escaping any handler becomes an
 * error box and a false result rather than leaving the event loop.
 */
#include "shell/QvApplication.h"

#include <exception>
#include <string>

#include "platform/IMessageBoxes.h"
#include "platform/Services.h"
#include "platform/qt/QtServices.h"

bool QvApplication::notify(QObject* receiver, QEvent* event)
{
    return Guarded([&] { return QApplication::notify(receiver, event); });
}

bool QvApplication::Guarded(const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (const std::exception& e) {
        ShowException(e.what());
    } catch (...) {
        ShowException("");
    }
    return false;
}

void QvApplication::ShowException(const char* what)
{
    std::string caption;
    plat::FromQt(QCoreApplication::applicationName(), caption);
    // An empty or null text, as the catch-all passes, shows a fixed message; with no message-box
    // service nothing is shown.
    const std::string text = what != nullptr && *what != '\0' ? what : "Unknown exception.";
    if (plat::IMessageBoxes* boxes = plat::Get().boxes)
        boxes->Show(caption, text, plat::BoxIcon::Error, plat::BoxButtons::Ok);
}
