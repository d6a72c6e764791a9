"""The desktop class itself, before any scenario leans on it: the desktop starts, shows
the game at its size, a press reaches the game, a key reaches the window that has the
keyboard, a screenshot shows what is on the screen, and the game closes quietly. A
failure here is the desktop class's, not the game's.

Runs with no backdrop, so that it proves a desktop that offers none as well.
"""

from __future__ import annotations

import pytest

import layout
from game import DIALOG, MAIN, Game, assert_closes_quietly


@pytest.fixture(scope="module")
def bare_game(desktop, dorvel, screenshot_dir, scratch_root):
    running = Game(desktop, dorvel, scratch_root / desktop.name, screenshot_dir,
                   f"{desktop.name}-selfcheck")
    yield running
    running.stop()


def test_shows_the_game_at_its_size(bare_game):
    main = bare_game.window(MAIN)
    assert (main.width, main.height) == layout.MAIN_SIZE, f"the main window is {main}"
    bare_game.wait_painted(MAIN)
    bare_game.keep("01-start")
    picture = bare_game.picture
    assert picture.size == bare_game.desktop.screen
    assert picture.mode == "RGB"


def test_a_press_opens_the_dialog_and_a_key_closes_it(bare_game):
    bare_game.click_button(layout.NEW_GAME)
    dialog = bare_game.window(DIALOG)
    assert (dialog.width, dialog.height) == layout.DIALOG_SIZE, f"the dialog is {dialog}"
    bare_game.wait_painted(DIALOG)
    bare_game.keep("02-dialog")
    bare_game.desktop.key("Escape")
    bare_game.wait_gone(DIALOG)


def test_closes_quietly(bare_game):
    assert_closes_quietly(bare_game)
