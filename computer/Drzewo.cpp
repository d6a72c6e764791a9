#include "computer/Drzewo.h"

#include <algorithm>

TDrzewo::TDrzewo()
    : Pozycja(3, 3, 2)
{
}

bool TDrzewo::Ustaw(const TSzybkaPlansza& pozycja, std::uint8_t obrot)
{
    const std::uint32_t wezel = Wezly.empty() ? Brak : Znajdz(pozycja);
    // The board given, not the one reached down the tree: the same position, and it
    // knows its pockets exactly.
    Pozycja = pozycja;
    if (wezel != Brak) {
        if (wezel != 0)
            Przytnij(wezel);
        return true;
    }
    Wezly.clear();
    Wezly.shrink_to_fit();
    Wezly.push_back({});
    Wezly[0].Obrot = obrot;
    return false;
}

std::uint32_t TDrzewo::Znajdz(const TSzybkaPlansza& pozycja) const
{
    // Every move since the root put one dot of its mover's: follow the movers' new
    // dots, in turn, down the tree.
    TSzybkaPlansza droga = Pozycja;
    std::uint32_t wezel = 0;
    if (droga.Szerokosc() != pozycja.Szerokosc() || droga.Wysokosc() != pozycja.Wysokosc()
        || droga.LiczbaGraczy() != pozycja.LiczbaGraczy())
        return Brak;
    for (int krok = 0; krok <= 2 * pozycja.LiczbaGraczy(); ++krok) {
        if (droga.TenSamStan(pozycja))
            return wezel;
        const int gracz = droga.Aktualny();
        const TBity nowa = pozycja.Kropki(gracz) - droga.Kropki(gracz);
        if (nowa.Ile() != 1 || !droga.Wolne().Test(nowa.Pierwszy()))
            return Brak;
        const int ruch = nowa.Pierwszy();
        std::uint32_t dziecko = Wezly[wezel].Dziecko;
        while (dziecko != 0 && Wezly[dziecko].Ruch != ruch)
            dziecko = Wezly[dziecko].Brat;
        if (dziecko == 0)
            return Brak;
        droga.Zagraj(ruch);
        wezel = dziecko;
    }
    return Brak;
}

void TDrzewo::Przytnij(std::uint32_t wezel)
{
    // Copies the subtree breadth-first into a new array, children in their order.
    std::vector<std::uint32_t> stare{wezel};
    for (std::size_t k = 0; k < stare.size(); ++k)
        for (std::uint32_t d = Wezly[stare[k]].Dziecko; d != 0; d = Wezly[d].Brat)
            stare.push_back(d);
    std::vector<TWezel> nowe;
    nowe.reserve(stare.size());
    std::vector<std::uint32_t> gdzie(Wezly.size(), 0);
    for (std::size_t k = 0; k < stare.size(); ++k) {
        gdzie[stare[k]] = std::uint32_t(k);
        nowe.push_back(Wezly[stare[k]]);
    }
    for (TWezel& w : nowe) {
        w.Dziecko = gdzie[w.Dziecko];
        w.Brat = gdzie[w.Brat];
    }
    nowe[0].Brat = 0;
    Wezly = std::move(nowe);
}

void TDrzewo::Zarezerwuj(std::uint32_t ile)
{
    Wezly.reserve(std::min<std::size_t>(MaksWezlow, Wezly.size() + ile));
}
