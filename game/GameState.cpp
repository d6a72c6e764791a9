// TGra's state methods (game/Game.h): starting a game, recording dots, passing the
// turn and ending the game.

#include "game/Game.h"

#include "game/BoardGeometry.h"

void TGra::NowaGra(const QStringList& imiona, int n, int w, int h, double czasStartu)
{
    // The dialog offers nothing else.
    Q_ASSERT(n >= 2 && n <= 4 && imiona.size() >= n);
    Q_ASSERT(w >= MinBoardSide && w <= MaxBoardSide && h >= MinBoardSide && h <= MaxBoardSide);
    Plansza.assign(w, std::vector<std::uint8_t>(h, 0));
    Obszar.assign(w, std::vector<std::uint8_t>(h, 0));

    Gracze.assign(n, TGracz{});
    for (int k = 0; k < n; ++k)
        Gracze[k].Imie = imiona.at(k);

    Aktualny = 1;
    GraTrwa = true;
    LiczbaRund = 0;
    CzasStartu = czasStartu;
    Historia.clear();
}

bool TGra::ZaznaczKropke(std::uint8_t gracz, int x, int y, std::uint8_t zdobywca, TZmiana& zmiana)
{
    if (!NalezyDo({x, y}))
        return false;

    // A move lands on a free point (its caller made sure); a capture rewrites the owner.
    Q_ASSERT(gracz >= 1 && gracz <= 4);
    Q_ASSERT(zdobywca != 0 || (Plansza[x][y] == 0 && Obszar[x][y] == 0));
    Plansza[x][y] = gracz;
    if (zdobywca != 0)
        Obszar[x][y] = zdobywca;
    zmiana.Kropki.push_back({x, y});
    return true;
}

TZmiana TGra::NastepnyGracz()
{
    if (Aktualny == Gracze.size()) {
        ++LiczbaRund;
        Aktualny = 1;
    } else {
        ++Aktualny;
    }
    return {.Kropki = {}, .Panel = true};
}

bool TGra::NalezyDo(QPoint p) const
{
    return p.x() >= 0 && p.y() >= 0
        && p.x() <= int(Plansza.size()) - 1
        && p.y() <= int(Plansza[0].size()) - 1;
}

std::uint8_t TGra::PlanszaZ(QPoint p) const
{
    Q_ASSERT(NalezyDo(p));
    return Plansza[p.x()][p.y()];
}

std::uint8_t TGra::ObszarZ(QPoint p) const
{
    Q_ASSERT(NalezyDo(p));
    return Obszar[p.x()][p.y()];
}

void TGra::Finalizuj()
{
    GraTrwa = false;
    Plansza.clear();
    Obszar.clear();
    Gracze.clear();
    Historia.clear();
}
