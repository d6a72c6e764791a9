#pragma once
// The search behind TKomputer.

#include "computer/Poziom.h"
#include "game/Game.h"

#include <QPoint>
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <stop_token>

class TSzukanie {
public:
    TSzukanie(TPoziom poziom, std::uint64_t ziarno);
    void UstawPoziom(TPoziom poziom) { Poziom = poziom; }
    void UstawCzasNaRuch(std::chrono::milliseconds czas) { Czas = czas; }
    std::optional<QPoint> WybierzRuch(const TGra& gra, std::stop_token stop);

private:
    TPoziom Poziom;
    std::chrono::milliseconds Czas{0};
    std::mt19937_64 Los;
};
