#pragma once
// The main window: the board, the score panel and the game buttons. It holds the game
// (game/Game.h); its methods of the rules' names call the game and then show what
// changed. The bodies live with their subsystem: ui/windows/GameMethods.cpp for the game,
// ui/windows/Drawing.cpp for the drawing (the pictures themselves are free functions in
// pictures/), the rest of ui/windows/ for the window and its handlers.

#include "game/Game.h"
#include "pictures/GlyphList.h"
#include "ui/accessibility/PlanszaGry.h"
#include "ui/windows/PlayerKind.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

class FlatButton;
class ImageControl;
class TCoolForm;
class TFNowa;
class TMysliciel;

// TForma, Polish for "the form": the main window. Screen readers read its game and
// press its board's points through TPlanszaGry.
class TForma : public QWidget, public TPlanszaGry {
    Q_OBJECT

public:
    explicit TForma(QWidget* parent = nullptr);

    // --- The game: its state and its rules ---
    TGra Gra;

    // --- The game shown: each calls the game, then draws what changed and sets the
    // controls (ui/windows/GameMethods.cpp) ---
    // Sides MinBoardSide..MaxBoardSide (game/BoardGeometry.h), two to four players.
    void NowaGra(const QStringList& imiona, int n, int w, int h);        // new game
    // mark a dot: record it and draw it on the board
    bool ZaznaczKropke(std::uint8_t gracz, int x, int y, std::uint8_t zdobywca);
    void NastepnyGracz();                                                 // next player
    void Zdobyl(int x, int y);                                            // capture around a dot
    void Finalizuj();                                                     // finish: no game
    // Takes the last move back: the game's state before it, the board drawn again from
    // that state, the panel, the button's offer and the cursor. False, with nothing
    // changed, when no game runs or no move is left.
    bool CofnijRuch();                                                    // take a move back

    // --- Drawing: each hands a picture made in pictures/ to its control (ui/windows/Drawing.cpp) ---
    void RysujPlansze(int a, int b, bool bezSiatki);                      // draw the board
    void Updatuj();                                                       // update the score panel
    void Zakoncz();                                                       // end: the result screen

    // --- Creation: double-buffered painting (ui/windows/MainWindow.cpp) ---
    void FormCreate();                                                    // on creation

    // --- The board under the mouse (ui/windows/BoardMouse.cpp) ---
    // press on the board: a move
    void ImgMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void ImgMouseMove(Qt::KeyboardModifiers shift, int x, int y);         // move: the cursor
    void UzgodnijKursor(int x, int y);                                    // match the cursor
    // The move of the player to move on `punkt`, judged as a press on it is: nothing
    // unless a game runs and the point is free; then the dot, its captures, the cursor
    // matched at `kursor` (the pointer's place in Img) and the turn passed. A person's
    // press and a computer's choice both come here.
    void ZagrajPunkt(QPoint punkt, QPoint kursor);
    const TGra& StanGry() const override { return Gra; }
    bool PrzyjmujeRuch() const override;                                  // a human's turn?
    void NacisnijPunkt(QPoint punkt) override;                            // a press on a point

    // --- The computer players (ui/windows/ComputerTurn.cpp) ---
    // Who plays each player of the running game: player k is element k - 1, and a
    // player past its end is a person. Set before NowaGra; forgotten when the game ends.
    std::vector<TRodzaj> Rodzaje;
    bool CzyKomputer(int gracz) const;                                    // is player k the computer?
    // The least time, in milliseconds, from one move to a computer's dot after it, so
    // that a person can follow every move. Tests that play whole games set 0.
    int OpoznienieKomputera = 400;
    // The game's changes counted: a move, a new game, its end. A computer's answer
    // given for an earlier count is dropped.
    std::uint64_t Pokolenie = 0;
    void ZmienionaGra();            // the game changed: stop the search, drop its answer
    void TuraKomputera();           // ask the computer for its move, if it is to move
    void RuchKomputera(QPoint punkt, std::uint64_t pokolenie);           // its answer
    // Single shot: holds an answer back for what is left of OpoznienieKomputera.
    QTimer ZwlokaKomputera;
    // Thinks on a worker thread; made for the first game with a computer, never before.
    TMysliciel* Mysliciel = nullptr;

    // --- The buttons (ui/windows/GameButtons.cpp, ui/windows/WindowButtons.cpp) ---
    void UzgodnijPrzyciski(bool trwa);                                    // match the buttons
    void SbNowaClick();                                                   // "new game"
    void SbPrzerwijClick();                                               // "abort game"
    void SbOdmowClick();                                                  // "end game"
    void SbCofnijClick();                                                 // "take a move back"
    void SpeedButton1Click();                                             // minimize
    void SpeedButton2Click();                                             // close
    void ImURLClick();                                                    // open the web link

    // --- Controls, in creation order: a later one lies above an earlier one ---
    ImageControl* Image1;      // the window's background picture
    TCoolForm* CoolForm1;      // the outline and the drag surface
    ImageControl* Img;         // the board
    FlatButton* SpeedButton1;  // minimize, over the underscore painted on the background
    FlatButton* SpeedButton2;  // close, over the painted X
    ImageControl* ImGr;        // the score panel
    FlatButton* SbOdmow;       // "Zakończ grę"
    FlatButton* SbCofnij;      // "Cofnij ruch"
    FlatButton* SbPrzerwij;    // "Przerwij grę"
    FlatButton* SbNowa;        // "Rozpocznij nową"
    ImageControl* ImURL;       // the web link, over the title painted on the background
    GlyphList ImageList1;      // the eight dot glyphs

    // The new-game dialog, created after this window.
    TFNowa* FNowa = nullptr;

protected:
    // Closing ends the program at once: the search stops first (ui/windows/WindowButtons.cpp).
    void closeEvent(QCloseEvent* event) override;

private:
    // The board point under a position in `Img`, if there is one.
    std::optional<QPoint> boardPointAt(int x, int y) const;

    // Draws on `plotno` the glyphs of the points that `zmiana` changed.
    void rysujKropki(const TZmiana& zmiana, QImage& plotno) const;

    // The empty board of the running game with every dot's glyph drawn from the grids:
    // the picture that playing to this state draws, since a glyph hides the one it is
    // drawn over.
    void rysujPlanszeZeStanu();

    // "Cofnij ruch" follows the game after each move and each take-back: offered while
    // a game runs and has a move to take back.
    void uzgodnijCofanie();

    // The local date and time now, read on the clock of the game's start: a change
    // of the clock for daylight saving during a game does not move it.
    double clockNow() const;

    int utcOffsetAtStart_ = 0;

    // A computer's answer waiting for its dot's time (ui/windows/ComputerTurn.cpp).
    void postawKropkeKomputera();
    QPoint ruchKomputera_;           // the answer it waits with
    QElapsedTimer odOstatniegoRuchu_;
};
