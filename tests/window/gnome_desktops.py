"""GNOME as a new user has it on Debian: gnome-shell on X11 under Xvfb, and gnome-shell
headless on Wayland.

Both run the shell as the user nobody (as a player's session runs it: not as root, which
the shell warns about on the screen), with a session bus of its own
and an empty stand-in for the system bus, and with XDG_CURRENT_DESKTOP=GNOME: that
selects GNOME's own settings, among them attach-modal-dialogs, so that a modal dialog is
attached to its parent as on the real desktop.

On Wayland nothing outside the shell may send input or read the screen, so a test-only
extension sets the shell's unsafe mode, which opens org.gnome.Shell.Eval and
org.gnome.Shell.Screenshot to the test: input goes through Clutter's virtual devices,
windows are read from mutter's own window list. On X11 the shell is one more window
manager: input, windows and screenshots go through the X server (XvfbDesktop), and Eval
only puts the shell into its everyday state (out of the overview).

Version-dependent pieces, kept here and nowhere else: the extension's form (a legacy
script before gnome-shell 45, an ES module from 45 on), the shell version in its
metadata (the one installed), and how mutter tells that it holds the pointer
(NOT_GRABBED_JS). Read from Debian 13's gnome-shell 48 and mutter 48: the same
command-line options, unsafe mode on global.context, Eval and Screenshot unlocked by it,
the same Clutter and Meta calls otherwise. One difference is GNOME's convention, not the
test's: on Wayland the shell attaches the dialog to the main window where it and Qt both
speak xdg-dialog (attaches_dialogs_on_wayland).
"""

from __future__ import annotations

import ctypes
import json
import os
import pwd
import re
import subprocess
from pathlib import Path

from gi.repository import Gio, GLib
from PIL import Image
from Xlib import XK

import conventions
from desktop import (START_SECONDS, Backdrop, Desktop, Processes, Window, register, start_bus,
                     wait_for)
from x11 import X11Backdrop, XvfbDesktop, key_keysyms

EXTENSION_UUID = "dorvel-window-tests@dorvel"

# The unsafe mode lives on the shell's MetaContext in every version we run (43 on
# Debian 12, 48 on Debian 13).
UNLOCK = "global.context.unsafe_mode = true;"
LOCK = "global.context.unsafe_mode = false;"

EXTENSION_BEFORE_45 = f"""\
// Test-only: unlocks org.gnome.Shell.Eval and Screenshot for Dorvel's window tests.
function init() {{
    return {{
        enable() {{ {UNLOCK} }},
        disable() {{ {LOCK} }},
    }};
}}
"""

EXTENSION_FROM_45 = f"""\
// Test-only: unlocks org.gnome.Shell.Eval and Screenshot for Dorvel's window tests.
import {{Extension}} from 'resource:///org/gnome/shell/extensions/extension.js';

export default class DorvelWindowTests extends Extension {{
    enable() {{ {UNLOCK} }}
    disable() {{ {LOCK} }}
}}
"""

# The session bus as a user's session has it, except that root (the test) may talk to
# a bus that nobody owns.
BUS_CONFIG = """\
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <include>/usr/share/dbus-1/session.conf</include>
  <policy context="default"><allow user="root"/></policy>
</busconfig>
"""


def shell_major_version() -> int:
    out = subprocess.run(["gnome-shell", "--version"], capture_output=True, text=True,
                         check=True).stdout
    match = re.search(r"(\d+)", out)
    if not match:
        raise RuntimeError(f"cannot read gnome-shell's version from {out!r}")
    return int(match.group(1))


def qt_version() -> tuple[int, int]:
    """The version of the system's Qt, which the game runs on."""
    core = ctypes.CDLL("libQt6Core.so.6")
    core.qVersion.restype = ctypes.c_char_p
    major, minor, *_ = core.qVersion().decode().split(".")
    return int(major), int(minor)


