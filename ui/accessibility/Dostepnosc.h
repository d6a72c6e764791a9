#pragma once
// The game through assistive technology (AT-SPI on Linux): our own painted controls
// and windows get accessible interfaces of their own. Names, descriptions and texts
// are set by the windows themselves; the interfaces read the game when asked.

// Makes Qt ask us first for the interfaces of our windows and controls. Call once,
// before the first window is made.
void zainstalujDostepnosc();
