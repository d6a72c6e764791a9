/*
 * Serves the board as an accessible table whose cells are made only when asked for, in cellAt, and
 * kept by index in komorki_ together with the board size they were made for, komorkiDla_. Every
 * query that reaches a cell goes through cellAt, which drops all cells as soon as the size read
 * from the game differs from komorkiDla_. zglosZmiany, reached after a change of the game through
 * zglosZmianyPlanszy, either resets the whole table when the size changed or sends a name change
 * for each made cell whose name differs from the one last sent.
 */
#include "ui/accessibility/DostepnaPlansza.h"

#include "game/BoardGeometry.h"
#include "game/Game.h"
#include "ui/accessibility/DostepnyPunkt.h"
#include "ui/accessibility/PlanszaGry.h"
#include "ui/controls/ImageControl.h"

TDostepnaPlansza::TDostepnaPlansza(ImageControl* plansza)
    : QAccessibleWidget(plansza, QAccessible::Table), TTekstOpisu(plansza)
{
}

// The cells are registered apart from the board and point back at it, so they are deleted with it.
TDostepnaPlansza::~TDostepnaPlansza()
{
    zapomnijKomorki();
}

TPlanszaGry* TDostepnaPlansza::gra() const
{
    // A window that does not implement TPlanszaGry gives null here, and the board then has no
    // size.
    return dynamic_cast<TPlanszaGry*>(widget()->window());
}

ImageControl* TDostepnaPlansza::plansza() const
{
    return static_cast<ImageControl*>(widget());
}

QSize TDostepnaPlansza::rozmiar() const
{
    const TPlanszaGry* g = gra();
    // No game window, no running game or an empty grid all give 0 by 0, so childCount is 0 and
    // cellAt refuses every place.
    if (!g || !g->StanGry().GraTrwa || g->StanGry().Plansza.empty())
        return {0, 0};
    const TSiatka& plansza = g->StanGry().Plansza;
    // The outer vector counts the columns: 19 inner vectors of 13 points each give 19 columns by
    // 13 rows.
    return {int(plansza.size()), int(plansza.front().size())};
}

void TDostepnaPlansza::zapomnijKomorki() const
{
    for (QAccessible::Id id : std::as_const(komorki_))
        QAccessible::deleteAccessibleInterface(id);
    komorki_.clear();
}

QAccessibleInterface* TDostepnaPlansza::cellAt(int row, int column) const
{
    const QSize r = rozmiar();
    // Cells made for another size would land on other points, since an index is row * W + column:
    // row 1, column 0 is index 9 on a board 9 wide but index 13 on one 13 wide. So all of them go
    // before any lookup.
    if (r != komorkiDla_) {
        zapomnijKomorki();
        komorkiDla_ = r;
    }
    if (row < 0 || column < 0 || row >= r.height() || column >= r.width())
        return nullptr;
    // Row 2, column 3 on a board 9 wide is 2 * 9 + 3 = 21.
    const int index = row * r.width() + column;
    if (const auto id = komorki_.constFind(index); id != komorki_.constEnd())
        return QAccessible::accessibleInterface(*id);
    auto* komorka = new TDostepnyPunkt(const_cast<TDostepnaPlansza*>(this), {column, row});
    // The name read when the cell is made is the first one a screen reader can have heard, so
    // zglosZmiany compares against it.
    komorka->zgloszonaNazwa = komorka->text(QAccessible::Name);
    // The hash keeps Qt's id, not the pointer, and finds the cell again through it.
    komorki_.insert(index, QAccessible::registerAccessibleInterface(komorka));
    return komorka;
}

int TDostepnaPlansza::childCount() const
{
    const QSize r = rozmiar();
    return r.width() * r.height();
}

QAccessibleInterface* TDostepnaPlansza::child(int index) const
{
    const int w = rozmiar().width();
    if (w == 0 || index < 0)
        return nullptr;
    // Index 21 on a board 9 wide is row 2, column 3; an index past the end gives a row beyond the
    // height, which cellAt refuses.
    return cellAt(index / w, index % w);
}

int TDostepnaPlansza::indexOfChild(const QAccessibleInterface* child) const
{
    const QAccessibleTableCellInterface* komorka =
        child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
    // A cell of another table, or anything that is not a cell, has no index here.
    if (!komorka || komorka->table() != this)
        return -1;
    // The inverse of child: row 2, column 3 on a board 9 wide gives 21 again.
    return komorka->rowIndex() * rozmiar().width() + komorka->columnIndex();
}

QAccessibleInterface* TDostepnaPlansza::childAt(int x, int y) const
{
    // The same point as a mouse press there: the picture's offset and its cells.
    const QPoint wPlanszy = plansza()->mapFromGlobal(QPoint(x, y)) - plansza()->pictureOffset();
    // A point left of or above the picture lies in no cell; points past its right or bottom edge
    // are refused by cellAt.
    if (wPlanszy.x() < 0 || wPlanszy.y() < 0)
        return nullptr;
    const QPoint punkt = pointAtPixel(wPlanszy);
    return cellAt(punkt.y(), punkt.x());
}

void* TDostepnaPlansza::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString TDostepnaPlansza::columnDescription(int column) const
{
    // Rows and columns are counted from 1 for the listener, from 0 in the code.
    return QString::asprintf("kolumna %d", column + 1);
}

QString TDostepnaPlansza::rowDescription(int row) const
{
    return QString::asprintf("wiersz %d", row + 1);
}

void TDostepnaPlansza::zglosZmiany()
{
    if (rozmiar() != komorkiDla_) {
        // Gone for the screen reader too, which otherwise reads them on from its cache
        // (Qt 6.4 passes no table reset on).
        for (QAccessible::Id id : std::as_const(komorki_)) {
            // The interface is fetched before zapomnijKomorki deletes it, so the event still
            // carries it.
            QAccessibleEvent koniec(QAccessible::accessibleInterface(id), QAccessible::ObjectDestroyed);
            QAccessible::updateAccessibility(&koniec);
        }
        zapomnijKomorki();
        // Recorded here so that the next cellAt keeps the cells made from now on.
        komorkiDla_ = rozmiar();
        QAccessibleTableModelChangeEvent zmiana(this, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&zmiana);
        // New cells: a screen reader that has read the empty board keeps its size until
        // it hears of a cell added (Orca 48 for a minute, reading nothing of a cell).
        // One is enough to make it ask again.
        if (QAccessibleInterface* pierwsza = child(0)) {
            QAccessibleEvent nowa(pierwsza, QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&nowa);
        }
        // After a reset there is no older name to compare with: the one new cell has just recorded
        // its own.
        return;
    }
    // Only cells that have been made can have been read, so only they are checked.
    for (QAccessible::Id id : std::as_const(komorki_)) {
        auto* komorka = static_cast<TDostepnyPunkt*>(QAccessible::accessibleInterface(id));
        const QString nazwa = komorka->text(QAccessible::Name);
        if (nazwa == komorka->zgloszonaNazwa)
            continue;
        komorka->zgloszonaNazwa = nazwa;
        QAccessibleEvent zmiana(komorka, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&zmiana);
    }
}

void zglosZmianyPlanszy(ImageControl* plansza)
{
    if (!QAccessible::isActive())
        return;
    if (auto* dostepna = dynamic_cast<TDostepnaPlansza*>(QAccessible::queryAccessibleInterface(plansza)))
        dostepna->zglosZmiany();
}
