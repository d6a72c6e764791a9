"""X11 desktops under Xvfb: what every X11 window manager has in common.

A subclass says only how to start its window manager and when it is ready
(start_window_manager, window_manager_ready); everything else talks to the X server
directly, through python-xlib:

- input through XTEST, as a keyboard and mouse would send it;
- screenshots read from the root window;
- windows, their places, stacking and focus from the window manager's EWMH
  properties, or from the root window's children where it does not publish its
  stacking (xfwm4);
- sync() is a round trip to the server.
"""

from __future__ import annotations

import os
import select
import signal
import subprocess
import time
from pathlib import Path

from PIL import Image
from Xlib import X, XK, Xatom, display, error
from Xlib.ext import xtest
from Xlib.protocol import event as xevent

from desktop import START_SECONDS, Backdrop, Desktop, Window, stop_process, wait_for

def key_keysyms(name: str) -> list[int]:
    """The keysyms of a key by its keysym name, with the modifiers held before it:
    "ctrl+a" is Control_L, then a."""
    *modifiers, last = name.split("+")
    names = [{"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L"}.get(m, m)
             for m in modifiers] + [last]
    keysyms = [XK.string_to_keysym(n) for n in names]
    for n, keysym in zip(names, keysyms):
        if not keysym:
            raise ValueError(f"no keysym named {n!r} in {name!r}")
    return keysyms


def start_xvfb(screen: tuple[int, int], log_path: Path, start=subprocess.Popen,
               **popen) -> tuple[subprocess.Popen, str]:
    """Starts an Xvfb of that screen size by start (which may record it to stop it
    later), logging into log_path (popen: Popen's further arguments, such as the user
    to run as); returns it and its display's name once it accepts connections."""
    # With -displayfd and no display number, Xvfb claims the first free display
    # itself and writes its number once it accepts connections.
    read_end, write_end = os.pipe()
    width, height = screen
    log = open(log_path, "wb")
    xvfb = start(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
         "-dpi", "96", "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_end,), stdout=log, stderr=subprocess.STDOUT, **popen)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + START_SECONDS
    try:
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                stop_process(xvfb)
                raise RuntimeError(f"Xvfb did not start (see {log_path})")
            number += chunk
    finally:
        os.close(read_end)
    return xvfb, ":" + number.decode().strip()


def root_picture(x: display.Display, width: int, height: int) -> Image.Image:
    """The X screen's area (0, 0, width, height) as it shows."""
    raw = x.screen().root.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF)
    return Image.frombytes("RGB", (width, height), raw.data, "raw", "BGRX")


