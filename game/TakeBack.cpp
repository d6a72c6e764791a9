// TGra's take-back methods (game/Game.h): the state before a move, kept and put back.

#include "game/Game.h"

TStan TGra::Stan() const
{
    TStan stan{.Plansza = Plansza, .Obszar = Obszar, .Aktualny = Aktualny, .Punkty = {},
               .LiczbaRund = LiczbaRund};
    stan.Punkty.reserve(Gracze.size());
    for (const TGracz& gracz : Gracze)
        stan.Punkty.push_back(gracz.Punkty);
    return stan;
}

bool TGra::CofnijRuch()
{
    if (!GraTrwa || Historia.empty())
        return false;
    TStan stan = std::move(Historia.back());
    Historia.pop_back();
    // The same game: its players and the board's size are those the state was kept of.
    Q_ASSERT(stan.Punkty.size() == Gracze.size() && stan.Plansza.size() == Plansza.size());
    Plansza = std::move(stan.Plansza);
    Obszar = std::move(stan.Obszar);
    Aktualny = stan.Aktualny;
    for (std::size_t k = 0; k < Gracze.size(); ++k)
        Gracze[k].Punkty = stan.Punkty[k];
    LiczbaRund = stan.LiczbaRund;
    return true;
}
