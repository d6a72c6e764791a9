#pragma once
// The result of a game: the ranking, the winner, the margin, the playing time and the
// number of completed rounds, as numbers and names. Pure functions of the game's state;
// the result screen puts them into words (pictures/ResultScreen.h).

#include "game/GameTypes.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// One place of the ranking: the indexes into Gracze of the players who hold it,
// ascending. Never empty.
using TGrupa = std::vector<std::uint8_t>;

struct TWynik {
    std::vector<TGrupa> Ranking;      // one group per distinct score, highest first
    std::optional<QString> Zwyciezca; // the single winner's name; none in a draw
    std::int32_t Przewaga = 0;        // the winner's lead over the next place; 0 in a draw
    std::int64_t Sekundy = 0;         // the playing time, in whole seconds
    std::int32_t LiczbaRund = 0;      // completed rounds
};

// Groups of equal score, highest first. `punkty`: at least one score, none negative.
std::vector<TGrupa> UstalRanking(const std::vector<std::int32_t>& punkty);

// `czasStartu` and `teraz` are date-times in days. At least two players.
TWynik ObliczWynik(const std::vector<TGracz>& gracze, std::int32_t liczbaRund, double czasStartu,
                   double teraz);
