/*
 * Wraps the search behind a pointer, passing the level, the time and the playout cap through to
 * it, and turns a running game into the search's board and the point index it answers back into a
 * QPoint.
 */
#include "computer/Komputer.h"

#include "computer/Szukanie.h"

TKomputer::TKomputer(TPoziom poziom, std::uint64_t ziarno)
    : Szukanie(std::make_unique<TSzukanie>(poziom, ziarno))
{
}

TKomputer::~TKomputer() = default;
TKomputer::TKomputer(TKomputer&&) noexcept = default;
TKomputer& TKomputer::operator=(TKomputer&&) noexcept = default;

void TKomputer::UstawPoziom(TPoziom poziom)
{
    Szukanie->UstawPoziom(poziom);
}

void TKomputer::UstawCzasNaRuch(std::chrono::milliseconds czas)
{
    Szukanie->UstawCzasNaRuch(czas);
}

void TKomputer::UstawLimitRozgrywek(std::uint32_t limit)
{
    Szukanie->UstawLimitRozgrywek(limit);
}

std::optional<QPoint> TKomputer::WybierzRuch(const TGra& gra, std::stop_token stop)
{
    if (!gra.GraTrwa || gra.Plansza.empty())
        return std::nullopt;
    const int ruch = Szukanie->WybierzRuch(TSzybkaPlansza(gra), stop);
    if (ruch < 0)
        return std::nullopt;
    // The index counts Wiersz points a row: the remainder is the column x, the quotient the row y.
    return QPoint(ruch % Wiersz, ruch / Wiersz);
}
