"""A whole game played with the mouse: a capture, the board and the score panel it
leaves, a refused press, moves taken back and played again, the result screen and what
the window takes afterwards, a new game in place of the result, and abandoning a game.

One game process for the whole story; the scenarios run in order.
"""

from __future__ import annotations

import pytest

import layout
from desktop import wait_for
from game import DIALOG, MAIN, assert_closes_quietly, assert_pixel, assert_pixel_not, differing

# Player 1 rings player 2's dot at (2, 2); player 2 plays far away meanwhile.
MOVES = [(1, 2, 1), (2, 2, 2), (1, 1, 2), (2, 8, 8), (1, 3, 2), (2, 9, 9), (1, 2, 3)]
PLAYER_1_DOTS = [(2, 1), (1, 2), (3, 2), (2, 3)]
PLAYER_2_FREE_DOTS = [(8, 8), (9, 9)]
TAKEN = {(x, y) for _, x, y in MOVES}

# The captured dot at (2, 2), around its centre: a blue cross, white between its arms,
# a silver ring and a teal rim.
CAPTURED_LOOK = [
    ((0, 0), layout.DOT_FILL[2]), ((-1, -1), layout.DOT_FILL[2]), ((1, 1), layout.DOT_FILL[2]),
    ((1, -1), layout.DOT_FILL[2]), ((0, -1), layout.WHITE), ((0, 1), layout.WHITE),
    ((-1, 0), layout.WHITE), ((1, 0), layout.WHITE), ((0, -4), layout.SILVER),
    ((0, -5), layout.CAPTURED_RIM[2]),
]


# What a scenario keeps for a later one of the story.
kept: dict[str, tuple] = {}


def board_and_panel(game):
    return (game.crop(MAIN, layout.BOARD_IMAGE), game.crop(MAIN, layout.PANEL))


def start_game(game):
    game.click_button(layout.NEW_GAME)
    game.window(DIALOG)
    game.wait_painted(DIALOG)
    game.click_button(layout.START, DIALOG)
    game.wait_gone(DIALOG)
    wait_for("the empty board (sky-blue grid on white)",
             lambda: (game.pixel(MAIN, *layout.point(5, 5), game.grab()),
                      game.pixel(MAIN, *layout.in_picture(0, 0))),
             lambda seen: seen == (layout.GRID, layout.WHITE))


def test_a_game_with_a_capture(game):
    game.window(MAIN)
    game.wait_painted(MAIN)
    game.desktop.move_pointer(0, 0)
    game.grab()
    kept["before any game"] = board_and_panel(game)
    start_game(game)
    for player, px, py in MOVES:
        game.move(player, px, py)
    wait_for("player 2's dot at (2, 2) to show as captured",
             lambda: game.pixel(MAIN, *layout.point(2, 2, 0, -5), game.grab()),
             lambda c: c == layout.CAPTURED_RIM[2])
    game.desktop.move_pointer(0, 0)
    game.keep("01-capture")
    kept["after the capture"] = board_and_panel(game)


def test_the_board_shows_field_grid_and_dots(game):
    pic = layout.in_picture
    # The field ends at picture column and row 299; the shadow's stripes follow, black
    # at the outside.
    for at, colour, what in [((299, 150), layout.WHITE, "the field's right edge"),
                             ((300, 150), layout.SHADOW_NEAR, "the shadow right of the field"),
                             ((303, 150), layout.BLACK, "the shadow's outer stripe"),
                             ((150, 299), layout.WHITE, "the field's bottom edge"),
                             ((150, 300), layout.SHADOW_NEAR, "the shadow below the field"),
                             ((150, 303), layout.BLACK, "the shadow's outer stripe")]:
        assert_pixel(game, MAIN, pic(*at), colour, what)
    for py in range(15):
        for px in range(15):
            cell = pic(layout.CELL * px, layout.CELL * py)
            assert_pixel(game, MAIN, cell, layout.WHITE, f"the field in the cell of ({px}, {py})")
            if (px, py) not in TAKEN:
                assert_pixel(game, MAIN, layout.point(px, py), layout.GRID,
                             f"the grid crossing of free point ({px}, {py})")
    for px, py in PLAYER_1_DOTS:
        for (dx, dy), colour in [((0, 0), layout.DOT_FILL[1]), ((0, -5), layout.DOT_RIM[1]),
                                 ((0, -3), layout.SILVER)]:
            assert_pixel(game, MAIN, layout.point(px, py, dx, dy), colour,
                         f"player 1's dot at ({px}, {py}), {dx}, {dy} from its centre")
    for px, py in PLAYER_2_FREE_DOTS:
        for (dx, dy), colour in [((0, 0), layout.DOT_FILL[2]), ((0, -5), layout.DOT_RIM[2])]:
            assert_pixel(game, MAIN, layout.point(px, py, dx, dy), colour,
                         f"player 2's dot at ({px}, {py}), {dx}, {dy} from its centre")
    for (dx, dy), colour in CAPTURED_LOOK:
        assert_pixel(game, MAIN, layout.point(2, 2, dx, dy), colour,
                     f"the captured dot at (2, 2), {dx}, {dy} from its centre")


