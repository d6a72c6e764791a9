#pragma once
// The board picture and the dots drawn on it, made from the board's size and the
// dots alone.

#include <QImage>
#include <QPoint>

class GlyphList;

// The empty board of `a` x `b` points (MinBoardSide..MaxBoardSide each), its grid
// left out when `bezSiatki`.
QImage boardPicture(int a, int b, bool bezSiatki);

// Draws glyph `index` of `glyphs` on point `p` of `board`: the disc replaces what was
// there, the corners leave the grid showing.
void drawDot(QImage& board, const GlyphList& glyphs, QPoint p, int index);
