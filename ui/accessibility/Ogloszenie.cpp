/*
 * Sends tekst as an announcement from zrodlo, only with Qt 6.8 or later, an active bridge and
 * non-empty text.
 */
#include "ui/accessibility/Ogloszenie.h"

#include <QAccessible>

void oglos([[maybe_unused]] QObject* zrodlo, [[maybe_unused]] const QString& tekst)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (!QAccessible::isActive() || tekst.isEmpty())
        return;
    QAccessibleAnnouncementEvent ogloszenie(zrodlo, tekst);
    QAccessible::updateAccessibility(&ogloszenie);
#endif
}