def test_the_score_panel_shows_both_players_and_the_capture(game):
    def band(player, x=0, y=0, w=layout.PANEL.width, h=layout.BAND_HEIGHT):
        return layout.Rect(layout.PANEL.x + x, layout.band_top(player, 2) + y, w, h)

    black, navy = layout.PLAYER_COLOURS[0], layout.PLAYER_COLOURS[1]
    black1, black2 = game.count(MAIN, band(1), black), game.count(MAIN, band(2), black)
    navy1, navy2 = game.count(MAIN, band(1), navy), game.count(MAIN, band(2), navy)
    assert black1 >= 20 and black1 > black2, f"player 1's band is not black ({black1} against {black2})"
    assert navy2 >= 20 and navy2 > navy1, f"player 2's band is not navy ({navy2} against {navy1})"
    # Player 1's bar: 10 points, 10 pixels from column 10; player 2 has none.
    bar = game.count(MAIN, band(1, layout.BAR_X + 2, layout.BAR_ROW, 6, 3), black)
    assert bar >= 6, f"player 1's score bar (10 points) is missing: {bar} black pixels"
    beyond = game.count(MAIN, band(1, layout.BAR_X + 14, layout.BAR_ROW - 1, 40, 5), black)
    assert beyond == 0, "player 1's score bar is longer than 10 points"
    bar2 = game.count(MAIN, band(2, layout.BAR_X + 4, layout.BAR_ROW - 1, 40, 5), navy)
    assert bar2 == 0, "player 2 has a score bar, but no points"


def test_a_press_on_a_taken_point_is_refused(game):
    before = board_and_panel(game)
    # Player 2 is to move: presses on player 1's dot and inside the captured area do
    # nothing; player 2's next press on a free point shows that the turn stayed with
    # player 2, and that the refused presses had been handled before it.
    game.click(MAIN, layout.point(2, 1))
    game.click(MAIN, layout.point(2, 2))
    game.move(2, 12, 12)
    game.desktop.move_pointer(0, 0)
    game.grab()
    assert_pixel(game, MAIN, layout.point(2, 1), layout.DOT_FILL[1], "player 1's dot after the refused press")
    for (dx, dy), colour in CAPTURED_LOOK:
        assert_pixel(game, MAIN, layout.point(2, 2, dx, dy), colour, "the captured dot after the refused press")
    # Nothing else changed but the new dot, and the panel's bold name.
    board_before, _ = before
    board_now, _ = board_and_panel(game)
    x, y = layout.point(12, 12)
    cell = (x - 10 - layout.BOARD_IMAGE.x, y - 10 - layout.BOARD_IMAGE.y)
    for image in (board_before, board_now):
        image.paste(layout.WHITE, (cell[0], cell[1], cell[0] + 20, cell[1] + 20))
    assert differing(board_before, board_now) == 0, "the board changed beyond the one new dot"


def test_a_press_on_the_board_during_a_game_is_a_move_not_a_drag(game):
    start = game.window(MAIN)
    d = game.desktop
    sx, sy = game.point_at(MAIN, *layout.point(7, 7))
    d.press(1)
    for step in range(1, 5):
        d.move_pointer(sx + 10 * step, sy + 7 * step)
    d.release(1)
    game.wait_dot(1, 7, 7)
    game.move(2, 8, 7)
    now = game.window(MAIN)
    assert (now.x, now.y) == (start.x, start.y), f"a press on the board moved the window to {now}"


