/*
 * Plays a position out by uniform random moves until the board is full and scores its end for each
 * player, for the search to add up along its path.
 */
#include "computer/Rozgrywka.h"

#include <algorithm>

void Dograj(TSzybkaPlansza& plansza, TLosowy& los)
{
    while (plansza.IleWolnych() > 0)
        plansza.Zagraj(plansza.WolnyNr(int(los.Do(std::uint32_t(plansza.IleWolnych())))));
}

std::array<float, 4> Nagrody(const TSzybkaPlansza& plansza)
{
    const int n = plansza.LiczbaGraczy();
    std::int32_t najlepszy = 0;
    int ilu = 0;
    for (int k = 1; k <= n; ++k) {
        const std::int32_t p = plansza.Punkty(k);
        // Player 1 always sets the first best score, so the maximum is right even when all the
        // points are negative.
        if (p > najlepszy || k == 1) {
            najlepszy = p;
            ilu = 1;
        } else if (p == najlepszy) {
            ++ilu;
        }
    }
    std::array<float, 4> nagrody{};
    for (int k = 1; k <= n; ++k) {
        std::int32_t inni = -1;
        for (int j = 1; j <= n; ++j)
            if (j != k)
                inni = std::max(inni, plansza.Punkty(j));
        // Example: 30 points against a best other of 10 gives a lead of 0.2; a sole winner then
        // gets 0.9 + 0.05 × 1.2 = 0.96.
        const float przewaga = std::clamp(float(plansza.Punkty(k) - inni) / 100.0f, -1.0f, 1.0f);
        const float wygrana = plansza.Punkty(k) == najlepszy ? 1.0f / float(ilu) : 0.0f;
        nagrody[k - 1] = 0.9f * wygrana + 0.05f * (przewaga + 1.0f);
    }
    return nagrody;
}
