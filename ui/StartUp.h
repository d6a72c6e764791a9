#pragma once
// The program's two windows, made as start-up makes them: the main window, shown at
// once, and the new-game dialog, made hidden as soon as the main window's first frame
// is on its way to the screen, and always before anything the user does reaches it.

#include "ui/windows/MainWindow.h"
#include "ui/windows/NewGameDialog.h"

#include <optional>

class StartUp {
public:
    StartUp();

    TForma Forma;
    // Empty until the main window's first frame. Declared after Forma, whose child it
    // is, so that it is destroyed first.
    std::optional<TFNowa> FNowa;
};
