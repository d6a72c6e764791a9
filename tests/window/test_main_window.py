"""The main window as a shaped window on the desktop: it starts and paints, what lies
outside its outline passes presses through, its buttons answer the pointer, its
background drags it by exactly the drag, and its own buttons minimize and close it.

One game process for the whole story; the scenarios run in order.
"""

from __future__ import annotations

import contextlib
import signal
import subprocess
import sys
import time

import pytest

import layout
from desktop import wait_for
from game import (CLICK_SECONDS, DIALOG, MAIN, assert_closes_quietly, assert_pixel, assert_pixel_not,
                  assert_press_outside_outline_passes, assert_shows_exactly_its_outline,
                  differing_beside_shadow)


def test_starts_and_paints(game, conventions):
    main = game.window(MAIN)
    assert (main.width, main.height) == layout.MAIN_SIZE, f"the main window is {main}"
    if conventions.program_places_windows:
        game.wait_place(MAIN, layout.MAIN_POS, "the main window where the game puts it")
    game.wait_painted(MAIN)
    game.desktop.move_pointer(0, 0)
    game.keep("01-start")
    # Before a game the board image shows the window's background, no grid.
    assert_pixel_not(game, MAIN, layout.point(5, 5), layout.GRID, "no board before a game")


def test_shows_exactly_its_outline(game, conventions):
    game.desktop.move_pointer(0, 0)
    assert_shows_exactly_its_outline(game, MAIN, layout.outline("Forma", layout.MAIN_SIZE),
                                     conventions.shadow_outside_outline)


@pytest.mark.parametrize("at", layout.MAIN_OUTSIDE)
def test_outside_the_outline_shows_and_takes_the_backdrop(game, backdrop, conventions, at):
    game.grab()
    if conventions.shadow_outside_outline:
        seen = game.pixel(MAIN, *at)
        darker = [b - s for b, s in zip(layout.BACKDROP, seen)]
        assert all(0 <= d <= conventions.shadow_outside_outline for d in darker), (
            f"pixel {at} of the main window is {seen}: not the backdrop {layout.BACKDROP}"
            " under the desktop's shadow")
    else:
        assert_pixel(game, MAIN, at, layout.BACKDROP, "the backdrop outside the outline")
    if conventions.presses_outside_outline_reach_below:
        assert_press_outside_outline_passes(game, backdrop, MAIN, at)


def test_inside_the_outline_is_the_window(game, backdrop):
    game.grab()
    for at in layout.MAIN_INSIDE:
        assert_pixel_not(game, MAIN, at, layout.BACKDROP, "the window inside its outline")
    if not backdrop.counts_presses:
        # Each of those places is the window's background: a drag from it moves the
        # window, which only a press that reached the game can do.
        for at in layout.MAIN_INSIDE:
            game.assert_drags_window(MAIN, at, 10, 10)
            game.assert_drags_window(MAIN, at, -10, -10)
        return
    # Right presses (a left one on the background would start a move); once a later
    # one beside the window has arrived, any of them that fell through would have.
    for at in layout.MAIN_INSIDE:
        game.click(MAIN, at, button=3)
    game.right_press_beside(backdrop, game.window(MAIN))
    for at in layout.MAIN_INSIDE:
        screen = game.to_screen(MAIN, *at)
        assert backdrop.presses(*screen, button=3) == 0, f"a press inside the outline, at {at}, fell through"


def test_buttons_show_hover_and_pressed_looks(game):
    button = layout.NEW_GAME
    game.point_at(MAIN, *button.centre)
    game.wait_frame(button, what="the hover frame of \"Rozpocznij nową\"")
    game.desktop.press(1)
    game.wait_frame(button, pressed=True, what="the pressed frame of \"Rozpocznij nową\"")
    game.keep("02-pressed")
    # Released off the button, the press is no click: back on it, the button shows its
    # hover frame again (so the release had been handled) and no dialog has opened.
    game.point_at(MAIN, *layout.BARE)
    game.desktop.release(1)
    game.point_at(MAIN, *button.centre)
    game.wait_frame(button, what="the hover frame after a press released elsewhere")
    assert game.find(DIALOG) is None, "a press released off \"Rozpocznij nową\" opened the dialog"
    # Outside a game "Zakończ grę", "Cofnij ruch" and "Przerwij grę" are disabled: grey
    # captions.
    game.grab()
    assert not game.button_enabled(layout.END_GAME), "\"Zakończ grę\" is enabled before a game"
    assert not game.button_enabled(layout.ABORT), "\"Przerwij grę\" is enabled before a game"
    assert not game.button_enabled(layout.TAKE_BACK), "\"Cofnij ruch\" is enabled before a game"


def test_buttons_answer_the_pointer_after_a_click_on_background(game):
    """As in the dialog: after a click on the background, whose release the desktop
    may keep, the pointer goes straight onto "Rozpocznij nową" without leaving the
    window, and its hover frame shows."""
    game.click_on_background(MAIN, layout.BARE)
    game.point_at(MAIN, *layout.NEW_GAME.centre)
    game.wait_frame(layout.NEW_GAME,
                    what="the hover frame of \"Rozpocznij nową\" after a click on the background")


# Places that are background: bare background, a disabled button, the score panel, and
# the board while no game runs. Each drag is followed by one back.
DRAG_PLACES = [
    pytest.param(layout.BARE, (60, 45), id="background"),
    pytest.param(layout.END_GAME.centre, (25, 35), id="disabled-button"),
    pytest.param(layout.PANEL.centre, (-25, -35), id="score-panel"),
    pytest.param(layout.BOARD_IMAGE.centre, (40, 30), id="board-without-game"),
]


