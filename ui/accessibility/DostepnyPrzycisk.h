#pragma once
// A flat speed button as assistive technology sees it: a push button named by its
// caption (or by its accessible name, where it has no caption), whose Press action
// runs the same click handler as the mouse, and only while the button is enabled. Like
// every Press of the game's, it runs from the event loop, after the bridge has answered.

#include <QAccessibleWidget>

class FlatButton;

class TDostepnyPrzycisk : public QAccessibleWidget {
public:
    explicit TDostepnyPrzycisk(FlatButton* przycisk);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    FlatButton* przycisk() const;
};
