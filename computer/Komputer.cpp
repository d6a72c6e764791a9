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

std::optional<QPoint> TKomputer::WybierzRuch(const TGra& gra, std::stop_token stop)
{
    return Szukanie->WybierzRuch(gra, stop);
}
