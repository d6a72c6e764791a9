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

QString isolated(const QString& text)
{
    return QChar(0x2068) + text + QChar(0x2069); // first strong isolate ... pop directional isolate
}

TWynik ObliczWynik(const std::vector<TGracz>& gracze, std::int32_t liczbaRund, double czasStartu,
                   double teraz)
{
    std::vector<std::int32_t> punkty;
    for (const TGracz& gracz : gracze)
        punkty.push_back(gracz.Punkty);

    TWynik wynik;
    wynik.Ranking = UstalRanking(punkty);

    const TGrupa& pierwsza = wynik.Ranking.front();
    if (pierwsza.size() > 1) {
        wynik.Werdykt = "Remis!";
    } else {
        const TGracz& zwyciezca = gracze[pierwsza.front()];
        // The verb agrees with the name: a name ending in a lowercase "a" is taken as
        // a woman's. The name is joined as data, never read as a format, and isolated,
        // so that its writing direction (a right-to-left override, say) stays inside it
        // and the "!" ends the headline whatever the name holds.
        const QString& imie = zwyciezca.Imie;
        const QString wstawka = (imie.endsWith(u'a') ? "a " : " ") + isolated(imie);
        wynik.Werdykt = "Zwyciężył" + wstawka + "!";
        const std::int32_t drugi = gracze[wynik.Ranking[1].front()].Punkty;
        wynik.Przewaga = QString::asprintf("przewagą %d punktów", zwyciezca.Punkty - drugi);
    }

    const std::int64_t s = wholeSeconds(czasStartu, teraz);
    wynik.CzasGry = QString::asprintf("Całkowity czas gry: %.2lld:%.2lld", (long long)(s / 60),
                                      (long long)(s % 60));
    wynik.IloscRund = QString::asprintf("Ilość rund: %d", liczbaRund);
    return wynik;
}
