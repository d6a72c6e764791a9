#pragma once
// A window moved by the game itself on X11, for as long as the left button that pressed
// it is held. The press's implicit grab sends the game every motion until the release,
// so no window manager has a move of its own that could begin after the release and
// leave the window following a free pointer (the window managers' interactive moves,
// asked for by a client message, can: most take the pointer without checking that the
// button is still down).
//
// Everything here is in device pixels, so a scaled window moves by exactly the drag.

#include <QPoint>
#include <QPointF>

class QWidget;

namespace x11move {

enum class Press {
    Held,     // the left button is down: move the window with it
    Released, // the press was already released: there is nothing to move
    NotOffered, // not on X11, or the pointer is on another screen
};

struct Hold {
    Press press = Press::NotOffered;
    // The pointer's place relative to the point of the window that a request to place
    // it positions (its top-left corner, or its frame's where the window asks for
    // frame positions): the pointer keeps this place for the whole move.
    QPoint grip;
};

// Reads from the X server whether the left button is still down over `window`, and
// where the pointer holds it: at `pressPos` in the window's coordinates, where the
// press was (the pointer may have gone on since).
Hold hold(QWidget* window, QPointF pressPos);

// Places `window` so that the pointer, at `pointer` on the screen, keeps `grip`.
void follow(QWidget* window, QPoint pointer, QPoint grip);

} // namespace x11move
