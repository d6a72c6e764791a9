#pragma once
// The result of a game: the ranking, the headline, the margin, the playing time and
// the number of completed rounds. Pure functions of the game's state.

#include "game/GameTypes.h"

#include <QString>
#include <cstdint>
#include <vector>

// One place of the ranking: the indexes into Gracze of the players who hold it,
// ascending. Never empty.
using TGrupa = std::vector<std::uint8_t>;

struct TWynik {
    std::vector<TGrupa> Ranking; // one group per distinct score, highest first
    QString Werdykt;             // "Zwyciężył… !", the name isolated, or "Remis!"
    QString Przewaga;            // the winner's lead; empty in a draw
    QString CzasGry;             // "Całkowity czas gry: mm:ss"
    QString IloscRund;           // "Ilość rund: n"
};

// Groups of equal score, highest first. `punkty`: at least one score, none negative.
std::vector<TGrupa> UstalRanking(const std::vector<std::int32_t>& punkty);

// `text` between Unicode's first-strong isolate and pop-directional isolate: joined
// into a longer text, it takes its own writing direction and lends none to the rest.
QString isolated(const QString& text);

// `czasStartu` and `teraz` are date-times in days. At least two players.
TWynik ObliczWynik(const std::vector<TGracz>& gracze, std::int32_t liczbaRund, double czasStartu,
                   double teraz);
