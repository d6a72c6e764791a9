// Start-up: the main window first, on the screen as soon as it can be; then, once its
// first frame is there and before it can take a press, the new-game dialog, hidden
// until asked for. Closing the main window, the last one shown, ends the program.

#include "ui/StartUp.h"
#include "ui/WindowIcon.h"
#include "ui/accessibility/Dostepnosc.h"

#include <QApplication>
#include <QLoggingCategory>

#include <chrono>
#include <cstdlib>
#include <thread>

int main(int argc, char* argv[])
{
    // When the dialog closes with a name field focused, Qt 6.8 destroys its surface
    // before GNOME's compositor says the keyboard left it, and Qt warns of a leave from
    // no surface: its own bookkeeping, which any Qt window with a text field meets, not
    // a fault of the game, and a line a player who starts it from a terminal would see.
    // Only that category's warnings are silenced; QT_LOGGING_RULES still overrides it.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.wayland.textinput.warning=false"));
    QApplication application(argc, argv);
    QApplication::setApplicationName("Dorvel");
    // Ties the windows to the installed desktop entry: its icon and name in docks.
    QApplication::setDesktopFileName("org.dorvel.Dorvel");
    QApplication::setWindowIcon(windowIcon());

    zainstalujDostepnosc();
    int status = 0;
    {
        StartUp windows;
        status = application.exec();
    }
    // With the windows gone, QApplication takes down Qt's connection to the display.
    // On Wayland that joins Qt's two reading threads, and now and then one of them
    // waits for ever for a read that the other had begun and never finished, which
    // would leave a process without windows behind. The teardown is kept (it sends
    // what is still queued, such as a screen reader's answers), but given two seconds.
    if (QGuiApplication::platformName().startsWith("wayland")) {
        std::thread([status] {
            std::this_thread::sleep_for(std::chrono::seconds(2));
            std::_Exit(status);
        }).detach();
    }
    return status;
}
