#include "ui/accessibility/DostepnyPrzycisk.h"

#include "ui/controls/FlatButton.h"

TDostepnyPrzycisk::TDostepnyPrzycisk(FlatButton* przycisk)
    : QAccessibleWidget(przycisk, QAccessible::Button)
{
}

FlatButton* TDostepnyPrzycisk::przycisk() const
{
    return static_cast<FlatButton*>(widget());
}

QString TDostepnyPrzycisk::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && przycisk()->accessibleName().isEmpty())
        return przycisk()->caption();
    return QAccessibleWidget::text(t);
}

QStringList TDostepnyPrzycisk::actionNames() const
{
    return {pressAction()};
}

void TDostepnyPrzycisk::doAction(const QString& actionName)
{
    if (actionName != pressAction())
        return;
    // The click comes from the event loop, as a mouse's does: the bridge answers the
    // screen reader first, which would otherwise wait for as long as the dialog that
    // "Rozpocznij nową" opens stays open. A disabled button ignores it, as it ignores
    // the mouse.
    FlatButton* b = przycisk();
    QMetaObject::invokeMethod(b, [b] {
        if (b->isEnabled())
            emit b->clicked();
    }, Qt::QueuedConnection);
}
