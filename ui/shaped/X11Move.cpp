#include "ui/shaped/X11Move.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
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

} // namespace

Hold hold(QWidget* window, QPointF pressPos)
{
    xcb_connection_t* c = connection();
    if (!c)
        return {};
    const auto id = xcb_window_t(window->winId());
    // Asked together, answered in one round trip.
    const auto pointerCookie = xcb_query_pointer(c, id);
    const auto hintsCookie = xcb_get_property(c, false, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS,
                                              0, NormalHintsLength);
    const Reply<xcb_query_pointer_reply_t> pointer(xcb_query_pointer_reply(c, pointerCookie, nullptr));
    const auto normalHints = cardinals(c, hintsCookie);
    if (!pointer || !pointer->same_screen)
        return {};
    if (!(pointer->mask & XCB_BUTTON_MASK_1))
        return {Press::Released, {}};
    const qreal scale = window->devicePixelRatioF();
    QPoint grip(qRound(pressPos.x() * scale), qRound(pressPos.y() * scale));
    if (placesFrame(normalHints))
        grip += frameOffset(c, id);
    return {Press::Held, grip};
}

void follow(QWidget* window, QPoint pointer, QPoint grip)
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    const QPoint place = pointer - grip;
    const quint32 values[] = {quint32(place.x()), quint32(place.y())};
    xcb_configure_window(c, xcb_window_t(window->winId()), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(c);
}

} // namespace x11move
