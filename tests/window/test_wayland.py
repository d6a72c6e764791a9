"""What only Wayland shows of the game: the application id that ties its windows to
its desktop entry (where the compositor tells it), an end by SIGTERM, a start at once
after an end, and an end that does not wait for Qt to close its connection.
"""

from __future__ import annotations

import os
import signal
import threading
from pathlib import Path

import pytest

import layout
from desktop import wait_for
from game import MAIN, Game, assert_closes_quietly

ENTRY = next((Path(__file__).resolve().parents[2] / "dist").glob("*.desktop.in"))


@pytest.fixture(scope="module")
def wayland_game(desktop, dorvel, screenshot_dir, scratch_root):
    if desktop.platform != "wayland":
        pytest.skip("an X11 desktop")
    running = Game(desktop, dorvel, scratch_root / desktop.name, screenshot_dir,
                   f"{desktop.name}-wayland")
    running.window(MAIN)
    yield running
    running.stop()


def test_application_id_names_the_desktop_entry(wayland_game, desktop):
    if not hasattr(desktop, "app_id"):
        pytest.skip(f"{desktop.name} does not tell a window's application id")
    entry = ENTRY.name.removesuffix(".desktop.in")
    assert desktop.app_id(MAIN) == entry


def test_sigterm_ends_the_game_quietly(wayland_game):
    wayland_game.process.send_signal(signal.SIGTERM)
    # Qt leaves SIGTERM to its default action: the game ends by the signal, at once.
    assert wayland_game.wait_exit() == -signal.SIGTERM
    assert wayland_game.output() == ""


class MemoryRead:
    """Reads the largest mapping of a process's memory through /proc/PID/mem, again and
    again, until the process has ended. A read holds the memory, and with it the
    program's file, until it returns: if the process ends during one, the kernel lets
    go of the program only after the process was reaped."""

    def __init__(self, pid: int) -> None:
        self.start, self.end = max(self._readable(pid), key=lambda m: m[1] - m[0])
        self.memory = os.open(f"/proc/{pid}/mem", os.O_RDONLY)
        self.reads = 0
        self.thread = threading.Thread(target=self._read)
        self.thread.start()

    @staticmethod
    def _readable(pid: int) -> list[tuple[int, int]]:
        mappings = []
        with open(f"/proc/{pid}/maps") as maps:
            for line in maps:
                span, permissions = line.split()[:2]
                if permissions.startswith("r"):
                    start, end = (int(a, 16) for a in span.split("-"))
                    mappings.append((start, end))
        return mappings

    def _read(self) -> None:
        # Nothing comes back once the memory is gone.
        while os.pread(self.memory, self.end - self.start, self.start):
            self.reads += 1

    def wait_reading(self) -> None:
        wait_for("two whole reads of the game's memory", lambda: self.reads, lambda n: n >= 2)

    def close(self) -> None:
        self.thread.join()
        os.close(self.memory)


def test_starts_again_at_once_though_the_last_games_memory_is_held(
        desktop, dorvel, screenshot_dir, scratch_root):
    """A game started just after another one was reaped starts, even while a read of
    the ended game's memory is still under way (which keeps its program busy)."""
    if desktop.platform != "wayland":
        pytest.skip("an X11 desktop")
    folder = scratch_root / desktop.name
    first = Game(desktop, dorvel, folder, screenshot_dir, f"{desktop.name}-held-first")
    try:
        first.window(MAIN)
        read = MemoryRead(first.process.pid)
        try:
            read.wait_reading()
            first.process.send_signal(signal.SIGTERM)
            assert first.wait_exit() == -signal.SIGTERM
            second = Game(desktop, dorvel, folder, screenshot_dir, f"{desktop.name}-held-second")
            try:
                second.window(MAIN)
                assert second.process.poll() is None
            finally:
                second.stop()
        finally:
            read.close()
    finally:
        first.stop()


def test_ends_with_its_windows_though_the_connection_would_never_close(
        desktop, dorvel, screenshot_dir, scratch_root, clients):
    """Qt's teardown of its Wayland connection now and then waits for ever; here the
    close of the connection never returns, and the close button must still end the
    game at once, with status 0 and nothing printed."""
    if desktop.platform != "wayland":
        pytest.skip("an X11 desktop")
    stuck = desktop.reachable(clients / "stuck_teardown.so")
    game = Game(desktop, dorvel, scratch_root / desktop.name, screenshot_dir,
                f"{desktop.name}-stuck-teardown", extra_env={"LD_PRELOAD": str(stuck)})
    try:
        # The window is where the test thinks and takes the pointer once a button
        # shows its hover frame (a compositor may still move it just after it maps).
        game.point_at(MAIN, *layout.NEW_GAME.centre)
        game.wait_frame(layout.NEW_GAME, what="the hover frame of a fresh game's button")
        assert_closes_quietly(game)
    finally:
        game.stop()
