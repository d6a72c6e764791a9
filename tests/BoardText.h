#pragma once
// Boards written as text, for tests. A row is a line of cells separated by spaces;
// a cell is two characters: the dot's owner and the player whose area the point
// lies in, '.' for nobody. "1." is a live dot of player 1, "21" player 2's dot
// captured by player 1, ".3" a free point of player 3's area, ".." a free point.

#include "game/Game.h"

#include <QSize>
#include <QStringList>

namespace boardtext {

inline const QStringList names{"Gracz 1", "Gracz 2", "Gracz 3", "Gracz 4"};

inline std::uint8_t cellValue(QChar c)
{
    return c == u'.' ? 0 : std::uint8_t(c.digitValue());
}

// The board's size in points: columns, rows.
inline QSize size(const QStringList& rows)
{
    return {int(rows[0].split(u' ', Qt::SkipEmptyParts).size()), int(rows.size())};
}

// Puts the board of `rows` on `gra`'s running game of that size: the areas straight
// into its grid, each dot through `zaznacz(owner, x, y, area)`.
template <typename Zaznacz>
void fill(TGra& gra, const QStringList& rows, Zaznacz zaznacz)
{
    for (int y = 0; y < rows.size(); ++y) {
        const QStringList cells = rows[y].split(u' ', Qt::SkipEmptyParts);
        for (int x = 0; x < cells.size(); ++x) {
            const std::uint8_t owner = cellValue(cells[x][0]);
            const std::uint8_t area = cellValue(cells[x][1]);
            if (owner != 0)
                zaznacz(owner, x, y, area);
            else
                gra.Obszar[x][y] = area;
        }
    }
}

// Starts a game of `players` on the board drawn by `rows`, with `mover` to move.
inline void setUp(TGra& gra, const QStringList& rows, int players, int mover = 1)
{
    const QSize board = size(rows);
    gra.NowaGra(names, players, board.width(), board.height(), 0);
    fill(gra, rows, [&gra](std::uint8_t owner, int x, int y, std::uint8_t area) {
        TZmiana zmiana;
        gra.ZaznaczKropke(owner, x, y, area, zmiana);
    });
    gra.Aktualny = std::uint8_t(mover);
}

inline QStringList text(const TGra& gra)
{
    QStringList rows;
    const int w = int(gra.Plansza.size());
    const int h = int(gra.Plansza[0].size());
    auto cell = [](std::uint8_t v) { return v == 0 ? QChar(u'.') : QChar(u'0' + v); };
    for (int y = 0; y < h; ++y) {
        QStringList cells;
        for (int x = 0; x < w; ++x)
            cells << QString(cell(gra.Plansza[x][y])) + cell(gra.Obszar[x][y]);
        rows << cells.join(u' ');
    }
    return rows;
}

// A move of the player to move on the free `point`, as the window makes it: the state
// kept for taking it back, the dot, the searches around it, the turn. What the dot and
// the searches changed, in order.
inline TZmiana play(TGra& gra, QPoint point)
{
    TZmiana zmiana;
    TStan przed = gra.Stan();
    if (!gra.ZaznaczKropke(gra.Aktualny, point.x(), point.y(), 0, zmiana))
        return zmiana;
    gra.Historia.push_back(std::move(przed));
    for (const TZmiana& przeszukanie : gra.Zdobyl(point.x(), point.y())) {
        zmiana.Kropki.insert(zmiana.Kropki.end(), przeszukanie.Kropki.begin(), przeszukanie.Kropki.end());
        zmiana.Panel = zmiana.Panel || przeszukanie.Panel;
    }
    gra.NastepnyGracz();
    return zmiana;
}

} // namespace boardtext
