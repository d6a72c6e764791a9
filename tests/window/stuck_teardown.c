/* Preloaded into the game by test_wayland.py: the close of a Wayland connection never
 * returns, as Qt's own teardown of its connection now and then does not (its two
 * reading threads can end up each waiting for the other). The game must end with its
 * windows all the same. */
#include <unistd.h>

struct wl_display;

void wl_display_disconnect(struct wl_display *display)
{
    (void)display;
    for (;;)
        pause();
}
