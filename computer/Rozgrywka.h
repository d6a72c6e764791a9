#pragma once
// A playout: the position played on by random moves until no point is free, and what
// its end is worth to each player.

#include "computer/Losowy.h"
#include "computer/SzybkaPlansza.h"

#include <array>

// Plays uniformly random moves on `plansza` until no point is free.
void Dograj(TSzybkaPlansza& plansza, TLosowy& los);

// What the end of a game is worth to each player, 0..1 (element k - 1 for player k):
// mostly winning (1 for the sole winner, 1/k each for k sharing first place, else 0),
// and a tenth the lead over the best other player, 100 points giving it in full. The
// lead keeps the search purposeful when every line wins, or loses, anyway: it then
// still prefers more points for itself and fewer for the others.
std::array<float, 4> Nagrody(const TSzybkaPlansza& plansza);
