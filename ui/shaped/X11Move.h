#pragma once
// A window moved by the game itself on X11, for as long as the left button that pressed
// it is held. The press's implicit grab sends the game every motion until the release,
// so no window manager has a move of its own that could begin after the release and
// leave the window following a free pointer (the window managers' interactive moves,
// asked for by a client message, can: most take the pointer without checking that the
// button is still down).
//
// One window is not the game's to place: a modal dialog that mutter (GNOME's window
// manager, on X11) has attached to its parent. Mutter keeps such a dialog centred over
// its parent whatever the dialog asks, and moves it along whenever the parent moves:
// the game moves the pair by moving the parent, with the pointer that pressed the
// dialog, and the pointer keeps its place on the dialog as on any window.
//
// A modal dialog under mutter that the game cannot tell attached (mutter attaches only
// when its attach-modal-dialogs is on, and shows it only while the dialog has the
// focus) is handed to mutter's own move instead, which moves whichever of the two is
// free. That move is not exact on every mutter: mutter 48 keeps the grip as a fraction
// of the window's size and truncates the place it makes of it, which can leave the
// window a pixel short of the pointer.
//
// Everything here is in device pixels, so a scaled window moves by exactly the drag.

#include <QByteArray>
#include <QPoint>
#include <QPointF>

class QWidget;

namespace x11move {

enum class Press {
    Held,     // the left button is down: move the window with it (or the one that takes it along)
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
    // The X window that follow() places: the pressed window itself, or the parent that
    // an attached dialog moves with.
    quint32 moves = 0;
};

// Reads from the X server whether the left button is still down over `window`, and
// where the pointer holds it: at `pressPos` in the window's coordinates, where the
// press was (the pointer may have gone on since), at `pressRoot` on the screen. A
// dialog attached under mutter is held by its parent, at the press's place relative to
// that parent. A modal dialog with a parent under mutter that is not known attached is
// handed to mutter's own move at once: the pointer goes to mutter, and the window
// moves by the pointer's whole way from the press, motions made before mutter took the
// pointer included.
Hold hold(QWidget* window, QPointF pressPos, QPoint pressRoot);

// Places the X window `window` so that the pointer, at `pointer` on the screen, keeps
// `grip`.
void follow(quint32 window, QPoint pointer, QPoint grip);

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