def attaches_dialogs_on_wayland() -> bool:
    """True where gnome-shell attaches the game's dialog to the main window on Wayland,
    as it does on X11: the game's Qt marks the dialog modal through the xdg-dialog
    protocol from Qt 6.8 on, and the shell honours that from gnome-shell 46 on. Debian
    12 has neither (Qt 6.4, gnome-shell 43), Debian 13 both (Qt 6.8, gnome-shell 48)."""
    try:
        return shell_major_version() >= 46 and qt_version() >= (6, 8)
    except (OSError, subprocess.CalledProcessError):
        return False  # no gnome-shell or no Qt here: the row is never used


if attaches_dialogs_on_wayland():
    conventions.TABLE["gnome-wayland"] = conventions.Conventions(
        program_places_windows=False,
        dialog_first_place="over-main",
        dialog_drags_alone=False,
        dims_main_under_dialog=True,
        reasons=("a Wayland client cannot place its windows: gnome-shell places the main "
                 "window",
                 "gnome-shell 46 and later attach a dialog that its program marks modal "
                 "(xdg-dialog, which Qt speaks from 6.8 on) to its parent, as GNOME does on "
                 "X11: centred over it, moved with it, the parent dimmed"))


# The shell's top bar covers the top of the screen, over every window: a backdrop shows
# only below it.
TOP_BAR_HEIGHT = 40


def backdrop_shown(picture: Image.Image, rgb: tuple[int, int, int]) -> bool:
    width, height = picture.size
    return all(picture.getpixel(p) == rgb for p in
               ((1, TOP_BAR_HEIGHT), (30, TOP_BAR_HEIGHT + 30), (width - 1, height - 1)))