class XvfbDesktop(Desktop):
    """Xvfb with one window manager; subclasses name the window manager."""

    platform = "x11"
    # Big enough for the game doubled on a high-density screen (1128 x 778 at (566, 240)).
    screen = (1920, 1200)

    def __init__(self) -> None:
        super().__init__()
        self.scratch: Path | None = None
        self.display_name = ""
        self.xvfb: subprocess.Popen | None = None
        self.wm: subprocess.Popen | None = None
        self.x: display.Display | None = None
        self._spare_keycodes: list[int] = []
        self._typed_keys: dict[str, tuple[int, bool]] = {}
        # Windows the test made itself (the backdrop), which windows() leaves out.
        self.own_windows: set[int] = set()
        # The desktop's own session bus, where its window manager wants one.
        self.bus_address = ""

    # --- What a subclass says ---------------------------------------------------
    def start_window_manager(self, env: dict[str, str], scratch: Path) -> subprocess.Popen:
        """Starts the window manager with env (DISPLAY included), logging into scratch,
        through self.processes (which records it and whatever it needs besides)."""
        raise NotImplementedError

    @staticmethod
    def _full_env(env: dict[str, str]) -> dict[str, str]:
        full = dict(os.environ)
        full.update(env)
        return full

    def window_manager_ready(self) -> bool:
        """True once the window manager manages every window mapped from now on. By
        default: once it has announced itself on the root window (EWMH)."""
        check = self._property(self.x.screen().root, "_NET_SUPPORTING_WM_CHECK", Xatom.WINDOW)
        if not check:
            return False
        try:
            self.x.create_resource_object("window", check[0]).get_geometry()
        except error.XError:
            # A window manager that died leaves its announcement behind.
            return False
        return True

    @classmethod
    def for_late_window_manager(cls) -> "XvfbDesktop | None":
        """A desktop of this window manager that can be paused under the game without
        holding the presses meanwhile (one that grabs presses for bindings of its own
        would), or None if there is no such way to run it."""
        return None

    # --- Life -------------------------------------------------------------------
    def start(self, scratch: Path) -> None:
        self.scratch = scratch
        scratch.mkdir(parents=True, exist_ok=True)
        runtime = scratch / "runtime"
        runtime.mkdir(mode=0o700, exist_ok=True)
        self._start_xvfb()
        self.x = display.Display(self.display_name)
        if not self.x.has_extension("XTEST"):
            raise RuntimeError("Xvfb offers no XTEST: no input can be sent")
        self.wm = self.start_window_manager(self.environment(), scratch)
        wait_for("the window manager to be ready", self._wm_alive_and_ready, seconds=START_SECONDS)
        self._find_spare_keycodes()

    def _start_xvfb(self) -> None:
        self.xvfb, self.display_name = start_xvfb(self.screen, self.scratch / "xvfb.log",
                                                  self.processes.start)

    def _wm_alive_and_ready(self) -> bool:
        if self.wm.poll() is not None:
            raise RuntimeError(f"the window manager exited with status {self.wm.returncode}")
        return self.window_manager_ready()

    def stop(self) -> None:
        if self.x is not None:
            try:
                self.x.close()
            except Exception:
                pass
            self.x = None
        self.processes.stop_all()

    def environment(self) -> dict[str, str]:
        env = {
            "DISPLAY": self.display_name,
            "QT_QPA_PLATFORM": "xcb",
            "XDG_RUNTIME_DIR": str(self.scratch / "runtime"),
            "XDG_CONFIG_HOME": str(self.scratch / "config"),
            "XDG_CACHE_HOME": str(self.scratch / "cache"),
            "XDG_DATA_HOME": str(self.scratch / "data"),
        }
        if self.bus_address:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        return env

    def stop_window_manager(self) -> None:
        """Kills the window manager outright, as a crash would: what it announced on
        the root window stays behind."""
        self.wm.kill()
        self.wm.wait()

    def pause_window_manager(self, paused: bool) -> None:
        """Stops or continues the window manager, as a busy machine might."""
        self.wm.send_signal(signal.SIGSTOP if paused else signal.SIGCONT)

    # --- Windows ----------------------------------------------------------------
    def windows(self) -> list[Window]:
        found = []
        for stacking, client in enumerate(self._clients_bottom_first()):
            if client.id in self.own_windows:
                continue
            try:
                window = self._describe(client, stacking)
            except error.XError:
                continue  # gone while we looked
            if window is not None:
                found.append(window)
        return found

    def window_id(self, title: str) -> int | None:
        """The X id of the visible client window with that title."""
        for client in self._clients_bottom_first():
            try:
                if self._title(client) == title and self._viewable(client):
                    return client.id
            except error.XError:
                continue
        return None

    def _clients_bottom_first(self):
        root = self.x.screen().root
        stacking = self._property(root, "_NET_CLIENT_LIST_STACKING", Xatom.WINDOW)
        if stacking is not None:
            return [self.x.create_resource_object("window", w) for w in stacking]
        # Without the window manager's list (xfwm4 publishes none), the root window's
        # children are the top-level frames in stacking order, bottom first; each
        # holds its client, the window with WM_STATE.
        clients = []
        for frame in root.query_tree().children:
            try:
                client = self._client_in(frame)
            except error.XError:
                continue
            if client is not None:
                clients.append(client)
        return clients

    def _client_in(self, window, depth: int = 0):
        if self._property(window, "WM_STATE", self._atom("WM_STATE")) is not None:
            return window
        if depth >= 3:
            return None
        for child in window.query_tree().children:
            client = self._client_in(child, depth + 1)
            if client is not None:
                return client
        return None

    def _describe(self, client, stacking: int) -> Window | None:
        if not self._viewable(client):
            return None
        title = self._title(client)
        if title is None:
            return None
        geometry = client.get_geometry()
        origin = client.translate_coords(self.x.screen().root, 0, 0)
        focus = self.x.get_input_focus().focus
        active = self._property(self.x.screen().root, "_NET_ACTIVE_WINDOW", Xatom.WINDOW)
        return Window(title=title, x=-origin.x, y=-origin.y, width=geometry.width,
                      height=geometry.height, focused=self._holds(client, focus),
                      stacking=stacking,
                      active=None if active is None else active[:1] == [client.id])

    def _viewable(self, window) -> bool:
        state = self._property(window, "WM_STATE", self._atom("WM_STATE"))
        return (window.get_attributes().map_state == X.IsViewable
                and (state is None or state[0] == 1))  # NormalState

    def _holds(self, client, focus) -> bool:
        """True when focus is client or a window inside it."""
        if not hasattr(focus, "id"):
            return False
        window = focus
        root = self.x.screen().root.id
        while window.id not in (root, 0):
            if window.id == client.id:
                return True
            window = window.query_tree().parent
        return False

    def _title(self, window) -> str | None:
        name = window.get_full_property(self._atom("_NET_WM_NAME"), self._atom("UTF8_STRING"))
        if name is not None:
            return name.value.decode("utf-8", "replace")
        name = window.get_full_property(Xatom.WM_NAME, X.AnyPropertyType)
        if name is not None:
            value = name.value
            return value.decode("latin-1") if isinstance(value, bytes) else value
        return None

    def _atom(self, name: str) -> int:
        return self.x.intern_atom(name)

    def _property(self, window, name: str, kind: int):
        try:
            value = window.get_full_property(self._atom(name), kind)
        except error.XError:
            return None
        return None if value is None else list(value.value)

    def window_state(self, title: str) -> str | None:
        """The ICCCM state of the game's client window with that title, mapped or not:
        "normal", "iconic", "withdrawn", or None if there is no such window."""
        names = {0: "withdrawn", 1: "normal", 3: "iconic"}
        for window in self._all_titled(title):
            state = self._property(window, "WM_STATE", self._atom("WM_STATE"))
            if state:
                return names.get(state[0], str(state[0]))
        return None

    def _all_titled(self, title: str):
        def walk(window, depth):
            try:
                if self._title(window) == title:
                    yield window
                if depth < 3:
                    for child in window.query_tree().children:
                        yield from walk(child, depth + 1)
            except error.XError:
                return
        yield from walk(self.x.screen().root, 0)

    def activate(self, title: str) -> None:
        # As a task bar asks it: source indication 2, a pager.
        window_id = None
        for window in self._all_titled(title):
            if self._property(window, "WM_STATE", self._atom("WM_STATE")) is not None:
                window_id = window.id
        if window_id is None:
            raise RuntimeError(f"no window titled {title!r} to activate")
        self._send_to_root(window_id, "_NET_ACTIVE_WINDOW", [2, X.CurrentTime, 0, 0, 0])

    def _send_to_root(self, window_id: int, message: str, data: list[int]) -> None:
        root = self.x.screen().root
        window = self.x.create_resource_object("window", window_id)
        event = xevent.ClientMessage(window=window, client_type=self._atom(message),
                                     data=(32, data))
        root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.x.sync()

    def window_under(self, x: int, y: int) -> str | None:
        """The title of the top-level window that a press at screen (x, y) would reach
        (a shaped window counts only inside its input shape), or None for none of ours."""
        self.move_pointer(x, y)
        child = self.x.screen().root.query_pointer().child
        if not child:
            return None
        try:
            client = self._client_in(child)
        except error.XError:
            return None
        return None if client is None else self._title(client)

    def show_backdrop(self, rgb: tuple[int, int, int]) -> Backdrop:
        backdrop = X11Backdrop(self, rgb)
        wait_for("the backdrop on the screen", lambda: backdrop.shown(), seconds=START_SECONDS)
        return backdrop

    # --- Input ------------------------------------------------------------------
    def move_pointer(self, x: int, y: int) -> None:
        xtest.fake_input(self.x, X.MotionNotify, x=x, y=y)
        self.x.sync()

    def pointer(self) -> tuple[int, int]:
        reply = self.x.screen().root.query_pointer()
        return reply.root_x, reply.root_y

    def press(self, button: int = 1) -> None:
        xtest.fake_input(self.x, X.ButtonPress, button)
        self.x.sync()

    def release(self, button: int = 1) -> None:
        xtest.fake_input(self.x, X.ButtonRelease, button)
        self.x.sync()

    def type_text(self, text: str) -> None:
        # A character the keyboard has is typed with its key (and Shift where it needs
        # it); every other gets a spare key of its own that types just it, all mapped
        # before the first is pressed: a key remapped between a press and the game's
        # reading of it would type the new character.
        self._map_characters(text)
        shift = self.x.keysym_to_keycode(XK.string_to_keysym("Shift_L"))
        for character in text:
            keycode, shifted = self._typed_keys[character]
            if shifted:
                xtest.fake_input(self.x, X.KeyPress, shift)
            xtest.fake_input(self.x, X.KeyPress, keycode)
            xtest.fake_input(self.x, X.KeyRelease, keycode)
            if shifted:
                xtest.fake_input(self.x, X.KeyRelease, shift)
            self.x.sync()

    def key(self, name: str) -> None:
        """Presses and releases one key by its keysym name; "ctrl+a" holds the
        modifiers before it."""
        codes = []
        for keysym in key_keysyms(name):
            code = self.x.keysym_to_keycode(keysym)
            if not code:
                raise ValueError(f"no key for {XK.keysym_to_string(keysym)!r} in {name!r}")
            codes.append(code)
        for code in codes:
            xtest.fake_input(self.x, X.KeyPress, code)
        for code in reversed(codes):
            xtest.fake_input(self.x, X.KeyRelease, code)
        self.x.sync()

    def _find_spare_keycodes(self) -> None:
        first = self.x.display.info.min_keycode
        count = self.x.display.info.max_keycode - first + 1
        mapping = self.x.get_keyboard_mapping(first, count)
        self._spare_keycodes = [first + i for i, syms in enumerate(mapping)
                                if not any(syms)]

    def _map_characters(self, text: str) -> None:
        new = []
        for character in dict.fromkeys(text):
            if character in self._typed_keys:
                continue
            keysym = self._keysym(character)
            on_keyboard = [(code, index) for code, index in self.x.keysym_to_keycodes(keysym)
                           if index in (0, 1)]
            if on_keyboard:
                code, index = on_keyboard[0]
                self._typed_keys[character] = (code, index == 1)
            else:
                new.append(character)
        if len(new) > len(self._spare_keycodes):
            raise RuntimeError("not enough spare keys to type " + repr(text))
        for character in new:
            keycode = self._spare_keycodes.pop(0)
            keysym = self._keysym(character)
            # The same keysym on both levels, so that Shift changes nothing.
            self.x.change_keyboard_mapping(keycode, [(keysym, keysym)])
            self._typed_keys[character] = (keycode, False)
        self.x.sync()

    @staticmethod
    def _keysym(character: str) -> int:
        """Latin-1 characters are their own keysyms; every other character has its
        Unicode keysym, 0x01000000 + its code point."""
        code = ord(character)
        return code if 0x20 <= code <= 0xFF else 0x01000000 + code

    # --- Pictures ---------------------------------------------------------------
    def screenshot(self) -> Image.Image:
        return root_picture(self.x, *self.screen)

    # --- Events that prove a moment has passed -------------------------------------
    def sync(self) -> None:
        self.x.sync()

    def wait_input_free(self) -> None:
        # Only one client can grab the pointer: ours succeeds once the window manager's
        # grab is over.
        def grabbed_by_us() -> bool:
            status = self.x.screen().root.grab_pointer(
                False, 0, X.GrabModeAsync, X.GrabModeAsync, X.NONE, X.NONE, X.CurrentTime)
            if status == X.GrabSuccess:
                self.x.ungrab_pointer(X.CurrentTime)
                self.x.sync()
                return True
            return False

        wait_for("the window manager to let go of the pointer", grabbed_by_us, seconds=START_SECONDS)


