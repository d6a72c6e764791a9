"""What every desktop of the window tests offers: one class per desktop implements it.

A desktop is started by the test itself, headless, in scratch folders of its own, and
stopped again by the PIDs it started, whatever happened. Coordinates are screen
pixels; a window is found by its title ("Dorvel" for the main window, "Nowa gra" for
the new-game dialog). Everything that waits returns what it last saw, so that a
failure message can say it.

Besides the interface, the helpers every desktop uses: wait_for, and the start and
stop of the processes a desktop runs (Processes, start_bus, stop_process).
"""

from __future__ import annotations

import abc
import contextlib
import dataclasses
import os
import signal
import subprocess
import time
from pathlib import Path

from PIL import Image

# Generous: ctest runs tests side by side and the machine may be busy building.
START_SECONDS = 30
# How long a wait for the game or the desktop to show something may take: software
# rendering is slow.
WAIT_SECONDS = 20


class WaitFailed(AssertionError):
    """A wait_for that gave up: its message says what it waited for and what it last
    saw. An AssertionError, since in a scenario it is the check that failed."""


def wait_for(what: str, probe, done=bool, seconds: float = WAIT_SECONDS,
             process: subprocess.Popen | None = None):
    """Calls probe() until done(what it returned) holds; returns that. Fails with
    WaitFailed after seconds, or at once once process (if given: the one that should
    bring it about) has ended."""
    deadline = time.monotonic() + seconds
    while True:
        seen = probe()
        if done(seen):
            return seen
        if process is not None and process.poll() is not None:
            raise WaitFailed(f"gave up waiting for {what}: the process it waited on ended "
                             f"with status {process.returncode}; last saw {seen!r}")
        if time.monotonic() > deadline:
            raise WaitFailed(f"timed out after {seconds} s waiting for {what}; last saw {seen!r}")
        time.sleep(0.05)


# --- Processes ------------------------------------------------------------------------


