#pragma once
// The board's geometry, in points and in pixels: how many points a side may have and
// where each point, its grid lines and its dot lie in the board picture. The rules,
// the pictures, the mouse and the tests all read these numbers here; where the window
// shows the picture is the window's own (ui/windows/MainWindow.cpp).

#include <QPoint>
#include <QSize>

// A side of the board has 3 to 15 points; the dialog offers exactly these.
inline constexpr int MinBoardSide = 3;
inline constexpr int MaxBoardSide = 15;
inline constexpr int MaxBoardPoints = MaxBoardSide * MaxBoardSide;

// Every point owns a square cell of the board picture, cell (x, y) starting at pixel
// (CellSize * x, CellSize * y); the grid lines cross on the cell's centre pixel.
inline constexpr int CellSize = 20;
inline constexpr int CellCentre = CellSize / 2;

// The stepped shadow along the field's right and bottom edges, in pixels.
inline constexpr int ShadowWidth = 4;

// A dot glyph is GlyphSize pixels square, its centre pixel on its point's crossing.
inline constexpr int GlyphSize = 11;
inline constexpr int GlyphInset = CellCentre - GlyphSize / 2;

// The board picture of a board `a` points across and `b` down: the cells and the shadow.
constexpr QSize boardPictureSize(int a, int b)
{
    return {CellSize * a + ShadowWidth, CellSize * b + ShadowWidth};
}

// Where the top-left pixel of the dot on point `p` lies in the board picture.
constexpr QPoint glyphTopLeft(QPoint p)
{
    return p * CellSize + QPoint(GlyphInset, GlyphInset);
}

// The point whose cell holds pixel `pixel` of the board picture (`pixel` not negative);
// the shadow's pixels map past the last column or row.
constexpr QPoint pointAtPixel(QPoint pixel)
{
    return {pixel.x() / CellSize, pixel.y() / CellSize};
}
