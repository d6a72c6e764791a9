/*
 * A cell holds only its board and its point and reads the running game through the board's game
 * window on each query: its name, whether it is disabled and whether it offers Press. Its Press is
 * queued to the event loop and then goes to the window's NacisnijPunkt, which judges it as a mouse
 * press.
 */
#include "ui/accessibility/DostepnyPunkt.h"

#include "game/BoardGeometry.h"
#include "game/Game.h"
#include "pictures/Opisy.h"
#include "ui/accessibility/DostepnaPlansza.h"
#include "ui/accessibility/PlanszaGry.h"
#include "ui/controls/ImageControl.h"

TDostepnyPunkt::TDostepnyPunkt(TDostepnaPlansza* plansza, QPoint punkt)
    : plansza_(plansza), punkt_(punkt)
{
}

bool TDostepnyPunkt::isValid() const
{
    // A cell lives until the board forgets it, after telling the screen reader so.
    return plansza_->isValid();
}

bool TDostepnyPunkt::naPlanszy() const
{
    const QSize r = plansza_->rozmiar();
    // Only the upper bounds are checked, since cellAt makes cells only for places from 0 up.
    // Column 15 of a board 19 wide lies off a board 13 wide: such a cell then has no name and is
    // disabled.
    return punkt_.x() < r.width() && punkt_.y() < r.height();
}

QWindow* TDostepnyPunkt::window() const
{
    return plansza_->window();
}

QAccessibleInterface* TDostepnyPunkt::parent() const
{
    return plansza_;
}

QAccessibleInterface* TDostepnyPunkt::table() const
{
    return plansza_;
}

QString TDostepnyPunkt::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !naPlanszy())
        return {};
    // naPlanszy holds only while a game window runs a game, so gra() is not null here.
    const TGra& gra = plansza_->gra()->StanGry();
    return opisPunktu(punkt_, gra.PlanszaZ(punkt_), gra.ObszarZ(punkt_), gra.Gracze);
}

QRect TDostepnyPunkt::komorka() const
{
    // Point (2, 3) lies at the picture's offset plus 2 * CellSize across and 3 * CellSize down.
    return {plansza_->plansza()->pictureOffset() + punkt_ * CellSize, QSize(CellSize, CellSize)};
}

QRect TDostepnyPunkt::rect() const
{
    const QRect w = komorka();
    // Screen readers take the rectangle in global screen coordinates.
    return {plansza_->plansza()->mapToGlobal(w.topLeft()), w.size()};
}

QAccessible::State TDostepnyPunkt::state() const
{
    // A fresh state has every flag off; only disabled is set.
    QAccessible::State stan;
    stan.disabled = !wolny();
    return stan;
}

void* TDostepnyPunkt::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    if (t == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    // The cell offers no text or other interface besides these two.
    return nullptr;
}

bool TDostepnyPunkt::wolny() const
{
    if (!naPlanszy())
        return false;
    const TGra& gra = plansza_->gra()->StanGry();
    // Free only where both PlanszaZ and ObszarZ read zero.
    return gra.PlanszaZ(punkt_) == 0 && gra.ObszarZ(punkt_) == 0;
}

QStringList TDostepnyPunkt::actionNames() const
{
    // A free point offers its press only when the press would be a move.
    if (!wolny() || !plansza_->gra()->PrzyjmujeRuch())
        return {};
    return {pressAction()};
}

void TDostepnyPunkt::doAction(const QString& actionName)
{
    // A press on the point, judged as any press is, from the event loop as a mouse's
    // press comes (see ui/accessibility/DostepnyPrzycisk.cpp).
    if (actionName != pressAction())
        return;
    ImageControl* obraz = plansza_->plansza();
    // The control and the point are copied, so the queued call does not use this cell, which may
    // be deleted before it runs.
    const QPoint punkt = punkt_;
    QMetaObject::invokeMethod(obraz, [obraz, punkt] {
        // The window is looked up again when the call runs; if it no longer shows the game, the
        // press is dropped.
        if (auto* gra = dynamic_cast<TPlanszaGry*>(obraz->window()))
            gra->NacisnijPunkt(punkt);
    }, Qt::QueuedConnection);
}
