#pragma once
// The point list of one enclosure search: a fixed buffer that lives on the search's
// stack. A board has at most 15 x 15 = 225 points and the list never holds a point
// twice, so it never fills and nothing checks its capacity.

#include <QPoint>
#include <array>
#include <cstdint>

struct TListaPunktow {
    std::array<QPoint, 1025> Elementy;
    std::uint16_t Licznik = 0;
};
