#pragma once
// The game's two faces. "Book Antiqua" and "MS Sans Serif" are asked for first, so
// that they are used where they exist; free faces of the same style stand in for
// them elsewhere. Sizes are in pixels, never in points, so no screen's DPI moves them.
// Every property of these fonts is their own: none follows the desktop's font.

#include <QFont>

// "Book Antiqua" with a character height of `pixels`.
QFont bookAntiqua(int pixels);

// "Book Antiqua", crisp, with the largest character height whose character cell
// (pictures/TextCell.h) is no taller than `cellHeight` pixels.
QFont bookAntiquaCell(int cellHeight);

// `font` drawn without smoothing: every pixel of a letter is the text's own colour,
// as pictures that cut out one colour, and drawings meant to be exact, need. The
// outlines are fully hinted: unsmoothed, only that keeps the stems and bowls of a
// small serif face apart (the two n's of "Anna" run together with lighter hinting),
// and it keeps the letters the same whatever hinting the desktop asks for.
QFont crisp(QFont font);

// "MS Sans Serif" with a character height of `pixels`.
QFont msSansSerif(int pixels);