def stop_process(process: subprocess.Popen | None, seconds: float = 5) -> None:
    """Asks a process to end, insists after a while, and reaps it."""
    if process is None or process.poll() is not None:
        if process is not None:
            process.wait()
        return
    process.send_signal(signal.SIGTERM)
    # A process stopped by a test takes the signal only once it runs again.
    process.send_signal(signal.SIGCONT)
    try:
        process.wait(seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def start_bus(options: list[str], start=subprocess.Popen, **kwargs) -> tuple[subprocess.Popen, str]:
    """Starts a D-Bus daemon of a desktop's own, configured by options ("--session" or
    "--config-file=..."), by start (which may record it to stop it later) with kwargs;
    returns it and the address it listens on, once it listens."""
    read_end, write_end = os.pipe()
    try:
        bus = start(["dbus-daemon", *options, "--nofork", "--nosyslog", "--nopidfile",
                     f"--print-address={write_end}"],
                    pass_fds=(write_end,), stdout=subprocess.DEVNULL, **kwargs)
    finally:
        os.close(write_end)
    with os.fdopen(read_end) as out:
        address = out.readline().strip()
    if not address:
        raise RuntimeError(f"a session bus did not start (exit status {bus.poll()})")
    return bus, address


def descendants(pid: int) -> list[int]:
    """Every living process below pid, children first."""
    found = []
    try:
        tasks = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return found
    for task in tasks:
        try:
            children = Path(f"/proc/{pid}/task/{task}/children").read_text().split()
        except OSError:
            continue
        for child in map(int, children):
            found.append(child)
            found.extend(descendants(child))
    return found


def alive(pid: int) -> bool:
    try:
        state = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[0]
    except (OSError, IndexError):
        return False
    return state not in ("Z", "X")


def started_at(pid: int) -> int | None:
    """When the process began (clock ticks since boot), which tells it from a later one
    that takes the same PID; None if there is none."""
    try:
        return int(Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[19])
    except (OSError, IndexError, ValueError):
        return None


def stop_pids(pids: list[int], seconds: float = 5) -> None:
    """Stops processes that are not our children (started by a bus for the shell), by
    their PIDs; they are reaped by whoever adopted them. Returns once they are gone."""
    for pid in pids:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    deadline = time.monotonic() + seconds
    while any(alive(p) for p in pids) and time.monotonic() < deadline:
        time.sleep(0.05)
    for pid in pids:
        if alive(pid):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
    deadline = time.monotonic() + seconds
    while any(alive(p) for p in pids) and time.monotonic() < deadline:
        time.sleep(0.05)


class Processes:
    """The processes that one desktop (or a screen reader, or Orca) starts, each
    recorded as it starts. stop_all() stops every one by its PID, newest first, and
    then whatever they started below them, found before they go: once a process has
    ended, its children are no longer known as its."""

    def __init__(self) -> None:
        self.running: list[subprocess.Popen] = []
        # Every process recorded, found below one or watched, by PID, with when it
        # began: left_running() checks them all.
        self.seen: dict[int, int] = {}

    def start(self, command: list[str], **kwargs) -> subprocess.Popen:
        """subprocess.Popen(command, **kwargs), recorded."""
        return self.keep(subprocess.Popen(command, **kwargs))

    def keep(self, process: subprocess.Popen) -> subprocess.Popen:
        """Records a process started otherwise (as another user, say); returns it."""
        self.running.append(process)
        self.watch(process.pid)
        return process

    def watch(self, pid: int) -> None:
        """Records a process that its owner stops (a game), for left_running() only."""
        began = started_at(pid)
        if began is not None:
            self.seen.setdefault(pid, began)

    def stop(self, process: subprocess.Popen | None) -> None:
        """Stops one recorded process now, and closes our ends of its pipes."""
        if process is None:
            return
        stop_process(process)
        for stream in (process.stdin, process.stdout, process.stderr):
            if stream:
                stream.close()
        if process in self.running:
            self.running.remove(process)

    def stop_all(self) -> None:
        """Stops everything recorded, newest first, then what it started. Safe to call
        twice."""
        below = [pid for process in self.running if process.poll() is None
                 for pid in descendants(process.pid)]
        for pid in below:
            self.watch(pid)
        while self.running:
            self.stop(self.running[-1])
        stop_pids(below)

    def left_running(self) -> list[int]:
        """The PIDs of the processes recorded, found or watched that still run."""
        return [pid for pid, began in self.seen.items()
                if alive(pid) and started_at(pid) == began]


def described(pids: list[int]) -> str:
    """The PIDs with their command lines, for a failure message."""
    def command(pid: int) -> str:
        try:
            return Path(f"/proc/{pid}/cmdline").read_bytes().replace(b"\0", b" ").decode().strip()
        except OSError:
            return "?"
    return "; ".join(f"{pid} ({command(pid)})" for pid in pids)


@dataclasses.dataclass(frozen=True)
class Window:
    """A top-level window as the desktop reports it."""

    title: str
    x: int
    y: int
    width: int
    height: int
    focused: bool
    # Its place in the stacking order, 0 at the bottom; None where the desktop does not
    # tell.
    stacking: int | None = None
    # Whether the desktop shows it as the active window (the one its task bar
    # highlights), which may differ from the keyboard focus; None where it does not tell.
    active: bool | None = None


class Backdrop(abc.ABC):
    """A plain window of one colour under every other, covering the screen: what falls
    through a shaped window's outline shows and lands on it."""

    # Whether presses() can tell: False where no window of ours can lie beneath the
    # game's (a desktop that raises every pressed window), and the desktop's own
    # background stands in.
    counts_presses = True

    @abc.abstractmethod
    def presses(self, x: int, y: int, button: int = 1) -> int:
        """How many presses of button at screen (x, y) it has received so far."""

    @abc.abstractmethod
    def close(self) -> None: ...


@contextlib.contextmanager
def run_desktop(desktop: "Desktop", scratch: Path):
    """Starts the desktop in scratch for the body; then stops it, whatever happened,
    and checks that nothing it or its games started still runs."""
    try:
        desktop.start(scratch)
        yield desktop
    finally:
        desktop.stop()
    left = desktop.processes.left_running()
    assert not left, f"{desktop.name} left processes running once stopped: {described(left)}"


# Every desktop class by its name, filled by register() as the desktop modules
# (tests/window/*_desktops.py) are imported.
REGISTRY: dict[str, type["Desktop"]] = {}


def register(cls: type["Desktop"]) -> type["Desktop"]:
    """Class decorator: makes a desktop selectable as `pytest --desktop NAME`."""
    if cls.name in REGISTRY:
        raise ValueError(f"two desktops named {cls.name!r}")
    REGISTRY[cls.name] = cls
    return cls


class Desktop(abc.ABC):
    """One running desktop: a display server with its window manager or compositor."""

    # Short name used as the test parameter, e.g. "openbox", "gnome-wayland".
    name: str
    # "x11" or "wayland": the platform the game runs on there.
    platform: str
    # The screen's size in pixels.
    screen: tuple[int, int] = (1280, 1024)
    # Whole lines that Qt prints because of how the test drives this desktop, which no
    # player's input would make it print; the checks for a silent game leave them out.
    input_noise: tuple[str, ...] = ()
    # The folder of the tests' own client programs (the *.c files of tests/window, which
    # CMake builds; pytest --clients), for a desktop that drives itself through one. Set
    # before start().
    clients: Path | None = None

    def __init__(self) -> None:
        # Every process the desktop starts, recorded as it starts; stop() stops them.
        self.processes = Processes()

    # --- Life -------------------------------------------------------------------
    @abc.abstractmethod
    def start(self, scratch: Path) -> None:
        """Starts the display server and the desktop, ready for input and screenshots."""

    @abc.abstractmethod
    def stop(self) -> None:
        """Stops every process this desktop started, by its PID (self.processes, which
        records them). Safe to call twice."""

    @abc.abstractmethod
    def environment(self) -> dict[str, str]:
        """The environment a client of this desktop needs (DISPLAY, WAYLAND_DISPLAY,
        XDG_RUNTIME_DIR, QT_QPA_PLATFORM ...), added to the test's own."""

    def launch(self, program: Path, stdout, stderr,
               extra_env: dict[str, str] | None = None) -> subprocess.Popen:
        """Starts the game on this desktop, with extra_env added to its environment; the
        caller owns the process."""
        import os

        env = dict(os.environ)
        # At one device pixel per pixel, whatever the caller's environment says, so that
        # screenshots match the layout; a test that wants scaling says so in extra_env.
        for name in ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                     "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING"):
            env.pop(name, None)
        env.update(self.environment())
        env.update(extra_env or {})
        return subprocess.Popen([str(program)], env=env, stdout=stdout, stderr=stderr)

    def reachable(self, path: Path) -> Path:
        """A path to the file at path that the user the game runs as can read: path
        itself where that is the test's own user."""
        return path

    def client_user(self) -> dict:
        """Keyword arguments of subprocess.Popen that run a process as the user the
        game runs as on this desktop, so that it may share the game's session bus;
        none where that is the test's own user."""
        return {}

    # --- Windows ----------------------------------------------------------------
    @abc.abstractmethod
    def windows(self) -> list[Window]:
        """The game's visible top-level windows, bottom of the stack first where known."""

    def activate(self, title: str) -> None:
        """Asks the desktop to activate (and so restore, if minimized) the window, as a
        task bar would."""
        raise NotImplementedError(f"{self.name} cannot activate a window for the test")

    def show_backdrop(self, rgb: tuple[int, int, int]) -> Backdrop:
        """Shows a Backdrop of that colour and returns once it is on the screen."""
        raise NotImplementedError(f"{self.name} offers no backdrop")

    # --- Input ------------------------------------------------------------------
    @abc.abstractmethod
    def move_pointer(self, x: int, y: int) -> None: ...

    @abc.abstractmethod
    def press(self, button: int = 1) -> None:
        """Presses a mouse button (1 left, 2 middle, 3 right) where the pointer is."""

    @abc.abstractmethod
    def release(self, button: int = 1) -> None: ...

    @abc.abstractmethod
    def type_text(self, text: str) -> None:
        """Types text, Polish letters included, as a keyboard would."""

    @abc.abstractmethod
    def key(self, name: str) -> None:
        """Presses and releases one key by its X keysym name ("Tab", "Escape", "BackSpace")."""

    # --- Pictures ---------------------------------------------------------------
    @abc.abstractmethod
    def screenshot(self) -> Image.Image:
        """The whole screen, as RGB."""

    # --- Events that prove a moment has passed -------------------------------------
    def wait_move_started(self) -> None:
        """Returns once the compositor has begun the move of a window that a press on
        its background asked for. By default at once: on X11 the game moves its window
        itself, by the pointer's way from the press; sway moves it by the way from
        where the pointer was when the request came."""

    def wait_input_free(self) -> None:
        """Returns once no window manager or compositor holds the pointer any more (as
        it does while it moves a window): a press sent earlier could go to it instead
        of to the window under the pointer. By default a sync()."""
        self.sync()

    def sync(self) -> None:
        """Returns once the display server has handled every request sent before it (a
        round trip to the server). Negative checks wait for this, never for a sleep."""
