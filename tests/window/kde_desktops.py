"""KDE Plasma's window manager, KWin, as the window tests' desktops: on X11 under Xvfb,
and on Wayland nested in an X server of the test's own (its X11 windowed backend).

Both run with a session bus of their own, as in a Plasma session, and KWin's defaults
(focus-stealing prevention at its default level, "Low"). On Wayland nothing outside
KWin sees windows or input, so the test asks KWin itself:

- input through KWin's fake-input protocol, from a small client that CMake builds
  (kwin_fake_input.c) and KWin accepts because the test starts it with
  KWIN_WAYLAND_NO_PERMISSION_CHECKS=1;
- the screen from an X server of the test's own, on which KWin's output is a window
  (KWin 6 without a GPU composites with QPainter and then takes no screenshots);
- windows, their places, stacking and focus from a KWin script loaded over D-Bus,
  which calls back a D-Bus object of the test's own with what it found.

KWin 5.27 (Debian 12) and KWin 6 (Debian 13) differ in the script API only: the names
of the window list and the active window, in KWIN_SCRIPT_API below.
"""

from __future__ import annotations

import json
import os
import shutil
import subprocess
import time
from pathlib import Path

from PIL import Image
from Xlib import display

from desktop import Backdrop, Desktop, Processes, Window, register, start_bus, wait_for
from x11 import XvfbDesktop, root_picture, start_xvfb

# How long KWin may take to start (it compiles its shaders on a software renderer),
# and to answer one question.
KWIN_START_SECONDS = 60
ANSWER_SECONDS = 10


# --- The session bus ------------------------------------------------------------------


# A session bus that starts no services by itself: whatever KWin asks for (global
# shortcuts, activities) simply is not there, and every process on the desktop is one
# that the test started and stops.
SESSION_BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def start_session_bus(processes: Processes, scratch: Path) -> str:
    """Starts a session bus of the desktop's own; returns its address."""
    config = scratch / "session-bus.conf"
    config.write_text(SESSION_BUS_CONFIG)
    with open(scratch / "dbus.log", "w") as log:
        _, address = start_bus([f"--config-file={config}"], processes.start, stderr=log)
    return address


# --- KWin over D-Bus ---------------------------------------------------------------

# The scripts start with constants that run_script() writes: REPORT_TO, the test's own
# bus name, and whatever else the script needs. The one difference between KWin 5.27
# (Debian 12) and KWin 6 (Debian 13) that they meet: KWin 6 renamed clientList() to
# windowList() and activeClient to activeWindow. Each window's caption, frameGeometry,
# minimized, normalWindow, dialog, move, resourceClass and stackingOrder keep their
# names.
KWIN_SCRIPT_API = """
const kwin6 = typeof workspace.windowList === "function";
const windows = kwin6 ? workspace.windowList() : workspace.clientList();
const active = kwin6 ? workspace.activeWindow : workspace.activeClient;
"""

WINDOWS_SCRIPT = (
    KWIN_SCRIPT_API
    + """
const rows = [];
for (const w of windows) {
    if (w.minimized || !(w.normalWindow || w.dialog))
        continue;
    // KWin 6 keeps places as floating point, and a moved window's can come a rounding
    // error short of the whole pixel it shows at.
    const g = w.frameGeometry;
    rows.push({title: w.caption, x: Math.round(g.x), y: Math.round(g.y),
               width: Math.round(g.width), height: Math.round(g.height),
               focused: w === active, active: w === active, stacking: w.stackingOrder});
}
callDBus(REPORT_TO, "/", "org.dorvel.WindowTests", "report", JSON.stringify(rows));
"""
)

# As a task bar does it: restores the window with that title and makes it active.
ACTIVATE_SCRIPT = (
    KWIN_SCRIPT_API
    + """
let found = 0;
for (const w of windows) {
    if (w.caption !== TITLE || !(w.normalWindow || w.dialog))
        continue;
    w.minimized = false;
    if (kwin6)
        workspace.activeWindow = w;
    else
        workspace.activeClient = w;
    found += 1;
}
callDBus(REPORT_TO, "/", "org.dorvel.WindowTests", "report", String(found));
"""
)

REPORT_INTERFACE = """
<node>
  <interface name="org.dorvel.WindowTests">
    <method name="report"><arg type="s" name="json" direction="in"/></method>
  </interface>
</node>
"""


