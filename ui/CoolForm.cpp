#include "ui/CoolForm.h"

#include "ui/FlatButton.h"
#include "ui/ImageControl.h"
#include "pictures/RegionData.h"
#include "ui/X11Move.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

TCoolForm::TCoolForm(QWidget* window)
    : QWidget(window),
      window_(window),
      clearsOutside_(QGuiApplication::platformName().startsWith("wayland"))
{
    setObjectName("CoolForm1");
    setGeometry(window->rect());
    setFocusPolicy(Qt::NoFocus);
    // No background of its own: the picture beneath shows.
    setAttribute(Qt::WA_NoSystemBackground);
    window->setWindowFlag(Qt::FramelessWindowHint);
    // Only honoured before the window is first shown, which the constructor precedes.
    if (clearsOutside_)
        window->setAttribute(Qt::WA_TranslucentBackground);
    window->installEventFilter(this);
}

void TCoolForm::LoadMask2(QByteArrayView stream)
{
    const RegionData data = parseRegionData(stream);
    outline_ = data.status == RegionData::Status::Shaped ? data.region : QRegion();
    if (outline_.isEmpty())
        window_->clearMask();
    else
        window_->setMask(outline_);
    update();
}

void TCoolForm::paintEvent(QPaintEvent*)
{
    if (!clearsOutside_ || outline_.isEmpty())
        return;
    // Qt paints the background picture first, then this component, then the controls
    // above it: clearing here leaves the window transparent outside the outline.
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setClipRegion(QRegion(rect()) - outline_);
    painter.fillRect(rect(), Qt::transparent);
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

void TCoolForm::startMove(const QMouseEvent& press)
{
    QWindow* handle = window_->windowHandle();
    // The scene position keeps the fractions of a pixel that a scaled screen gives a
    // press; the widget's own position is rounded. Presses that Qt makes from touches
    // go to Qt's own request, which knows touches.
    const x11move::Start started = press.source() == Qt::MouseEventNotSynthesized
        ? x11move::start(window_, press.scenePosition())
        : x11move::Start::NotOffered;
    switch (started) {
    case x11move::Start::Started:
        movedByWindowManager_ = true;
        // A release that comes after all is seen only where the window system hands
        // it to Qt: Qt's controls take no release that has no press of theirs.
        handle->installEventFilter(this);
        endPressForControls(press);
        return;
    case x11move::Start::ButtonUp:
        return;
    case x11move::Start::NotOffered:
        if (handle && handle->startSystemMove()) {
            endPressForControls(press);
            return;
        }
        break;
    case x11move::Start::NoWindowManager:
        break;
    }
    following_ = true;
    grabOffset_ = press.globalPosition().toPoint() - window_->pos();
}

void TCoolForm::endPressForControls(const QMouseEvent& press)
{
    // The window system has the pointer now, and the release will go to it: end the
    // press for Qt's controls here, or they would wait for that release and answer the
    // pointer no more once the move is over.
    QCoreApplication::postEvent(window_->windowHandle(),
                                new QMouseEvent(QEvent::MouseButtonRelease, press.scenePosition(),
                                                press.scenePosition(), press.globalPosition(), Qt::LeftButton,
                                                Qt::NoButton, press.modifiers(),
                                                Qt::MouseEventSynthesizedByApplication, press.pointingDevice()));
}

bool TCoolForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_->windowHandle()) {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick
            && type != QEvent::MouseButtonRelease)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || mouse->source() == Qt::MouseEventSynthesizedByApplication)
            return false;
        // A left release while a move is asked for came before the window manager took
        // the pointer: its move would outlast the click. A left press starts afresh.
        if (type == QEvent::MouseButtonRelease && movedByWindowManager_)
            x11move::cancel(window_);
        movedByWindowManager_ = false;
        return false;
    }
    if (watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* press = static_cast<QMouseEvent*>(event);
        // A release can be lost to the window system's move: each press starts afresh.
        following_ = false;
        if (press->button() == Qt::LeftButton && reachesDragSurface(press->position().toPoint())) {
            startMove(*press);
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
