#pragma once
// The computer's thinking on a worker thread, for the GUI thread. The worker gets a
// copy of the game and touches nothing else of it; its move comes back as a queued
// signal to this object's thread and leaves as the signal Ruch there.

#include "computer/Poziom.h"
#include "game/Game.h"

#include <QObject>
#include <QPoint>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <thread>

class TKomputer;

class TMysliciel : public QObject {
    Q_OBJECT

public:
    explicit TMysliciel(QObject* parent = nullptr);
    ~TMysliciel() override; // stops and joins the worker at once

    // Starts thinking, on a copy of `gra`, for its player to move, at `poziom`; any
    // search under way is stopped first. Each seat (player number) keeps its own
    // TKomputer, seeded from the seed set with UstawZiarno (a fixed one by default),
    // so that games are reproducible.
    void Mysl(const TGra& gra, TPoziom poziom, std::uint64_t pokolenie);
    // Stops any search at once and joins it; no Ruch follows for it.
    void Przerwij();
    // Stops any search; the seats start afresh from `ziarno` at their next move.
    void UstawZiarno(std::uint64_t ziarno);
    // From the next search on, every seat thinks for about `czas` in place of its
    // level's playouts (0: the level's own budget, as by default).
    void UstawCzasNaRuch(std::chrono::milliseconds czas);

signals:
    // Delivered on this object's thread; the receiver drops a stale `pokolenie`.
    void Ruch(QPoint punkt, std::uint64_t pokolenie);
    // The worker's answer, emitted on the worker and queued to this object's thread,
    // where it becomes Ruch unless `przebieg` has been stopped since.
    void Gotowy(QPoint punkt, std::uint64_t pokolenie, std::uint64_t przebieg, QPrivateSignal);

private:
    TKomputer& Komputer(std::uint8_t gracz, TPoziom poziom);

    std::uint64_t Ziarno;
    std::chrono::milliseconds Czas{0};
    // Touched by the worker only while it runs, and by this thread only after the join.
    std::map<std::uint8_t, std::unique_ptr<TKomputer>> Komputery;
    // The number of the search under way; an answer of an earlier one is dropped.
    std::uint64_t Przebieg = 0;
    std::jthread Watek; // last: destroyed, so stopped and joined, first
};
