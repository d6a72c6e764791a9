// The computer player's speed: playouts on the fast board from the empty board and
// from a game in its middle, and a whole move at each level, 15 x 15.

#include "computer/Komputer.h"
#include "computer/Losowy.h"
#include "computer/Rozgrywka.h"
#include "computer/SzybkaPlansza.h"
#include "computer/Szukanie.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

const QStringList names{"Gracz 1", "Gracz 2", "Gracz 3", "Gracz 4"};

// A game of `gracze` played at random to about its middle: 110 dots placed.
TSzybkaPlansza midGame(int gracze)
{
    TSzybkaPlansza plansza(15, 15, gracze);
    TLosowy los(11);
    for (int ruch = 0; ruch < 110 && plansza.IleWolnych() > 0; ++ruch)
        plansza.Zagraj(plansza.WolnyNr(int(los.Do(std::uint32_t(plansza.IleWolnych())))));
    return plansza;
}

void playouts(benchmark::State& state)
{
    const int gracze = int(state.range(0));
    const TSzybkaPlansza start = state.range(1) == 0 ? TSzybkaPlansza(15, 15, gracze) : midGame(gracze);
    TLosowy los(5);
    std::int64_t ruchy = 0;
    for (auto _ : state) {
        TSzybkaPlansza plansza = start;
        const int wolne = plansza.IleWolnych();
        Dograj(plansza, los);
        benchmark::DoNotOptimize(Nagrody(plansza));
        ruchy += wolne;
    }
    state.counters["playouts/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["free points"] = double(ruchy) / double(state.iterations());
}
BENCHMARK(playouts)->ArgNames({"players", "midgame"})->Args({2, 0})->Args({4, 0})->Args({2, 1})->Args({4, 1});

// One move at a level, from a fresh brain each time (no tree kept), on the empty
// board or mid-game with four players, the level timing's case.
void genmove(benchmark::State& state)
{
    const auto poziom = TPoziom(state.range(0));
    const TSzybkaPlansza pozycja = state.range(1) == 0 ? TSzybkaPlansza(15, 15, 4) : midGame(4);
    std::uint32_t rozgrywki = 0;
    std::uint64_t ziarno = 1;
    std::size_t pamiec = 0;
    for (auto _ : state) {
        TSzukanie szukanie(poziom, ziarno++);
        benchmark::DoNotOptimize(szukanie.WybierzRuch(pozycja, {}));
        rozgrywki += szukanie.OstatnieRozgrywki();
        pamiec = std::max(pamiec, szukanie.PamiecDrzewa());
    }
    state.counters["playouts"] = double(rozgrywki) / double(state.iterations());
    state.counters["tree MiB"] = double(pamiec) / (1 << 20);
}
BENCHMARK(genmove)->ArgNames({"level", "midgame"})->ArgsProduct({{1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
