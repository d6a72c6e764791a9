#pragma once
// One position of the search tree: the move that led to it from its parent, and what
// the playouts through it were worth to each player. 32 bytes: the tree's memory is
// its number of nodes times that.

#include <array>
#include <cstdint>

struct TWezel {
    std::uint32_t Dziecko = 0;     // the last child made; 0 = none
    std::uint32_t Brat = 0;        // the parent's child made before this one; 0 = none
    std::uint32_t Wizyty = 0;
    std::array<float, 4> Suma{};   // the playouts' worth to each player, summed
    std::uint8_t Ruch = 0;         // the point played (Indeks)
    std::uint8_t Wyprobowane = 0;  // children made so far, in the order below
    std::uint8_t Obrot = 0;        // which candidate the children start from
};
static_assert(sizeof(TWezel) == 32);
