#pragma once
// Boards written as text (BoardText.h) on the main window, and presses on its board.

#include "BoardText.h"
#include "game/BoardGeometry.h"
#include "ui/controls/ImageControl.h"
#include "ui/windows/MainWindow.h"

namespace boardtext {

// Starts a game of `players` on the board drawn by `rows`, with `mover` to move.
// Dots are drawn with their glyphs, so the picture agrees with the grids.
inline void setUp(TForma& forma, const QStringList& rows, int players, int mover = 1)
{
    const QSize board = size(rows);
    forma.NowaGra(names, players, board.width(), board.height());
    fill(forma.Gra, rows, [&forma](std::uint8_t owner, int x, int y, std::uint8_t area) {
        forma.ZaznaczKropke(owner, x, y, area);
    });
    forma.Gra.Aktualny = std::uint8_t(mover);
}

inline QStringList text(const TForma& forma)
{
    return text(forma.Gra);
}

// A press on the centre of `point`, as the mouse makes it.
inline void play(TForma& forma, QPoint point)
{
    const QPoint pixel = forma.Img->pictureOffset() + point * CellSize + QPoint(CellCentre, CellCentre);
    forma.ImgMouseDown(Qt::LeftButton, {}, pixel.x(), pixel.y());
}

} // namespace boardtext
