#pragma once
// The point list of one enclosure search: a fixed buffer that lives on the search's
// stack. The list never holds a point twice and only points on the board, so it holds
// at most a whole board: it never fills (DodajDo asserts it).

#include "game/BoardGeometry.h"

#include <QPoint>
#include <array>
#include <cstdint>

struct TListaPunktow {
    std::array<QPoint, MaxBoardPoints> Elementy;
    std::uint16_t Licznik = 0;
};
