#pragma once
// The search behind TKomputer: Monte Carlo tree search (UCT) with random playouts to
// the full board. With three or four players it is max^n: every node keeps each
// player's mean outcome, and the player to move at a node picks the child best for
// itself. The tree is kept from one move to the next.

#include "computer/Budzet.h"
#include "computer/Drzewo.h"
#include "computer/Losowy.h"
#include "computer/Poziom.h"
#include "computer/SzybkaPlansza.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <stop_token>

class TSzukanie {
public:
    TSzukanie(TPoziom poziom, std::uint64_t ziarno);
    void UstawPoziom(TPoziom poziom) { Budzet = BudzetPoziomu(poziom); }
    void UstawCzasNaRuch(std::chrono::milliseconds czas) { Czas = czas; }
    // Caps the playouts of every move, whatever the level (0: no cap); for tests and
    // the fuzzer, which need quick answers.
    void UstawLimitRozgrywek(std::uint32_t limit) { LimitRozgrywek = limit; }

    // The point (Indeks) for the mover of `pozycja`; -1 when no point is free or
    // `stop` was requested.
    int WybierzRuch(const TSzybkaPlansza& pozycja, std::stop_token stop);
    // The playouts of the last search, counted whether or not it was stopped.
    std::uint32_t OstatnieRozgrywki() const { return Rozgrywki; }
    // The bytes the tree holds now.
    std::size_t PamiecDrzewa() const { return Drzewo.Wezly.capacity() * sizeof(TWezel); }

private:
    // One descent from the root, one node added, one playout, its worth carried back.
    void Rozgrywka();
    std::uint32_t NajlepszeDziecko(std::uint32_t wezel, int gracz) const;

    TBudzet Budzet;
    std::chrono::milliseconds Czas{0};
    std::uint32_t LimitRozgrywek = 0;
    TLosowy Los;
    TDrzewo Drzewo;
    std::uint32_t Rozgrywki = 0;
};
