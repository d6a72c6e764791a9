/*
 * Exposes an ImageControl to accessibility tools as a link, whose one press action emits the
 * control's clicked signal.
 */
#include "ui/DostepnyLink.h"

#include "ui/ImageControl.h"

TDostepnyLink::TDostepnyLink(ImageControl* link)
    : QAccessibleWidget(link, QAccessible::Link)
{
}

QStringList TDostepnyLink::actionNames() const
{
    return {pressAction()};
}

void TDostepnyLink::doAction(const QString& actionName)
{
    if (actionName == pressAction())
        emit static_cast<ImageControl*>(widget())->clicked();
}
