/*
 * Exposes a FlatButton to accessibility tools as a button. Its name falls back to its caption, and
 * its one press action emits clicked.
 */
#include "ui/DostepnyPrzycisk.h"

#include "ui/FlatButton.h"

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
    // A name set on the button itself, and every other kind of text, come from Qt's default widget
    // handling.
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
    // A disabled button ignores the mouse, and so this.
    if (actionName == pressAction() && przycisk()->isEnabled())
        emit przycisk()->clicked();
}
