"""Wayland desktops: sway and weston, each headless in scratch folders of its own.

sway (wlroots, headless backend, pixman renderer) answers for itself: windows, places,
focus and stacking come from `swaymsg -t get_tree`; the pointer is a virtual one made
by wayvnc from what RfbInput sends it, the keyboard wtype's; screenshots are grim's.
sway refuses to run as root, so as root everything runs as the user nobody.

weston has no query for its windows and, on its headless backend, no input device
at all (weston 10 offers no virtual input there; weston 14's VNC backend wants a
password checked by PAM; Debian 13 builds weston without its X11 backend). It runs on
its Wayland backend instead, its one output full screen in a headless sway as above:
weston's seat takes sway's virtual pointer and keyboard as a real one, grim's
screenshots of sway show weston's output pixel for pixel, and the game's windows are
found in the screenshot by their pictures (see WestonDesktop.windows).

Nothing here reads a protocol or debug log: its format is not an interface (libwayland
1.23 writes `wl_surface#13` where 1.21 wrote `wl_surface@13`).
"""

from __future__ import annotations

import io
import json
import os
import pwd
import shutil
import socket
import struct
import subprocess
import time
from pathlib import Path

from PIL import Image, ImageChops

import conventions
import layout
from desktop import (START_SECONDS, WAIT_SECONDS, Backdrop, Desktop, Processes, Window, register,
                     wait_for)

HERE = Path(__file__).resolve().parent


# The Wayland desktops' rows of the table of conventions (conventions.py), kept here
# with the classes they describe.
conventions.TABLE.update({
    "sway": conventions.Conventions(
        program_places_windows=False,
        restores_on_request=False,
        presses_outside_outline_reach_below=False,
        dialog_stays_after_press=False,
        reasons=(
            "a Wayland client cannot place its windows: sway centres a new floating "
            "window on the screen, which is also where the game centres its dialog",
            "sway takes a press inside a floating window's box but outside its input "
            "region for a press on the window's title bar (a drag there moves the "
            "window): it reaches neither the game nor the window beneath",
            "sway has no minimized state: it ignores xdg_toplevel.set_minimized",
            "sway 1.7 only marks a window urgent when it asks for activation: the "
            "dialog comes back on top by being shown anew, and sway places it as a new "
            "window, centred",
        )),
    "weston": conventions.Conventions(
        program_places_windows=False,
        dialog_first_place="compositor",
        restores_on_request=False,
        reasons=(
            "weston's desktop shell puts each new window at a random place of its own",
            "weston's shell has no task bar here and no request that restores a window",
        )),
})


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
        # reachable_copy's copies: how many were made, and the newest of each name.
        self.copies = 0
        self.newest: dict[str, Path] = {}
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
        kwargs.update(self.switch())
        return subprocess.Popen(command, env=env, cwd=self.home, **kwargs)

    def switch(self) -> dict:
        """The keyword arguments of subprocess that run a process as this user."""
        return dict(user=self.uid, group=self.gid, extra_groups=[]) if self.as_nobody else {}

    def run(self, command: list[str], env: dict[str, str]) -> subprocess.CompletedProcess:
        return subprocess.run(command, env=env, cwd=self.home, capture_output=True,
                              timeout=WAIT_SECONDS, **self.switch())

    def reachable_copy(self, program: Path) -> Path:
        """A copy of program that this user can run, wherever the build tree lies: a
        new file for every call, never one written over an earlier copy. A program's
        file stays busy for as long as anything holds its ended process's memory (a
        reader of /proc/PID, for a moment), which can be after the process was reaped.
        Only the newest copy of each name is kept: a process that still runs an earlier
        one keeps its file though its name is gone."""
        self.copies += 1
        folder = self.root / "copies" / str(self.copies)
        folder.mkdir(parents=True)
        copy = folder / program.name
        shutil.copy2(program, copy)
        copy.chmod(0o755)
        earlier = self.newest.get(program.name)
        if earlier is not None:
            shutil.rmtree(earlier.parent)
        self.newest[program.name] = copy
        return copy


