#include "computer/Szukanie.h"

#include <vector>

TSzukanie::TSzukanie(TPoziom poziom, std::uint64_t ziarno)
    : Poziom(poziom)
    , Los(ziarno)
{
}

std::optional<QPoint> TSzukanie::WybierzRuch(const TGra& gra, std::stop_token stop)
{
    std::vector<QPoint> wolne;
    for (int x = 0; x < int(gra.Plansza.size()); ++x)
        for (int y = 0; y < int(gra.Plansza[x].size()); ++y)
            if (gra.Plansza[x][y] == 0 && gra.Obszar[x][y] == 0)
                wolne.push_back({x, y});
    if (wolne.empty() || stop.stop_requested())
        return std::nullopt;
    return wolne[std::uniform_int_distribution<std::size_t>(0, wolne.size() - 1)(Los)];
}
