#pragma once
// A window of the game as assistive technology sees it: the main window a frame, the
// new-game dialog a modal dialog, each named by its title. The background picture and
// the drag surface carry nothing a player can use: they are left out of its children.
// Both windows are children of the application, as the application lists them.

#include <QAccessibleWidget>

class TDostepneOkno : public QAccessibleWidget {
public:
    TDostepneOkno(QWidget* okno, QAccessible::Role rola);

    QAccessibleInterface* parent() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessible::State state() const override;

private:
    // The controls a player can use or read, in creation order.
    QList<QWidget*> kontrolki() const;
};