def test_moves_taken_back_show_as_played(game):
    # Player 1 is to move after (2, 12, 12), (1, 7, 7) and (2, 8, 7).
    game.desktop.move_pointer(0, 0)
    game.grab()
    before = board_and_panel(game)
    assert game.button_enabled(layout.TAKE_BACK), "\"Cofnij ruch\" is not enabled during a game"
    for px, py in [(8, 7), (7, 7), (12, 12)]:
        game.click_button(layout.TAKE_BACK)
        wait_for(f"the grid crossing of ({px}, {py}) again",
                 lambda: game.pixel(MAIN, *layout.point(px, py), game.grab()),
                 lambda c: c == layout.GRID)
    game.desktop.move_pointer(0, 0)

    def apart(than):
        game.grab()
        return [differing(a, b) for a, b in zip(than, board_and_panel(game))]

    wait_for("the board and the panel as right after the capture: pixels that differ",
             lambda: apart(kept["after the capture"]), lambda n: n == [0, 0])
    # The capture itself: player 2's dot at (2, 2) lives again.
    game.click_button(layout.TAKE_BACK)
    game.wait_dot(2, 2, 2)
    assert_pixel(game, MAIN, layout.point(2, 3), layout.GRID, "the ringing dot taken back")
    game.keep("01-taken-back")
    for player, px, py in [(1, 2, 3), (2, 12, 12), (1, 7, 7), (2, 8, 7)]:
        game.move(player, px, py)
    game.desktop.move_pointer(0, 0)
    wait_for("the board and the panel as before the take-backs: pixels that differ",
             lambda: apart(before), lambda n: n == [0, 0])


def test_the_result_screen(game):
    assert game.button_enabled(layout.END_GAME), "\"Zakończ grę\" is not enabled during a game"
    panel_in_game = game.crop(MAIN, layout.PANEL)
    game.click_button(layout.END_GAME)

    def shown():
        game.grab()
        return (game.pixel(MAIN, *layout.in_picture(15, 15)),
                game.count(MAIN, layout.Rect(*layout.in_picture(0, 0), 300, 300), layout.GRID))

    wait_for("the result screen (the leader's dot at (10, 10), no grid)", shown,
             lambda seen: seen == (layout.DOT_FILL[1], 0))
    game.desktop.move_pointer(0, 0)
    game.keep("02-result")

    def rect(x, y, w, h):
        return layout.Rect(*layout.in_picture(x, y), w, h)

    def ink(x, y, w, h):
        return w * h - game.count(MAIN, rect(x, y, w, h), layout.WHITE)

    for at in [(0, 0), (299, 0), (0, 299), (299, 299), (299, 150), (150, 299)]:
        assert_pixel(game, MAIN, layout.in_picture(*at), layout.WHITE, f"the result's field at {at}")
    assert_pixel(game, MAIN, layout.in_picture(300, 150), layout.SHADOW_NEAR, "the shadow right of the result")
    assert_pixel(game, MAIN, layout.in_picture(303, 150), layout.BLACK, "the shadow's outer stripe")
    assert_pixel(game, MAIN, layout.in_picture(150, 300), layout.SHADOW_NEAR, "the shadow below the result")
    blue = game.count(MAIN, rect(0, 0, 300, 300), layout.DOT_FILL[2])
    assert blue == 0, f"the result screen still shows {blue} pixels of player 2's dots"
    # The winner picture, its white corners merging with the field, a figure inside.
    w = layout.WINNER_PICTURE
    for at in [(w.x, w.y), (w.right, w.y), (w.x, w.bottom), (w.right, w.bottom)]:
        assert_pixel(game, MAIN, layout.in_picture(*at), layout.WHITE, f"the winner picture's corner {at}")
    figure = ink(w.x, w.y, w.width, w.height)
    assert figure >= 1000, f"the winner picture shows no figure: {figure} pixels are not white"
    assert ink(0, w.y, w.x, w.height) == 0, "ink left of the winner picture"
    assert ink(w.x + w.width, w.y + 4, 15, w.height - 4) == 0, "ink between the winner picture and the ranking"
    # The ranking: "1." and player 1 in black, then "2." and player 2, black with a
    # navy edge; nothing below.
    y1, y2 = layout.RANKING_Y, layout.RANKING_Y + layout.RANKING_LINE
    for y, label in ((y1, "1."), (y2, "2.")):
        n = game.count(MAIN, rect(layout.RANKING_X, y, 18, 18), layout.BLACK)
        assert n >= 5, f"no place label {label!r} at y {y} ({n} black pixels)"
    navy = layout.PLAYER_COLOURS[1]
    line1 = game.count(MAIN, rect(195, y1, 105, 18), layout.BLACK)
    line2 = game.count(MAIN, rect(195, y2, 105, 18), layout.BLACK)
    assert line1 >= 20 and line2 >= 20, f"the ranking does not show two names ({line1}, {line2})"
    assert game.count(MAIN, rect(175, y1, 125, 18), navy) == 0, "player 1 is not first in the ranking"
    assert game.count(MAIN, rect(175, y2, 125, 18), navy) >= 3, "the second line lacks player 2's navy edge"
    assert ink(175, y2 + 18, 125, 60) == 0, "ink below the two ranking lines"
    # The headline ends at x 280.
    assert game.count(MAIN, rect(160, 25, 121, 24), layout.BLACK) >= 20, "no headline at y 25"
    assert game.count(MAIN, rect(270, 25, 11, 24), layout.BLACK) >= 1, "the headline does not reach x 280"
    assert ink(281, 0, 19, 100) == 0, "ink right of x 280 above the ranking"
    # One leader, one dot.
    assert_pixel(game, MAIN, layout.in_picture(15, 10), layout.DOT_RIM[1], "the leader's dot's rim")
    assert ink(25, 10, 11, 11) == 0, "a second leader's dot: one winner has one dot"
    assert game.count(MAIN, rect(*layout.TIME_LINE, 150, 16), layout.BLACK) >= 10, "no playing time"
    assert game.count(MAIN, rect(*layout.ROUNDS_LINE, 150, 16), layout.BLACK) >= 10, "no number of rounds"
    assert differing(game.crop(MAIN, layout.PANEL), panel_in_game) == 0, "the score panel changed at the end"
    assert not game.button_enabled(layout.END_GAME), "\"Zakończ grę\" is enabled after the end"
    assert not game.button_enabled(layout.ABORT), "\"Przerwij grę\" is enabled after the end"
    assert not game.button_enabled(layout.TAKE_BACK), "\"Cofnij ruch\" is enabled after the end"
    assert game.button_enabled(layout.NEW_GAME), "\"Rozpocznij nową\" is not enabled after the end"


