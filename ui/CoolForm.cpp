#include "ui/CoolForm.h"

#include "ui/FlatButton.h"
#include "ui/ImageControl.h"
#include "ui/RegionData.h"

#include <QMouseEvent>
#include <QWindow>

TCoolForm::TCoolForm(QWidget* window) : QWidget(window), window_(window)
{
    setObjectName("CoolForm1");
    setGeometry(window->rect());
    setFocusPolicy(Qt::NoFocus);
    // Nothing of its own is ever painted, not even a background: the picture beneath shows.
    setAttribute(Qt::WA_NoSystemBackground);
    window->setWindowFlag(Qt::FramelessWindowHint);
    window->installEventFilter(this);
}

void TCoolForm::LoadMask2(QByteArrayView stream)
{
    const RegionData data = parseRegionData(stream);
    if (data.status == RegionData::Status::Shaped)
        window_->setMask(data.region);
    else
        window_->clearMask();
}

void TCoolForm::mousePressEvent(QMouseEvent* event)
{
    // Handled where the presses of disabled controls arrive too: at the window.
    event->ignore();
}

bool TCoolForm::reachesDragSurface(QPoint pos) const
{
    // Our pictures and buttons let a press through while disabled; labels, edits,
    // spin fields and check boxes never do.
    const QWidget* hit = window_->childAt(pos);
    if (hit == this)
        return true;
    const bool graphic = qobject_cast<const ImageControl*>(hit) || qobject_cast<const FlatButton*>(hit);
    return graphic && !hit->isEnabled();
}

void TCoolForm::startMove(QPoint globalPos)
{
    QWindow* handle = window_->windowHandle();
    if (handle && handle->startSystemMove())
        return;
    following_ = true;
    grabOffset_ = globalPos - window_->pos();
}

bool TCoolForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* press = static_cast<QMouseEvent*>(event);
        // A release can be lost to the window system's move: each press starts afresh.
        following_ = false;
        if (press->button() == Qt::LeftButton && reachesDragSurface(press->position().toPoint())) {
            startMove(press->globalPosition().toPoint());
            return true;
        }
        return false;
    }
    case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(event);
        if (!following_ || !(move->buttons() & Qt::LeftButton))
            return false;
        window_->move(move->globalPosition().toPoint() - grabOffset_);
        return true;
    }
    case QEvent::MouseButtonRelease:
        following_ = false;
        return false;
    default:
        return false;
    }
}
