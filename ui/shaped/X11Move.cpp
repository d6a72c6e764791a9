#include "ui/shaped/X11Move.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace x11move {

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// WM_NORMAL_HINTS, as ICCCM lays it out: 18 numbers, the flags first and the window's
// gravity last, read only where the flags name it.
constexpr quint32 NormalHintsLength = 18;
constexpr quint32 WinGravityFlag = 1u << 9;
constexpr int WinGravityIndex = 17;

// _NET_WM_MOVERESIZE, as EWMH lays it out: a move, with the left button, asked for by
// an application.
constexpr quint32 MoveResizeMove = 8;
constexpr quint32 LeftButton = 1;
constexpr quint32 FromApplication = 1;

// Longer names than any window manager's are cut: they are not mutter's.
constexpr quint32 NameLongs = 16;

xcb_connection_t* connection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The numbers of a property of 32-bit values, or none: the window may be gone, or the
// property not there.
std::vector<quint32> cardinals(xcb_connection_t* c, xcb_get_property_cookie_t cookie)
{
    xcb_generic_error_t* error = nullptr;
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, &error));
    std::free(error);
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / int(sizeof(quint32))};
}

// Whether a request to place `window` positions its frame's corner rather than its own:
// so ICCCM reads it, unless the window's hints ask for static gravity.
bool placesFrame(const std::vector<quint32>& normalHints)
{
    return normalHints.size() < NormalHintsLength || !(normalHints[0] & WinGravityFlag)
        || normalHints[WinGravityIndex] != XCB_GRAVITY_STATIC;
}

// How far the window lies inside the frame that its window manager put round it, from
// _NET_FRAME_EXTENTS (left, right, top, bottom); none without a frame. The property
// outlives a window manager that was killed, whose frames went with it: it counts only
// while the window still has a parent other than the root.
QPoint frameOffset(xcb_connection_t* c, xcb_window_t window)
{
    const auto treeCookie = xcb_query_tree(c, window);
    const auto atomCookie = xcb_intern_atom(c, true, std::strlen("_NET_FRAME_EXTENTS"), "_NET_FRAME_EXTENTS");
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, treeCookie, nullptr));
    const Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(c, atomCookie, nullptr));
    if (!tree || tree->parent == tree->root || !atom || atom->atom == XCB_ATOM_NONE)
        return {};
    const auto extents
        = cardinals(c, xcb_get_property(c, false, window, atom->atom, XCB_ATOM_CARDINAL, 0, 4));
    return extents.size() == 4 ? QPoint(int(extents[0]), int(extents[2])) : QPoint();
}

// The first window that a property of windows names, or 0.
quint32 firstWindow(xcb_connection_t* c, xcb_get_property_cookie_t cookie)
{
    const auto values = cardinals(c, cookie);
    return values.empty() ? 0 : values.front();
}

xcb_atom_t atom(xcb_connection_t* c, xcb_intern_atom_cookie_t cookie)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_intern_atom_cookie_t intern(xcb_connection_t* c, const char* name, bool onlyIfExists)
{
    return xcb_intern_atom(c, onlyIfExists, quint16(std::strlen(name)), name);
}

// The atoms that tell mutter apart and ask for its move, interned in one round trip.
// Those that tell it apart only if the server knows them already: a name that no
// client has interned is on no window.
struct Atoms {
    xcb_atom_t check = XCB_ATOM_NONE;
    xcb_atom_t version = XCB_ATOM_NONE;
    xcb_atom_t name = XCB_ATOM_NONE;
    xcb_atom_t utf8 = XCB_ATOM_NONE;
    xcb_atom_t moveResize = XCB_ATOM_NONE;
    xcb_atom_t state = XCB_ATOM_NONE;
    xcb_atom_t focused = XCB_ATOM_NONE;
};

