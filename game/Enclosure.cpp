// TForma's enclosure methods (the class is declared in ui/Unit1.h).
// Enclosure and capture. After every new dot the regions next to it are searched
// breadth-first; a region that the mover's live dots cut off from the board's edge
// is captured: other players' live dots in it become the mover's captives, worth 10
// points each, and its free points become the mover's area.

#include "ui/Unit1.h"

#include "ui/ImageControl.h"

bool TForma::DodajDo(int x, int y, TListaPunktow& lista) const
{
    if (!NalezyDo({x, y}))
        return false;
    const QPoint point(x, y);
    for (int i = 0; i < lista.Licznik; ++i)
        if (lista.Elementy[i] == point)
            return true;
    // At most every point of the board, each once: the list never fills.
    Q_ASSERT(lista.Licznik < lista.Elementy.size());
    lista.Elementy[lista.Licznik++] = point;
    return true;
}

bool TForma::DodajOtoczenie(QPoint p, TListaPunktow& lista) const
{
    // All four are tried even after one fails: a point on the edge still adds its
    // neighbours on the board.
    const bool left = DodajDo(p.x() - 1, p.y(), lista);
    const bool right = DodajDo(p.x() + 1, p.y(), lista);
    const bool up = DodajDo(p.x(), p.y() - 1, lista);
    const bool down = DodajDo(p.x(), p.y() + 1, lista);
    return left && right && up && down;
}

void TForma::Zdobyl(int x, int y)
{
    const std::uint8_t gracz = Plansza[x][y];
    for (const QPoint neighbour : {QPoint(x, y - 1), QPoint(x, y + 1), QPoint(x + 1, y), QPoint(x - 1, y)}) {
        // No search starts from the mover's own dots; each sees the grids as the
        // searches before it left them.
        if (NalezyDo(neighbour) && PlanszaZ(neighbour) != gracz)
            CzyMaOddech(neighbour);
    }
}

bool TForma::CzyMaOddech(QPoint p)
{
    const std::uint8_t mover = Aktualny;
    TListaPunktow lista;

    // Only the mover's live dots are walls; the list ends up holding the region and
    // the walls around it, breadth-first from p, unless an edge point is reached.
    bool oddech = !DodajDo(p.x(), p.y(), lista) || !DodajOtoczenie(p, lista);
    for (int i = 0; i < lista.Licznik && !oddech; ++i) {
        const QPoint q = lista.Elementy[i];
        const bool passable = PlanszaZ(q) != mover || ObszarZ(q) != 0;
        if (passable && !DodajOtoczenie(q, lista))
            oddech = true;
    }

    // One copy per search, put back once: the board repaints once however much
    // was captured.
    QImage kopia = Img->picture();
    if (!oddech) {
        for (int i = 0; i < lista.Licznik; ++i) {
            const QPoint q = lista.Elementy[i];
            const std::uint8_t owner = PlanszaZ(q);
            if (owner != 0 && owner != mover && ObszarZ(q) == 0) {
                ZaznaczKropke(owner, q.x(), q.y(), mover, kopia);
                Gracze[mover - 1].Punkty += 10;
            } else if (owner == 0) {
                Obszar[q.x()][q.y()] = mover;
            }
        }
    }
    Img->setPicture(std::move(kopia));
    return oddech;
}
