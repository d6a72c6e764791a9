"""Wayland desktops: sway and weston, each headless in scratch folders of its own.

sway (wlroots, headless backend, pixman renderer) answers for itself: windows, places,
focus and stacking come from `swaymsg -t get_tree`; input is a virtual pointer and
keyboard made by wayvnc from what rfb_input.py sends it; screenshots are grim's.
sway refuses to run as root, so as root everything runs as the user nobody.

weston has no query for its windows and, on its headless backend, no input device
at all (weston 10 offers no virtual input there). It runs on its X11 backend inside an
Xvfb of its own instead, headless all the same: its one output is an X window the
size of the screen at (0, 0), input is XTEST sent to that window (weston's seat takes
it as a real pointer and keyboard would), screenshots are read from the X server, and
windows are found in the screenshot by their pictures (see WestonDesktop.windows).

Nothing here reads a protocol or debug log: its format is not an interface (libwayland
1.23 writes `wl_surface#13` where 1.21 wrote `wl_surface@13`).
"""

from __future__ import annotations

import io
import json
import os
import pwd
import select
import shutil
import socket
import subprocess
import time
from pathlib import Path

from PIL import Image

import conventions
import layout
from desktop import Backdrop, Desktop, Window, register
from Xlib import XK

from rfb_input import handshake, keysym
from x11 import START_SECONDS, XvfbDesktop, stop_process

HERE = Path(__file__).resolve().parent
WAIT_SECONDS = 20


# The Wayland desktops' rows of the table of conventions (conventions.py), kept here
# with the classes they describe.
conventions.TABLE.update({
    "sway": conventions.Conventions(
        program_places_windows=False,
        restores_on_request=False,
        reasons=(
            "a Wayland client cannot place its windows: sway centres a new floating "
            "window on the screen, which is also where the game centres its dialog",
            "sway has no minimized state: it ignores xdg_toplevel.set_minimized",
        )),
})


def wait_for(what: str, probe, seconds: float = START_SECONDS):
    """Calls probe() until it returns something true, and returns that."""
    deadline = time.monotonic() + seconds
    while True:
        seen = probe()
        if seen:
            return seen
        if time.monotonic() > deadline:
            raise RuntimeError(f"timed out after {seconds} s waiting for {what}; last saw {seen!r}")
        time.sleep(0.05)


MODIFIERS = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L"}


def x11_keysym(name: str) -> int:
    """The keysym of a key's X name ("Tab", "Left") or of a modifier ("ctrl"), or of a
    character."""
    sym = XK.string_to_keysym(MODIFIERS.get(name, name))
    if not sym and len(name) != 1:
        raise ValueError(f"no keysym named {name!r}")
    return sym or keysym(name)


def hex_colour(rgb: tuple[int, int, int]) -> str:
    return "%02x%02x%02x" % rgb


# Every cursor name that sway or Qt asks a theme for, so that no fallback finds a
# visible one.
CURSOR_NAMES = (
    "left_ptr", "default", "arrow", "top_left_arrow", "pointer", "hand1", "hand2",
    "pointing_hand", "not-allowed", "forbidden", "crossed_circle", "circle", "fleur",
    "grabbing", "grab", "move", "all-scroll", "size_all", "text", "xterm", "ibeam", "wait",
    "watch", "progress", "left_ptr_watch", "openhand", "closedhand", "dnd-none", "cross",
    "crosshair", "col-resize", "row-resize", "ew-resize", "ns-resize", "nwse-resize",
    "nesw-resize", "size_hor", "size_ver", "size_fdiag", "size_bdiag", "split_h", "split_v",
    "whats_this", "help", "question_arrow", "copy", "alias", "link", "dnd-copy", "dnd-link",
    "dnd-move", "ibeam", "up_arrow", "sb_h_double_arrow", "sb_v_double_arrow",
)
CURSOR_THEME = "dorvel-blank"


# The cursors a compositor shows while it moves a window: one pixel of this colour at
# the pointer's tip, which no picture of the game has. It proves that a move has begun.
MOVE_CURSORS = ("grab", "grabbing", "closedhand", "fleur", "move", "all-scroll", "size_all")
MOVE_MARK = (255, 0, 254)


def xcursor(argb: int) -> bytes:
    """An Xcursor file of one 1 x 1 image of colour argb, its hot spot on it."""
    import struct

    image = struct.pack("<9I", 36, 0xFFFD0002, 24, 1, 1, 1, 0, 0, 0) + struct.pack("<I", argb)
    return (b"Xcur" + struct.pack("<3I", 16, 0x10000, 1)
            + struct.pack("<3I", 0xFFFD0002, 24, 16 + 12) + image)


