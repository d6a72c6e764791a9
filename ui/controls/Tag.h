#pragma once
// A control's Tag: a number that says what the control is for (when a game button is
// offered, which edit a check box governs). Kept as a property so that every kind of
// control, ours or Qt's, carries it the same way.

#include <QObject>
#include <QVariant>

inline int Tag(const QObject* control)
{
    return control->property("Tag").toInt();
}

inline void setTag(QObject* control, int tag)
{
    control->setProperty("Tag", tag);
}
