"""What only Wayland shows of the game: the application id that ties its windows to
its desktop entry (where the compositor tells it), an end by SIGTERM, and an end that
does not wait for Qt to close its connection.
"""

from __future__ import annotations

import signal
from pathlib import Path

import pytest

import layout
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
