// TForma's drawing methods (the class is declared in ui/Unit1.h): each asks
// pictures/ for the picture of the values it shows and hands it to its control, with
// the same values in words for screen readers (pictures/Opisy.h).

#include "ui/Unit1.h"

#include "game/Result.h"
#include "pictures/Board.h"
#include "pictures/Opisy.h"
#include "pictures/ResultScreen.h"
#include "pictures/ScorePanel.h"
#include "ui/DostepnaPlansza.h"
#include "ui/ImageControl.h"
#include "ui/Ogloszenie.h"

void TForma::RysujPlansze(int a, int b, bool bezSiatki)
{
    Img->setPicture(boardPicture(a, b, bezSiatki));
    Img->setAccessibleDescription(QString());
}

void TForma::Updatuj()
{
    ImGr->setPicture(scorePanelPicture(Gracze, Aktualny, GraTrwa));
    // The panel's words change with its picture; the board changed just before.
    const QString opis = opisPanelu(Gracze, Aktualny, GraTrwa);
    ImGr->setAccessibleDescription(opis);
    zglosZmianyPlanszy(Img);
    oglos(ImGr, opis);
}

void TForma::Zakoncz()
{
    const TWynik wynik = ObliczWynik(Gracze, LiczbaRund, CzasStartu, clockNow());
    Img->setPicture(resultPicture(wynik, Gracze, ImageList1));
    const QString opis = opisWyniku(wynik, Gracze);
    Img->setAccessibleDescription(opis);
    Finalizuj();
    zglosZmianyPlanszy(Img);
    oglos(Img, opis);
}
