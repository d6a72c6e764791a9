#pragma once
// The game's two faces. "Book Antiqua" and "MS Sans Serif" are asked for first, so
// that they are used where they exist; free faces of the same style stand in for
// them elsewhere. Sizes are in pixels, never in points, so no screen's DPI moves them.

#include <QFont>

// "Book Antiqua" with a character height of `pixels`.
QFont bookAntiqua(int pixels);

// "Book Antiqua" whose character cell (ascent + descent) is as tall as it can be
// without exceeding `cellHeight` pixels.
QFont bookAntiquaCell(int cellHeight);

// `font` drawn without smoothing: every pixel of a letter is the text's own colour,
// as pictures that cut out one colour, and drawings meant to be exact, need.
QFont crisp(QFont font);

// "MS Sans Serif" with a character height of `pixels`.
QFont msSansSerif(int pixels);
