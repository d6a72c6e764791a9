#pragma once
// The rules and the state of one game. Each operation changes the state and returns
// (or records in the change it is given) what a player would see change; none reads
// the clock or draws. The main window holds one game and shows its changes.

#include "game/Change.h"
#include "game/GameTypes.h"
#include "game/History.h"
#include "game/PointList.h"

#include <QPoint>
#include <QStringList>
#include <cstdint>
#include <vector>

class TGra {
public:
    // --- The state (empty, false or zero while no game runs) ---
    TSiatka Plansza;               // [x][y]: 0 = no dot, k = a dot of player k
    TSiatka Obszar;                // [x][y]: 0 = nobody's, k = enclosed by player k
    std::uint8_t Aktualny = 0;     // the player to move, 1..N
    std::vector<TGracz> Gracze;    // player k is element k - 1
    bool GraTrwa = false;
    std::int32_t LiczbaRund = 0;   // completed rounds
    double CzasStartu = 0;         // local date and time of the start, in days
    THistoria Historia;            // the state before each move of this game, in order

    // --- Start, moves, turns, end (game/GameState.cpp) ---
    // A new game of the first `n` of `imiona` (two to four) on a board of `w` x `h`
    // points (MinBoardSide..MaxBoardSide each), started at `czasStartu` (game/Clock.h).
    // Everything changes: the board is new and empty, the panel shows the new players,
    // and no move is there to take back.
    void NowaGra(const QStringList& imiona, int n, int w, int h, double czasStartu);
    // Records player `gracz`'s dot on (x, y), captured by `zdobywca` unless that is 0,
    // and adds the point to `zmiana`. False, with nothing changed, off the board.
    bool ZaznaczKropke(std::uint8_t gracz, int x, int y, std::uint8_t zdobywca, TZmiana& zmiana);
    // Passes the turn, counting a round when it returns to player 1.
    TZmiana NastepnyGracz();
    bool NalezyDo(QPoint p) const;                                        // on the board?
    std::uint8_t PlanszaZ(QPoint p) const;                                // dot owner at p
    std::uint8_t ObszarZ(QPoint p) const;                                 // area owner at p
    // Ends the game: the grids, the players and the moves kept are emptied. What the
    // board and the panel show then is for the caller to say: the abort clears them,
    // the result not.
    void Finalizuj();

    // --- Enclosure and capture (game/Enclosure.cpp) ---
    // The searches around the dot just recorded on (x, y), one change per search made,
    // in order: what each search captured (nothing when its region breathes).
    std::vector<TZmiana> Zdobyl(int x, int y);
    // Searches p's region; when it has no breath, captures it, records the captured
    // dots in `zmiana`, and returns false.
    bool CzyMaOddech(QPoint p, TZmiana& zmiana);
    bool DodajDo(int x, int y, TListaPunktow& lista) const;               // add a point
    bool DodajOtoczenie(QPoint p, TListaPunktow& lista) const;            // add the neighbours

    // --- Taking moves back (game/TakeBack.cpp) ---
    // What a move can change, as it is now. A move keeps it in Historia before its dot,
    // once the dot is sure to be placed: a refused press keeps nothing.
    TStan Stan() const;
    // Puts back the state before the last move kept, and forgets that move: its dot,
    // every capture and area it made, the scores, the mover and the rounds. The names
    // and the start stay. False, with nothing changed, when no game runs or no move
    // is left. Every dot may show another glyph now: whoever shows the board draws it
    // again from the grids.
    bool CofnijRuch();
};