class GnomeShell:
    """gnome-shell's session around the compositor: its user, folders, buses, settings
    and the test extension, started through the desktop's processes; then Eval to talk
    to it."""

    def __init__(self, scratch: Path, processes: Processes) -> None:
        self.processes = processes
        self.home = scratch / "gnome"
        self.runtime = self.home / "runtime"
        self.major = shell_major_version()
        # As root the shell runs as nobody; as anyone else, as that user.
        self.as_nobody = os.getuid() == 0
        self.bus_address = ""
        self.shell: subprocess.Popen | None = None
        self.log = None
        self._connection: Gio.DBusConnection | None = None
        self.env = {
            "PATH": "/usr/bin:/bin",
            "HOME": str(self.home / "home"),
            "XDG_RUNTIME_DIR": str(self.runtime),
            "XDG_CONFIG_HOME": str(self.home / "config"),
            "XDG_DATA_HOME": str(self.home / "data"),
            "XDG_CACHE_HOME": str(self.home / "cache"),
            "XDG_CURRENT_DESKTOP": "GNOME",
            "LANG": "C.UTF-8",
        }

    # --- Set-up -------------------------------------------------------------------
    def prepare(self) -> None:
        for folder in ("home", "config", "data", "cache"):
            (self.home / folder).mkdir(parents=True, exist_ok=True)
        self.runtime.mkdir(mode=0o700, parents=True, exist_ok=True)
        (self.home / "bus.conf").write_text(BUS_CONFIG)
        self._write_extension()
        if self.as_nobody:
            # nobody passes through the test's folders (which it cannot list) to its own.
            for folder in (self.home.parent.parent, self.home.parent):
                folder.chmod(folder.stat().st_mode | 0o011)
            user = pwd.getpwnam("nobody")
            for path in [self.home, *self.home.rglob("*")]:
                os.chown(path, user.pw_uid, user.pw_gid)
        self.bus_address = self._start_bus(self.home / "session-bus")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        # The shell asks logind and others on the system bus; an empty bus answers
        # that they are not there, which it takes in its stride.
        self.env["DBUS_SYSTEM_BUS_ADDRESS"] = self._start_bus(self.home / "system-bus")
        self._gsettings("org.gnome.shell", "enabled-extensions", f"['{EXTENSION_UUID}']")
        # A Polish player's keyboard: the letters ą ć ę ł ń ó ś ź ż are on it, and
        # Clutter's virtual keyboard can only press keys the layout has.
        self._gsettings("org.gnome.desktop.input-sources", "sources", "[('xkb', 'pl')]")
        # Off, against GNOME's defaults: the tests park the pointer in the screen's top
        # left corner, where the hot corner would open the overview over the game.
        self._gsettings("org.gnome.desktop.interface", "enable-hot-corners", "false")

    def _write_extension(self) -> None:
        folder = self.home / "data" / "gnome-shell" / "extensions" / EXTENSION_UUID
        folder.mkdir(parents=True, exist_ok=True)
        metadata = {
            "uuid": EXTENSION_UUID,
            "name": "Dorvel window tests",
            "description": "Unlocks the shell's Eval and Screenshot for the window tests.",
            "shell-version": [str(self.major)],
        }
        (folder / "metadata.json").write_text(json.dumps(metadata, indent=2) + "\n")
        source = EXTENSION_BEFORE_45 if self.major < 45 else EXTENSION_FROM_45
        (folder / "extension.js").write_text(source)

    def _user(self) -> dict:
        if not self.as_nobody:
            return {}
        user = pwd.getpwnam("nobody")
        return {"user": user.pw_uid, "group": user.pw_gid, "extra_groups": []}

    def _start_bus(self, socket: Path) -> str:
        _, address = start_bus([f"--config-file={self.home / 'bus.conf'}",
                                f"--address=unix:path={socket}"], self.processes.start,
                               env=self.env, stderr=subprocess.DEVNULL, **self._user())
        return address

    def _gsettings(self, schema: str, key: str, value: str) -> None:
        # As the shell's user: the settings live in its dconf database.
        subprocess.run(["gsettings", "set", schema, key, value], env=self.env, check=True,
                       **self._user())

    def start(self, arguments: list[str], extra_env: dict[str, str]) -> subprocess.Popen:
        env = dict(self.env)
        env.update(extra_env)
        self.log = open(self.home / "gnome-shell.log", "wb")
        self.shell = self.processes.start(["gnome-shell", *arguments], env=env, stdout=self.log,
                                          stderr=subprocess.STDOUT, **self._user())
        return self.shell

    # --- Talking to the shell -------------------------------------------------------
    def _bus(self) -> Gio.DBusConnection:
        if self._connection is None:
            self._connection = Gio.DBusConnection.new_for_address_sync(
                self.bus_address,
                Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
                | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        return self._connection

    def call(self, name: str, path: str, interface: str, method: str,
             parameters: GLib.Variant | None, reply: str):
        result = self._bus().call_sync(name, path, interface, method, parameters,
                                       GLib.VariantType(reply), Gio.DBusCallFlags.NONE,
                                       START_SECONDS * 1000, None)
        return result.unpack()

    def eval(self, code: str):
        """Runs JavaScript in the shell and returns its value (as JSON carries it)."""
        ok, answer = self.call("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell",
                               "Eval", GLib.Variant("(s)", (code,)), "(bs)")
        if not ok:
            raise RuntimeError(f"gnome-shell refused {code!r}: {answer}")
        return json.loads(answer) if answer else None

    def ready(self) -> bool:
        """True once the shell has started and the extension has unlocked Eval."""
        if self.shell.poll() is not None:
            raise RuntimeError(f"gnome-shell exited with status {self.shell.returncode} "
                               f"(see {self.home / 'gnome-shell.log'})")
        try:
            return self.eval("!Main.layoutManager._startingUp") is True
        except GLib.Error:
            return False  # not on the bus yet, or Eval still locked
        except RuntimeError:
            return False

    def settle(self) -> None:
        """Puts the shell where a player's session is once they start a program: out of
        the overview (where it starts), with no banner over the windows (the start-up
        notices about the screen lock and the like)."""
        self.eval("Main.overview.hide(); Main.messageTray.bannerBlocked = true; true")
        wait_for("the overview and banners to go",
                 lambda: self.eval("!Main.overview.visible && !Main.overview.animationInProgress"
                                   " && !Main.messageTray.visible"),
                 seconds=START_SECONDS)

    def stop(self) -> None:
        """Lets go of the shell; its desktop's processes.stop_all() then stops it, its
        buses and what they started (Xwayland, the services a bus activated)."""
        if self._connection is not None:
            try:
                self._connection.close_sync(None)
            except GLib.Error:
                pass
            self._connection = None
        self.shell = None
        if self.log is not None:
            self.log.close()
            self.log = None


@register
class GnomeX11(XvfbDesktop):
    """gnome-shell as the X11 window manager and compositor of an Xvfb screen."""

    name = "gnome-x11"

    def __init__(self) -> None:
        super().__init__()
        self.gnome: GnomeShell | None = None

    def start_window_manager(self, env: dict[str, str], scratch: Path) -> subprocess.Popen:
        self.gnome = GnomeShell(scratch, self.processes)
        self.gnome.prepare()
        return self.gnome.start(["--x11", "--replace", "--sm-disable"],
                                {"DISPLAY": env["DISPLAY"], "XDG_SESSION_TYPE": "x11"})

    def window_manager_ready(self) -> bool:
        return super().window_manager_ready() and self.gnome.ready()

    def start(self, scratch: Path) -> None:
        super().start(scratch)
        self.gnome.settle()

    def environment(self) -> dict[str, str]:
        env = super().environment()
        env["XDG_CURRENT_DESKTOP"] = "GNOME"
        env["XDG_SESSION_TYPE"] = "x11"
        if self.gnome is not None and self.gnome.bus_address:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.gnome.bus_address
        return env

    def sync(self) -> None:
        # Mutter reads input from the server into Clutter's queue and handles it on a
        # later turn of its main loop, while it acts on a client's request to move a
        # window as soon as it reads it: a motion still queued then moves the window as
        # if it came after the request. The first call to the shell is answered no
        # sooner than the turn on which mutter read what the server had for it.
        super().sync()
        self.gnome.eval("true")
        wait_for("the shell to handle the input it has read",
                 lambda: self.gnome.eval(NO_INPUT_QUEUED_JS), seconds=START_SECONDS)

    def show_backdrop(self, rgb: tuple[int, int, int]) -> Backdrop:
        backdrop = GnomeX11Backdrop(self, rgb)
        wait_for("the backdrop on the screen", backdrop.shown, seconds=START_SECONDS)
        return backdrop

    def stop(self) -> None:
        if self.gnome is not None:
            self.gnome.stop()
        super().stop()


class GnomeX11Backdrop(X11Backdrop):
    def shown(self) -> bool:
        if not self.desktop._viewable(self.window):
            self.window.map()
            self.x.sync()
            return False
        return backdrop_shown(self.desktop.screenshot(), self.rgb)


# Mutter's windows as the test sees them, bottom of the stack first.
WINDOWS_JS = """
(() => {
    const display = global.display;
    // A window is on the screen once its actor is shown, after its first frame.
    const windows = global.get_window_actors().filter(actor => actor.visible)
        .map(actor => actor.meta_window)
        .filter(w => !w.minimized && !w.is_override_redirect() && w.get_title() !== null);
    return display.sort_windows_by_stacking(windows).map((w, stacking) => {
        const r = w.get_frame_rect();
        return {title: w.get_title(), x: r.x, y: r.y, width: r.width, height: r.height,
                focused: w.has_focus(), active: w.appears_focused, stacking};
    });
})()
"""

# The virtual devices, made once and kept on the shell's global object, and a record of
# the newest input event the shell has handled (see sync()): the idle monitor calls a
# user-active watch from inside the handling of every input event, once per watch.
DEVICES_JS = """
(() => {
    const Clutter = imports.gi.Clutter;
    if (!globalThis.dorvelPointer) {
        const seat = Clutter.get_default_backend().get_default_seat();
        globalThis.dorvelPointer =
            seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
        globalThis.dorvelKeyboard =
            seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
        globalThis.dorvelHandled = 0;
        const monitor = global.backend.get_core_idle_monitor();
        const watch = () => {
            const event = Clutter.get_current_event();
            if (event)
                globalThis.dorvelHandled = Math.max(globalThis.dorvelHandled, event.get_time());
            monitor.add_user_active_watch(watch);
        };
        monitor.add_user_active_watch(watch);
    }
    return true;
})()
"""

# Where in a pixel the virtual pointer points: a quarter of a pixel right of and below
# its top left corner. Mutter 48 finds the surface under the pointer by casting a ray
# through its stage in floating point, so that a point exactly on the edge of a
# window's input region (its corner, where an integer position points) falls on either
# side by rounding: a press on the main window's first column went to the window beneath
# at some rows and not at others. A quarter pixel in is that pixel to everyone, mutter's
# pick, Qt's rounding and the backdrop's.
INSIDE_PIXEL = 0.25

# A motion to where the pointer is, stamped one millisecond later than anything sent
# before it; returns that stamp in milliseconds.
MARKER_JS = """
(() => {
    const stamp = imports.gi.GLib.get_monotonic_time() + 1000;
    dorvelPointer.notify_absolute_motion(stamp, %s, %s);
    return Math.floor(stamp / 1000);
})()
"""

# Counts the frames of the shell's stage: a callback that mutter runs before it draws
# the next one, after the stage has handled the input queued for it. Returns the
# count that the next frame will make. (Mutter 43 has one list of such callbacks;
# mutter 48 keeps it on the compositor.)
FRAME_JS = """
(() => {
    const {Meta} = imports.gi;
    globalThis.dorvelFrames = globalThis.dorvelFrames ?? 0;
    const counted = () => {
        globalThis.dorvelFrames++;
        return false;
    };
    if (global.compositor)
        global.compositor.get_laters().add(Meta.LaterType.BEFORE_REDRAW, counted);
    else
        Meta.later_add(Meta.LaterType.BEFORE_REDRAW, counted);
    return globalThis.dorvelFrames + 1;
})()
"""

# True once Clutter's queue holds no input that mutter has read and not yet handled.
NO_INPUT_QUEUED_JS = "!imports.gi.Clutter.events_pending()"

# An input event's time: the shell's monotonic clock, in microseconds.
NOW_JS = "imports.gi.GLib.get_monotonic_time()"

# True while no window is being moved or resized by the shell: mutter 43 names the
# grab operation, mutter 48 only says whether there is one.
NOT_GRABBED_JS = """
global.display.get_grab_op ? global.display.get_grab_op() === 0 : !global.display.is_grabbed()
"""

# A shell actor of one colour under every window, counting the presses it receives:
# the shell's own stand-in for a window beneath the game.
BACKDROP_JS = """
(() => {
    const {Clutter, St} = imports.gi;
    const [r, g, b] = %s;
    const actor = new St.Widget({reactive: true, x: 0, y: 0,
        width: global.stage.width, height: global.stage.height,
        style: `background-color: rgb(${r}, ${g}, ${b});`});
    actor.dorvelPresses = [];
    actor.connect('button-press-event', (_actor, event) => {
        const [x, y] = event.get_coords();
        actor.dorvelPresses.push([Math.round(x), Math.round(y), event.get_button()]);
        return Clutter.EVENT_STOP;
    });
    // Over the wallpaper, in its group: mutter keeps that group under every window
    // and restacks whatever else it finds among the windows on top of them.
    Main.layoutManager._backgroundGroup.add_child(actor);
    globalThis.dorvelBackdrop = actor;
    return true;
})()
"""


@register
class GnomeWayland(Desktop):
    """gnome-shell as a headless Wayland compositor on one virtual monitor."""

    name = "gnome-wayland"
    platform = "wayland"
    # The X11 desktops' screen, so that the scenarios' far places are on it.
    screen = XvfbDesktop.screen

    def __init__(self) -> None:
        super().__init__()
        self.scratch: Path | None = None
        self.gnome: GnomeShell | None = None
        self.socket = ""
        self.pointer_at = (INSIDE_PIXEL, INSIDE_PIXEL)

    # --- Life -------------------------------------------------------------------
    def start(self, scratch: Path) -> None:
        self.scratch = scratch
        (scratch / "runtime").mkdir(mode=0o700, parents=True, exist_ok=True)
        self.gnome = GnomeShell(scratch, self.processes)
        self.gnome.prepare()
        width, height = self.screen
        # No Xwayland: the game is a Wayland client here, and the shell starts faster.
        self.gnome.start(["--headless", "--wayland", "--no-x11", "--wayland-display=wayland-0",
                          f"--virtual-monitor={width}x{height}"],
                         {"XDG_SESSION_TYPE": "wayland"})
        self.socket = str(self.gnome.runtime / "wayland-0")
        wait_for("gnome-shell to start", self.gnome.ready, seconds=START_SECONDS)
        self.gnome.settle()
        self.gnome.eval(DEVICES_JS)

    def stop(self) -> None:
        if self.gnome is not None:
            self.gnome.stop()
            self.gnome = None
        self.processes.stop_all()

    def environment(self) -> dict[str, str]:
        # The socket is nobody's, in nobody's runtime folder; the game (root) reaches it
        # by its whole path and keeps a runtime folder of its own.
        env = {
            "WAYLAND_DISPLAY": self.socket,
            "QT_QPA_PLATFORM": "wayland",
            "XDG_RUNTIME_DIR": str(self.scratch / "runtime"),
            "XDG_CURRENT_DESKTOP": "GNOME",
            "XDG_SESSION_TYPE": "wayland",
            "XDG_CONFIG_HOME": str(self.scratch / "config"),
            "XDG_CACHE_HOME": str(self.scratch / "cache"),
            "XDG_DATA_HOME": str(self.scratch / "data"),
        }
        if self.gnome is not None:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.gnome.bus_address
        return env

    # --- Windows ----------------------------------------------------------------
    def windows(self) -> list[Window]:
        return [Window(**w) for w in self.gnome.eval(WINDOWS_JS)]

    def activate(self, title: str) -> None:
        found = self.gnome.eval(
            "(() => { const w = global.get_window_actors().map(a => a.meta_window)"
            f".find(w => w.get_title() === {json.dumps(title)});"
            " if (!w) return false; w.activate(global.get_current_time()); return true; })()")
        if not found:
            raise RuntimeError(f"no window titled {title!r} to activate")

    def show_backdrop(self, rgb: tuple[int, int, int]) -> Backdrop:
        self.gnome.eval(BACKDROP_JS % json.dumps(list(rgb)))
        wait_for("the backdrop on the screen", lambda: backdrop_shown(self.screenshot(), rgb),
                 seconds=START_SECONDS)
        return GnomeBackdrop(self)

    # --- Input ------------------------------------------------------------------
    def move_pointer(self, x: int, y: int) -> None:
        self.pointer_at = (x + INSIDE_PIXEL, y + INSIDE_PIXEL)
        self.gnome.eval(f"dorvelPointer.notify_absolute_motion({NOW_JS}, {self.pointer_at[0]},"
                        f" {self.pointer_at[1]}); true")

    def _button(self, button: int, state: str) -> None:
        # Clutter numbers the buttons as X does: 1 left, 2 middle, 3 right.
        self.gnome.eval(f"dorvelPointer.notify_button({NOW_JS}, {button},"
                        f" imports.gi.Clutter.ButtonState.{state}); true")

    def press(self, button: int = 1) -> None:
        self._button(button, "PRESSED")

    def release(self, button: int = 1) -> None:
        self._button(button, "RELEASED")

    def _keyvals(self, keyvals: list[str]) -> None:
        """Presses the keyvals (JavaScript expressions) in order and releases them in
        reverse, in one call."""
        lines = [f"dorvelKeyboard.notify_keyval({NOW_JS}, {k},"
                 " imports.gi.Clutter.KeyState.PRESSED);" for k in keyvals]
        lines += [f"dorvelKeyboard.notify_keyval({NOW_JS}, {k},"
                  " imports.gi.Clutter.KeyState.RELEASED);" for k in reversed(keyvals)]
        self.gnome.eval("".join(lines) + " true")

    def type_text(self, text: str) -> None:
        for character in text:
            # Clutter presses the level modifier a character needs (Shift, or AltGr for
            # ą), but not both: a Polish capital (Ą, AltGr with Shift) is typed as its
            # small letter with Shift held.
            lower = character.lower()
            if character != lower and not character.isascii():
                self._keyvals([str(XK.string_to_keysym("Shift_L")),
                               f"imports.gi.Clutter.unicode_to_keysym({ord(lower)})"])
            else:
                self._keyvals([f"imports.gi.Clutter.unicode_to_keysym({ord(character)})"])

    def key(self, name: str) -> None:
        """Presses and releases one key by its keysym name; "ctrl+a" holds the
        modifiers before it."""
        self._keyvals([str(keysym) for keysym in key_keysyms(name)])

    # --- Pictures ---------------------------------------------------------------
    def screenshot(self) -> Image.Image:
        # Written by the shell's user into its own folder, read back and removed.
        path = self.gnome.home / "cache" / "screenshot.png"
        ok, written = self.gnome.call(
            "org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
            "org.gnome.Shell.Screenshot", "Screenshot",
            GLib.Variant("(bbs)", (False, False, str(path))), "(bs)")
        if not ok:
            raise RuntimeError("gnome-shell took no screenshot")
        with Image.open(written) as picture:
            image = picture.convert("RGB")
        os.unlink(written)
        return image

    # --- Events that prove a moment has passed -------------------------------------
    def wait_input_free(self) -> None:
        self.sync()
        wait_for("the shell to let go of the pointer", lambda: self.gnome.eval(NOT_GRABBED_JS),
                 seconds=START_SECONDS)

    def sync(self) -> None:
        # Virtual input passes through mutter's input thread before the compositor
        # hands it to a client, so an answer from the shell alone proves nothing. A
        # motion to where the pointer already is, stamped later than every event sent
        # before it, goes the same way behind them: once the shell has handled an event
        # with its stamp, it has handed all of them on.
        stamp = self.gnome.eval(MARKER_JS % self.pointer_at)
        wait_for("the shell to handle the input sent",
                 lambda: self.gnome.eval("dorvelHandled") >= stamp, seconds=START_SECONDS)
        # Input that no window took (over the shell's own actors, the backdrop among
        # them) waits in the stage's queue until its next frame; a move that began
        # before then would still be handed those motions and follow them.
        frame = self.gnome.eval(FRAME_JS)
        wait_for("the shell's next frame", lambda: self.gnome.eval("dorvelFrames") >= frame,
                 seconds=START_SECONDS)


class GnomeBackdrop(Backdrop):
    def __init__(self, desktop: GnomeWayland) -> None:
        self.desktop = desktop

    def presses(self, x: int, y: int, button: int = 1) -> int:
        self.desktop.sync()
        seen = self.desktop.gnome.eval("globalThis.dorvelBackdrop.dorvelPresses")
        return sum(1 for p in seen if p == [x, y, button])

    def close(self) -> None:
        self.desktop.gnome.eval("globalThis.dorvelBackdrop.destroy();"
                                " delete globalThis.dorvelBackdrop; true")
