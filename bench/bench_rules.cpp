// The rules' cost, on the game alone with no window or drawing: the worst single move
// we can build on a 15 x 15 board with four players, and whole random games played to
// the full board.

#include "game/Game.h"

#include <QRandomGenerator>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

const QStringList names{"Gracz 1", "Gracz 2", "Gracz 3", "Gracz 4"};

// A press on `point` as the main window takes it (ui/windows/BoardMouse.cpp), less the
// drawing: refused on a taken point, else the mover's dot, the searches around it and
// the turn.
void press(TGra& gra, QPoint point)
{
    if (gra.PlanszaZ(point) != 0 || gra.ObszarZ(point) != 0)
        return;
    TZmiana dot;
    gra.ZaznaczKropke(gra.Aktualny, point.x(), point.y(), 0, dot);
    std::vector<TZmiana> searches = gra.Zdobyl(point.x(), point.y());
    benchmark::DoNotOptimize(searches);
    gra.NastepnyGracz();
}

// Player 1 walls the whole edge but for (0, 7), from where a tube walled on rows 6
// and 8 leads in to (7, 7). Every other point holds a dot of players 2 to 4. Player
// 1's dot at (7, 7) then closes the board: one search runs down the tube to the
// gap, and three search the enclosed region of about 150 dots, the first of them
// capturing every dot in it.
void setUpWorstMove(TGra& gra)
{
    gra.NowaGra(names, 4, 15, 15, 0);
    for (int x = 0; x < 15; ++x) {
        for (int y = 0; y < 15; ++y) {
            const bool edge = x == 0 || y == 0 || x == 14 || y == 14;
            const bool tubeWall = x >= 1 && x <= 6 && (y == 6 || y == 8);
            const bool tube = x <= 7 && y == 7;
            if (tube)
                continue;
            const std::uint8_t owner = edge || tubeWall ? 1 : std::uint8_t(2 + (x + y) % 3);
            TZmiana zmiana;
            gra.ZaznaczKropke(owner, x, y, 0, zmiana);
        }
    }
    gra.Aktualny = 1;
}

void worstMove(benchmark::State& state)
{
    TGra gra;
    for (auto _ : state) {
        state.PauseTiming();
        setUpWorstMove(gra);
        state.ResumeTiming();
        press(gra, {7, 7});
    }
    state.counters["captured"] = gra.Gracze[0].Punkty / 10;
}
BENCHMARK(worstMove)->Unit(benchmark::kMicrosecond);

void randomGame(benchmark::State& state)
{
    TGra gra;
    QRandomGenerator random(7);
    std::vector<QPoint> order;
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y)
            order.push_back({x, y});
    std::int64_t moves = 0;
    for (auto _ : state) {
        gra.NowaGra(names, 4, 15, 15, 0);
        std::shuffle(order.begin(), order.end(), random);
        // Points that an enclosure took are refused like a real click on them.
        for (const QPoint point : order)
            press(gra, point);
        moves += 225;
    }
    state.counters["presses/s"] = benchmark::Counter(double(moves), benchmark::Counter::kIsRate);
}
BENCHMARK(randomGame)->Unit(benchmark::kMillisecond);

} // namespace
