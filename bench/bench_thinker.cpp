// The event loop's answer while trudny thinks in TMysliciel: an event posted to the
// GUI thread, and the time until it runs. Trudny thinks without a pause, on a 15 x 15
// board of four players, starting again as soon as it answers. Run it on two cores
// (taskset -c 0,1), the machine the levels are timed on.

#include "computer/Mysliciel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

void eventLatency(benchmark::State& state)
{
    TGra gra;
    gra.NowaGra({"A", "B", "C", "D"}, 4, 15, 15, 0);
    TMysliciel mysliciel;
    int odpowiedzi = 0;
    QObject::connect(&mysliciel, &TMysliciel::Ruch, [&](QPoint, std::uint64_t pokolenie) {
        ++odpowiedzi;
        mysliciel.Mysl(gra, TPoziom::Trudny, pokolenie + 1);
    });
    mysliciel.Mysl(gra, TPoziom::Trudny, 0);

    double najdluzej = 0;
    QElapsedTimer zegar;
    for (auto _ : state) {
        bool gotowe = false;
        zegar.start();
        QMetaObject::invokeMethod(
            qApp, [&] { gotowe = true; }, Qt::QueuedConnection);
        while (!gotowe)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double ms = double(zegar.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000);
        najdluzej = std::max(najdluzej, ms);
        // Spread the events over the search, as a player's presses and repaints are.
        QElapsedTimer pauza;
        pauza.start();
        while (pauza.elapsed() < 5)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    mysliciel.Przerwij();
    state.counters["worst ms"] = najdluzej;
    state.counters["moves found"] = odpowiedzi;
}
BENCHMARK(eventLatency)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
