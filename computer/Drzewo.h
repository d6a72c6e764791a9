#pragma once
// The search tree and the position at its root. It is kept from one move to the
// next: when the new position follows from the root by moves the tree holds, the
// subtree there becomes the tree, and the rest is dropped.

#include "computer/SzybkaPlansza.h"
#include "computer/Wezel.h"

#include <cstdint>
#include <vector>

class TDrzewo {
public:
    // At most this many nodes, about 29 MB. While a kept subtree is copied out, the old tree,
    // the copy and their two index arrays (36 bytes a node each way) stay under 64 MB.
    static constexpr std::uint32_t MaksWezlow = 900'000;

    TDrzewo();
    // Makes `pozycja` the root: the subtree of the old tree that reaches it, or a new
    // tree. True when a subtree was kept.
    bool Ustaw(const TSzybkaPlansza& pozycja, std::uint8_t obrot);
    // Room for `ile` more nodes without a copy, within MaksWezlow.
    void Zarezerwuj(std::uint32_t ile);

    const TSzybkaPlansza& Korzen() const { return Pozycja; }
    std::vector<TWezel> Wezly; // node 0 is the root

private:
    static constexpr std::uint32_t Brak = ~std::uint32_t(0);
    // The node of `pozycja` below the root, or Brak.
    std::uint32_t Znajdz(const TSzybkaPlansza& pozycja) const;
    void Przytnij(std::uint32_t wezel);

    TSzybkaPlansza Pozycja;
};
