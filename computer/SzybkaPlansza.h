#pragma once
// The rules of TGra on bit sets, for the search: the same dots, areas, scores, player
// to move and rounds after every move, with no allocation, so that a copy is a plain
// copy of bytes. A random 15 x 15 game of four takes some 9 us here, 1.7 ms in TGra.
//
// The regions of a search are floods: the set grows by its four neighbours, masked by
// the passable points, until it stops growing (enclosed) or touches the edge (breath).
// Most moves need no flood at all: a new dot can only cut a region off when its
// neighbours that are not the mover's live dots fall apart into two or more runs
// around it. The one other way is a free point that the mover had enclosed already
// and not captured: TGra searches no region from the mover's own captured dots, so a
// ring closed next to one of them alone stays uncaptured. Such points are kept in
// Kieszen, and a dot placed on one is searched in full.

#include "computer/Bity.h"
#include "game/Game.h"

#include <array>
#include <cstdint>

class TSzybkaPlansza {
public:
    // A new game of `n` players on `w` x `h` points, player 1 to move.
    TSzybkaPlansza(int w, int h, int n);
    // The position of a running game.
    explicit TSzybkaPlansza(const TGra& gra);

    // The mover's dot on the free point `i` (see Indeks), the captures it makes and
    // the turn passed on.
    void Zagraj(int i);

    // Makes `gracz` the mover, for a look at what that player could do from here.
    void UstawAktualnego(std::uint8_t gracz) { Ruszajacy = gracz; }

    int Szerokosc() const { return W; }
    int Wysokosc() const { return H; }
    int LiczbaGraczy() const { return N; }
    std::uint8_t Aktualny() const { return Ruszajacy; }
    std::int32_t LiczbaRund() const { return Rundy; }
    std::int32_t Punkty(int gracz) const { return Wyniki[gracz - 1]; }
    const TBity& Wolne() const { return WolnePunkty; }
    int IleWolnych() const { return LiczbaWolnych; }
    // The `n`-th free point (0 <= n < IleWolnych()), in no particular order.
    int WolnyNr(int n) const { return ListaWolnych[n]; }
    const TBity& Kropki(int gracz) const { return KropkiGracza[gracz - 1]; }
    const TBity& WszystkieKropki() const { return Wszystkie; }
    // Every point that lies in somebody's enclosure: area and captured dots.
    const TBity& Zajete() const { return Zamkniete; }
    const TBity& Punkty() const { return Plansza; }
    // The same dots, areas, scores, mover and rounds: the same position to play on.
    bool TenSamStan(const TSzybkaPlansza& inna) const
    {
        return W == inna.W && H == inna.H && N == inna.N && Ruszajacy == inna.Ruszajacy
            && Rundy == inna.Rundy && Wyniki == inna.Wyniki && KropkiGracza == inna.KropkiGracza
            && ObszarGracza == inna.ObszarGracza;
    }
    // What TGra's grids hold at (x, y).
    std::uint8_t PlanszaZ(int x, int y) const;
    std::uint8_t ObszarZ(int x, int y) const;

private:
    void Pusta(int w, int h, int n);
    void DodajWolny(int i);
    void UsunWolny(int i);
    void Zdobadz(const TBity& region, int gracz);
    // Whether the region of `start` (passable points) is enclosed; if so, `region`.
    bool Zamkniety(const TBity& start, const TBity& przechodnie, TBity& region) const;
    // The free points that `gracz`'s live dots cut off from the edge.
    TBity Odciete(int gracz) const;

    std::uint8_t W = 0, H = 0, N = 0;
    std::uint8_t Ruszajacy = 1;
    std::int32_t Rundy = 0;
    std::array<std::int32_t, 4> Wyniki{};
    TBity Plansza;                       // every point of the board
    TBity Brzeg;                         // the points of its edge
    std::array<TBity, 4> KropkiGracza{}; // Plansza = k
    std::array<TBity, 4> ObszarGracza{}; // Obszar = k
    TBity Wszystkie;                     // Plansza != 0
    TBity Zamkniete;                     // Obszar != 0
    TBity WolnePunkty;                   // Plansza = 0 and Obszar = 0
    std::array<TBity, 4> Kieszen{};      // may hold free points enclosed by k, uncaptured
    // The owner of the live dot on each point, 0 for anything else, with a margin of
    // zeros all round: index Indeks(x, y) + Margines.
    static constexpr int Margines = Wiersz + 1;
    std::array<std::uint8_t, Wiersz * 18> Zywe{};
    std::array<std::uint8_t, 240> ListaWolnych{};
    std::array<std::uint8_t, 256> MiejsceWolnego{};
    std::int32_t LiczbaWolnych = 0;
};
