"""What only Wayland shows of the game: the application id that ties its windows to
its desktop entry (where the compositor tells it), and an end by SIGTERM.
"""

from __future__ import annotations

import signal
from pathlib import Path

import pytest

from game import MAIN, Game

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
