#pragma once
// The window manager's interactive move of a window on X11, asked for by the client
// message that window managers agree on, with the press's place on the screen read
// from the X server itself. (Qt's own request places the press with the window
// position it has cached, which on a window's first showing can still be the one it
// asked for rather than the one it got, so the window leapt on its first drag.)

#include <QPointF>

class QWidget;

namespace x11move {

enum class Start {
    Started,    // the window manager moves the window until the button is released
    ButtonUp,   // the press was already released: there is nothing to move
    NotOffered, // no X server, or no window manager there that moves windows
};

// Asks the window manager to move `window` with the pointer, from a left press at
// `pressPos` in the window's coordinates.
Start start(QWidget* window, QPointF pressPos);

// Ends a move that the window manager began after the button was already released:
// it would otherwise wait for the next release, the next click's, and meanwhile drag
// the window along with the free pointer.
void cancel(QWidget* window);

} // namespace x11move
