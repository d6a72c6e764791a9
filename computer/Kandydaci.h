#pragma once
// The moves the search considers: the free points within two steps (diagonals
// counted) of a dot, where every fight of this game is; on a board with no dot yet,
// those within two steps of its middle.

#include "computer/SzybkaPlansza.h"

inline TBity Kandydaci(const TSzybkaPlansza& plansza)
{
    TBity blisko = plansza.WszystkieKropki();
    if (blisko.Puste())
        blisko.Ustaw(Indeks(plansza.Szerokosc() / 2, plansza.Wysokosc() / 2));
    blisko = blisko.ZOtoczeniem().ZOtoczeniem() & plansza.Wolne();
    // Free points far from every dot, and nothing near: the far ones then.
    return blisko.Puste() ? plansza.Wolne() : blisko;
}
