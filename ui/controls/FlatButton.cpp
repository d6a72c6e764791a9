/*
 * Draws and drives a flat button from two flags: hovered_, set by entering and leaving, and
 * pressed_, set by a left press. Both are cleared when the button hides, and pressed_ also when it
 * is enabled or disabled. Painting reads both to draw the frame and shift the caption; a release
 * emits clicked only after a left press on this button and only when it lands inside it.
 */
#include "ui/controls/FlatButton.h"

#include "pictures/Fonts.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

FlatButton::FlatButton(const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(caption)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void FlatButton::setCaption(const QString& caption)
{
    // The same caption again needs no repaint.
    if (caption == caption_)
        return;
    caption_ = caption;
    update();
}

void FlatButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (isEnabled() && hovered_) {
        // Light above and left, dark below and right: raised; the reverse: pressed.
        const bool down = pressed_;
        const QColor light(255, 255, 255), dark(128, 128, 128);
        painter.setPen(down ? dark : light);
        painter.drawLine(0, 0, width() - 1, 0);
        painter.drawLine(0, 0, 0, height() - 1);
        painter.setPen(down ? light : dark);
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
        painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    }
    if (caption_.isEmpty())
        return;
    // The caption shifts only while the button is held with the pointer over it; dragged off, it
    // is drawn as at rest.
    const QRect text = rect().translated(pressed_ && hovered_ ? QPoint(1, 1) : QPoint());
    if (!isEnabled()) {
        // Engraved: a white copy one pixel down and right under the grey caption.
        painter.setPen(QColor(255, 255, 255));
        painter.drawText(text.translated(1, 1), Qt::AlignCenter, caption_);
        painter.setPen(QColor(128, 128, 128));
    } else {
        painter.setPen(QColor(0, 0, 0));
    }
    painter.drawText(text, Qt::AlignCenter, caption_);
}

void FlatButton::enterEvent(QEnterEvent*)
{
    hovered_ = true;
    update();
}

void FlatButton::leaveEvent(QEvent*)
{
    hovered_ = false;
    update();
}

void FlatButton::hideEvent(QHideEvent*)
{
    // A hidden window gets no leave event: the pointer may be elsewhere when it shows again.
    hovered_ = false;
    pressed_ = false;
}

void FlatButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressed_ = true;
    update();
}

void FlatButton::mouseReleaseEvent(QMouseEvent* event)
{
    // A release without a press here, or after the press was cleared by hiding or by a change of
    // enabled state, does not click.
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    update();
    // Moving off before the release calls the click off.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void FlatButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        // A press begun before the button was disabled cannot click once it is enabled again.
        pressed_ = false;
        update();
    }
    QWidget::changeEvent(event);
}

FlatButton* makeFlatButton(QWidget* parent, const char* name, const QString& caption, QRect geometry)
{
    auto* button = new FlatButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setFont(bookAntiqua(11));
    return button;
}
