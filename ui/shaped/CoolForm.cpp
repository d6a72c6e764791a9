#include "ui/shaped/CoolForm.h"

#include "pictures/RegionData.h"
#include "ui/controls/FlatButton.h"
#include "ui/controls/ImageControl.h"
#include "ui/shaped/X11Move.h"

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
    // Presses that Qt makes from touches go to Qt's own request, which knows touches.
    if (press.source() == Qt::MouseEventNotSynthesized) {
        // The scene position keeps the fractions of a pixel that a scaled screen gives
        // a press; the widget's own position is rounded.
        // The press's place on the screen in the server's pixels, where a window manager's
        // move starts from.
        const QPoint root = (press.globalPosition() * window_->devicePixelRatioF()).toPoint();
        const x11move::Hold hold = x11move::hold(window_, press.scenePosition(), root);
        if (hold.press == x11move::Press::Released)
            return;
        if (hold.press == x11move::Press::MovedByWindowManager) {
            endPressForControls(press);
            return;
        }
        if (hold.press == x11move::Press::Held) {
            following_ = Following::OnX11;
            grip_ = hold.grip;
            moves_ = hold.moves;
            // The motions are taken where they arrive, at the window: there their
            // places on the screen still have the fractions of a pixel that a scaled
            // screen gives them, which Qt rounds away before a widget sees them.
            window_->windowHandle()->installEventFilter(this);
            return;
        }
        if (presses_.listening()) {
            if (presses_.start(window_, press))
                endPressForControls(press);
            return;
        }
    }
    if (QWindow* handle = window_->windowHandle(); handle && handle->startSystemMove()) {
        endPressForControls(press);
        return;
    }
    following_ = Following::ByWidget;
    grip_ = press.globalPosition().toPoint() - window_->pos();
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
    // Qt's Wayland pointer counts a button up again only at its release or when the
    // pointer leaves the window, and a compositor that has taken the press need send
    // neither (mutter sends neither once its move is over). Every motion would then
    // still carry the left button, and Qt's widgets hand a motion with a button held
    // but no press of theirs to no control at all: none would show the pointer over it.
    // Until Qt hears of the left button again, its events go on without it.
    if (clearsOutside_ && press.source() == Qt::MouseEventNotSynthesized) {
        staleLeft_ = true;
        window_->windowHandle()->installEventFilter(this);
    }
}

bool TCoolForm::dropStaleLeft(QObject* window, QEvent* event)
{
    // Our own events (the release above, the copies below) tell nothing of Qt's state.
    if (!event->spontaneous())
        return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::Leave) {
        // Leaving, Qt's Wayland pointer forgets its buttons.
        staleLeft_ = false;
        return false;
    }
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick)
        return false;
    const auto& mouse = static_cast<const QMouseEvent&>(*event);
    if (mouse.button() == Qt::LeftButton || !(mouse.buttons() & Qt::LeftButton)) {
        // A press or release of the left button itself, or events without it: Qt knows
        // where the left button is again.
        staleLeft_ = false;
        return false;
    }
    QMouseEvent without(type, mouse.position(), mouse.scenePosition(), mouse.globalPosition(), mouse.button(),
                        mouse.buttons() & ~Qt::LeftButton, mouse.modifiers(), mouse.source(),
                        mouse.pointingDevice());
    without.setTimestamp(mouse.timestamp());
    QCoreApplication::sendEvent(window, &without);
    event->setAccepted(without.isAccepted());
    return true;
}

bool TCoolForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_) {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            return press(static_cast<QMouseEvent&>(*event));
        return following_ == Following::ByWidget && follow(event);
    }
    if (watched != window_->windowHandle())
        return false;
    if (staleLeft_ && dropStaleLeft(watched, event))
        return true;
    return following_ == Following::OnX11 && follow(event);
}

bool TCoolForm::press(const QMouseEvent& press)
{
    // Each press starts afresh.
    following_ = Following::No;
    if (press.button() != Qt::LeftButton || !reachesDragSurface(press.position().toPoint()))
        return false;
    startMove(press);
    return true;
}

bool TCoolForm::follow(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        following_ = Following::No;
        return false;
    }
    if (event->type() != QEvent::MouseMove)
        return false;
    const auto& motion = static_cast<const QMouseEvent&>(*event);
    // A motion without the button ends the move too, should its release be lost.
    if (!(motion.buttons() & Qt::LeftButton)) {
        following_ = Following::No;
        return false;
    }
    if (following_ == Following::OnX11) {
        const QPointF device = motion.globalPosition() * window_->devicePixelRatioF();
        x11move::follow(moves_, device.toPoint(), grip_);
    } else {
        window_->move(motion.globalPosition().toPoint() - grip_);
    }
    return true;
}
