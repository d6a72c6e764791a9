#pragma once
// The score panel as assistive technology sees it: a label named "Wyniki" whose text
// (its accessible description, set with each new picture) lists every player with
// points and says who is to move.

#include "ui/accessibility/TekstOpisu.h"

#include <QAccessibleWidget>

class TDostepnyPanel : public QAccessibleWidget, public TTekstOpisu {
public:
    explicit TDostepnyPanel(QWidget* panel)
        : QAccessibleWidget(panel, QAccessible::StaticText), TTekstOpisu(panel)
    {
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The panel never takes the mouse, but its words are not greyed out.
    QAccessible::State state() const override
    {
        QAccessible::State stan = QAccessibleWidget::state();
        stan.disabled = false;
        return stan;
    }
};
