#pragma once
// The plain types of a game's state, shared by the rules, the pictures and the windows.

#include <QString>
#include <cstdint>
#include <vector>

// One player of a game: the name as typed and the score, 10 for each captured dot.
struct TGracz {
    QString Imie;
    std::int32_t Punkty = 0;
};

// A board-sized grid indexed [x][y]: W columns of H values each. The number of
// columns and the length of the first column are the board's only record of its size.
using TSiatka = std::vector<std::vector<std::uint8_t>>;
