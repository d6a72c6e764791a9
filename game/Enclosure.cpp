// TGra's enclosure methods (game/Game.h).
// Enclosure and capture. After every new dot the regions next to it are searched
// breadth-first; a region that the mover's live dots cut off from the board's edge
// is captured: other players' live dots in it become the mover's captives, worth 10
// points each, and its free points become the mover's area.

#include "game/Game.h"

bool TGra::DodajDo(int x, int y, TListaPunktow& lista) const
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

bool TGra::DodajOtoczenie(QPoint p, TListaPunktow& lista) const
{
    // All four are tried even after one fails: a point on the edge still adds its
    // neighbours on the board.
    const bool left = DodajDo(p.x() - 1, p.y(), lista);
    const bool right = DodajDo(p.x() + 1, p.y(), lista);
    const bool up = DodajDo(p.x(), p.y() - 1, lista);
    const bool down = DodajDo(p.x(), p.y() + 1, lista);
    return left && right && up && down;
}

std::vector<TZmiana> TGra::Zdobyl(int x, int y)
{
    const std::uint8_t gracz = Plansza[x][y];
    std::vector<TZmiana> przeszukania;
    for (const QPoint neighbour : {QPoint(x, y - 1), QPoint(x, y + 1), QPoint(x + 1, y), QPoint(x - 1, y)}) {
        // No search starts from the mover's own dots; each sees the grids as the
        // searches before it left them.
        if (NalezyDo(neighbour) && PlanszaZ(neighbour) != gracz)
            CzyMaOddech(neighbour, przeszukania.emplace_back());
    }
    return przeszukania;
}

bool TGra::CzyMaOddech(QPoint p, TZmiana& zmiana)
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
    if (oddech)
        return true;

    for (int i = 0; i < lista.Licznik; ++i) {
        const QPoint q = lista.Elementy[i];
        const std::uint8_t owner = PlanszaZ(q);
        if (owner != 0 && owner != mover && ObszarZ(q) == 0) {
            ZaznaczKropke(owner, q.x(), q.y(), mover, zmiana);
            Gracze[mover - 1].Punkty += 10;
            zmiana.Panel = true;
        } else if (owner == 0) {
            Obszar[q.x()][q.y()] = mover;
        }
    }
    return false;
}
