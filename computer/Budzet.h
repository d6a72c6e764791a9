#pragma once
// What each level may spend on a move. Levels differ in playouts, never in time, so
// that a level plays the same on any machine; the time is a cap for safety only,
// far above what the playouts take on an ordinary machine.

#include "computer/Poziom.h"

#include <chrono>
#include <cstdint>

struct TBudzet {
    std::uint32_t Rozgrywki;          // playouts per move
    double Pomylki;                   // the share of moves made without search
    std::chrono::milliseconds Limit;  // the safety cap
};

constexpr TBudzet BudzetPoziomu(TPoziom poziom)
{
    using namespace std::chrono_literals;
    switch (poziom) {
    case TPoziom::Latwy:
        return {500, 0.5, 1000ms};
    case TPoziom::Sredni:
        return {8000, 0.0, 3000ms};
    case TPoziom::Trudny:
        break;
    }
    return {40000, 0.0, 10000ms};
}
