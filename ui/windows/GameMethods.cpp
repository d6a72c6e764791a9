// TForma's game methods (the class is declared in ui/windows/MainWindow.h): each calls the game
// (game/Game.h), then draws what changed and sets the controls.

#include "ui/windows/MainWindow.h"

#include "game/Clock.h"
#include "pictures/Board.h"
#include "pictures/DotGlyphs.h"
#include "ui/accessibility/Ogloszenie.h"
#include "ui/controls/ImageControl.h"

#include <QCursor>

void TForma::NowaGra(const QStringList& imiona, int n, int w, int h)
{
    ZmienionaGra();
    RysujPlansze(w, h, false);
    const QDateTime now = QDateTime::currentDateTime();
    utcOffsetAtStart_ = now.offsetFromUtc();
    Gra.NowaGra(imiona, n, w, h, dateTimeInDays(now, utcOffsetAtStart_));
    Img->setEnabled(true);
    uzgodnijCofanie();
    Updatuj();
    TuraKomputera();
}

bool TForma::ZaznaczKropke(std::uint8_t gracz, int x, int y, std::uint8_t zdobywca)
{
    TZmiana zmiana;
    if (!Gra.ZaznaczKropke(gracz, x, y, zdobywca, zmiana))
        return false;
    rysujKropki(zmiana, Img->picture());
    Img->refresh();
    return true;
}

void TForma::NastepnyGracz()
{
    const bool panel = Gra.NastepnyGracz().Panel;
    ZmienionaGra();
    if (panel)
        Updatuj();
    TuraKomputera();
}

void TForma::Zdobyl(int x, int y)
{
    // One copy per search, put back once: the board repaints once per search however
    // much it captured. The scores show when the turn passes, which ends every move.
    for (const TZmiana& przeszukanie : Gra.Zdobyl(x, y)) {
        QImage kopia = Img->picture();
        rysujKropki(przeszukanie, kopia);
        Img->setPicture(std::move(kopia));
    }
}

void TForma::Finalizuj()
{
    ZmienionaGra();
    Rodzaje.clear();
    UzgodnijPrzyciski(false);
    Gra.Finalizuj();
    Img->setEnabled(false);
}

bool TForma::CofnijRuch()
{
    if (!Gra.CofnijRuch())
        return false;
    ZmienionaGra();
    // Captures and areas are undone too, which no glyph drawn over the picture shows.
    rysujPlanszeZeStanu();
    uzgodnijCofanie();
    // The point under the pointer may be free again, as after a move it was taken.
    const QPoint wskaznik = Img->mapFromGlobal(QCursor::pos());
    UzgodnijKursor(wskaznik.x(), wskaznik.y());
    oglos(Img, "Ruch cofnięty");
    Updatuj();
    return true;
}

void TForma::rysujKropki(const TZmiana& zmiana, QImage& plotno) const
{
    for (const QPoint p : zmiana.Kropki)
        drawDot(plotno, ImageList1, p, glyphIndex(Gra.PlanszaZ(p), Gra.ObszarZ(p)));
}

double TForma::clockNow() const
{
    return dateTimeInDays(QDateTime::currentDateTime(), utcOffsetAtStart_);
}
