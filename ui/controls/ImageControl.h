#pragma once
// An image control: shows its picture centred, with one colour left out so that
// what lies beneath shows through, and reports presses, moves and clicks on it.
// A disabled image takes no mouse input: Qt hands it to the parent window.

#include <QImage>
#include <QPixmap>
#include <QWidget>

class ImageControl : public QWidget {
    Q_OBJECT

public:
    // Which colour of the picture is not shown.
    enum class Transparent { Nothing, BottomLeftPixel, White };

    ImageControl(QWidget* parent, Transparent transparent = Transparent::Nothing);

    // Replaces the picture and repaints.
    void setPicture(QImage picture);

    // The picture itself, to draw on in place; call refresh() afterwards.
    QImage& picture() { return picture_; }
    const QImage& picture() const { return picture_; }
    void refresh();

    // Where the picture's top-left pixel lies in the control.
    QPoint pictureOffset() const;

    // The cursor over the control while it is enabled; a disabled control shows
    // the cursor of what lies beneath it.
    Qt::CursorShape cursorShape() const { return cursorShape_; }
    void setCursorShape(Qt::CursorShape shape);

signals:
    // Every press, the second press of a double-click included.
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseMoved(Qt::KeyboardModifiers modifiers, QPoint pos);
    // A left press and release both on the control.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The pixel of the control under the mouse.
    QPoint pixelAt(const QMouseEvent& event) const;

    void applyCursor();

    QImage picture_;
    QPixmap shown_;      // the picture with its transparent colour cut out, if it has one
    bool stale_ = false; // shown_ no longer matches picture_
    Transparent transparent_;
    Qt::CursorShape cursorShape_ = Qt::ArrowCursor;
    bool leftPressed_ = false;
};