@pytest.mark.parametrize("at, by", DRAG_PLACES)
def test_drags_by_exactly_the_drag(game, at, by):
    start = game.window(MAIN)
    # Away from the screen's edges, where a compositor that places windows itself may
    # have put it: the other way where the drag would leave the screen.
    width, height = game.desktop.screen
    by = (by[0] if 0 <= start.x + by[0] <= width - start.width else -by[0],
          by[1] if 0 <= start.y + by[1] <= height - start.height else -by[1])
    game.assert_drags_window(MAIN, at, *by)
    game.assert_drags_window(MAIN, at, -by[0], -by[1])
    game.wait_place(MAIN, (start.x, start.y), "the main window dragged back")


def test_right_drag_and_click_on_background_move_nothing(game, backdrop):
    start = game.window(MAIN)
    d = game.desktop
    sx, sy = game.point_at(MAIN, *layout.BARE)
    d.press(3)
    for step in range(1, 5):
        d.move_pointer(sx - 15 * step, sy - 11 * step)
    d.release(3)
    game.assert_nothing_moving(backdrop, start)
    # A left drag from there ends exactly where it should: nothing else moves the window.
    game.assert_drags_window(MAIN, layout.BARE, 30, 20)
    game.assert_drags_window(MAIN, layout.BARE, -30, -20)
    # And the buttons answer the pointer again.
    game.point_at(MAIN, *layout.NEW_GAME.centre)
    game.wait_frame(layout.NEW_GAME, what="the hover frame after the drags")


@contextlib.contextmanager
def busy_cores(count: int):
    """As many processes that spin as the machine has cores to keep busy, stopped by
    their PIDs at the end: input then waits for a core, at the game and at the desktop."""
    spinners = [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(count)]
    try:
        yield
    finally:
        for spinner in spinners:
            spinner.kill()
            spinner.wait()


# A press asks for a move that must end with its release, however the two are timed.
@pytest.mark.parametrize("hold, rounds, cores", [
    pytest.param(CLICK_SECONDS, 10, 0, id="player"),
    pytest.param(0, 10, 0, id="instant"),
    pytest.param(0, 30, 2, id="instant-busy"),
])
def test_quick_clicks_on_background_leave_nothing_moving(game, backdrop, hold, rounds, cores):
    start = game.window(MAIN)
    d = game.desktop
    with busy_cores(cores):
        for _ in range(rounds):
            game.point_at(MAIN, *layout.BARE)
            # The pointer rests on the window before the click, as a player's does: a
            # desktop still handling the way there could hand it to the move.
            d.sync()
            d.press(1)
            time.sleep(hold)
            d.release(1)
            game.assert_nothing_moving(backdrop, start)


def test_click_that_the_game_reads_late_moves_nothing(game, backdrop):
    """The game is stopped while a press on its background and the press's release
    arrive: it handles the press with the release already read, the moment at which a
    move asked for then would outlive the click."""
    start = game.window(MAIN)
    d = game.desktop
    game.point_at(MAIN, *layout.BARE)
    d.sync()
    game.process.send_signal(signal.SIGSTOP)
    try:
        d.press(1)
        d.release(1)
        # Input arrives in order: once a later press has reached the backdrop, the game
        # has both of its own waiting.
        if backdrop.counts_presses:
            game.right_press_beside(backdrop, start)
        else:
            d.sync()
    finally:
        game.process.send_signal(signal.SIGCONT)
    # The hover frame of "Rozpocznij nową" shows once the game has handled the click
    # and this motion after it; a window moving with the pointer would not show it.
    game.point_at(MAIN, *layout.NEW_GAME.centre)
    game.wait_frame(layout.NEW_GAME, what="the hover frame after the click the game read late")
    game.assert_nothing_moving(backdrop, start)
    # Nothing holds the pointer: the next press reaches the game, whose drag moves the
    # window by exactly the drag.
    d.wait_input_free()
    game.assert_drags_window(MAIN, layout.BARE, 30, 20)
    game.assert_drags_window(MAIN, layout.BARE, -30, -20)


def test_minimizes_and_restores(game, conventions):
    if not conventions.restores_on_request:
        pytest.skip("the desktop restores no window on a test's request")
    before = game.window(MAIN)
    game.desktop.move_pointer(0, 0)
    raised = (layout.FRAME_LIGHT, layout.FRAME_DARK, layout.FRAME_LIGHT, layout.FRAME_DARK)
    wait_for("the pointer gone from \"Rozpocznij nową\" to take its hover frame away",
             lambda: game.hover_frame(layout.NEW_GAME), lambda seen: seen != raised)
    whole = layout.Rect(0, 0, *layout.MAIN_SIZE)
    picture = game.crop(MAIN, whole, game.grab())
    game.click_button(layout.MINIMIZE)
    wait_for("the main window to be minimized", lambda: game.find(MAIN), lambda w: w is None)
    assert game.process.poll() is None, "the game ended when it was minimized"
    spot = (before.x + 300, before.y + 200)
    wait_for("the screen to show the backdrop where the minimized window was",
             lambda: game.grab().getpixel(spot), lambda c: c == layout.BACKDROP)
    game.keep("03-minimized")
    # As from a panel or a window list: the pointer away from where the window comes
    # back, so that no window manager's grab can swallow the leave from its button.
    game.desktop.move_pointer(0, 0)
    game.desktop.activate(MAIN)
    game.wait_place(MAIN, (before.x, before.y), "the restored main window where it was")
    wait_for("the restored window to look as it did: pixels that differ",
             lambda: differing_beside_shadow(game.crop(MAIN, whole, game.grab()), picture,
                                             conventions.shadow_outside_outline),
             lambda n: n == 0)


def test_closes_with_status_0_and_silence(game):
    assert_closes_quietly(game)
