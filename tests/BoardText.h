#pragma once
// Boards written as text, for tests. A row is a line of cells separated by spaces;
// a cell is two characters: the dot's owner and the player whose area the point
// lies in, '.' for nobody. "1." is a live dot of player 1, "21" player 2's dot
// captured by player 1, ".3" a free point of player 3's area, ".." a free point.

#include "game/BoardGeometry.h"
#include "ui/ImageControl.h"
#include "ui/Unit1.h"

#include <QStringList>

namespace boardtext {

inline std::uint8_t cellValue(QChar c)
{
    return c == u'.' ? 0 : std::uint8_t(c.digitValue());
}

// Starts a game of `players` on the board drawn by `rows`, with `mover` to move.
// Dots are drawn with their glyphs, so the picture agrees with the grids.
inline void setUp(TForma& forma, const QStringList& rows, int players, int mover = 1)
{
    const int h = int(rows.size());
    const int w = int(rows[0].split(u' ', Qt::SkipEmptyParts).size());
    forma.NowaGra({"Gracz 1", "Gracz 2", "Gracz 3", "Gracz 4"}, players, w, h);
    for (int y = 0; y < h; ++y) {
        const QStringList cells = rows[y].split(u' ', Qt::SkipEmptyParts);
        for (int x = 0; x < w; ++x) {
            const std::uint8_t owner = cellValue(cells[x][0]);
            const std::uint8_t area = cellValue(cells[x][1]);
            if (owner != 0)
                forma.ZaznaczKropke(owner, x, y, area, forma.Img->picture());
            else
                forma.Obszar[x][y] = area;
        }
    }
    forma.Aktualny = std::uint8_t(mover);
}

inline QStringList text(const TForma& forma)
{
    QStringList rows;
    const int w = int(forma.Plansza.size());
    const int h = int(forma.Plansza[0].size());
    auto cell = [](std::uint8_t v) { return v == 0 ? QChar(u'.') : QChar(u'0' + v); };
    for (int y = 0; y < h; ++y) {
        QStringList cells;
        for (int x = 0; x < w; ++x)
            cells << QString(cell(forma.Plansza[x][y])) + cell(forma.Obszar[x][y]);
        rows << cells.join(u' ');
    }
    return rows;
}

// A press on the centre of `point`, as the mouse makes it.
inline void play(TForma& forma, QPoint point)
{
    const QPoint pixel = forma.Img->pictureOffset() + point * CellSize + QPoint(CellCentre, CellCentre);
    forma.ImgMouseDown(Qt::LeftButton, {}, pixel.x(), pixel.y());
}

} // namespace boardtext
