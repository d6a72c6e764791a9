#include "ui/accessibility/RolaObrazu.h"

#include <QVariant>
#include <QWidget>

namespace {

// A property, as a control's Tag is: it lives and dies with the control.
constexpr char Wlasnosc[] = "RolaObrazu";

} // namespace

void nadajRole(QWidget* obraz, TRolaObrazu rola)
{
    obraz->setProperty(Wlasnosc, int(rola));
}

TRolaObrazu rolaObrazu(const QWidget* obraz)
{
    return TRolaObrazu(obraz->property(Wlasnosc).toInt());
}
