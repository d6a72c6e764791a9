#pragma once
// The rules' invariants, checked on a running game after each step: nothing placed
// is ever undone, every score is what the captures earn, no open enclosure is left,
// and the board's picture shows what the grids hold. They read the game and a board
// picture only, so that the rules' tests check them with no window, and the window's
// tests on the game and the picture it holds.

#include "Pixels.h"
#include "game/BoardGeometry.h"
#include "game/Game.h"
#include "pictures/DotGlyphs.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <vector>

namespace invariants {

// The grids before a step, to compare the grids after it with.
struct Snapshot {
    TSiatka plansza, obszar;
};

inline Snapshot snapshot(const TGra& gra)
{
    return {gra.Plansza, gra.Obszar};
}

inline bool isFree(const TGra& gra, int x, int y)
{
    return gra.Plansza[x][y] == 0 && gra.Obszar[x][y] == 0;
}

inline QString where(int x, int y)
{
    return QString("(%1, %2)").arg(x).arg(y);
}

// The regions that player p's live dots cut off from the edge hold no free point and
// no other player's live dot.
inline QString checkNoOpenEnclosure(const TGra& gra, std::uint8_t p)
{
    const int w = int(gra.Plansza.size()), h = int(gra.Plansza[0].size());
    auto wall = [&](int x, int y) { return gra.Plansza[x][y] == p && gra.Obszar[x][y] == 0; };
    std::vector<std::vector<bool>> seen(w, std::vector<bool>(h, false));
    for (int sx = 0; sx < w; ++sx) {
        for (int sy = 0; sy < h; ++sy) {
            if (seen[sx][sy] || wall(sx, sy))
                continue;
            std::vector<QPoint> region{{sx, sy}};
            seen[sx][sy] = true;
            bool edge = false;
            for (std::size_t i = 0; i < region.size(); ++i) {
                const QPoint q = region[i];
                edge = edge || q.x() == 0 || q.y() == 0 || q.x() == w - 1 || q.y() == h - 1;
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint n = q + d;
                    if (n.x() >= 0 && n.y() >= 0 && n.x() < w && n.y() < h && !seen[n.x()][n.y()]
                        && !wall(n.x(), n.y())) {
                        seen[n.x()][n.y()] = true;
                        region.push_back(n);
                    }
                }
            }
            if (edge)
                continue;
            for (const QPoint q : region) {
                if (isFree(gra, q.x(), q.y()))
                    return "free point enclosed by player " + QString::number(p) + " at " + where(q.x(), q.y());
                if (gra.Plansza[q.x()][q.y()] != 0 && gra.Obszar[q.x()][q.y()] == 0)
                    return "live dot enclosed by player " + QString::number(p) + " at " + where(q.x(), q.y());
            }
        }
    }
    return {};
}

// Checks the grids, the scores and `board`, the game's board picture, after a step;
// empty when all hold. `wholeGlyphs` compares every pixel of every glyph, otherwise a
// few telling ones.
inline QString checkInvariants(const TGra& gra, const QImage& board, const Snapshot& before,
                               bool wholeGlyphs)
{
    const int w = int(gra.Plansza.size()), h = int(gra.Plansza[0].size());
    std::vector<int> captured(gra.Gracze.size(), 0);

    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const std::uint8_t owner = gra.Plansza[x][y], area = gra.Obszar[x][y];
            if (before.plansza[x][y] != 0 && owner != before.plansza[x][y])
                return "a dot changed at " + where(x, y);
            if (!(before.plansza[x][y] == 0 && before.obszar[x][y] == 0) && isFree(gra, x, y))
                return "a point became free at " + where(x, y);
            if (before.plansza[x][y] != 0 && before.obszar[x][y] != 0 && area != before.obszar[x][y])
                return "a captured dot changed hands at " + where(x, y);
            if (owner != 0 && area != 0 && area != owner)
                ++captured[area - 1];
            if (owner != 0 && area == owner)
                return "a dot in its owner's area at " + where(x, y);

            // The glyph the grids call for, or the bare grid crossing.
            const QPoint topLeft = glyphTopLeft({x, y});
            if (owner == 0) {
                if (board.pixelColor(topLeft + QPoint(GlyphSize / 2, GlyphSize / 2)) != QColor(166, 202, 240))
                    return "a free point shows a dot at " + where(x, y);
                continue;
            }
            const QList<QPoint> probes = wholeGlyphs
                ? QList<QPoint>{}
                : QList<QPoint>{{5, 5}, {5, 4}, {0, 5}, {2, 4}};
            if (!pixels::showsGlyph(board, topLeft, glyphIndex(owner, area), probes))
                return "wrong glyph at " + where(x, y);
        }
    }
    for (std::size_t k = 0; k < gra.Gracze.size(); ++k)
        if (gra.Gracze[k].Punkty != 10 * captured[k])
            return QString("player %1 has %2 points for %3 captives")
                .arg(k + 1).arg(gra.Gracze[k].Punkty).arg(captured[k]);
    for (std::size_t p = 1; p <= gra.Gracze.size(); ++p)
        if (const QString fault = checkNoOpenEnclosure(gra, std::uint8_t(p)); !fault.isEmpty())
            return fault;
    return {};
}

} // namespace invariants
