#include "computer/Zachlanny.h"

namespace {

// The free point where player `gracz`, moving now, would score most, and how much;
// -1 and 0 when no move scores.
std::pair<int, std::int32_t> NajwiekszyZysk(const TSzybkaPlansza& plansza, int gracz, TLosowy& los)
{
    int najlepszy = -1, remisow = 0;
    std::int32_t zysk = 0;
    plansza.Wolne().KazdyPunkt([&](int i) {
        TSzybkaPlansza proba = plansza;
        proba.UstawAktualnego(std::uint8_t(gracz));
        proba.Zagraj(i);
        const std::int32_t tu = proba.Punkty(gracz) - plansza.Punkty(gracz);
        if (tu <= 0 || tu < zysk)
            return;
        // The k-th of k equal moves replaces the chosen one with chance 1/k.
        remisow = tu > zysk ? 1 : remisow + 1;
        if (tu > zysk || los.Do(std::uint32_t(remisow)) == 0)
            najlepszy = i;
        zysk = tu;
    });
    return {najlepszy, zysk};
}

} // namespace

int RuchLosowy(const TSzybkaPlansza& plansza, TLosowy& los)
{
    if (plansza.IleWolnych() == 0)
        return -1;
    return plansza.WolnyNr(int(los.Do(std::uint32_t(plansza.IleWolnych()))));
}

int RuchZachlanny(const TSzybkaPlansza& plansza, TLosowy& los)
{
    if (plansza.IleWolnych() == 0)
        return -1;
    const int gracz = plansza.Aktualny();
    if (const int zdobycz = NajwiekszyZysk(plansza, gracz, los).first; zdobycz >= 0)
        return zdobycz;
    const int nastepny = gracz % plansza.LiczbaGraczy() + 1;
    if (const int obrona = NajwiekszyZysk(plansza, nastepny, los).first; obrona >= 0)
        return obrona;
    const TBity obok = plansza.WszystkieKropki().ZOtoczeniem() & plansza.Wolne();
    if (!obok.Puste())
        return obok.Ktory(int(los.Do(std::uint32_t(obok.Ile()))));
    return RuchLosowy(plansza, los);
}
