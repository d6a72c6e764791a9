#include "ui/shaped/WaylandMove.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <linux/input-event-codes.h>
#include <wayland-client.h>
#include <xdg-shell-client-protocol.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

namespace waylandmove {

namespace {

// A left press as the compositor sent it: its time names it to Qt's event of it, its
// serial and seat are what a move request must carry.
struct Press {
    quint32 time;
    quint32 serial;
    wl_seat* seat;
};

// More presses than can wait unhandled in Qt's queue at once.
constexpr std::size_t KeptPresses = 16;

} // namespace

struct PressLog::Seats {
    struct Seat {
        Seats* log;
        wl_seat* seat;
        wl_pointer* pointer = nullptr;
    };

    wl_display* display = nullptr;
    wl_event_queue* queue = nullptr;
    wl_display* onQueue = nullptr; // the display, with what it makes on our queue
    wl_registry* registry = nullptr;
    std::vector<std::unique_ptr<Seat>> seats;
    std::deque<Press> presses;

    ~Seats()
    {
        for (const auto& seat : seats) {
            if (seat->pointer)
                wl_pointer_destroy(seat->pointer);
            wl_seat_destroy(seat->seat);
        }
        if (registry)
            wl_registry_destroy(registry);
        if (onQueue)
            wl_proxy_wrapper_destroy(onQueue);
        if (queue)
            wl_event_queue_destroy(queue);
    }
};

namespace {

using Seats = PressLog::Seats;

void pointerEnter(void*, wl_pointer*, quint32, wl_surface*, wl_fixed_t, wl_fixed_t) {}
void pointerLeave(void*, wl_pointer*, quint32, wl_surface*) {}
void pointerMotion(void*, wl_pointer*, quint32, wl_fixed_t, wl_fixed_t) {}
void pointerAxis(void*, wl_pointer*, quint32, quint32, wl_fixed_t) {}

void pointerButton(void* data, wl_pointer*, quint32 serial, quint32 time, quint32 button, quint32 state)
{
    auto* seat = static_cast<Seats::Seat*>(data);
    if (button != BTN_LEFT || state != WL_POINTER_BUTTON_STATE_PRESSED)
        return;
    auto& presses = seat->log->presses;
    presses.push_back({time, serial, seat->seat});
    if (presses.size() > KeptPresses)
        presses.pop_front();
}

// The events of a version 1 pointer, the version our seats have; those of later
// versions, which it never gets, stay empty (their number grows with libwayland's).
const wl_pointer_listener pointerListener = [] {
    wl_pointer_listener listener{};
    listener.enter = pointerEnter;
    listener.leave = pointerLeave;
    listener.motion = pointerMotion;
    listener.button = pointerButton;
    listener.axis = pointerAxis;
    return listener;
}();

void seatCapabilities(void* data, wl_seat*, quint32 capabilities)
{
    auto* seat = static_cast<Seats::Seat*>(data);
    const bool hasPointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
    if (hasPointer && !seat->pointer) {
        seat->pointer = wl_seat_get_pointer(seat->seat);
        wl_pointer_add_listener(seat->pointer, &pointerListener, seat);
    } else if (!hasPointer && seat->pointer) {
        wl_pointer_destroy(seat->pointer);
        seat->pointer = nullptr;
    }
}

const wl_seat_listener seatListener = [] {
    wl_seat_listener listener{};
    listener.capabilities = seatCapabilities;
    return listener;
}();

void registryGlobal(void* data, wl_registry* registry, quint32 name, const char* interface, quint32)
{
    if (std::strcmp(interface, wl_seat_interface.name) != 0)
        return;
    auto* log = static_cast<Seats*>(data);
    // Version 1: capabilities are all we ask of a seat, presses all we ask of a pointer.
    auto* seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    log->seats.push_back(std::make_unique<Seats::Seat>(Seats::Seat{log, seat}));
    wl_seat_add_listener(seat, &seatListener, log->seats.back().get());
}

void registryGlobalRemove(void*, wl_registry*, quint32) {}

const wl_registry_listener registryListener = {.global = registryGlobal, .global_remove = registryGlobalRemove};

QPlatformNativeInterface* native()
{
    return QGuiApplication::platformName().startsWith("wayland") ? QGuiApplication::platformNativeInterface()
                                                                 : nullptr;
}

} // namespace

PressLog::PressLog()
{
    QPlatformNativeInterface* interface = native();
    auto* display = interface ? static_cast<wl_display*>(interface->nativeResourceForIntegration("wl_display"))
                              : nullptr;
    if (!display)
        return;
    auto seats = std::make_unique<Seats>();
    seats->display = display;
    seats->queue = wl_display_create_queue(display);
    seats->onQueue = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(seats->onQueue), seats->queue);
    seats->registry = wl_display_get_registry(seats->onQueue);
    wl_registry_add_listener(seats->registry, &registryListener, seats.get());
    // The seats, then their capabilities and so their pointers.
    wl_display_roundtrip_queue(display, seats->queue);
    wl_display_roundtrip_queue(display, seats->queue);
    seats_ = std::move(seats);
}

PressLog::~PressLog() = default;

bool PressLog::start(QWidget* window, const QMouseEvent& press)
{
    if (!seats_ || !window->windowHandle())
        return false;
    auto* toplevel = static_cast<xdg_toplevel*>(
        native()->nativeResourceForWindow("xdg_toplevel", window->windowHandle()));
    if (!toplevel)
        return false;
    // Whatever the compositor sent before this round trip is read now, the press that
    // Qt has delivered among it.
    wl_display_roundtrip_queue(seats_->display, seats_->queue);
    const auto& presses = seats_->presses;
    const auto found = std::find_if(presses.rbegin(), presses.rend(),
                                    [&](const Press& p) { return p.time == quint32(press.timestamp()); });
    if (found == presses.rend())
        return false;
    xdg_toplevel_move(toplevel, found->seat, found->serial);
    wl_display_flush(seats_->display);
    return true;
}

} // namespace waylandmove