class KWinBus:
    """The test's connection to the desktop's session bus: KWin's scripting and
    screenshots, and an object that KWin scripts call back with their findings."""

    def __init__(self, address: str, scratch: Path) -> None:
        from gi.repository import Gio, GLib

        self.Gio, self.GLib = Gio, GLib
        self.scratch = scratch
        # Calls back from KWin are handled only while this context is iterated, i.e.
        # while the test waits for one: nothing runs behind the test's back.
        self.context = GLib.MainContext.new()
        self.context.push_thread_default()
        try:
            self.connection = Gio.DBusConnection.new_for_address_sync(
                address,
                Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
                | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
                None,
                None,
            )
            interface = Gio.DBusNodeInfo.new_for_xml(REPORT_INTERFACE).interfaces[0]
            self.registration = self.connection.register_object(
                "/", interface, self._method_call, None, None
            )
        finally:
            self.context.pop_thread_default()
        self.reports: list[str] = []
        self.scripts = 0

    def _method_call(self, connection, sender, path, interface, method, parameters, invocation):
        self.reports.append(parameters.unpack()[0])
        invocation.return_value(None)

    def close(self) -> None:
        self.connection.unregister_object(self.registration)
        self.connection.close_sync(None)

    def call(self, path: str, interface: str, method: str, signature: str | None, args,
             reply: str | None = None):
        GLib, Gio = self.GLib, self.Gio
        parameters = GLib.Variant(signature, args) if signature else None
        reply_type = GLib.VariantType.new(reply) if reply else None
        result = self.connection.call_sync(
            "org.kde.KWin", path, interface, method, parameters, reply_type,
            Gio.DBusCallFlags.NONE, ANSWER_SECONDS * 1000, None,
        )
        return result.unpack() if result is not None else None

    def has_kwin(self) -> bool:
        result = self.connection.call_sync(
            "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "NameHasOwner", self.GLib.Variant("(s)", ("org.kde.KWin",)),
            self.GLib.VariantType.new("(b)"), self.Gio.DBusCallFlags.NONE, -1, None,
        )
        return result.unpack()[0]

    def compositing(self) -> bool:
        """True once KWin composites the screen, as a Plasma session does by default."""
        result = self.call("/Compositor", "org.freedesktop.DBus.Properties", "Get", "(ss)",
                           ("org.kde.kwin.Compositing", "active"), "(v)")
        return bool(result[0])

    def run_script(self, body: str, **constants) -> str:
        """Runs a KWin script whose JavaScript calls back REPORT_TO once; returns what
        it reported. Each constant becomes a JavaScript const of that name."""
        self.scripts += 1
        name = f"dorvel-test-{self.scripts}"
        path = self.scratch / f"{name}.js"
        constants["REPORT_TO"] = self.connection.get_unique_name()
        head = "".join(f"const {k} = {json.dumps(v)};\n" for k, v in constants.items())
        path.write_text(head + body)
        script = self.call("/Scripting", "org.kde.kwin.Scripting", "loadScript", "(ss)",
                           (str(path), name), "(i)")[0]
        if script < 0:
            raise RuntimeError(f"KWin refused the script {path}")
        try:
            # start() runs every script loaded and not yet running: just this one, since
            # each is unloaded once it has reported. (Running it through its own object
            # would need its path, which KWin 6 changed.)
            self.call("/Scripting", "org.kde.kwin.Scripting", "start", None, None)
            return self._wait_for_report(path)
        finally:
            self.call("/Scripting", "org.kde.kwin.Scripting", "unloadScript", "(s)", (name,),
                      "(b)")

    def _wait_for_report(self, path: Path) -> str:
        deadline = time.monotonic() + ANSWER_SECONDS
        while not self.reports:
            if time.monotonic() > deadline:
                raise TimeoutError(f"the KWin script {path} did not report back")
            self.context.iteration(False) or time.sleep(0.01)
        return self.reports.pop(0)


# Whether KWin moves a window with the pointer (the one with that title, or any where
# TITLE is null): on Wayland a client's move request names no place, and KWin holds the
# window at the pointer's distance from it at the moment the request arrives.
MOVING_SCRIPT = (
    KWIN_SCRIPT_API
    + """
const moving = windows.some(w => (TITLE === null || w.caption === TITLE) && w.move);
callDBus(REPORT_TO, "/", "org.dorvel.WindowTests", "report", JSON.stringify(moving));
"""
)


