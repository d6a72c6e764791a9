#pragma once
// The window manager's interactive move of a window on X11, asked for by the client
// message that window managers agree on, with the press's place on the screen read
// from the X server itself. (Qt's own request places the press with the window
// position it has cached, which can be stale just after a window's first showing:
// the window then leapt on its first drag.) A press that is released before the window
// manager has taken the pointer would leave it moving the window with the free
// pointer until the next click: `cancel` calls such a move off.

#include <QPointF>

class QWidget;

namespace x11move {

enum class Start {
    Started,    // the window manager moves the window until the button is released
    ButtonUp,   // the press was already released: there is nothing to move
    NotOffered, // not on X11, or the pointer is on another screen: Qt's own move is asked
    // No live window manager that moves windows. (Qt's own request would still go out
    // to one that was killed: it reads the list of what it supports, which stays.)
    NoWindowManager,
};

// Asks the window manager to move `window` with the pointer, from a left press at
// `pressPos` in the window's coordinates.
Start start(QWidget* window, QPointF pressPos);

// Calls off the move that `start` asked for, when the release has come to the window
// after all: the window manager has not seen it and would wait for the next one.
void cancel(QWidget* window);

} // namespace x11move
