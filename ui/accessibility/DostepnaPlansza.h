#pragma once
// The board as assistive technology sees it: a table named "Plansza" of W columns by
// H rows of points while a game runs, and of none otherwise. Each point is a cell
// named by its place and what lies there (pictures/Opisy.h); a free point's Press
// action is a press of the mouse on that point, through the same handler with the
// same refusals. While the result lies on the board, it is the board's text.

#include "ui/accessibility/TekstOpisu.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPoint>
#include <QSize>

class ImageControl;
class TPlanszaGry;

class TDostepnaPlansza : public QAccessibleWidget,
                         public QAccessibleTableInterface,
                         public TTekstOpisu {
public:
    explicit TDostepnaPlansza(ImageControl* plansza);
    ~TDostepnaPlansza() override;

    // Tells a listening screen reader what the last change of the game changed: every
    // point whose name it has read and which now holds something else, or, when the
    // board has come or gone, the whole table.
    void zglosZmiany();

    // The window that shows the game on this board, or none.
    TPlanszaGry* gra() const;
    ImageControl* plansza() const;
    // The board's size in points: empty while no game runs.
    QSize rozmiar() const;

    // --- QAccessibleInterface ---
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // --- QAccessibleTableInterface ---
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return rozmiar().width(); }
    int rowCount() const override { return rozmiar().height(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // Forgets every cell, which tells the bridge that they are gone.
    void zapomnijKomorki() const;

    // The cells made so far, by index (row * W + column), for the board of `komorkiDla_`.
    mutable QHash<int, QAccessible::Id> komorki_;
    mutable QSize komorkiDla_;
};

// Calls zglosZmiany on the board's accessible, if a screen reader listens: otherwise
// nobody has read the board, and nothing is made for it.
void zglosZmianyPlanszy(ImageControl* plansza);
