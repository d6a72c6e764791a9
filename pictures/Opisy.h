#pragma once
// What the pictures show, in words, for a player who cannot see them: the score panel,
// the result screen and one point of the board. Screen readers read and speak these.

#include "game/GameTypes.h"
#include "game/Result.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <vector>

// Every player with points, then who is to move: "Basia: 10 punktów, Czarek: 0 punktów,
// ruch: Czarek". Empty while no game runs, as the panel is blank then.
QString opisPanelu(const std::vector<TGracz>& gracze, int aktualny, bool graTrwa);

// The result screen, one line for each of its texts: the headline, the margin (if
// any), one line per place of the ranking ("1. Basia, Czarek"), the time and the rounds.
QString opisWyniku(const TWynik& wynik, const std::vector<TGracz>& gracze);

// The point `p` (0-based) counted from 1 as a player counts, and what lies there:
// "kolumna 3, wiersz 1: wolne", "...: kropka, Basia", "...: zbita kropka, Basia, obszar,
// Czarek", "...: obszar, Czarek". `kropka` and `obszar` are player numbers, 0 for none.
QString opisPunktu(QPoint p, std::uint8_t kropka, std::uint8_t obszar,
                   const std::vector<TGracz>& gracze);
