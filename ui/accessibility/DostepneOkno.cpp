/*
 * Filters a window's direct children down to the ones a player can use and answers every child
 * query from that list, built anew on each call, so the index of a child is its place in creation
 * order after the filtering. The parent is the application, and the modal flag is read from the
 * widget each time.
 */
#include "ui/accessibility/DostepneOkno.h"

#include "ui/accessibility/RolaObrazu.h"
#include "ui/controls/ImageControl.h"
#include "ui/shaped/CoolForm.h"

#include <QApplication>

TDostepneOkno::TDostepneOkno(QWidget* okno, QAccessible::Role rola)
    : QAccessibleWidget(okno, rola)
{
}

QList<QWidget*> TDostepneOkno::kontrolki() const
{
    QList<QWidget*> lista;
    // Only direct children: controls nested deeper belong to their own parent's interface.
    for (QWidget* kontrolka : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const auto* obraz = qobject_cast<ImageControl*>(kontrolka);
        const bool tlo = qobject_cast<TCoolForm*>(kontrolka)
            || (obraz && rolaObrazu(obraz) == TRolaObrazu::Tlo);
        // A child that is a window of its own stands under the application, not under this window.
        if (!tlo && !kontrolka->isWindow())
            lista << kontrolka;
    }
    return lista;
}

QAccessibleInterface* TDostepneOkno::parent() const
{
    return QAccessible::queryAccessibleInterface(qApp);
}

int TDostepneOkno::childCount() const
{
    return int(kontrolki().size());
}

QAccessibleInterface* TDostepneOkno::child(int index) const
{
    const QList<QWidget*> lista = kontrolki();
    if (index < 0 || index >= lista.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(lista[index]);
}

int TDostepneOkno::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child || !child->object())
        return -1;
    // A background or a child window is not in the list and gives -1.
    return int(kontrolki().indexOf(qobject_cast<QWidget*>(child->object())));
}

QAccessible::State TDostepneOkno::state() const
{
    QAccessible::State stan = QAccessibleWidget::state();
    // A window shown modally through the attribute counts as modal as well as one marked modal.
    stan.modal = widget()->isModal() || widget()->testAttribute(Qt::WA_ShowModal);
    return stan;
}
