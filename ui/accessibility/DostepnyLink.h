#pragma once
// The web link as assistive technology sees it: a link named by the title it lies
// over, described by its address (its tooltip), with a Press action that opens it
// through the same click handler as the mouse.

#include <QAccessibleWidget>

class ImageControl;

class TDostepnyLink : public QAccessibleWidget {
public:
    explicit TDostepnyLink(ImageControl* link);

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};
