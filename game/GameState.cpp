// TForma's game methods (the class is declared in ui/Unit1.h): starting a game,
// recording dots, passing the turn and ending the game.

#include "ui/Unit1.h"

#include "game/BoardGeometry.h"
#include "game/Clock.h"
#include "pictures/Board.h"
#include "pictures/DotGlyphs.h"
#include "ui/ImageControl.h"

void TForma::NowaGra(const QStringList& imiona, int n, int w, int h)
{
    // The dialog offers nothing else.
    Q_ASSERT(n >= 2 && n <= 4 && imiona.size() >= n);
    Q_ASSERT(w >= MinBoardSide && w <= MaxBoardSide && h >= MinBoardSide && h <= MaxBoardSide);
    RysujPlansze(w, h, false);

    Plansza.assign(w, std::vector<std::uint8_t>(h, 0));
    Obszar.assign(w, std::vector<std::uint8_t>(h, 0));

    Gracze.assign(n, TGracz{});
    for (int k = 0; k < n; ++k)
        Gracze[k].Imie = imiona.at(k);

    Aktualny = 1;
    Img->setEnabled(true);
    GraTrwa = true;
    LiczbaRund = 0;

    const QDateTime now = QDateTime::currentDateTime();
    utcOffsetAtStart_ = now.offsetFromUtc();
    CzasStartu = dateTimeInDays(now, utcOffsetAtStart_);

    Updatuj();
}

bool TForma::ZaznaczKropke(std::uint8_t gracz, int x, int y, std::uint8_t zdobywca, QImage& plotno)
{
    if (!NalezyDo({x, y}))
        return false;

    // A move lands on a free point (its caller made sure); a capture rewrites the owner.
    Q_ASSERT(gracz >= 1 && gracz <= 4);
    Q_ASSERT(zdobywca != 0 || (Plansza[x][y] == 0 && Obszar[x][y] == 0));
    Plansza[x][y] = gracz;
    if (zdobywca != 0)
        Obszar[x][y] = zdobywca;

    drawDot(plotno, ImageList1, {x, y}, glyphIndex(gracz, zdobywca));

    // A capture draws on a copy of the board, shown when the copy is put back.
    if (&plotno == &Img->picture())
        Img->refresh();
    return true;
}

void TForma::NastepnyGracz()
{
    if (Aktualny == Gracze.size()) {
        ++LiczbaRund;
        Aktualny = 1;
    } else {
        ++Aktualny;
    }
    Updatuj();
}

bool TForma::NalezyDo(QPoint p) const
{
    return p.x() >= 0 && p.y() >= 0
        && p.x() <= int(Plansza.size()) - 1
        && p.y() <= int(Plansza[0].size()) - 1;
}

std::uint8_t TForma::PlanszaZ(QPoint p) const
{
    Q_ASSERT(NalezyDo(p));
    return Plansza[p.x()][p.y()];
}

std::uint8_t TForma::ObszarZ(QPoint p) const
{
    Q_ASSERT(NalezyDo(p));
    return Obszar[p.x()][p.y()];
}

void TForma::Finalizuj()
{
    UzgodnijPrzyciski(false);
    GraTrwa = false;
    Plansza.clear();
    Obszar.clear();
    Gracze.clear();
    Img->setEnabled(false);
}

double TForma::clockNow() const
{
    return dateTimeInDays(QDateTime::currentDateTime(), utcOffsetAtStart_);
}
