#include "ui/accessibility/DostepnyPunkt.h"

#include "game/BoardGeometry.h"
#include "pictures/Opisy.h"
#include "ui/accessibility/DostepnaPlansza.h"
#include "ui/controls/ImageControl.h"
#include "ui/windows/MainWindow.h"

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
    const TForma* forma = plansza_->forma();
    return opisPunktu(punkt_, forma->Gra.PlanszaZ(punkt_), forma->Gra.ObszarZ(punkt_), forma->Gra.Gracze);
}

QRect TDostepnyPunkt::komorka() const
{
    return {plansza_->plansza()->pictureOffset() + punkt_ * CellSize, QSize(CellSize, CellSize)};
}

QRect TDostepnyPunkt::rect() const
{
    const QRect w = komorka();
    return {plansza_->plansza()->mapToGlobal(w.topLeft()), w.size()};
}

QAccessible::State TDostepnyPunkt::state() const
{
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
    return nullptr;
}

bool TDostepnyPunkt::wolny() const
{
    if (!naPlanszy())
        return false;
    const TForma* forma = plansza_->forma();
    return forma->Gra.PlanszaZ(punkt_) == 0 && forma->Gra.ObszarZ(punkt_) == 0;
}

QStringList TDostepnyPunkt::actionNames() const
{
    if (!wolny())
        return {};
    return {pressAction()};
}

void TDostepnyPunkt::doAction(const QString& actionName)
{
    // A press on the cell's centre pixel, which the mouse's handler turns back into
    // this point and judges as it judges any press, from the event loop as a mouse's
    // press comes (see ui/accessibility/DostepnyPrzycisk.cpp).
    if (actionName != pressAction())
        return;
    ImageControl* obraz = plansza_->plansza();
    const QPoint punkt = punkt_;
    QMetaObject::invokeMethod(obraz, [obraz, punkt] {
        auto* forma = qobject_cast<TForma*>(obraz->window());
        const QPoint srodek = obraz->pictureOffset() + punkt * CellSize + QPoint(CellCentre, CellCentre);
        if (forma)
            forma->ImgMouseDown(Qt::LeftButton, Qt::NoModifier, srodek.x(), srodek.y());
    }, Qt::QueuedConnection);
}