def test_after_the_result_only_new_game_takes_a_press(game):
    result = board_and_panel(game)
    # The result and the disabled "Zakończ grę" are background now: a press there
    # starts a move (drag_window fails unless the window follows), nothing else. There
    # and back, as mutter does not follow a motion back onto the press's own point.
    for at in (layout.point(7, 7), layout.END_GAME.centre):
        game.assert_drags_window(MAIN, at, 10, 0)
        game.assert_drags_window(MAIN, at, -10, 0)
    # "Rozpocznij nową" shows its hover frame: the game has handled both presses.
    game.point_at(MAIN, layout.NEW_GAME.x + 20, layout.NEW_GAME.y + 12)
    game.wait_frame(layout.NEW_GAME)
    game.desktop.move_pointer(0, 0)
    game.grab()
    for before, now, what in zip(result, board_and_panel(game), ("result", "score panel")):
        assert differing(before, now) == 0, f"the {what} changed after presses on it"
    # Opened and cancelled, the dialog leaves the result in place.
    game.click_button(layout.NEW_GAME)
    game.window(DIALOG)
    game.wait_painted(DIALOG)
    game.click_button(layout.CANCEL, DIALOG)
    game.wait_gone(DIALOG)
    game.desktop.move_pointer(0, 0)
    wait_for("the result and the panel as before the dialog",
             lambda: (game.grab(), [differing(a, b) for a, b in zip(result, board_and_panel(game))])[1],
             lambda n: n == [0, 0])


def test_a_new_game_replaces_the_result(game):
    _, result_panel = board_and_panel(game)
    start_game(game)
    game.desktop.move_pointer(0, 0)
    game.keep("03-new-game")
    for py in range(15):
        for px in range(15):
            assert_pixel(game, MAIN, layout.point(px, py), layout.GRID, f"the fresh board's point ({px}, {py})")
    for what, (x, y, w, h) in [("the ranking", (175, 100, 125, 36)), ("the winner picture", (10, 60, 150, 150))]:
        n = game.count(MAIN, layout.Rect(*layout.in_picture(x, y), w, h), layout.BLACK)
        assert n == 0, f"{what} ({n} black pixels) is still shown on the new board"
    assert differing(game.crop(MAIN, layout.PANEL), result_panel) != 0, "the panel still shows the last game"
    assert game.button_enabled(layout.END_GAME), "\"Zakończ grę\" is not enabled in the new game"
    game.move(1, 7, 7)


def test_abort_leaves_the_window_as_before_any_game(game):
    start_board, start_panel = kept["before any game"]
    game.click_button(layout.ABORT)
    game.desktop.move_pointer(0, 0)

    def apart():
        game.grab()
        board, panel = board_and_panel(game)
        return differing(board, start_board), differing(panel, start_panel)

    wait_for("the board area and the panel as before any game: pixels that differ", apart,
             lambda n: n == (0, 0))
    game.keep("04-aborted")
    for py in range(15):
        for px in range(15):
            assert_pixel_not(game, MAIN, layout.point(px, py), layout.GRID, f"the grid at ({px}, {py}) after the abort")


def test_closes_with_status_0_and_silence(game):
    assert_closes_quietly(game)
