// Start-up: the main window first, on the screen as soon as it can be; then, once its
// first frame is there and before it can take a press, the new-game dialog, hidden
// until asked for. Closing the main window, the last one shown, ends the program.

#include "ui/Dostepnosc.h"
#include "ui/StartUp.h"
#include "ui/WindowIcon.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("Dorvel");
    // Ties the windows to the installed desktop entry: its icon and name in docks.
    QApplication::setDesktopFileName("org.dorvel.Dorvel");
    QApplication::setWindowIcon(windowIcon());

    zainstalujDostepnosc();
    StartUp windows;
    return application.exec();
}
