#pragma once
// The computer's three strengths, as the new-game dialog offers them.

#include <cstdint>

enum class TPoziom : std::uint8_t { Latwy = 1, Sredni = 2, Trudny = 3 };
