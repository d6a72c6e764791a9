#pragma once
// The two fixed players the computer is measured against, and whose moves the
// easiest level mixes into its own.

#include "computer/Losowy.h"
#include "computer/SzybkaPlansza.h"

// Any free point; -1 when none is.
int RuchLosowy(const TSzybkaPlansza& plansza, TLosowy& los);

// The move that captures most now; else the one that takes the point where the next
// player would capture most; else a random free point next to a dot (diagonals
// counted); else any free point. Ties go to a random one of the best; -1 when no point
// is free.
int RuchZachlanny(const TSzybkaPlansza& plansza, TLosowy& los);
