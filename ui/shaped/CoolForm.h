#pragma once
// The shaped-window component: it lies over a window's whole client area, under every
// other control, cuts the window to its stored outline and moves the window when the
// left button is pressed on it. It draws nothing, except on Wayland, where a window's
// mask cuts only its input: there the window is translucent, and this component clears
// what the background picture beneath it painted outside the outline.
//
// A press reaches it wherever no enabled control lies above it: on the bare
// background, and on our own pictures and buttons while they are disabled (Qt hands
// a disabled control's presses to its window, where this component listens).

#include "ui/shaped/WaylandMove.h"

#include <QByteArrayView>
#include <QPoint>
#include <QRegion>
#include <QWidget>

class TCoolForm : public QWidget {
    Q_OBJECT

public:
    // Covers `window` from (0, 0) and makes it borderless.
    explicit TCoolForm(QWidget* window);

    // Applies a stored region (a byte count and a Windows RGNDATA). A count of 0, or a
    // stream that does not hold together, leaves the window rectangular.
    void LoadMask2(QByteArrayView stream);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Whether a press at `pos` in the window falls through to the drag surface.
    bool reachesDragSurface(QPoint pos) const;
    void startMove(const QMouseEvent& press);
    void endPressForControls(const QMouseEvent& press);
    // While Qt's Wayland pointer still counts the left button down after the compositor
    // took its press: hands `event`, a mouse event of `window` that carries the left
    // button, on to `window` without it; whether it did, and took `event`.
    bool dropStaleLeft(QObject* window, QEvent* event);
    // A press on the window; whether it began a move, and took the press.
    bool press(const QMouseEvent& press);
    // A motion or release while a move goes on; whether it took the event. On X11 they
    // come from the window on the screen, elsewhere from the window's widget.
    bool follow(QEvent* event);

    QWidget* window_;
    // Whether the window system shows the window whole, outline or not (Wayland).
    bool clearsOutside_;
    // The outline in the window's coordinates; empty while the window is rectangular.
    QRegion outline_;
    // The presses' serials, for the compositor's move on Wayland.
    waylandmove::PressLog presses_;
    // A move that the game makes itself, from the press to the release: on X11 in
    // device pixels on the screen, elsewhere (no window system to move the window) in
    // the widget's own.
    enum class Following { No, OnX11, ByWidget };
    Following following_ = Following::No;
    // Qt's Wayland pointer counts the left button down although the compositor, which
    // took its press, has its release.
    bool staleLeft_ = false;
    // Where the pointer holds the window, in the pixels of the move.
    QPoint grip_;
    // The X window that the game's move on X11 places: this one, or the parent that
    // the window manager moves it with.
    quint32 moves_ = 0;
};
