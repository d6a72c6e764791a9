#pragma once
// What a move can change of a game, kept before each move so that moves can be taken
// back exactly. A whole state is small (two grids of at most 225 points, four scores,
// the mover, the rounds), so keeping it whole is simpler and surer than undoing a
// move's changes one by one. The names and the start never change during a game, and
// the clock runs on through a take-back: neither is kept.

#include "game/GameTypes.h"

#include <cstdint>
#include <vector>

struct TStan {
    TSiatka Plansza;
    TSiatka Obszar;
    std::uint8_t Aktualny = 0;
    std::vector<std::int32_t> Punkty; // player k's is element k - 1
    std::int32_t LiczbaRund = 0;

    bool operator==(const TStan&) const = default;
};

// The states before each move of the running game, the last move's last.
using THistoria = std::vector<TStan>;
