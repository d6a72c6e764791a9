#include "ui/controls/ImageControl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>
#include <algorithm>

ImageControl::ImageControl(QWidget* parent, Transparent transparent)
    : QWidget(parent), transparent_(transparent)
{
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

void ImageControl::setPicture(QImage picture)
{
    picture_ = std::move(picture);
    refresh();
}

void ImageControl::refresh()
{
    stale_ = true;
    update();
}

QPoint ImageControl::pictureOffset() const
{
    return {(width() - picture_.width()) / 2, (height() - picture_.height()) / 2};
}

void ImageControl::setCursorShape(Qt::CursorShape shape)
{
    cursorShape_ = shape;
    applyCursor();
}

void ImageControl::applyCursor()
{
    if (isEnabled())
        setCursor(cursorShape_);
    else
        unsetCursor();
}

void ImageControl::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    // A picture with nothing left out is drawn as it is: a window's background, which
    // is on the screen from the first frame on, needs no copies of itself.
    if (transparent_ == Transparent::Nothing) {
        painter.drawImage(pictureOffset(), picture_);
        return;
    }
    if (stale_) {
        QImage shown = picture_.convertToFormat(QImage::Format_ARGB32);
        const QRgb key = transparent_ == Transparent::White
            ? qRgb(255, 255, 255)
            : shown.pixel(0, shown.height() - 1);
        // Every move repaints the whole board through here: a plain loop over each
        // row, with the width read once, keeps a move's repaint cheap.
        const int width = shown.width();
        for (int y = 0; y < shown.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
            std::replace(line, line + width, key, QRgb(0));
        }
        shown_ = QPixmap::fromImage(std::move(shown));
        stale_ = false;
    }
    painter.drawPixmap(pictureOffset(), shown_);
}

QPoint ImageControl::pixelAt(const QMouseEvent& event) const
{
    // On a scaled screen Qt rounds the control's own position to whole pixels, and a
    // press on the last device pixel of one pixel reads as the next; the position in
    // the window keeps the fraction. An event sent straight to the control may carry no
    // position in the window: then the two disagree by more than the rounding, and the
    // rounded one is all there is.
    const QPointF rounded = event.position();
    const QPointF exact = event.scenePosition() - QPointF(mapTo(window(), QPoint(0, 0)));
    if (qAbs(exact.x() - rounded.x()) < 1 && qAbs(exact.y() - rounded.y()) < 1)
        return QPoint(qFloor(exact.x()), qFloor(exact.y()));
    return rounded.toPoint();
}

void ImageControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        leftPressed_ = true;
    emit mousePressed(event->button(), event->modifiers(), pixelAt(*event));
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void ImageControl::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event->modifiers(), pixelAt(*event));
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !leftPressed_)
        return;
    leftPressed_ = false;
    if (rect().contains(pixelAt(*event)))
        emit clicked();
}

void ImageControl::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        applyCursor();
    QWidget::changeEvent(event);
}