def write_blank_cursor_theme(folder: Path) -> Path:
    """A cursor theme whose cursors are one transparent pixel (but the move cursors,
    one MOVE_MARK pixel), in folder; returns the folder for XCURSOR_PATH. A Wayland
    compositor draws the pointer into the output that screenshots copy (X servers keep
    it apart), so the pointer must not show."""
    cursors = folder / CURSOR_THEME / "cursors"
    cursors.mkdir(parents=True, exist_ok=True)
    (folder / CURSOR_THEME / "index.theme").write_text(f"[Icon Theme]\nName={CURSOR_THEME}\n")
    red, green, blue = MOVE_MARK
    for name in CURSOR_NAMES + MOVE_CURSORS:
        mark = 0xFF000000 | red << 16 | green << 8 | blue
        (cursors / name).write_bytes(xcursor(mark if name in MOVE_CURSORS else 0))
    return folder


class ScratchUser:
    """The user a compositor and its clients run as, with a home, a runtime folder and
    configuration of their own in the scratch folder: nobody when the test runs as root
    (sway and wayvnc refuse root), else the test's own user."""

    def __init__(self, scratch: Path) -> None:
        self.root = scratch / "user"
        self.home = self.root / "home"
        self.runtime = self.root / "runtime"
        for folder in (self.home / ".config", self.home / ".cache"):
            folder.mkdir(parents=True, exist_ok=True)
        self.runtime.mkdir(mode=0o700, exist_ok=True)
        self.cursors = write_blank_cursor_theme(self.root / "cursors")
        self.as_nobody = os.geteuid() == 0
        if self.as_nobody:
            nobody = pwd.getpwnam("nobody")
            self.uid, self.gid = nobody.pw_uid, nobody.pw_gid
            # Every folder on the way must let nobody through.
            for folder in [scratch, *scratch.parents]:
                if folder == Path("/"):
                    break
                mode = folder.stat().st_mode
                if not mode & 0o001:
                    folder.chmod(mode | 0o011 if folder == scratch else mode | 0o001)
            for path in [self.root, *self.root.rglob("*")]:
                os.chown(path, self.uid, self.gid)

    def environment(self) -> dict[str, str]:
        return {
            "PATH": "/usr/bin:/bin",
            "HOME": str(self.home),
            "XDG_RUNTIME_DIR": str(self.runtime),
            "XDG_CONFIG_HOME": str(self.home / ".config"),
            "XDG_CACHE_HOME": str(self.home / ".cache"),
            "LANG": "C.UTF-8",
            "XCURSOR_PATH": str(self.cursors),
            "XCURSOR_THEME": CURSOR_THEME,
            "XCURSOR_SIZE": "24",
        }

    def popen(self, command: list[str], env: dict[str, str], log: Path | None = None,
              **kwargs) -> subprocess.Popen:
        """Starts command as this user with exactly env (nothing of the caller's
        display leaks in)."""
        if log is not None:
            out = open(log, "wb")
            kwargs.setdefault("stdout", out)
            kwargs.setdefault("stderr", subprocess.STDOUT)
        if self.as_nobody:
            kwargs.update(user=self.uid, group=self.gid, extra_groups=[])
        return subprocess.Popen(command, env=env, cwd=self.home, **kwargs)

    def run(self, command: list[str], env: dict[str, str]) -> subprocess.CompletedProcess:
        kwargs = dict(user=self.uid, group=self.gid, extra_groups=[]) if self.as_nobody else {}
        return subprocess.run(command, env=env, cwd=self.home, capture_output=True,
                              timeout=WAIT_SECONDS, **kwargs)

    def reachable_copy(self, program: Path) -> Path:
        """A copy of program that this user can run, wherever the build tree lies."""
        copy = self.root / program.name
        shutil.copy2(program, copy)
        copy.chmod(0o755)
        return copy


class WaylandBackdrop(Backdrop):
    """wayland_backdrop.py, a client of the desktop's own, whose lines say where it was
    pressed (surface coordinates are screen coordinates: it fills the screen from (0, 0))."""

    def __init__(self, process: subprocess.Popen) -> None:
        self.process = process
        self._lines: list[str] = []
        self._partial = b""
        os.set_blocking(process.stdout.fileno(), False)

    def read(self) -> list[str]:
        while True:
            try:
                chunk = os.read(self.process.stdout.fileno(), 4096)
            except BlockingIOError:
                break
            if not chunk:
                break
            self._partial += chunk
        *complete, self._partial = self._partial.split(b"\n")
        self._lines += [line.decode() for line in complete]
        return self._lines

    def presses(self, x: int, y: int, button: int = 1) -> int:
        return self.read().count(f"press {x} {y} {button}")

    def close(self) -> None:
        stop_process(self.process)