// What the running window manager's check window says; empty without one. Two round
// trips: the root's property, then the window it names.
WindowManagerCheck readCheck(xcb_connection_t* c, xcb_window_t root, const Atoms& atoms)
{
    if (atoms.check == XCB_ATOM_NONE)
        return {};
    WindowManagerCheck check;
    check.named = firstWindow(c, xcb_get_property(c, false, root, atoms.check, XCB_ATOM_WINDOW, 0, 1));
    if (!check.named)
        return check;
    const xcb_window_t named = check.named;
    const auto selfCookie = xcb_get_property(c, false, named, atoms.check, XCB_ATOM_WINDOW, 0, 1);
    const auto versionCookie = xcb_get_property(c, false, named, atoms.version, XCB_ATOM_ANY, 0, 0);
    const auto nameCookie = xcb_get_property(c, false, named, atoms.name, atoms.utf8, 0, NameLongs);
    check.namesItself = firstWindow(c, selfCookie);
    // The window may be gone (its window manager killed): errors, not replies, then.
    xcb_generic_error_t* error = nullptr;
    const Reply<xcb_get_property_reply_t> version(xcb_get_property_reply(c, versionCookie, &error));
    std::free(std::exchange(error, nullptr));
    check.mutterVersion = atoms.version != XCB_ATOM_NONE && version && version->type != XCB_ATOM_NONE;
    const Reply<xcb_get_property_reply_t> name(xcb_get_property_reply(c, nameCookie, &error));
    std::free(error);
    if (atoms.name != XCB_ATOM_NONE && atoms.utf8 != XCB_ATOM_NONE && name && name->format == 8)
        check.name = QByteArray(static_cast<const char*>(xcb_get_property_value(name.get())),
                                xcb_get_property_value_length(name.get()));
    return check;
}

// The root of `window`'s screen and the atoms, if the window manager is mutter, which
// moves `window` itself; else nothing. One round trip, and the two of readCheck.
std::optional<std::pair<xcb_window_t, Atoms>> mutterMoves(xcb_connection_t* c, xcb_window_t window)
{
    const auto treeCookie = xcb_query_tree(c, window);
    const auto checkCookie = intern(c, "_NET_SUPPORTING_WM_CHECK", true);
    const auto versionCookie = intern(c, "_MUTTER_VERSION", true);
    const auto nameCookie = intern(c, "_NET_WM_NAME", true);
    const auto utf8Cookie = intern(c, "UTF8_STRING", true);
    const auto moveResizeCookie = intern(c, "_NET_WM_MOVERESIZE", false);
    const auto stateCookie = intern(c, "_NET_WM_STATE", true);
    const auto focusedCookie = intern(c, "_NET_WM_STATE_FOCUSED", true);
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, treeCookie, nullptr));
    Atoms atoms;
    atoms.check = atom(c, checkCookie);
    atoms.version = atom(c, versionCookie);
    atoms.name = atom(c, nameCookie);
    atoms.utf8 = atom(c, utf8Cookie);
    atoms.moveResize = atom(c, moveResizeCookie);
    atoms.state = atom(c, stateCookie);
    atoms.focused = atom(c, focusedCookie);
    if (!tree || atoms.moveResize == XCB_ATOM_NONE || !isMutter(readCheck(c, tree->root, atoms)))
        return std::nullopt;
    return std::pair(tree->root, atoms);
}