class SwayBackdrop(Backdrop):
    """wayland_backdrop.py, a client of the desktop's own, whose lines say where it was
    pressed (surface coordinates are screen coordinates: it fills the screen from (0, 0));
    sway tiles it under every floating window."""

    def __init__(self, process: subprocess.Popen, processes: Processes) -> None:
        self.process = process
        self.processes = processes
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
        self.processes.stop(self.process)


# --- sway ------------------------------------------------------------------------------

def receive(sock: socket.socket, count: int) -> bytes:
    data = b""
    while len(data) < count:
        chunk = sock.recv(count - len(data))
        if not chunk:
            raise ConnectionError("the VNC server closed the connection")
        data += chunk
    return data


def handshake(sock: socket.socket) -> None:
    """Just enough of RFB 3.8 to send pointer events: the security type None and a shared
    ClientInit. No picture is asked for, so the server sends nothing after it."""
    version = receive(sock, 12)
    if not version.startswith(b"RFB 003."):
        raise ConnectionError(f"not a VNC server: {version!r}")
    sock.sendall(b"RFB 003.008\n")
    (count,) = struct.unpack("!B", receive(sock, 1))
    if count == 0:
        (length,) = struct.unpack("!I", receive(sock, 4))
        raise ConnectionError("refused: " + receive(sock, length).decode(errors="replace"))
    if 1 not in receive(sock, count):
        raise ConnectionError("the VNC server asks for authentication")
    sock.sendall(struct.pack("!B", 1))
    if struct.unpack("!I", receive(sock, 4))[0] != 0:
        raise ConnectionError("the VNC server refused the security type None")
    sock.sendall(struct.pack("!B", 1))  # ClientInit: shared
    receive(sock, 4 + 16)  # the size and the pixel format
    (name_length,) = struct.unpack("!I", receive(sock, 4))
    receive(sock, name_length)


