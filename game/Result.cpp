#include "game/Result.h"

#include <algorithm>
#include <cmath>

std::vector<TGrupa> UstalRanking(const std::vector<std::int32_t>& punkty)
{
    // Each pass places every player whose score equals the highest one still
    // unplaced; -1 marks a player who has a place already.
    std::vector<std::int32_t> w = punkty;
    std::vector<TGrupa> ranking;
    std::int32_t m = *std::max_element(w.begin(), w.end());
    while (m >= 0) {
        TGrupa& grupa = ranking.emplace_back();
        for (std::size_t i = 0; i < w.size(); ++i) {
            if (w[i] == m) {
                grupa.push_back(std::uint8_t(i));
                w[i] = -1;
            }
        }
        m = *std::max_element(w.begin(), w.end());
    }
    return ranking;
}

namespace {

// Whole seconds between two date-times in days. The difference is first taken to
// the millisecond, the clock's own resolution, so that a game of exactly 60 seconds
// is not cut to 59 by the rounding of days into a double.
std::int64_t wholeSeconds(double czasStartu, double teraz)
{
    const double msecs = std::round(std::fabs(teraz - czasStartu) * 86400000.0);
    return std::int64_t(msecs) / 1000;
}

} // namespace

TWynik ObliczWynik(const std::vector<TGracz>& gracze, std::int32_t liczbaRund, double czasStartu,
                   double teraz)
{
    std::vector<std::int32_t> punkty;
    for (const TGracz& gracz : gracze)
        punkty.push_back(gracz.Punkty);

    TWynik wynik;
    wynik.Ranking = UstalRanking(punkty);
    const TGrupa& pierwsza = wynik.Ranking.front();
    if (pierwsza.size() == 1) {
        const TGracz& zwyciezca = gracze[pierwsza.front()];
        wynik.Zwyciezca = zwyciezca.Imie;
        wynik.Przewaga = zwyciezca.Punkty - gracze[wynik.Ranking[1].front()].Punkty;
    }
    wynik.Sekundy = wholeSeconds(czasStartu, teraz);
    wynik.LiczbaRund = liczbaRund;
    return wynik;
}
