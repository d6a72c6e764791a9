#pragma once
// A flat speed button: only its caption over whatever lies beneath, greyed while
// disabled, and a thin frame while the mouse is over it and it is enabled. It clicks
// when a left press is released over it. It never takes the keyboard focus.

#include <QRect>
#include <QWidget>

class FlatButton : public QWidget {
    Q_OBJECT

public:
    FlatButton(const QString& caption, QWidget* parent);

    const QString& caption() const { return caption_; }
    // A button whose click changes what it stands for shows the new caption at once.
    void setCaption(const QString& caption);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString caption_;
    bool hovered_ = false;
    bool pressed_ = false;
};

// One of the windows' flat buttons: named `name` (as the window's handlers know it),
// at `geometry`, its caption in "Book Antiqua" of 11 pixels.
FlatButton* makeFlatButton(QWidget* parent, const char* name, const QString& caption, QRect geometry);