class X11Backdrop(Backdrop):
    """A desktop window (which window managers keep beneath every other) of one colour,
    on a connection of its own that records the presses it receives."""

    def __init__(self, desktop: XvfbDesktop, rgb: tuple[int, int, int]) -> None:
        self.desktop = desktop
        self.rgb = rgb
        self.x = display.Display(desktop.display_name)
        screen = self.x.screen()
        red, green, blue = rgb
        width, height = desktop.screen
        self.window = screen.root.create_window(
            0, 0, width, height, 0, screen.root_depth,
            background_pixel=(red << 16) | (green << 8) | blue,
            event_mask=X.ButtonPressMask)
        self.window.set_wm_name("backdrop")
        self.window.change_property(self.x.intern_atom("_NET_WM_WINDOW_TYPE"), Xatom.ATOM, 32,
                                    [self.x.intern_atom("_NET_WM_WINDOW_TYPE_DESKTOP")])
        self.window.set_wm_normal_hints(flags=0x1 | 0x2, x=0, y=0)  # USPosition, USSize
        desktop.own_windows.add(self.window.id)
        self.window.map()
        self.x.sync()
        self._presses: list[tuple[int, int, int]] = []

    def shown(self) -> bool:
        if not self.desktop._viewable(self.window):
            # A window mapped while the window manager is still settling can be left
            # unshown: ask again.
            self.window.map()
            self.x.sync()
            return False
        picture = self.desktop.screenshot()
        width, height = self.desktop.screen
        return all(picture.getpixel(p) == self.rgb
                   for p in ((1, 1), (30, 30), (width - 1, height - 1)))

    def presses(self, x: int, y: int, button: int = 1) -> int:
        self.x.sync()
        while self.x.pending_events():
            event = self.x.next_event()
            if event.type == X.ButtonPress:
                self._presses.append((event.root_x, event.root_y, event.detail))
        return sum(1 for p in self._presses if p == (x, y, button))

    def close(self) -> None:
        try:
            self.x.close()
        except Exception:
            pass


class RootMessages:
    """What clients ask the window manager, seen by a listener on the root window:
    requests such as _NET_WM_MOVERESIZE go to the root, to every client that selects
    its substructure."""

    def __init__(self, desktop: XvfbDesktop) -> None:
        self.x = display.Display(desktop.display_name)
        self.root = self.x.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.x.sync()
        self.seen: list[tuple[str, list[int]]] = []

    def messages(self, name: str) -> list[list[int]]:
        """The data of every client message of that type so far, oldest first."""
        # A round trip through this connection: what was sent to the root before it
        # has arrived.
        self.x.sync()
        while self.x.pending_events():
            event = self.x.next_event()
            if event.type == X.ClientMessage:
                self.seen.append((self.x.get_atom_name(event.client_type), list(event.data[1])))
        return [data for kind, data in self.seen if kind == name]

    def close(self) -> None:
        try:
            self.x.close()
        except Exception:
            pass
