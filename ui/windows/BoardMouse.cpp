// TForma's board-mouse methods (the class is declared in ui/windows/MainWindow.h): presses
// become moves, and the cursor shows which points are taken.

#include "ui/windows/MainWindow.h"

#include "game/BoardGeometry.h"
#include "ui/controls/ImageControl.h"

std::optional<QPoint> TForma::boardPointAt(int x, int y) const
{
    // The picture lies centred in the image; every point owns a cell of it.
    const QPoint offset = Img->pictureOffset();
    const int rx = x - offset.x();
    const int ry = y - offset.y();
    if (rx < 0 || ry < 0)
        return std::nullopt;
    // The shadow at the right and bottom maps to column W or row H: off the board.
    const QPoint point = pointAtPixel({rx, ry});
    if (!Gra.NalezyDo(point))
        return std::nullopt;
    return point;
}

void TForma::ImgMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
{
    // Any button, and each press of a double-click, is one attempt; none is while the
    // computer is to move.
    if (!PrzyjmujeRuch())
        return;
    const std::optional<QPoint> point = boardPointAt(x, y);
    if (!point)
        return;
    ZagrajPunkt(*point, {x, y});
}

void TForma::ZagrajPunkt(QPoint punkt, QPoint kursor)
{
    if (!Gra.GraTrwa || !Gra.NalezyDo(punkt) || Gra.PlanszaZ(punkt) != 0 || Gra.ObszarZ(punkt) != 0)
        return;
    // Kept for "Cofnij ruch" only once the dot is placed: a refused press is no move.
    TStan przed = Gra.Stan();
    if (!ZaznaczKropke(Gra.Aktualny, punkt.x(), punkt.y(), 0))
        return;
    Gra.Historia.push_back(std::move(przed));
    Zdobyl(punkt.x(), punkt.y());
    UzgodnijKursor(kursor.x(), kursor.y());
    NastepnyGracz();
    uzgodnijCofanie();
}

bool TForma::PrzyjmujeRuch() const
{
    return Gra.GraTrwa && !CzyKomputer(Gra.Aktualny);
}

void TForma::NacisnijPunkt(QPoint punkt)
{
    const QPoint srodek = Img->pictureOffset() + punkt * CellSize + QPoint(CellCentre, CellCentre);
    ImgMouseDown(Qt::LeftButton, Qt::NoModifier, srodek.x(), srodek.y());
}

void TForma::ImgMouseMove(Qt::KeyboardModifiers, int x, int y)
{
    UzgodnijKursor(x, y);
}

void TForma::UzgodnijKursor(int x, int y)
{
    const std::optional<QPoint> point = Gra.GraTrwa ? boardPointAt(x, y) : std::nullopt;
    const bool taken = point && Gra.PlanszaZ(*point) + Gra.ObszarZ(*point) > 0;
    const Qt::CursorShape shape = taken ? Qt::ForbiddenCursor : Qt::ArrowCursor;
    if (Img->cursorShape() != shape)
        Img->setCursorShape(shape);
}
