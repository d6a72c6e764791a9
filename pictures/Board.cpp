// The empty board picture: a white field of 20 x 20-pixel cells with a stepped
// shadow, on fuchsia that the board image does not show, and a sky-blue grid
// whose lines end on the centres of the outer points.

#include "ui/Unit1.h"

#include "ui/ImageControl.h"

#include <QPainter>

namespace {

const QColor fuchsia(255, 0, 255);
const QColor white(255, 255, 255);
const QColor skyBlue(166, 202, 240);

// (left, top, right, bottom), right and bottom excluded.
QRect ltrb(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

void TForma::RysujPlansze(int a, int b, bool bezSiatki)
{
    const int w = 20 * a + 4;
    const int h = 20 * b + 4;
    QImage board(w, h, QImage::Format_RGB32);
    QPainter painter(&board);

    painter.fillRect(ltrb(0, 0, w, h), fuchsia);
    // The field moved 4, 3, 2, 1 pixels right and down, from black to light grey:
    // each fill covers most of the one before and leaves one stripe of it.
    for (int n = 3; n >= 0; --n) {
        const int grey = (3 - n) * 68;
        painter.fillRect(ltrb(n + 1, n + 1, w - 3 + n, h - 3 + n), QColor(grey, grey, grey));
    }
    painter.fillRect(ltrb(0, 0, w - 4, h - 4), white);

    if (!bezSiatki) {
        for (int i = 0; i < a; ++i)
            painter.fillRect(ltrb(20 * i + 10, 10, 20 * i + 11, 20 * b - 9), skyBlue);
        for (int j = 0; j < b; ++j)
            painter.fillRect(ltrb(10, 20 * j + 10, 20 * a - 9, 20 * j + 11), skyBlue);
    }

    painter.end();
    Img->setPicture(std::move(board));
}
