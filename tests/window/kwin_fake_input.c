/* Drives KWin's fake-input protocol for the window tests: reads one command a line
 * from stdin and sends it to the compositor named by WAYLAND_DISPLAY.
 *
 *   move X Y           pointer to the screen point (X, Y)
 *   button CODE 0|1    release or press a button (Linux input codes, BTN_LEFT 272)
 *   key CODE 0|1       release or press a key (Linux input codes, KEY_A 30)
 *   sync               answers "ok" once KWin has handled everything sent before it
 *
 * KWin offers the protocol only to clients it trusts, or to every client when it runs
 * with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1, as the tests start it. CMake builds it
 * with the protocol's code generated from its XML (CMakeLists.txt here), so that no
 * generated file is kept in the tree.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <wayland-client.h>

#include "fake-input-client-protocol.h"

static struct org_kde_kwin_fake_input *fakeInput;

static void global(void *data, struct wl_registry *registry, uint32_t name,
                   const char *interface, uint32_t version)
{
    (void)data;
    /* Version 4 is the first with keys; absolute motion came with 3. */
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        fakeInput = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4);
}

static void globalRemove(void *data, struct wl_registry *registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registryListener = {global, globalRemove};

int main(void)
{
    struct wl_display *display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "kwin_fake_input: cannot connect to the compositor\n");
        return 1;
    }
    struct wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, NULL);
    wl_display_roundtrip(display);
    if (!fakeInput) {
        fprintf(stderr, "kwin_fake_input: the compositor offers no fake input (version 4)\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(fakeInput, "Dorvel window tests", "simulated input");

    char line[256];
    while (fgets(line, sizeof line, stdin)) {
        int a = 0;
        int b = 0;
        if (sscanf(line, "move %d %d", &a, &b) == 2) {
            org_kde_kwin_fake_input_pointer_motion_absolute(fakeInput, wl_fixed_from_int(a),
                                                            wl_fixed_from_int(b));
        } else if (sscanf(line, "button %d %d", &a, &b) == 2) {
            org_kde_kwin_fake_input_button(fakeInput, (uint32_t)a, (uint32_t)b);
        } else if (sscanf(line, "key %d %d", &a, &b) == 2) {
            org_kde_kwin_fake_input_keyboard_key(fakeInput, (uint32_t)a, (uint32_t)b);
        } else if (strncmp(line, "sync", 4) == 0) {
            if (wl_display_roundtrip(display) < 0)
                break;
            puts("ok");
            fflush(stdout);
            continue;
        } else {
            fprintf(stderr, "kwin_fake_input: unknown command: %s", line);
            return 2;
        }
        if (wl_display_flush(display) < 0)
            break;
    }
    int failed = wl_display_get_error(display);
    wl_display_disconnect(display);
    return failed ? 1 : 0;
}
