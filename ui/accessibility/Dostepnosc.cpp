#include "ui/accessibility/Dostepnosc.h"

#include "ui/accessibility/DostepnaPlansza.h"
#include "ui/accessibility/DostepneOkno.h"
#include "ui/accessibility/DostepnyLink.h"
#include "ui/accessibility/DostepnyPanel.h"
#include "ui/accessibility/DostepnyPrzycisk.h"
#include "ui/accessibility/RolaObrazu.h"
#include "ui/controls/FlatButton.h"
#include "ui/controls/ImageControl.h"

#include <QAccessible>

namespace {

// Qt asks for each class of the object's, the most derived first. An image control
// is known by the role its window gives it as soon as it is made.
QAccessibleInterface* fabryka(const QString& klasa, QObject* obiekt)
{
    auto* kontrolka = qobject_cast<QWidget*>(obiekt);
    if (!kontrolka)
        return nullptr;
    if (klasa == QLatin1String("TForma"))
        return new TDostepneOkno(kontrolka, QAccessible::Window);
    if (klasa == QLatin1String("TFNowa"))
        return new TDostepneOkno(kontrolka, QAccessible::Dialog);
    if (klasa == QLatin1String("FlatButton"))
        return new TDostepnyPrzycisk(static_cast<FlatButton*>(kontrolka));
    if (klasa == QLatin1String("ImageControl")) {
        auto* obraz = static_cast<ImageControl*>(kontrolka);
        switch (rolaObrazu(obraz)) {
        case TRolaObrazu::Plansza: return new TDostepnaPlansza(obraz);
        case TRolaObrazu::Panel: return new TDostepnyPanel(obraz);
        case TRolaObrazu::Link: return new TDostepnyLink(obraz);
        case TRolaObrazu::Tlo: break;
        }
    }
    return nullptr;
}

} // namespace

void zainstalujDostepnosc()
{
    QAccessible::installFactory(fabryka);
}
