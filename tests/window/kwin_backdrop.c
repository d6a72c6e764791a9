/* A plain window of one colour under every other, for the window tests on KWin's
 * Wayland: what falls through the game's shaped windows shows on it and lands on it.
 *
 *   kwin_backdrop WIDTH HEIGHT RRGGBB
 *
 * KWin keeps it beneath all windows and at the screen's corner because it asks for the
 * desktop role of Plasma's shell protocol, which KWin grants to any client when it runs
 * with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1. It writes "press X Y BUTTON" (screen
 * pixels, buttons 1 left, 2 middle, 3 right) for each press it receives, and answers
 * "ok" to a line "sync" on stdin once it has read every event KWin sent before it.
 */
#define _GNU_SOURCE
#include <linux/input-event-codes.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include <wayland-client.h>

#include "plasma-shell-client-protocol.h"
#include "xdg-shell-client-protocol.h"

/* Filled in by global() from the registry. main stops unless all five are present, and the pointer
   comes from the seat. */
static struct wl_compositor *compositor;
static struct wl_shm *shm;
static struct xdg_wm_base *wmBase;
static struct org_kde_plasma_shell *plasmaShell;
static struct wl_seat *seat;
static struct wl_pointer *pointer;

/* Size and colour come from the command line. pointerX and pointerY hold the last known pointer
   position, because a button event carries none of its own. */
static int width, height;
static uint32_t colour;
static struct wl_surface *surface;
static int pointerX, pointerY;

/* Binds each needed interface at version 1 as the registry announces it. Only the first seat
   announced is kept. */
static void global(void *data, struct wl_registry *registry, uint32_t name,
                   const char *interface, uint32_t version)
{
    (void)data;
    (void)version;
    if (strcmp(interface, wl_compositor_interface.name) == 0)
        compositor = wl_registry_bind(registry, name, &wl_compositor_interface, 1);
    else if (strcmp(interface, wl_shm_interface.name) == 0)
        shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
    else if (strcmp(interface, xdg_wm_base_interface.name) == 0)
        wmBase = wl_registry_bind(registry, name, &xdg_wm_base_interface, 1);
    else if (strcmp(interface, org_kde_plasma_shell_interface.name) == 0)
        plasmaShell = wl_registry_bind(registry, name, &org_kde_plasma_shell_interface, 1);
    else if (strcmp(interface, wl_seat_interface.name) == 0 && !seat)
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
}

/* Globals that go away are ignored, but the listener still needs this entry. */
static void globalRemove(void *data, struct wl_registry *registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registryListener = {global, globalRemove};

/* xdg_wm_base requires every ping to be answered with a pong carrying the same serial, or the
   client can be treated as unresponsive. */
static void ping(void *data, struct xdg_wm_base *base, uint32_t serial)
{
    (void)data;
    xdg_wm_base_pong(base, serial);
}

static const struct xdg_wm_base_listener wmBaseListener = {ping};

static struct wl_buffer *filledBuffer(void)
{
    /* XRGB8888 takes four bytes per pixel. For example, 800 x 600 gives a stride of 3200 and
       1,920,000 bytes. */
    int stride = width * 4;
    size_t size = (size_t)stride * (size_t)height;
    /* An anonymous memory file that the compositor can map through the shm pool. */
    int fd = memfd_create("backdrop", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, (off_t)size) < 0)
        return NULL;
    /* The pixels are filled through a local mapping, which is no longer needed once the buffer
       exists. */
    uint32_t *pixels = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED)
        return NULL;
    for (size_t i = 0; i < size / 4; ++i)
        pixels[i] = colour;
    munmap(pixels, size);
    struct wl_shm_pool *pool = wl_shm_create_pool(shm, fd, (int32_t)size);
    struct wl_buffer *buffer =
        wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    /* The buffer outlives its pool and the local descriptor: wl_shm keeps the memory for as long
       as a buffer made from it exists. */
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

static void configure(void *data, struct xdg_surface *xdgSurface, uint32_t serial)
{
    (void)data;
    /* Each configure must be acknowledged before the commit that follows it. */
    xdg_surface_ack_configure(xdgSurface, serial);
    /* Static, so the buffer is made and attached on the first configure only; later configures
       just acknowledge and commit. */
    static struct wl_buffer *buffer;
    if (!buffer) {
        buffer = filledBuffer();
        if (!buffer) {
            perror("kwin_backdrop: buffer");
            exit(1);
        }
        wl_surface_attach(surface, buffer, 0, 0);
        wl_surface_damage(surface, 0, 0, width, height);
    }
    wl_surface_commit(surface);
}

static const struct xdg_surface_listener xdgSurfaceListener = {configure};

/* The toplevel's own configure and close events: its size is the test's, whatever
 * KWin suggests, and only the test closes it. */
static void toplevelConfigure(void *data, struct xdg_toplevel *toplevel, int32_t w, int32_t h,
                              struct wl_array *states)
{
    (void)data, (void)toplevel, (void)w, (void)h, (void)states;
}

static void toplevelClose(void *data, struct xdg_toplevel *toplevel)
{
    (void)data, (void)toplevel;
}

/* Bound at version 1, the toplevel gets no event that later versions added. */
static const struct xdg_toplevel_listener toplevelListener = {
    .configure = toplevelConfigure,
    .close = toplevelClose,
};

/* Records the position on entry, since a press can follow without any motion event. */
static void enter(void *data, struct wl_pointer *p, uint32_t serial, struct wl_surface *s,
                  wl_fixed_t x, wl_fixed_t y)
{
    (void)data, (void)p, (void)serial, (void)s;
    /* wl_fixed_to_int truncates the 24.8 fixed-point coordinate. With the surface at the screen's
       corner, surface pixels are screen pixels. */
    pointerX = wl_fixed_to_int(x);
    pointerY = wl_fixed_to_int(y);
}

