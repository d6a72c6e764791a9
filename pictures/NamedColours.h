#pragma once
// The named colours of the toolkit the game was drawn for, where a picture and a
// control must agree on one.

#include <QColor>

// clSkyBlue: the board's grid, and the dialog's check boxes.
inline const QColor SkyBlue(166, 202, 240);
