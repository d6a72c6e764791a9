/*
 * Gives the link a single action, Press, which emits the control's clicked signal from the event
 * loop.
 */
#include "ui/accessibility/DostepnyLink.h"

#include "ui/controls/ImageControl.h"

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
    // From the event loop, as a mouse click (see ui/accessibility/DostepnyPrzycisk.cpp).
    auto* link = static_cast<ImageControl*>(widget());
    // Any other action name does nothing.
    if (actionName == pressAction())
        QMetaObject::invokeMethod(link, [link] { emit link->clicked(); }, Qt::QueuedConnection);
}