static void leave(void *data, struct wl_pointer *p, uint32_t serial, struct wl_surface *s)
{
    (void)data, (void)p, (void)serial, (void)s;
}

static void motion(void *data, struct wl_pointer *p, uint32_t time, wl_fixed_t x, wl_fixed_t y)
{
    (void)data, (void)p, (void)time;
    pointerX = wl_fixed_to_int(x);
    pointerY = wl_fixed_to_int(y);
}

static void button(void *data, struct wl_pointer *p, uint32_t serial, uint32_t time,
                   uint32_t code, uint32_t state)
{
    (void)data, (void)p, (void)serial, (void)time;
    /* Maps the evdev codes to 1, 2 and 3. Any other button gives 0 and prints nothing. */
    int number = code == BTN_LEFT ? 1 : code == BTN_MIDDLE ? 2 : code == BTN_RIGHT ? 3 : 0;
    /* Releases are not reported, only presses. */
    if (state == WL_POINTER_BUTTON_STATE_PRESSED && number)
        printf("press %d %d %d\n", pointerX, pointerY, number);
    /* Flushed on every event so that a reader on a pipe sees each line at once. */
    fflush(stdout);
}

static void axis(void *data, struct wl_pointer *p, uint32_t time, uint32_t a, wl_fixed_t v)
{
    (void)data, (void)p, (void)time, (void)a, (void)v;
}

/* The seat is bound at version 1: the pointer gets no event that later versions added. */
static const struct wl_pointer_listener pointerListener = {
    .enter = enter,
    .leave = leave,
    .motion = motion,
    .button = button,
    .axis = axis,
};

int main(int argc, char **argv)
{
    /* Exit status 2 for bad usage, 1 when the compositor cannot be used. */
    if (argc != 4) {
        fprintf(stderr, "usage: kwin_backdrop WIDTH HEIGHT RRGGBB\n");
        return 2;
    }
    width = atoi(argv[1]);
    height = atoi(argv[2]);
    /* The hex colour is read in base 16 and made opaque: "336699" becomes 0xff336699. */
    colour = 0xff000000u | (uint32_t)strtoul(argv[3], NULL, 16);

    struct wl_display *display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "kwin_backdrop: cannot connect to the compositor\n");
        return 1;
    }
    struct wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, NULL);
    /* The roundtrip makes sure every global announced so far has reached global() before the check
       below. */
    wl_display_roundtrip(display);
    if (!compositor || !shm || !wmBase || !plasmaShell || !seat) {
        fprintf(stderr, "kwin_backdrop: the compositor lacks a protocol it needs\n");
        return 1;
    }
    xdg_wm_base_add_listener(wmBase, &wmBaseListener, NULL);
    pointer = wl_seat_get_pointer(seat);
    wl_pointer_add_listener(pointer, &pointerListener, NULL);

    surface = wl_compositor_create_surface(compositor);
    struct xdg_surface *xdgSurface = xdg_wm_base_get_xdg_surface(wmBase, surface);
    xdg_surface_add_listener(xdgSurface, &xdgSurfaceListener, NULL);
    struct xdg_toplevel *toplevel = xdg_surface_get_toplevel(xdgSurface);
    xdg_toplevel_add_listener(toplevel, &toplevelListener, NULL);
    xdg_toplevel_set_title(toplevel, "backdrop");
    struct org_kde_plasma_surface *plasmaSurface =
        org_kde_plasma_shell_get_surface(plasmaShell, surface);
    org_kde_plasma_surface_set_role(plasmaSurface, ORG_KDE_PLASMA_SURFACE_ROLE_DESKTOP);
    org_kde_plasma_surface_set_position(plasmaSurface, 0, 0);
    /* The first commit carries no buffer. KWin answers with a configure, and configure() then
       attaches the buffer. */
    wl_surface_commit(surface);
    wl_display_flush(display);

    /* One wait covers both compositor events and test commands on stdin. */
    struct pollfd fds[2] = {{wl_display_get_fd(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    char line[64];
    for (;;) {
        /* prepare_read fails while events are still queued, so those are dispatched first.
           Otherwise the poll could block with work pending. */
        while (wl_display_prepare_read(display) != 0)
            wl_display_dispatch_pending(display);
        /* Requests made while dispatching must reach the compositor before the poll blocks. */
        wl_display_flush(display);
        if (poll(fds, 2, -1) < 0) {
            wl_display_cancel_read(display);
            break;
        }
        if (fds[0].revents & POLLIN) {
            if (wl_display_read_events(display) < 0)
                break;
        } else {
            /* Without data on the display socket, the prepared read must be cancelled before the
               next prepare. */
            wl_display_cancel_read(display);
        }
        wl_display_dispatch_pending(display);
        /* POLLHUP covers the test closing stdin. fgets then returns NULL at end of file and the
           loop ends. */
        if (fds[1].revents & (POLLIN | POLLHUP)) {
            if (!fgets(line, sizeof line, stdin))
                break;
            if (strncmp(line, "sync", 4) == 0) {
                /* The roundtrip dispatches every event KWin sent before answering, so any press
                   printed up to then precedes the "ok". */
                if (wl_display_roundtrip(display) < 0)
                    break;
                puts("ok");
                fflush(stdout);
            }
        }
        /* An error or hang-up on the compositor socket ends the program. */
        if (fds[0].revents & (POLLERR | POLLHUP))
            break;
    }
    wl_display_disconnect(display);
    return 0;
}