# The application id of the window with that title: KWin keeps a Wayland client's app_id
# as the window's resource class, as it came.
APP_ID_SCRIPT = (
    KWIN_SCRIPT_API
    + """
const found = windows.find(w => w.caption === TITLE);
callDBus(REPORT_TO, "/", "org.dorvel.WindowTests", "report",
         JSON.stringify(found ? found.resourceClass : null));
"""
)


def kwin_windows(bus: KWinBus) -> list[Window]:
    rows = json.loads(bus.run_script(WINDOWS_SCRIPT))
    rows.sort(key=lambda row: row["stacking"])
    return [Window(**row) for row in rows]


def kwin_activate(bus: KWinBus, title: str) -> None:
    if bus.run_script(ACTIVATE_SCRIPT, TITLE=title) == "0":
        raise RuntimeError(f"no window titled {title!r} to activate")


# --- Keys on Wayland ----------------------------------------------------------------

# Linux input codes of the keys the tests type, on the Polish keyboard layout that the
# Wayland desktop is given: its letters are those of the US layout, and AltGr with a,
# c, e, l, n, o, s, x, z gives the Polish letters (with Shift, the capitals).
KEY_LEFTSHIFT, KEY_RIGHTALT = 42, 100
_ROWS = {2: "1234567890-=", 16: "qwertyuiop[]", 30: "asdfghjkl;'`", 44: "zxcvbnm,./"}
_SHIFTED = {2: '!@#$%^&*()_+', 16: "QWERTYUIOP{}", 30: 'ASDFGHJKL:"~', 44: "ZXCVBNM<>?"}
KEYS: dict[str, tuple[int, bool, bool]] = {}  # character: (code, shift, AltGr)
for first, row in _ROWS.items():
    for i, character in enumerate(row):
        KEYS[character] = (first + i, False, False)
        KEYS[_SHIFTED[first][i]] = (first + i, True, False)
KEYS["\\"], KEYS["|"], KEYS[" "] = (43, False, False), (43, True, False), (57, False, False)
for base, polish in zip("acelnosxz", "ąćęłńóśźż"):
    code = KEYS[base][0]
    KEYS[polish] = (code, False, True)
    KEYS[polish.upper()] = (code, True, True)

# X keysym names of the keys that key() presses.
NAMED_KEYS = {
    "Escape": 1, "BackSpace": 14, "Tab": 15, "Return": 28, "KP_Enter": 96, "space": 57,
    "Home": 102, "Up": 103, "Prior": 104, "Left": 105, "Right": 106, "End": 107,
    "Down": 108, "Next": 109, "Insert": 110, "Delete": 111,
}
# The modifiers that key() holds for "ctrl+a", "shift+Tab".
MODIFIER_KEYS = {"ctrl": 29, "shift": KEY_LEFTSHIFT, "alt": 56}
BUTTONS = {1: 0x110, 2: 0x112, 3: 0x111}  # BTN_LEFT, BTN_MIDDLE, BTN_RIGHT


