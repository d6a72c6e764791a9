#pragma once
// The compositor's interactive move of a window on Wayland, asked for with the serial
// of the very press that begins it. A compositor moves a window only for a press whose
// button is still down, and ends the move on that button's release: a request that the
// release has overtaken is refused, so no move outlives its press. (Qt's own request
// carries the latest serial it has read, which is the release's when the release was
// read before the press was handled, and some compositors accept that.)
//
// The serials come from a listener of the game's own on the pointer, on an event queue
// of its own, which sees each press as the compositor sent it.

#include <QtGlobal>
#include <memory>

class QMouseEvent;
class QWidget;

namespace waylandmove {

class PressLog {
public:
    // Starts listening to every seat's pointer; on any platform but Wayland, nothing.
    PressLog();
    ~PressLog();
    PressLog(const PressLog&) = delete;
    PressLog& operator=(const PressLog&) = delete;

    // Whether the game runs on Wayland, where `start` asks moves.
    bool listening() const { return bool(seats_); }

    // Asks the compositor to move `window` with the pointer, from the left press
    // `press` that Qt has just delivered. False where no request went out: the press
    // was not a pointer's, or the window has no toplevel role. Nothing moves then.
    bool start(QWidget* window, const QMouseEvent& press);

    struct Seats;

private:
    std::unique_ptr<Seats> seats_;
};

} // namespace waylandmove