class RfbInput:
    """A VNC client that sends pointer events to wayvnc, which turns them into a
    virtual pointer of sway's seat."""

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
    # Each wtype's keyboard goes when its keys are typed; wlroots 0.17 and later then
    # tell the clients that the seat has no keymap, which Qt 6.8 reports.
    input_noise = ("qt.qpa.wayland: unknown keymap format: 0",)

    def __init__(self, extra_config: str = "") -> None:
        super().__init__()
        self.extra_config = extra_config
        self.user: ScratchUser | None = None
        self.scratch: Path | None = None
        self.sway: subprocess.Popen | None = None
        self.vnc: subprocess.Popen | None = None
        self.input: RfbInput | None = None
        self.display = ""
        self.ipc = ""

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
            "for_window [app_id=\"^dorvel-test-backdrop$\"] floating disable, border none\n"
            + self.extra_config)
        config.chmod(0o644)
        env = self.user.environment()
        env.update(WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman")
        self.sway = self.processes.keep(self.user.popen(["sway", "-c", str(config)], env,
                                                        scratch / "sway.log"))
        wait_for("sway's sockets", self._sockets, seconds=START_SECONDS)
        wait_for("sway to show its background", self._background_shown, seconds=START_SECONDS)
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
            self.vnc = self.processes.keep(self.user.popen(
                ["wayvnc", "127.0.0.1", str(port)], self.environment(),
                self.scratch / f"wayvnc.{port}.log"))
            deadline = time.monotonic() + WAIT_SECONDS
            while time.monotonic() < deadline and self.vnc.poll() is None:
                try:
                    self.input = RfbInput(port)
                    self.move_pointer(*self.parked())
                    return
                except (ConnectionError, OSError):
                    time.sleep(0.1)
            self.processes.stop(self.vnc)
            self.vnc = None
        raise RuntimeError("could not connect to wayvnc (see its logs in the scratch folder)")

    def parked(self) -> tuple[int, int]:
        """Where the pointer rests out of the way: grim's screenshots show it."""
        return self.screen[0] - 1, self.screen[1] - 1

    def stop(self) -> None:
        if self.input is not None:
            self.input.close()
            self.input = None
        self.processes.stop_all()

    def environment(self) -> dict[str, str]:
        env = self.user.environment()
        env.update(WAYLAND_DISPLAY=self.display, SWAYSOCK=self.ipc, QT_QPA_PLATFORM="wayland")
        return env

    def client_user(self) -> dict:
        return self.user.switch()

    def reachable(self, path: Path) -> Path:
        return self.user.reachable_copy(path)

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

    def app_id(self, title: str) -> str | None:
        """The application id of the window titled title, as the game set it."""
        def walk(node: dict):
            if node.get("pid") and node.get("name") == title:
                return node.get("app_id")
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                found = walk(child)
                if found is not None:
                    return found
            return None

        return walk(self.tree())

    def activate(self, title: str) -> None:
        self.swaymsg(f'[title="^{title}$"]', "focus")

    def show_backdrop(self, rgb: tuple[int, int, int]) -> Backdrop:
        process = self.processes.keep(self.user.popen(
            ["python3", str(self._reachable(HERE / "wayland_backdrop.py")), hex_colour(rgb)],
            self.environment(), stdout=subprocess.PIPE,
            stderr=open(self.scratch / "backdrop.log", "wb")))
        backdrop = SwayBackdrop(process, self.processes)
        width, height = self.screen

        def shown() -> bool:
            if process.poll() is not None:
                raise RuntimeError(f"the backdrop ended: {(self.scratch / 'backdrop.log').read_text()}")
            picture = self.screenshot()
            return all(picture.getpixel(p) == rgb for p in ((1, 1), (width // 2, height // 2)))

        wait_for("the backdrop to be shown", shown, seconds=START_SECONDS)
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

    # Keys go through wtype, whose virtual keyboard has every character of the text in
    # its keymap (wayvnc's has no Polish letters). One way for all keys keeps them in
    # order: each wtype has handed its keys to sway before it ends, whereas keys sent
    # to wayvnc could still be on their way when wtype's arrive.
    def type_text(self, text: str) -> None:
        self._wtype("--", text)

    def key(self, name: str) -> None:
        """As XvfbDesktop.key: "ctrl+a" holds the modifiers before the key."""
        *modifiers, key = name.split("+")
        arguments = [f for m in modifiers for f in ("-M", m)] + ["-k", key]
        self._wtype(*arguments, *[f for m in reversed(modifiers) for f in ("-m", m)])

    def _wtype(self, *arguments: str) -> None:
        result = self.user.run(["wtype", *arguments], self.environment())
        if result.returncode != 0:
            raise RuntimeError(f"wtype {' '.join(arguments)}: {result.stderr.decode()}")

    def wait_move_started(self) -> None:
        # sway shows its move cursor as it begins the move (our theme's MOVE_MARK pixel
        # at the pointer); motions before that would move the move's reference point.
        # wayvnc hands sway the pointer's place as a fraction of the output, which may
        # land a hair above or left of the pixel sent: look around it.
        x, y = self.input.x, self.input.y

        def marked() -> bool:
            picture = self.screenshot().crop((x - 1, y - 1, x + 2, y + 2))
            return MOVE_MARK in picture.getdata()

        wait_for("sway to begin moving the window under the pointer", marked, seconds=WAIT_SECONDS)

    # --- Pictures ---------------------------------------------------------------
    def screenshot(self, part: tuple[int, int, int, int] | None = None) -> Image.Image:
        """The screen, or the part (x, y, width, height) of it."""
        region = ["-g", "{},{} {}x{}".format(*part)] if part else []
        result = self.user.run(["grim", *region, "-t", "ppm", "-"], self.environment())
        if result.returncode != 0:
            raise RuntimeError(f"grim: {result.stderr.decode()}")
        return Image.open(io.BytesIO(result.stdout)).convert("RGB")

    def sync(self) -> None:
        # A round trip to sway through its own socket.
        self.swaymsg("-t", "get_version")


# --- weston -------------------------------------------------------------------------------

def find_patch(picture: Image.Image, patch: Image.Image,
               near: tuple[int, int] | None = None) -> tuple[int, int] | None:
    """Where patch shows in picture, pixel for pixel: first at near, if given, else the
    first place row by row. Each row of the picture is searched for the patch's most
    varied row as bytes, so a search of the whole screen takes milliseconds."""
    width, height = picture.size
    pw, ph = patch.size
    rows = [patch.crop((0, r, pw, r + 1)).tobytes() for r in range(ph)]
    data = picture.tobytes()
    stride = width * 3

    def shows_at(x: int, y: int) -> bool:
        if not (0 <= x <= width - pw and 0 <= y <= height - ph):
            return False
        start = y * stride + x * 3
        return all(data[start + r * stride:start + r * stride + pw * 3] == rows[r] for r in range(ph))

    if near is not None and shows_at(*near):
        return near
    key = max(range(ph), key=lambda r: len(set(patch.crop((0, r, pw, r + 1)).getdata())))
    for y in range(key, height - ph + key + 1):
        line = data[y * stride:(y + 1) * stride]
        at = line.find(rows[key])
        while at != -1:
            if at % 3 == 0 and shows_at(at // 3, y - key):
                return at // 3, y - key
            at = line.find(rows[key], at + 1)
    return None


class PictureWindow:
    """One of the game's windows as weston shows it, known by its picture: patches that never change (labels, art),
    cut from its first sighting and then looked for on every screenshot."""

    def __init__(self, title: str, size: tuple[int, int],
                 patches: tuple[layout.Rect, ...]) -> None:
        self.title = title
        self.size = size
        self.patch_rects = patches
        self.patches: list[Image.Image] = []
        self.picture: Image.Image | None = None  # the whole window at its first sighting
        self.place: tuple[int, int] | None = None

    def learn(self, picture: Image.Image, bounds: tuple[int, int, int, int]) -> bool:
        """Takes bounds (left, top, right, bottom) of pixels that only this window can
        have painted as its first sighting, if they have its size. Its outline may leave
        its first column or row unpainted (the main window's column 0), never its last."""
        w, h = self.size
        x, y = bounds[2] - w, bounds[3] - h
        if not (0 <= bounds[0] - x <= 2 and 0 <= bounds[1] - y <= 2):
            return False
        self.place = (x, y)
        self.picture = picture.crop((x, y, x + w, y + h))
        self.patches = [self.picture.crop((r.x, r.y, r.x + r.width, r.y + r.height))
                        for r in self.patch_rects]
        return True

    def locate(self, picture: Image.Image) -> tuple[int, int] | None:
        for rect, patch in zip(self.patch_rects, self.patches):
            near = None if self.place is None else (self.place[0] + rect.x, self.place[1] + rect.y)
            found = find_patch(picture, patch, near)
            if found is not None:
                self.place = (found[0] - rect.x, found[1] - rect.y)
                return self.place
        return None

    def rect(self) -> tuple[int, int, int, int]:
        return (*self.place, self.place[0] + self.size[0], self.place[1] + self.size[1])


class NoPressesBackdrop(Backdrop):
    """weston's own background in the backdrop's colour. weston raises a window that is
    pressed over every other, so no window of ours can lie beneath the game and count
    presses; what shows through the outlines is still checked."""

    counts_presses = False

    def presses(self, x: int, y: int, button: int = 1) -> int:
        raise NotImplementedError("weston raises a pressed window over the game: no "
                                  "window beneath it can count the presses that fall through")

    def close(self) -> None:
        pass


@register
class WestonDesktop(Desktop):
    """weston's desktop shell on its Wayland backend, its one output full screen in a
    headless sway that lends it sway's input and screenshots."""

    name = "weston"
    platform = "wayland"
    # weston's output; its window in sway is a little larger, by weston's frame.
    screen = (1600, 1000)

    def __init__(self) -> None:
        super().__init__()
        # weston's window floats at the top left of sway's screen, at its own size.
        self.host = SwayDesktop('for_window [title=".*"] floating enable, move position 0 0\n')
        # One record for weston and the sway it runs in: the host stops weston, the
        # newest, first.
        self.processes = self.host.processes
        # wayvnc hands sway a pixel's place as a fraction of the screen, which sway
        # multiplies back; on a screen of 1920 by 1200 that lands a hair above or left of
        # some pixels, and libwayland 1.23 (Debian 13) cuts the place it sends weston down
        # to the 1/256 below: a press on the game's first column fell outside its outline
        # wherever weston had placed the window at such a column. On a screen whose sides
        # are powers of two the fractions are exact.
        self.host.screen = (2048, 2048)
        self.output_at = (0, 0)
        self.weston: subprocess.Popen | None = None
        self.socket_name = ""
        self.background = layout.BACKDROP
        self.main = PictureWindow("Dorvel", layout.MAIN_SIZE,
                                  (layout.Rect(70, 8, 90, 16), layout.Rect(4, 300, 24, 40)))
        self.dialog = PictureWindow("Nowa gra", layout.DIALOG_SIZE,
                                    (layout.Rect(10, 10, 100, 16), layout.Rect(10, 66, 90, 16)))
        self._before_dialog: Image.Image | None = None

    # --- Life -------------------------------------------------------------------
    def start(self, scratch: Path) -> None:
        self.host.start(scratch)
        user = self.host.user
        width, height = self.screen
        config = user.root / "weston.ini"
        config.write_text(
            "[core]\nidle-time=0\n"
            "[shell]\nbackground-image=\nbackground-type=centered\n"
            f"background-color=0xff{hex_colour(self.background)}\n"
            "panel-position=none\nlocking=false\nanimation=none\n"
            "startup-animation=none\nclose-animation=none\nfocus-animation=none\n"
            f"cursor-theme={CURSOR_THEME}\ncursor-size=24\n"
            # No on-screen keyboard over the screen whenever a text field has the focus.
            "[input-method]\npath=\n")
        config.chmod(0o644)
        self.socket_name = f"dorvel-weston-{os.getpid()}"
        # --use-pixman: weston 10 knows no --renderer; weston 14 still takes it. Not
        # --fullscreen: weston 10 then asks its output's size of nobody and fails.
        self.weston = self.processes.keep(user.popen(
            ["weston", "--backend=wayland-backend.so", f"--width={width}",
             f"--height={height}", "--use-pixman", f"--socket={self.socket_name}",
             f"--config={config}", f"--log={user.root / 'weston.log'}"],
            self.host.environment(), scratch / "weston.out"))
        wait_for("weston to show its background over the whole screen", self._ready,
                 seconds=START_SECONDS)

    def _ready(self) -> bool:
        """Once weston's output shows its background, edge to edge; it lies within
        weston's frame, where the screenshot finds it."""
        if self.weston.poll() is not None:
            raise RuntimeError(f"weston ended with status {self.weston.returncode}: "
                               f"{(self.host.user.root / 'weston.log').read_text()[-2000:]}")
        picture = self.host.screenshot()
        mask = ImageChops.difference(picture, Image.new("RGB", picture.size, self.background))
        bounds = mask.convert("L").point(lambda v: 0 if v else 255).getbbox()
        if bounds is None or (bounds[2] - bounds[0], bounds[3] - bounds[1]) != self.screen:
            return False
        self.output_at = bounds[:2]
        return True

    def stop(self) -> None:
        self.host.stop()

    def environment(self) -> dict[str, str]:
        env = self.host.user.environment()
        env.update(WAYLAND_DISPLAY=self.socket_name, QT_QPA_PLATFORM="wayland")
        return env

    def client_user(self) -> dict:
        return self.host.client_user()

    def reachable(self, path: Path) -> Path:
        return self.host.reachable(path)

    def launch(self, program: Path, stdout, stderr,
               extra_env: dict[str, str] | None = None) -> subprocess.Popen:
        env = self.environment()
        env.update(extra_env or {})
        user = self.host.user
        return user.popen([str(user.reachable_copy(program))], env, stdout=stdout, stderr=stderr)

    def show_backdrop(self, rgb: tuple[int, int, int]) -> Backdrop:
        if rgb != self.background:
            raise NotImplementedError(f"weston shows {self.background} as its background")
        return NoPressesBackdrop()

    # --- Windows, by their pictures ---------------------------------------------------
    def windows(self) -> list[Window]:
        picture = self.screenshot()
        shown: list[PictureWindow] = []
        if self.main.picture is None:
            bounds = self._painted(picture)
            if bounds is not None and self.main.learn(picture, bounds):
                shown.append(self.main)
                self._before_dialog = picture
        elif self.main.locate(picture) is not None:
            shown.append(self.main)
        if self.dialog.picture is None:
            if self.main in shown and self._dialog_appeared(picture):
                shown.append(self.dialog)
            elif self.main in shown:
                self._before_dialog = picture
        elif self.dialog.locate(picture) is not None:
            shown.append(self.dialog)
        ordered = self._bottom_first(picture, shown)
        # weston tells neither the focus nor the stacking: its desktop shell gives the
        # keyboard to the window it raises, so the top one is taken as focused.
        return [Window(w.title, *w.place, *w.size, focused=(w is ordered[-1]), stacking=i)
                for i, w in enumerate(ordered)]

    def _painted(self, picture: Image.Image) -> tuple[int, int, int, int] | None:
        background = Image.new("RGB", picture.size, self.background)
        return ImageChops.difference(picture, background).getbbox()

    def _dialog_appeared(self, picture: Image.Image) -> bool:
        """The dialog, the first time it shows: what changed since the last picture
        without it, leaving out the main window's buttons (whose looks change under the
        pointer)."""
        changed = ImageChops.difference(picture, self._before_dialog).convert("L").point(
            lambda v: 255 if v else 0)
        mx, my = self.main.place
        for r in (*layout.GAME_BUTTONS, layout.MINIMIZE, layout.CLOSE):
            changed.paste(0, (mx + r.x, my + r.y, mx + r.x + r.width, my + r.y + r.height))
        bounds = changed.getbbox()
        return bounds is not None and self.dialog.learn(picture, bounds)

    @staticmethod
    def _bottom_first(picture: Image.Image, shown: list[PictureWindow]) -> list[PictureWindow]:
        """Where two windows overlap, the one whose first picture the screen shows
        there lies on top."""
        if len(shown) < 2:
            return shown
        a, b = shown
        left, top = max(a.rect()[0], b.rect()[0]), max(a.rect()[1], b.rect()[1])
        right, bottom = min(a.rect()[2], b.rect()[2]), min(a.rect()[3], b.rect()[3])
        if left >= right or top >= bottom:
            return shown
        overlap = picture.crop((left, top, right, bottom))

        def agreeing(w: PictureWindow) -> int:
            mine = w.picture.crop((left - w.place[0], top - w.place[1],
                                   right - w.place[0], bottom - w.place[1]))
            return sum(1 for v in ImageChops.difference(overlap, mine).convert("L").getdata() if not v)

        return [b, a] if agreeing(a) > agreeing(b) else [a, b]

    # --- Input and pictures: sway's, moved by where weston's output lies ------------------
    def move_pointer(self, x: int, y: int) -> None:
        self.host.move_pointer(x + self.output_at[0], y + self.output_at[1])

    def press(self, button: int = 1) -> None:
        self.host.press(button)

    def release(self, button: int = 1) -> None:
        self.host.release(button)

    def type_text(self, text: str) -> None:
        self.host.type_text(text)

    def key(self, name: str) -> None:
        self.host.key(name)

    def screenshot(self) -> Image.Image:
        x, y = self.output_at
        return self.host.screenshot((x, y, *self.screen))

    def sync(self) -> None:
        self.host.sync()

    # No wait for the move to begin: weston's move grab moves the window by the
    # pointer's way from the press itself (where the pointer's implicit grab began),
    # so motions made before it begins count as well. (weston 14 shows no cursor of its
    # own for the move, which sway's screenshots could tell.)