# --- sway ------------------------------------------------------------------------------

class RfbInput:
    """A VNC client that sends pointer and key events to wayvnc, which turns them into
    a virtual pointer and keyboard of sway's seat."""

    def __init__(self, port: int) -> None:
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=WAIT_SECONDS)
        self.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        handshake(self.sock)
        self.x = self.y = self.buttons = 0

    def pointer(self, x: int | None = None, y: int | None = None) -> None:
        if x is not None:
            self.x, self.y = x, y
        self.sock.sendall(bytes([5, self.buttons]) + self.x.to_bytes(2, "big") + self.y.to_bytes(2, "big"))

    def button(self, button: int, down: bool) -> None:
        bit = 1 << (button - 1)
        self.buttons = self.buttons | bit if down else self.buttons & ~bit
        self.pointer()

    def key(self, sym: int, down: bool) -> None:
        self.sock.sendall(bytes([4, int(down), 0, 0]) + sym.to_bytes(4, "big"))

    def close(self) -> None:
        self.sock.close()


def free_port() -> int:
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


@register
class SwayDesktop(Desktop):
    name = "sway"
    platform = "wayland"
    # As the X11 desktops': the scenarios drag windows to places on it.
    screen = (1920, 1200)
    # One flat colour that the art never uses, shown where no window is.
    BACKGROUND = (0, 255, 0)

    def __init__(self) -> None:
        self.user: ScratchUser | None = None
        self.scratch: Path | None = None
        self.sway: subprocess.Popen | None = None
        self.vnc: subprocess.Popen | None = None
        self.input: RfbInput | None = None
        self.display = ""
        self.ipc = ""
        self.own_pids: set[int] = set()

    # --- Life -------------------------------------------------------------------
    def start(self, scratch: Path) -> None:
        self.scratch = scratch
        scratch.mkdir(parents=True, exist_ok=True)
        self.user = ScratchUser(scratch)
        config = self.user.root / "sway.config"
        width, height = self.screen
        config.write_text(
            f"output * resolution {width}x{height} bg #{hex_colour(self.BACKGROUND)} solid_color\n"
            "default_border none\n"
            "default_floating_border none\n"
            "xwayland disable\n"
            f"seat * xcursor_theme {CURSOR_THEME} 24\n"
            # The backdrop is the one tiled window: under every floating one, the
            # whole screen from (0, 0).
            "for_window [app_id=\"^dorvel-test-backdrop$\"] floating disable, border none\n")
        config.chmod(0o644)
        env = self.user.environment()
        env.update(WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman")
        self.sway = self.user.popen(["sway", "-c", str(config)], env, scratch / "sway.log")
        wait_for("sway's sockets", self._sockets)
        wait_for("sway to show its background", self._background_shown)
        self._start_input()

    def _sockets(self) -> bool:
        if self.sway.poll() is not None:
            raise RuntimeError(f"sway ended: {(self.scratch / 'sway.log').read_text()[-2000:]}")
        displays = sorted(p.name for p in self.user.runtime.glob("wayland-*") if not p.name.endswith(".lock"))
        ipcs = sorted(self.user.runtime.glob("sway-ipc.*.sock"))
        if not displays or not ipcs:
            return False
        self.display, self.ipc = displays[0], str(ipcs[0])
        return True

    def _background_shown(self) -> bool:
        try:
            picture = self.screenshot()
        except RuntimeError:
            return False
        width, height = self.screen
        return all(picture.getpixel(p) == self.BACKGROUND for p in ((10, 10), (width // 2, height // 2)))

    def _start_input(self) -> None:
        # A port can be taken by someone else between asking and listening: the client
        # connects once our wayvnc listens there, or another port is tried.
        for _ in range(5):
            port = free_port()
            self.vnc = self.user.popen(["wayvnc", "127.0.0.1", str(port)], self.environment(),
                                       self.scratch / f"wayvnc.{port}.log")
            deadline = time.monotonic() + WAIT_SECONDS
            while time.monotonic() < deadline and self.vnc.poll() is None:
                try:
                    self.input = RfbInput(port)
                    self.move_pointer(*self.parked())
                    return
                except (ConnectionError, OSError):
                    time.sleep(0.1)
            stop_process(self.vnc)
            self.vnc = None
        raise RuntimeError("could not connect to wayvnc (see its logs in the scratch folder)")

    def parked(self) -> tuple[int, int]:
        """Where the pointer rests out of the way: grim's screenshots show it."""
        return self.screen[0] - 1, self.screen[1] - 1

    def stop(self) -> None:
        if self.input is not None:
            self.input.close()
            self.input = None
        stop_process(self.vnc)
        stop_process(self.sway)

    def environment(self) -> dict[str, str]:
        env = self.user.environment()
        env.update(WAYLAND_DISPLAY=self.display, SWAYSOCK=self.ipc, QT_QPA_PLATFORM="wayland")
        return env

    def launch(self, program: Path, stdout, stderr,
               extra_env: dict[str, str] | None = None) -> subprocess.Popen:
        env = self.environment()
        env.update(extra_env or {})
        process = self.user.popen([str(self.user.reachable_copy(program))], env,
                                  stdout=stdout, stderr=stderr)
        return process

    # --- Windows ----------------------------------------------------------------
    def swaymsg(self, *arguments: str) -> str:
        result = self.user.run(["swaymsg", *arguments], self.environment())
        if result.returncode != 0:
            raise RuntimeError(f"swaymsg {' '.join(arguments)}: {result.stderr.decode()}{result.stdout.decode()}")
        return result.stdout.decode()

    def tree(self) -> dict:
        return json.loads(self.swaymsg("-t", "get_tree", "--raw"))

    def windows(self) -> list[Window]:
        found: list[Window] = []

        def walk(node: dict, floating_index: int | None) -> None:
            if node.get("pid") and node.get("app_id") != "dorvel-test-backdrop" \
                    and node.get("visible", True):
                rect = node["rect"]
                found.append(Window(node.get("name") or "", rect["x"], rect["y"], rect["width"],
                                    rect["height"], bool(node.get("focused")), floating_index,
                                    bool(node.get("focused"))))
            for child in node.get("nodes", []):
                walk(child, None)
            # Floating windows are listed from the bottom up; tiled ones lie beneath.
            for index, child in enumerate(node.get("floating_nodes", [])):
                walk(child, index + 1)

        walk(self.tree(), None)
        return sorted(found, key=lambda w: w.stacking or 0)

    def activate(self, title: str) -> None:
        self.swaymsg(f'[title="^{title}$"]', "focus")

    def show_backdrop(self, rgb: tuple[int, int, int]) -> Backdrop:
        process = self.user.popen(["python3", str(self._reachable(HERE / "wayland_backdrop.py")),
                                   hex_colour(rgb)], self.environment(),
                                  stdout=subprocess.PIPE, stderr=open(self.scratch / "backdrop.log", "wb"))
        backdrop = WaylandBackdrop(process)
        width, height = self.screen

        def shown() -> bool:
            if process.poll() is not None:
                raise RuntimeError(f"the backdrop ended: {(self.scratch / 'backdrop.log').read_text()}")
            picture = self.screenshot()
            return all(picture.getpixel(p) == rgb for p in ((1, 1), (width // 2, height // 2)))

        wait_for("the backdrop to be shown", shown)
        return backdrop

    def _reachable(self, path: Path) -> Path:
        copy = self.user.root / path.name
        shutil.copy2(path, copy)
        copy.chmod(0o644)
        return copy

    # --- Input ------------------------------------------------------------------
    def move_pointer(self, x: int, y: int) -> None:
        self.input.pointer(x, y)

    def press(self, button: int = 1) -> None:
        self.input.button(button, True)

    def release(self, button: int = 1) -> None:
        self.input.button(button, False)

    def type_text(self, text: str) -> None:
        for character in text:
            self._tap(keysym(character))

    def key(self, name: str) -> None:
        """As XvfbDesktop.key: "ctrl+a" holds the modifiers before the key."""
        syms = [x11_keysym(part) for part in name.split("+")]
        for sym in syms:
            self.input.key(sym, True)
        for sym in reversed(syms):
            self.input.key(sym, False)

    def wait_move_started(self) -> None:
        # sway shows its move cursor as it begins the move (our theme's MOVE_MARK pixel
        # at the pointer); motions before that would move the move's reference point.
        # wayvnc hands sway the pointer's place as a fraction of the output, which may
        # land a hair above or left of the pixel sent: look around it.
        x, y = self.input.x, self.input.y

        def marked() -> bool:
            picture = self.screenshot().crop((x - 1, y - 1, x + 2, y + 2))
            return MOVE_MARK in picture.getdata()

        wait_for("sway to begin moving the window under the pointer", marked, WAIT_SECONDS)

    def _tap(self, sym: int) -> None:
        self.input.key(sym, True)
        self.input.key(sym, False)

    # --- Pictures ---------------------------------------------------------------
    def screenshot(self) -> Image.Image:
        result = self.user.run(["grim", "-t", "ppm", "-"], self.environment())
        if result.returncode != 0:
            raise RuntimeError(f"grim: {result.stderr.decode()}")
        return Image.open(io.BytesIO(result.stdout)).convert("RGB")

    def sync(self) -> None:
        # A round trip to sway through its own socket.
        self.swaymsg("-t", "get_version")
