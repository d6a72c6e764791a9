#pragma once
// A window moved by the game itself on X11, for as long as the left button that pressed
// it is held. The press's implicit grab sends the game every motion until the release,
// so no window manager has a move of its own that could begin after the release and
// leave the window following a free pointer (the window managers' interactive moves,
// asked for by a client message, can: most take the pointer without checking that the
// button is still down).
//
// One window is the window manager's to move: a modal dialog under mutter (GNOME's
// window manager, on X11). GNOME attaches such a dialog to its parent and keeps it
// there, centred over it, whatever the dialog asks: a move the game makes itself moves
// nothing. Mutter's own move, asked for the dialog, moves the pair together, as GNOME
// moves an attached dialog, and it is free of the release's race: mutter checks the
// button once it has taken the pointer, and ends the move at once if it is up.
//
// Everything here is in device pixels, so a scaled window moves by exactly the drag.

#include <QByteArray>
#include <QPoint>
#include <QPointF>

class QWidget;

namespace x11move {

enum class Press {
    Held,     // the left button is down: move the window with it
    MovedByWindowManager, // the left button is down, and the window manager was asked to move the window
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
// press was (the pointer may have gone on since). A modal dialog with a parent, held
// under mutter, is handed to mutter's own move at once: the pointer goes to mutter,
// and the window moves by the pointer's whole way from the press at `pressRoot` on the
// screen, motions made before mutter took the pointer included.
Hold hold(QWidget* window, QPointF pressPos, QPoint pressRoot);

// Places `window` so that the pointer, at `pointer` on the screen, keeps `grip`.
void follow(QWidget* window, QPoint pointer, QPoint grip);

// What tells mutter apart, read from the window that a running window manager names on
// the root (_NET_SUPPORTING_WM_CHECK).
struct WindowManagerCheck {
    // The window the root names, and the one that window names in turn: the same while
    // its window manager runs (one that was killed leaves the root's property behind,
    // naming a window that is gone).
    quint32 named = 0;
    quint32 namesItself = 0;
    // Its _NET_WM_NAME, and whether it carries mutter's _MUTTER_VERSION.
    QByteArray name;
    bool mutterVersion = false;
};

// Whether the check is that of a running mutter: gnome-shell, mutter alone, or another
// shell built on mutter.
bool isMutter(const WindowManagerCheck& check);

} // namespace x11move
