// Start-up: the main window first, then the new-game dialog, hidden until asked for.
// Closing the main window, the last one shown, ends the program.

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/WindowIcon.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("Dorvel");
    // Ties the windows to the installed desktop entry: its icon and name in docks.
    QApplication::setDesktopFileName("org.dorvel.Dorvel");
    QApplication::setWindowIcon(windowIcon());

    TForma Forma;
    TFNowa FNowa(&Forma);
    Forma.FNowa = &FNowa;

    Forma.show();
    return application.exec();
}
