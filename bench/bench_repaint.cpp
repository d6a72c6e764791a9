// One move as the player sees it: a press on the board of the real main window,
// shown off screen, and the repaint of the board and the score panel it changed.
// Moves run through random whole games on a 15 x 15 board with four players.

#include "game/BoardGeometry.h"
#include "ui/controls/ImageControl.h"
#include "ui/windows/MainWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

const QStringList names{"Gracz 1", "Gracz 2", "Gracz 3", "Gracz 4"};

void press(TForma& forma, QPoint point)
{
    const QPoint pos = forma.Img->pictureOffset() + point * CellSize + QPoint(CellCentre, CellCentre);
    QMouseEvent event(QEvent::MouseButtonPress, pos, forma.Img->mapToGlobal(pos), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(forma.Img, &event);
}

bool isFree(const TForma& forma, QPoint point)
{
    return forma.Gra.PlanszaZ(point) == 0 && forma.Gra.ObszarZ(point) == 0;
}

void moveAndRepaint(benchmark::State& state)
{
    TForma forma;
    forma.show();
    QApplication::processEvents();
    QRandomGenerator random(7);
    std::vector<QPoint> order;
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y)
            order.push_back({x, y});
    std::size_t next = order.size();

    for (auto _ : state) {
        state.PauseTiming();
        // Points that an enclosure took are passed over; a full board starts a new game.
        while (next < order.size() && !isFree(forma, order[next]))
            ++next;
        if (next == order.size()) {
            forma.NowaGra(names, 4, 15, 15);
            forma.repaint();
            std::shuffle(order.begin(), order.end(), random);
            next = 0;
        }
        const QPoint point = order[next++];
        state.ResumeTiming();

        press(forma, point);
        forma.Img->repaint();
        forma.ImGr->repaint();
    }
}
BENCHMARK(moveAndRepaint)->Unit(benchmark::kMicrosecond);

} // namespace
