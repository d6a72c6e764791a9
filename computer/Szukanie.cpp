#include "computer/Szukanie.h"

#include "computer/Kandydaci.h"
#include "computer/Rozgrywka.h"
#include "computer/Zachlanny.h"

#include <array>
#include <cmath>

namespace {

// UCB1's exploration weight, for outcomes between 0 and 1.
constexpr float Eksploracja = 0.45f;

// How often the search looks at the clock and the stop request, in playouts: a
// playout on a 15 x 15 board takes some 10 us.
constexpr std::uint32_t Co = 64;

} // namespace

TSzukanie::TSzukanie(TPoziom poziom, std::uint64_t ziarno)
    : Budzet(BudzetPoziomu(poziom))
    , Los(ziarno)
{
}

int TSzukanie::WybierzRuch(const TSzybkaPlansza& pozycja, std::stop_token stop)
{
    Rozgrywki = 0;
    if (pozycja.IleWolnych() == 0 || stop.stop_requested())
        return -1;
    // The easiest level's slips: the greedy player's move, or any point near a dot.
    if (Budzet.Pomylki > 0 && Los.Szansa(Budzet.Pomylki)) {
        if (Los.Do(2) == 0)
            return RuchZachlanny(pozycja, Los);
        const TBity obok = Kandydaci(pozycja);
        return obok.Ktory(int(Los.Do(std::uint32_t(obok.Ile()))));
    }

    Drzewo.Ustaw(pozycja, std::uint8_t(Los.Nastepna()));
    std::uint32_t budzet = Czas.count() > 0 ? ~std::uint32_t(0) : Budzet.Rozgrywki;
    if (LimitRozgrywek > 0 && LimitRozgrywek < budzet)
        budzet = LimitRozgrywek;
    const auto limit = Czas.count() > 0 ? Czas : Budzet.Limit;
    Drzewo.Zarezerwuj(std::min<std::uint32_t>(budzet, TDrzewo::MaksWezlow));
    const auto start = std::chrono::steady_clock::now();
    for (; Rozgrywki < budzet; ++Rozgrywki) {
        if (Rozgrywki % Co == 0 && Rozgrywki > 0) {
            if (stop.stop_requested())
                return -1;
            if (std::chrono::steady_clock::now() - start >= limit)
                break;
        }
        Rozgrywka();
    }
    if (stop.stop_requested())
        return -1;

    // The most visited move: the one the search trusts most.
    std::uint32_t najlepszy = 0, wizyty = 0;
    for (std::uint32_t d = Drzewo.Wezly[0].Dziecko; d != 0; d = Drzewo.Wezly[d].Brat) {
        if (Drzewo.Wezly[d].Wizyty >= wizyty) {
            najlepszy = d;
            wizyty = Drzewo.Wezly[d].Wizyty;
        }
    }
    if (najlepszy == 0)
        return RuchLosowy(pozycja, Los);
    return Drzewo.Wezly[najlepszy].Ruch;
}

std::uint32_t TSzukanie::NajlepszeDziecko(std::uint32_t wezel, int gracz) const
{
    const std::vector<TWezel>& w = Drzewo.Wezly;
    const float logN = std::log(float(w[wezel].Wizyty));
    std::uint32_t najlepszy = 0;
    float wartosc = -1.0f;
    for (std::uint32_t d = w[wezel].Dziecko; d != 0; d = w[d].Brat) {
        const float n = float(w[d].Wizyty);
        const float tu = w[d].Suma[gracz - 1] / n + Eksploracja * std::sqrt(logN / n);
        if (tu > wartosc) {
            wartosc = tu;
            najlepszy = d;
        }
    }
    return najlepszy;
}

void TSzukanie::Rozgrywka()
{
    std::vector<TWezel>& w = Drzewo.Wezly;
    TSzybkaPlansza plansza = Drzewo.Korzen();
    // The longest path is one node per point of the board, and the root.
    std::array<std::uint32_t, 232> droga;
    int dlugosc = 0;
    std::uint32_t wezel = 0;
    droga[dlugosc++] = 0;
    while (plansza.IleWolnych() > 0) {
        const TBity kandydaci = Kandydaci(plansza);
        const int ile = kandydaci.Ile();
        if (w[wezel].Wyprobowane < ile && w.size() < TDrzewo::MaksWezlow) {
            // Every move is tried once before any is tried again; each node starts
            // from its own candidate, so that a small budget spreads over the board.
            const int ruch = kandydaci.Ktory((w[wezel].Obrot + w[wezel].Wyprobowane) % ile);
            TWezel nowy;
            nowy.Ruch = std::uint8_t(ruch);
            nowy.Obrot = std::uint8_t(Los.Nastepna());
            nowy.Brat = w[wezel].Dziecko;
            const auto numer = std::uint32_t(w.size());
            w.push_back(nowy);
            w[wezel].Dziecko = numer;
            ++w[wezel].Wyprobowane;
            plansza.Zagraj(ruch);
            droga[dlugosc++] = numer;
            break;
        }
        if (w[wezel].Dziecko == 0)
            break;
        wezel = NajlepszeDziecko(wezel, plansza.Aktualny());
        plansza.Zagraj(w[wezel].Ruch);
        droga[dlugosc++] = wezel;
    }
    Dograj(plansza, Los);
    const std::array<float, 4> nagrody = Nagrody(plansza);
    for (int k = 0; k < dlugosc; ++k) {
        TWezel& tu = w[droga[k]];
        ++tu.Wizyty;
        for (int g = 0; g < 4; ++g)
            tu.Suma[g] += nagrody[g];
    }
}
