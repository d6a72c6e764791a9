// The empty board picture: a white field of square cells (game/BoardGeometry.h) with
// a stepped shadow, on fuchsia that the board image does not show, and a sky-blue grid
// whose lines end on the centres of the outer points.

#include "pictures/Board.h"

#include "game/BoardGeometry.h"
#include "pictures/GlyphList.h"
#include "pictures/NamedColours.h"

#include <QPainter>

namespace {

const QColor Fuchsia(255, 0, 255);
const QColor White(255, 255, 255);

// (left, top, right, bottom), right and bottom excluded.
QRect ltrb(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

QImage boardPicture(int a, int b, bool bezSiatki)
{
    Q_ASSERT(a >= MinBoardSide && a <= MaxBoardSide && b >= MinBoardSide && b <= MaxBoardSide);
    const QSize size = boardPictureSize(a, b);
    const int w = size.width();
    const int h = size.height();
    QImage board(size, QImage::Format_RGB32);
    QPainter painter(&board);

    painter.fillRect(ltrb(0, 0, w, h), Fuchsia);
    // The field moved 4, 3, 2, 1 pixels right and down, from black to light grey:
    // each fill covers most of the one before and leaves one stripe of it.
    for (int n = ShadowWidth - 1; n >= 0; --n) {
        const int grey = (3 - n) * 68;
        painter.fillRect(ltrb(n + 1, n + 1, w - 3 + n, h - 3 + n), QColor(grey, grey, grey));
    }
    painter.fillRect(ltrb(0, 0, w - ShadowWidth, h - ShadowWidth), White);

    if (!bezSiatki) {
        // Each line runs from the first point's centre to the last one's, both included.
        const int right = CellSize * (a - 1) + CellCentre + 1;
        const int bottom = CellSize * (b - 1) + CellCentre + 1;
        for (int i = 0; i < a; ++i) {
            const int x = CellSize * i + CellCentre;
            painter.fillRect(ltrb(x, CellCentre, x + 1, bottom), SkyBlue);
        }
        for (int j = 0; j < b; ++j) {
            const int y = CellSize * j + CellCentre;
            painter.fillRect(ltrb(CellCentre, y, right, y + 1), SkyBlue);
        }
    }

    painter.end();
    return board;
}

void drawDot(QImage& board, const GlyphList& glyphs, QPoint p, int index)
{
    QPainter painter(&board);
    glyphs.Draw(painter, glyphTopLeft(p), index);
}
