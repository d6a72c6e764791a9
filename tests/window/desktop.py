"""What every desktop of the window tests offers: one class per desktop implements it.

A desktop is started by the test itself, headless, in scratch folders of its own, and
stopped again by the PIDs it started, whatever happened. Coordinates are screen
pixels; a window is found by its title ("Dorvel" for the main window, "Nowa gra" for
the new-game dialog). Everything that waits returns what it last saw, so that a
failure message can say it.
"""

from __future__ import annotations

import abc
import dataclasses
import subprocess
from pathlib import Path

from PIL import Image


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


class Desktop(abc.ABC):
    """One running desktop: a display server with its window manager or compositor."""

    # Short name used as the test parameter, e.g. "openbox", "gnome-wayland".
    name: str
    # "x11" or "wayland": the platform the game runs on there.
    platform: str

    # --- Life -------------------------------------------------------------------
    @abc.abstractmethod
    def start(self, scratch: Path) -> None:
        """Starts the display server and the desktop, ready for input and screenshots."""

    @abc.abstractmethod
    def stop(self) -> None:
        """Stops every process this desktop started, by its PID. Safe to call twice."""

    @abc.abstractmethod
    def environment(self) -> dict[str, str]:
        """The environment a client of this desktop needs (DISPLAY, WAYLAND_DISPLAY,
        XDG_RUNTIME_DIR, QT_QPA_PLATFORM ...), added to the test's own."""

    def launch(self, program: Path, stdout, stderr) -> subprocess.Popen:
        """Starts the game on this desktop; the caller owns the process."""
        import os

        env = dict(os.environ)
        env.update(self.environment())
        return subprocess.Popen([str(program)], env=env, stdout=stdout, stderr=stderr)

    # --- Windows ----------------------------------------------------------------
    @abc.abstractmethod
    def windows(self) -> list[Window]:
        """The game's visible top-level windows, bottom of the stack first where known."""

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
    def sync(self) -> None:
        """Returns once the display server has handled every request sent before it (a
        round trip to the server). Negative checks wait for this, never for a sleep."""
