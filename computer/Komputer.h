#pragma once
// One computer player's brain, kept from one of its moves to the next. It thinks on
// the calling thread; TMysliciel runs it on a worker for the windows.

#include "computer/Poziom.h"
#include "game/Game.h"

#include <QPoint>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>

class TSzukanie;

class TKomputer {
public:
    // The same level, seed and positions give the same moves on any machine.
    TKomputer(TPoziom poziom, std::uint64_t ziarno);
    ~TKomputer();
    TKomputer(TKomputer&&) noexcept;
    TKomputer& operator=(TKomputer&&) noexcept;

    void UstawPoziom(TPoziom poziom);
    // 0 = the level's own budget; otherwise the search thinks for about `czas`, and
    // its moves then depend on the machine's speed.
    void UstawCzasNaRuch(std::chrono::milliseconds czas);
    // Caps the playouts of every move, whatever the level (0: no cap): quick answers
    // for tests and the fuzzer.
    void UstawLimitRozgrywek(std::uint32_t limit);
    // The move for the player to move in `gra` (a running game); nullopt when no point
    // is free or `stop` was requested.
    std::optional<QPoint> WybierzRuch(const TGra& gra, std::stop_token stop = {});

private:
    std::unique_ptr<TSzukanie> Szukanie;
};
