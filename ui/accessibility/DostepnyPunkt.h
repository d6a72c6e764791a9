#pragma once
// One point of the board as a table cell (see ui/accessibility/DostepnaPlansza.h). It reads the
// game each time it is asked: it holds only its place.

#include <QAccessibleInterface>
#include <QPoint>

class TDostepnaPlansza;

class TDostepnyPunkt : public QAccessibleInterface,
                       public QAccessibleTableCellInterface,
                       public QAccessibleActionInterface {
public:
    TDostepnyPunkt(TDostepnaPlansza* plansza, QPoint punkt);

    // The name a screen reader was last told, to tell it again only when it changes.
    QString zgloszonaNazwa;

    // --- QAccessibleInterface ---
    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // --- QAccessibleTableCellInterface ---
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return punkt_.x(); }
    int rowIndex() const override { return punkt_.y(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

    // --- QAccessibleActionInterface ---
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Whether the point lies on the board of the game now running.
    bool naPlanszy() const;
    // Whether a mouse press on this point would be a move now.
    bool wolny() const;
    // The point's cell in the board control's pixels.
    QRect komorka() const;

    TDostepnaPlansza* plansza_;
    QPoint punkt_;
};
