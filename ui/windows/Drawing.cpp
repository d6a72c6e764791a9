// TForma's drawing methods (the class is declared in ui/windows/MainWindow.h): each asks
// pictures/ for the picture of the values it shows and hands it to its control, with
// the same values in words for screen readers (pictures/Opisy.h).

#include "ui/windows/MainWindow.h"

#include "game/Result.h"
#include "pictures/Board.h"
#include "pictures/DotGlyphs.h"
#include "pictures/Opisy.h"
#include "pictures/ResultScreen.h"
#include "pictures/ScorePanel.h"
#include "ui/accessibility/DostepnaPlansza.h"
#include "ui/accessibility/Ogloszenie.h"
#include "ui/controls/ImageControl.h"

void TForma::RysujPlansze(int a, int b, bool bezSiatki)
{
    Img->setPicture(boardPicture(a, b, bezSiatki));
    Img->setAccessibleDescription(QString());
}

void TForma::rysujPlanszeZeStanu()
{
    const TSiatka& plansza = Gra.Plansza;
    RysujPlansze(int(plansza.size()), int(plansza.front().size()), false);
    QImage& obraz = Img->picture();
    for (int x = 0; x < int(plansza.size()); ++x)
        for (int y = 0; y < int(plansza[x].size()); ++y)
            if (plansza[x][y] != 0)
                drawDot(obraz, ImageList1, {x, y}, glyphIndex(plansza[x][y], Gra.Obszar[x][y]));
    Img->refresh();
}

void TForma::Updatuj()
{
    ImGr->setPicture(scorePanelPicture(Gra.Gracze, Gra.Aktualny, Gra.GraTrwa));
    // The panel's words change with its picture; the board changed just before.
    const QString opis = opisPanelu(Gra.Gracze, Gra.Aktualny, Gra.GraTrwa);
    ImGr->setAccessibleDescription(opis);
    zglosZmianyPlanszy(Img);
    oglos(ImGr, opis);
}

void TForma::Zakoncz()
{
    const TWynik wynik = ObliczWynik(Gra.Gracze, Gra.LiczbaRund, Gra.CzasStartu, clockNow());
    Img->setPicture(resultPicture(wynik, Gra.Gracze, ImageList1));
    const QString opis = opisWyniku(wynik, Gra.Gracze);
    Img->setAccessibleDescription(opis);
    Finalizuj();
    zglosZmianyPlanszy(Img);
    oglos(Img, opis);
}
