#include "ui/X11Move.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace x11move {

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// The directions of the move-resize message that this file sends, by the names the
// window manager standard (EWMH) gives them, without their leading underscore.
constexpr quint32 NET_WM_MOVERESIZE_MOVE = 8;
constexpr quint32 NET_WM_MOVERESIZE_CANCEL = 11;
// The source indication of a request from an ordinary application.
constexpr quint32 SourceApplication = 1;

xcb_connection_t* connection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_intern_atom_cookie_t askAtom(xcb_connection_t* c, const char* name)
{
    return xcb_intern_atom(c, true, quint16(std::strlen(name)), name);
}

xcb_atom_t atomOf(xcb_connection_t* c, xcb_intern_atom_cookie_t cookie)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Whether the window manager of `root` lists `wanted` among what it supports.
bool supports(xcb_connection_t* c, xcb_window_t root, xcb_atom_t supported, xcb_atom_t wanted)
{
    if (supported == XCB_ATOM_NONE || wanted == XCB_ATOM_NONE)
        return false;
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, false, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_ATOM)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, wanted) != atoms + count;
}

// The window that a property of type WINDOW on `window` names, or none.
xcb_window_t windowProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    // The window may be gone: its error is taken here rather than reported as a fault.
    xcb_generic_error_t* error = nullptr;
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, false, window, property, XCB_ATOM_WINDOW, 0, 1), &error));
    std::free(error);
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_WINDOW
        || xcb_get_property_value_length(reply.get()) != int(sizeof(xcb_window_t)))
        return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// Whether a window manager runs on `root`. One that is killed leaves its properties on
// the root window behind, the list of what it supports among them, but not the window
// it keeps for the check: the root names it, and while it lives it names itself.
bool windowManagerAlive(xcb_connection_t* c, xcb_window_t root, xcb_atom_t check)
{
    if (check == XCB_ATOM_NONE)
        return false;
    const xcb_window_t announced = windowProperty(c, root, check);
    return announced != XCB_WINDOW_NONE && windowProperty(c, announced, check) == announced;
}

void sendMoveResize(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, xcb_atom_t moveResize,
                    qint32 x, qint32 y, quint32 direction, quint32 button)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = moveResize;
    message.data.data32[0] = quint32(x);
    message.data.data32[1] = quint32(y);
    message.data.data32[2] = direction;
    message.data.data32[3] = button;
    message.data.data32[4] = SourceApplication;
    xcb_send_event(c, false, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

} // namespace

Start start(QWidget* window, QPointF pressPos)
{
    xcb_connection_t* c = connection();
    if (!c)
        return Start::NotOffered;
    const auto id = xcb_window_t(window->winId());
    // Asked together, answered in one round trip.
    const auto pointerCookie = xcb_query_pointer(c, id);
    const auto supportedCookie = askAtom(c, "_NET_SUPPORTED");
    const auto moveResizeCookie = askAtom(c, "_NET_WM_MOVERESIZE");
    const auto checkCookie = askAtom(c, "_NET_SUPPORTING_WM_CHECK");
    const Reply<xcb_query_pointer_reply_t> pointer(xcb_query_pointer_reply(c, pointerCookie, nullptr));
    const xcb_atom_t supported = atomOf(c, supportedCookie);
    const xcb_atom_t moveResize = atomOf(c, moveResizeCookie);
    const xcb_atom_t check = atomOf(c, checkCookie);
    if (!pointer || !pointer->same_screen)
        return Start::NotOffered;
    if (!windowManagerAlive(c, pointer->root, check) || !supports(c, pointer->root, supported, moveResize))
        return Start::NoWindowManager;
    if (!(pointer->mask & XCB_BUTTON_MASK_1))
        return Start::ButtonUp;

    // The window's place on the screen as the server has it now, and the press in
    // device pixels from there.
    const qreal scale = window->devicePixelRatioF();
    const qint32 x = pointer->root_x - pointer->win_x + qRound(pressPos.x() * scale);
    const qint32 y = pointer->root_y - pointer->win_y + qRound(pressPos.y() * scale);
    // The window manager cannot take the pointer while this client holds it.
    xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    sendMoveResize(c, pointer->root, id, moveResize, x, y, NET_WM_MOVERESIZE_MOVE, XCB_BUTTON_INDEX_1);
    return Start::Started;
}

void cancel(QWidget* window)
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    const auto id = xcb_window_t(window->winId());
    const auto geometryCookie = xcb_get_geometry(c, id);
    const auto moveResizeCookie = askAtom(c, "_NET_WM_MOVERESIZE");
    const Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, geometryCookie, nullptr));
    const xcb_atom_t moveResize = atomOf(c, moveResizeCookie);
    if (geometry && moveResize != XCB_ATOM_NONE)
        sendMoveResize(c, geometry->root, id, moveResize, 0, 0, NET_WM_MOVERESIZE_CANCEL, 0);
}

} // namespace x11move
