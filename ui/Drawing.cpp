// TForma's drawing methods (the class is declared in ui/Unit1.h): each asks
// pictures/ for the picture of the values it shows and hands it to its control.

#include "ui/Unit1.h"

#include "game/Result.h"
#include "pictures/Board.h"
#include "pictures/ResultScreen.h"
#include "pictures/ScorePanel.h"
#include "ui/ImageControl.h"

void TForma::RysujPlansze(int a, int b, bool bezSiatki)
{
    Img->setPicture(boardPicture(a, b, bezSiatki));
}

void TForma::Updatuj()
{
    ImGr->setPicture(scorePanelPicture(Gra.Gracze, Gra.Aktualny, Gra.GraTrwa));
}

void TForma::Zakoncz()
{
    const TWynik wynik = ObliczWynik(Gra.Gracze, Gra.LiczbaRund, Gra.CzasStartu, clockNow());
    Img->setPicture(resultPicture(wynik, Gra.Gracze, ImageList1));
    Finalizuj();
}