class KWinBackdrop(Backdrop):
    """The backdrop client kwin_backdrop.c, which reports the presses it receives."""

    def __init__(self, desktop: "KWinWayland", rgb: tuple[int, int, int]) -> None:
        self.desktop = desktop
        self.rgb = rgb
        width, height = desktop.screen
        self.process = desktop.processes.start(
            [str(desktop.backdrop_program), str(width), str(height), "%02x%02x%02x" % rgb],
            env=desktop.client_env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.seen: list[tuple[int, int, int]] = []

    def shown(self) -> bool:
        picture = self.desktop.screenshot()
        width, height = self.desktop.screen
        return all(picture.getpixel(p) == self.rgb
                   for p in ((1, 1), (30, 30), (width - 1, height - 1)))

    def presses(self, x: int, y: int, button: int = 1) -> int:
        # KWin has sent the backdrop every event of the input sent so far once the
        # input client's round trip is over; the backdrop's own round trip then
        # proves it has read them.
        self.desktop.sync()
        self.process.stdin.write("sync\n")
        self.process.stdin.flush()
        while (line := self.process.stdout.readline()) and line.strip() != "ok":
            _, *numbers = line.split()
            self.seen.append(tuple(int(n) for n in numbers))
        if not line:
            raise RuntimeError(f"the backdrop ended (status {self.process.poll()})")
        return self.seen.count((x, y, button))

    def close(self) -> None:
        self.desktop.processes.stop(self.process)


# --- KWin on Wayland ----------------------------------------------------------------


@register
class KWinWayland(Desktop):
    name = "kwin-wayland"
    platform = "wayland"

    def __init__(self) -> None:
        super().__init__()
        self.bus: KWinBus | None = None
        self.input: subprocess.Popen | None = None
        self.env: dict[str, str] = {}
        self.host: display.Display | None = None

    def start(self, scratch: Path) -> None:
        scratch.mkdir(parents=True, exist_ok=True)
        try:
            self._start(scratch)
        except BaseException:
            self.stop()
            raise

    def _start(self, scratch: Path) -> None:
        fake_input = self.client("kwin_fake_input")
        self.backdrop_program = self.client("kwin_backdrop")
        runtime = scratch / "runtime"
        config = scratch / "config"
        runtime.mkdir(mode=0o700, exist_ok=True)
        config.mkdir(exist_ok=True)
        # The layout that types Polish letters with AltGr, as a Polish player has it.
        (config / "kxkbrc").write_text("[Layout]\nLayoutList=pl\nUse=true\n")
        bus_address = start_session_bus(self.processes, scratch)
        socket = "kwin"  # in the desktop's own runtime folder
        self.env = {
            "XDG_RUNTIME_DIR": str(runtime),
            "XDG_CONFIG_HOME": str(config),
            "DBUS_SESSION_BUS_ADDRESS": bus_address,
            "WAYLAND_DISPLAY": socket,
            "QT_QPA_PLATFORM": "wayland",
        }
        # The installed binary carries a file capability (to raise its own limits)
        # that a container may refuse to grant; a plain copy runs without it.
        width, height = self.screen
        # KWin's output is a window on an X server of the test's own, whose pixels are
        # the screenshots: without a GPU, KWin 6 composites with QPainter, and then it
        # offers no screenshots of its own (org.kde.KWin.ScreenShot2 needs OpenGL).
        _, host = start_xvfb(self.screen, scratch / "xvfb.log", self.processes.start)
        self.host = display.Display(host)
        kwin = scratch / "kwin_wayland"
        shutil.copy(shutil.which("kwin_wayland") or "/usr/bin/kwin_wayland", kwin)
        env = dict(os.environ, **self.env)
        env.pop("DISPLAY", None)
        env.update(KWIN_WAYLAND_NO_PERMISSION_CHECKS="1", QT_QPA_PLATFORM="")
        self.kwin = self.processes.start(
            [str(kwin), "--x11-display", host, "--width", str(width), "--height", str(height),
             "--socket", socket, "--no-lockscreen", "--no-global-shortcuts",
             "--no-kactivities"],
            env=env, stdout=open(scratch / "kwin.log", "w"), stderr=subprocess.STDOUT,
        )
        self.bus = KWinBus(bus_address, scratch)
        wait_for("KWin on the session bus", self.bus.has_kwin, seconds=KWIN_START_SECONDS,
                 process=self.kwin)
        wait_for("KWin's Wayland socket", (runtime / socket).exists, seconds=KWIN_START_SECONDS,
                 process=self.kwin)
        self.client_env = env
        self.input = self.processes.start(
            [str(fake_input)], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
        )
        self.sync()

    def client(self, name: str) -> Path:
        """The test's own Wayland client tests/window/name.c, as CMake built it."""
        program = (self.clients or Path()) / name
        if not (program.is_file() and os.access(program, os.X_OK)):
            raise RuntimeError(f"no {name} in {self.clients}: build the window tests with "
                               "CMake and pass the folder it builds them in as --clients")
        return program

    def stop(self) -> None:
        if self.bus:
            self.bus.close()
            self.bus = None
        self.input = None
        if self.host is not None:
            self.host.close()
            self.host = None
        self.processes.stop_all()

    def environment(self) -> dict[str, str]:
        return dict(self.env)

    def windows(self) -> list[Window]:
        return kwin_windows(self.bus)

    def activate(self, title: str) -> None:
        kwin_activate(self.bus, title)

    def moving(self, title: str | None = None) -> bool:
        """True while KWin moves the window with that title (any window if None) with
        the pointer, after the game asked it to from a press."""
        return json.loads(self.bus.run_script(MOVING_SCRIPT, TITLE=title))

    def app_id(self, title: str) -> str | None:
        """The application id of the window titled title, as the game set it."""
        return json.loads(self.bus.run_script(APP_ID_SCRIPT, TITLE=title))

    def wait_move_started(self) -> None:
        # A motion before KWin takes the window would only shift the point KWin holds
        # it by: the drag's way counts from the moment the move begins.
        wait_for("KWin to begin moving a window with the pointer", self.moving,
                 seconds=KWIN_START_SECONDS)

    def wait_input_free(self) -> None:
        # KWin ends the move as it handles the release; until then a press would go to
        # the move, not to the window under the pointer.
        self.sync()
        wait_for("KWin to end the move", lambda: not self.moving(), seconds=KWIN_START_SECONDS)

    def show_backdrop(self, rgb: tuple[int, int, int]) -> Backdrop:
        backdrop = KWinBackdrop(self, rgb)
        wait_for("the backdrop on the screen", backdrop.shown, seconds=KWIN_START_SECONDS,
                 process=backdrop.process)
        return backdrop

    def _send(self, line: str) -> None:
        self.input.stdin.write(line + "\n")
        self.input.stdin.flush()

    def sync(self) -> None:
        self._send("sync")
        answer = self.input.stdout.readline()
        if answer.strip() != "ok":
            raise RuntimeError(f"the fake-input client ended (status {self.input.poll()})")

    def move_pointer(self, x: int, y: int) -> None:
        self._send(f"move {x} {y}")
        self.sync()

    def press(self, button: int = 1) -> None:
        self._send(f"button {BUTTONS[button]} 1")
        self.sync()

    def release(self, button: int = 1) -> None:
        self._send(f"button {BUTTONS[button]} 0")
        self.sync()

    def _tap(self, code: int, shift: bool = False, altgr: bool = False,
             held: tuple[int, ...] = ()) -> None:
        held = [*held, *(k for k, on in ((KEY_LEFTSHIFT, shift), (KEY_RIGHTALT, altgr)) if on)]
        for k in held:
            self._send(f"key {k} 1")
        self._send(f"key {code} 1")
        self._send(f"key {code} 0")
        for k in reversed(held):
            self._send(f"key {k} 0")

    def type_text(self, text: str) -> None:
        for character in text:
            self._tap(*KEYS[character])
        self.sync()

    def key(self, name: str) -> None:
        """One key by its X keysym name, or a single letter; "ctrl+a" holds the
        modifiers before it."""
        *modifiers, last = name.split("+")
        code = NAMED_KEYS[last] if last in NAMED_KEYS else KEYS[last][0]
        self._tap(code, held=tuple(MODIFIER_KEYS[m] for m in modifiers))
        self.sync()

    def screenshot(self) -> Image.Image:
        return root_picture(self.host, *self.screen)


# --- KWin on X11 --------------------------------------------------------------------


@register
class KWinX11(XvfbDesktop):
    """kwin_x11 under Xvfb; windows, input and screenshots as on every X11 desktop."""

    name = "kwin-x11"

    def __init__(self) -> None:
        super().__init__()
        self.bus: KWinBus | None = None

    def start_window_manager(self, env: dict[str, str], scratch: Path) -> subprocess.Popen:
        self.bus_address = start_session_bus(self.processes, scratch)
        self.bus = KWinBus(self.bus_address, scratch)
        return self.processes.start(["kwin_x11"], env=self._full_env(self.environment()),
                                    stdout=open(scratch / "kwin.log", "wb"),
                                    stderr=subprocess.STDOUT)

    def window_manager_ready(self) -> bool:
        # Screenshots are read from the screen that KWin composes: wait for it to
        # composite, not only to manage windows.
        return (super().window_manager_ready() and self.bus.has_kwin()
                and self.bus.compositing())

    def stop(self) -> None:
        if self.bus:
            self.bus.close()
            self.bus = None
        super().stop()
