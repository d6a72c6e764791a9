#pragma once
// The engine program's line protocol, in the manner of board-game engines: one command
// a line, answered "= result" or "? reason", and an empty line. A refused line leaves
// everything as it was. Commands (points are x y from 0, x the column from the left):
//   boardsize W H      a new game on W x H points (3..15 each)
//   players N          a new game of N players (2..4)
//   clear_board        a new game of the same size and players
//   play P X Y         player P's dot on the free point (X, Y); P must be the player to
//                      move, as the turn never skips anyone
//   genmove P          "= X Y", the engine's move for P, the player to move; the move
//                      is not played; "? no free point" on a full board
//   time_per_move MS   think about MS milliseconds a move; 0 = the level's own budget
//   level L            1, 2, 3 (łatwy, średni, trudny), or the fixed players random
//                      and greedy that the levels are measured against
//   seed S             the seed of the engine's choices (0..2^64 - 1), anew
//   score              "= S1 ... SN", the players' points
//   name               "= Dorvel"
//   quit               "=", and the engine ends
// An empty line, or one that starts with #, gets no answer.

#include "computer/Komputer.h"
#include "computer/Losowy.h"
#include "game/Game.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TProtokol {
public:
    enum class TGracz : std::uint8_t { Latwy = 1, Sredni, Trudny, Losowy, Zachlanny };

    // What a command may change, to compare before and after.
    struct TStan {
        int Szerokosc, Wysokosc, Gracze;
        TSiatka Plansza, Obszar;
        std::vector<std::int32_t> Punkty;
        std::uint8_t Aktualny;
        std::int32_t LiczbaRund;
        TGracz Poziom;
        std::int64_t Czas;
        std::uint64_t Ziarno;
        bool Koniec;
        friend bool operator==(const TStan&, const TStan&) = default;
    };

    TProtokol();
    // The answer to one line (without its line end), its empty line included; empty
    // for an empty line or a comment.
    std::string Odpowiedz(std::string_view linia);
    bool Koniec() const { return Zakonczony; }
    TStan Stan() const;
    // Caps the playouts of every genmove, whatever the level (0: no cap); for tests and
    // the fuzzer, which need quick answers.
    void UstawLimitRozgrywek(std::uint32_t limit);

private:
    std::string Wykonaj(const std::vector<std::string_view>& slowa);
    void NowaGra();
    void NowyKomputer();

    int Szerokosc = 15, Wysokosc = 15, Gracze = 2;
    TGra Gra;
    TGracz Poziom = TGracz::Trudny;
    std::chrono::milliseconds Czas{0};
    std::uint64_t Ziarno = 1;
    std::uint32_t LimitRozgrywek = 0;
    TKomputer Komputer;
    TLosowy Los;
    bool Zakonczony = false;
};