// Hands the press's pointer to the window manager and asks it to move `window` with
// the left button, from the press at `pressRoot` on the screen.
void askMove(xcb_connection_t* c, xcb_window_t root, xcb_atom_t moveResize, xcb_window_t window,
             QPoint pressRoot)
{
    // The press's implicit grab holds the pointer for the game: let it go, or the
    // window manager could not take it.
    xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = moveResize;
    message.data.data32[0] = quint32(pressRoot.x());
    message.data.data32[1] = quint32(pressRoot.y());
    message.data.data32[2] = MoveResizeMove;
    message.data.data32[3] = LeftButton;
    message.data.data32[4] = FromApplication;
    xcb_send_event(c, false, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

// The parent of a modal dialog: the window that GNOME attaches the dialog to; none for
// other windows.
xcb_window_t attachableTo(QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    if (!handle || handle->modality() == Qt::NonModal || !handle->transientParent())
        return XCB_WINDOW_NONE;
    return xcb_window_t(handle->transientParent()->winId());
}

// Whether a property of atoms holds `atom`.
bool holds(const std::vector<quint32>& atoms, xcb_atom_t atom)
{
    return atom != XCB_ATOM_NONE && std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

} // namespace

bool isMutter(const WindowManagerCheck& check)
{
    // Mutter marks its check window with its version, whatever name the shell built on
    // it gives; the names are those of gnome-shell and of mutter alone.
    return check.named != 0 && check.namesItself == check.named
        && (check.mutterVersion || check.name == "GNOME Shell" || check.name == "Mutter");
}

Hold hold(QWidget* window, QPointF pressPos, QPoint pressRoot)
{
    xcb_connection_t* c = connection();
    if (!c)
        return {};
    const auto id = xcb_window_t(window->winId());
    // Asked only for a modal dialog, the one window that needs it: the round trips are
    // spared the main window's presses. Asked before the button is: a request to
    // mutter then follows the answer at once, before the player can have done more.
    const xcb_window_t parent = attachableTo(window);
    std::optional<std::pair<xcb_window_t, Atoms>> mutter;
    if (parent != XCB_WINDOW_NONE)
        mutter = mutterMoves(c, id);
    // Asked together, answered in one round trip.
    const auto pointerCookie = xcb_query_pointer(c, id);
    const xcb_window_t placed = mutter ? parent : id;
    const auto hintsCookie = xcb_get_property(c, false, placed, XCB_ATOM_WM_NORMAL_HINTS,
                                              XCB_ATOM_WM_SIZE_HINTS, 0, NormalHintsLength);
    std::optional<xcb_get_input_focus_cookie_t> focusCookie;
    std::optional<xcb_get_property_cookie_t> stateCookie;
    std::optional<xcb_translate_coordinates_cookie_t> originCookie;
    if (mutter) {
        focusCookie = xcb_get_input_focus(c);
        stateCookie = xcb_get_property(c, false, parent, mutter->second.state, XCB_ATOM_ATOM, 0, 32);
        originCookie = xcb_translate_coordinates(c, parent, mutter->first, 0, 0);
    }
    const Reply<xcb_query_pointer_reply_t> pointer(xcb_query_pointer_reply(c, pointerCookie, nullptr));
    const auto normalHints = cardinals(c, hintsCookie);
    bool attached = false;
    QPoint parentOrigin;
    if (mutter) {
        // Mutter draws the parent of an attached dialog focused while the dialog has the
        // focus, and that of a free one unfocused then.
        const Reply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(c, *focusCookie, nullptr));
        const auto parentState = cardinals(c, *stateCookie);
        const Reply<xcb_translate_coordinates_reply_t> origin(
            xcb_translate_coordinates_reply(c, *originCookie, nullptr));
        attached = focus && focus->focus == id && holds(parentState, mutter->second.focused) && origin;
        if (origin)
            parentOrigin = QPoint(origin->dst_x, origin->dst_y);
    }
    if (!pointer || !pointer->same_screen)
        return {};
    if (!(pointer->mask & XCB_BUTTON_MASK_1))
        return {Press::Released, {}};
    if (mutter) {
        if (!attached) {
            askMove(c, mutter->first, mutter->second.moveResize, id, pressRoot);
            return {Press::MovedByWindowManager, {}};
        }
        // Mutter moves an attached dialog with its parent: the game moves the parent,
        // which mutter lets a program place, and the pointer keeps its place on both.
        QPoint grip = pressRoot - parentOrigin;
        if (placesFrame(normalHints))
            grip += frameOffset(c, parent);
        return {Press::Held, grip, parent};
    }
    const qreal scale = window->devicePixelRatioF();
    QPoint grip(qRound(pressPos.x() * scale), qRound(pressPos.y() * scale));
    if (placesFrame(normalHints))
        grip += frameOffset(c, id);
    return {Press::Held, grip, id};
}

void follow(quint32 window, QPoint pointer, QPoint grip)
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    const QPoint place = pointer - grip;
    const quint32 values[] = {quint32(place.x()), quint32(place.y())};
    xcb_configure_window(c, xcb_window_t(window), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(c);
}

} // namespace x11move
