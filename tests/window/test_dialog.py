"""The new-game dialog: where it opens, its outline, dragging it, a press on the main
window while it is open, "Anuluj" and opening it again, and names with Polish letters
typed into it that the score panel and the ranking then show.

One game process for the whole story; the scenarios run in order.
"""

from __future__ import annotations

import time

import pytest

import layout
from desktop import wait_for
from game import (CLICK_SECONDS, DIALOG, MAIN, assert_closes_quietly, assert_pixel, assert_pixel_not,
                  assert_press_outside_outline_passes, assert_shows_exactly_its_outline,
                  differing)


def away_from(main, screen: tuple[int, int]) -> tuple[int, int]:
    """Where the dialog is dragged to: a corner of the screen, 40 pixels in, where
    nothing but the backdrop lies behind it (the main window, with room for a
    desktop's shadow, lies elsewhere)."""
    w, h = layout.DIALOG_SIZE
    margin = 40
    for x, y in ((screen[0] - w - margin, screen[1] - h - margin), (margin, screen[1] - h - margin),
                 (screen[0] - w - margin, margin), (margin, margin)):
        if (x + w + margin <= main.x or main.x + main.width + margin <= x
                or y + h + margin <= main.y or main.y + main.height + margin <= y):
            return x, y
    raise AssertionError(f"no corner of the screen {screen} is clear of the main window {main}")


# Player 1's name is typed as "Żaneta", its last three letters are selected, and after
# the press on the main window one key replaces them: only a kept selection gives
# "Żaną", which player 4's edit holds as typed. Player 2's name has no letter above the
# capitals, players 1 and 3 have accents there: the ranking shows whether they arrived.
NAMES = {2: "Gągy jęgy", 3: "ŚĆŃÓŹ Źółw", 4: "Żaną"}
FIRST, SELECTED, REPLACEMENT = "Żaneta", 3, "ą"


def open_dialog(game):
    game.click_button(layout.NEW_GAME)
    dialog = game.window(DIALOG)
    assert (dialog.width, dialog.height) == layout.DIALOG_SIZE, f"the dialog is {dialog}"
    game.wait_painted(DIALOG)
    return dialog


def assert_centred_over(main, dialog, what: str) -> None:
    w, h = layout.DIALOG_SIZE
    centre = (main.x + (main.width - w) // 2, main.y + (main.height - h) // 2)
    assert abs(dialog.x - centre[0]) <= 1 and abs(dialog.y - centre[1]) <= 1, (
        f"the dialog {what} at ({dialog.x}, {dialog.y}), not centred over the main window "
        f"at {centre}")


def test_opens_where_the_desktop_puts_it(game, conventions):
    main = game.window(MAIN)
    game.wait_painted(MAIN)
    game.desktop.move_pointer(0, 0)
    alone = game.grab()
    dialog = open_dialog(game)
    width, height = game.desktop.screen
    w, h = layout.DIALOG_SIZE
    if conventions.dialog_first_place == "screen-centre":
        centre = ((width - w) // 2, (height - h) // 2)
        assert abs(dialog.x - centre[0]) <= 1 and abs(dialog.y - centre[1]) <= 1, (
            f"the dialog opened at ({dialog.x}, {dialog.y}), not centred on the screen at {centre}")
    elif conventions.dialog_first_place == "over-main":
        assert_centred_over(main, dialog, "opened")
    game.keep("01-dialog")
    # Where it lies over the main window, its gap and column 0 show the main window
    # as it was.
    for at in layout.DIALOG_OUTSIDE:
        sx, sy = game.to_screen(DIALOG, *at)
        if main.x <= sx < main.x + main.width and main.y <= sy < main.y + main.height:
            seen, before = game.picture.getpixel((sx, sy)), alone.getpixel((sx, sy))
            # Dimmed: about half as bright once the dimming has ended.
            shows_main = (all(0.4 * b <= s <= b for s, b in zip(seen, before))
                          if conventions.dims_main_under_dialog else seen == before)
            assert shows_main, (
                f"the dialog's outside at {at} is {seen}: not the main window behind it, {before}")


def test_buttons_answer_the_pointer_after_a_click_on_background(game):
    """A click on the bare background asks for a move, whose release the desktop may
    take for itself and never hand to the game. The pointer then goes straight onto
    "Anuluj", never leaving the dialog, and its hover frame shows: the game counts the
    button up again without a release or a leave of its window."""
    game.click_on_background(DIALOG, layout.DIALOG_BARE)
    game.point_at(DIALOG, *layout.CANCEL.centre)
    game.wait_frame(layout.CANCEL, title=DIALOG,
                    what="the hover frame of \"Anuluj\" after a click on the dialog's background")


# How far the attached pair is dragged: well inside the screen and clear of its edges
# and the top bar, where a window manager's move could resist.
PAIR_DRAG = (150, 100)


def test_drags_by_exactly_the_drag(game, conventions):
    dialog, main = game.window(DIALOG), game.window(MAIN)
    if conventions.dialog_drags_alone:
        x, y = away_from(main, game.desktop.screen)
        game.assert_drags_window(DIALOG, layout.DIALOG_BARE, x - dialog.x, y - dialog.y)
        now = game.window(MAIN)
        assert (now.x, now.y) == (main.x, main.y), f"the main window moved with the dialog: {now}"
        return
    # Attached, the dialog takes its parent along: both move by exactly the drag, and
    # back.
    dx, dy = PAIR_DRAG
    for by in ((dx, dy), (-dx, -dy)):
        game.assert_drags_window(DIALOG, layout.DIALOG_BARE, *by)
        main = game.wait_place(MAIN, (main.x + by[0], main.y + by[1]),
                               f"the main window dragged by {by} with its dialog")


def assert_both_stay(game, backdrop, conventions, dialog, main) -> None:
    """Neither window moves any more: after a motion that a moving window would follow,
    a right press reaches the backdrop beside the window that borders it (the dialog,
    dragged off on its own; the main window, under its attached dialog), and both
    windows are where they were.

    On X11 the game may have asked the window manager for a move, a request that
    travels on its own way and could reach the window manager after that right press,
    which it would then take from the backdrop. So first the hover frame of "Anuluj":
    it shows once the game has handled the click, and its request has gone before."""
    if game.desktop.platform == "x11":
        game.point_at(DIALOG, *layout.CANCEL.centre)
        game.wait_frame(layout.CANCEL, title=DIALOG, what="the hover frame of \"Anuluj\" after the click")
    if conventions.dialog_drags_alone:
        game.assert_nothing_moving(backdrop, dialog, DIALOG, layout.CANCEL)
    else:
        game.assert_nothing_moving(backdrop, main)
    for start in (dialog, main):
        now = game.window(start.title)
        assert (now.x, now.y) == (start.x, start.y), f"{start.title!r} moved to {now} from {start}"


# A press on the background asks for a move (on GNOME the window manager's), which
# must end with its release however quickly it follows.
@pytest.mark.parametrize("hold", [pytest.param(CLICK_SECONDS, id="player"),
                                  pytest.param(0, id="instant")])
def test_quick_clicks_on_background_leave_nothing_moving(game, backdrop, conventions, hold):
    dialog, main = game.window(DIALOG), game.window(MAIN)
    d = game.desktop
    for _ in range(10):
        game.point_at(DIALOG, *layout.DIALOG_BARE)
        # The pointer rests on the dialog before the click, as a player's does.
        d.sync()
        d.press(1)
        time.sleep(hold)
        d.release(1)
        assert_both_stay(game, backdrop, conventions, dialog, main)


def test_click_released_while_the_window_manager_is_stopped_moves_nothing(game, backdrop, conventions):
    """On X11 with a window manager that moves the attached dialog itself: the press
    asks it for the move, and the release comes before the window manager, stopped,
    has read the request. Running again, it takes the pointer for a button that is up,
    and must let go of it at once."""
    d = game.desktop
    if d.platform != "x11" or conventions.dialog_drags_alone:
        pytest.skip("the game moves its dialog itself here")
    if d.name == "gnome-x11":
        # Attached, and with the focus that this test gives it, the dialog is held by
        # the game, which moves its parent, and the pair with it, until the release.
        pytest.skip("the game moves the attached pair itself here")
    from x11 import RootMessages, XvfbDesktop

    dialog, main = game.window(DIALOG), game.window(MAIN)
    requests = RootMessages(d)
    try:
        # The dialog has the focus: a window manager that takes the presses on windows
        # without it (to focus them) would hold this one while stopped.
        d.activate(DIALOG)
        wait_for("the dialog to have the focus", lambda: game.window(DIALOG).focused)
        game.point_at(DIALOG, *layout.DIALOG_BARE)
        d.sync()
        asked = len(requests.messages("_NET_WM_MOVERESIZE"))
        d.pause_window_manager(True)
        try:
            d.press(1)
            wait_for("the game to ask the window manager for a move",
                     lambda: len(requests.messages("_NET_WM_MOVERESIZE")), lambda n: n > asked)
            d.release(1)
            # The X server alone: the stopped window manager answers nothing.
            XvfbDesktop.sync(d)
        finally:
            d.pause_window_manager(False)
        d.wait_input_free()
        assert_both_stay(game, backdrop, conventions, dialog, main)
    finally:
        requests.close()


def test_shows_exactly_its_outline(game, conventions):
    if not conventions.dialog_drags_alone:
        pytest.skip("the dialog cannot be taken off the main window here")
    game.desktop.move_pointer(0, 0)
    assert_shows_exactly_its_outline(game, DIALOG, layout.outline("FNowa", layout.DIALOG_SIZE),
                                     conventions.shadow_outside_outline)


@pytest.mark.parametrize("at", layout.DIALOG_OUTSIDE)
def test_outside_the_outline_shows_and_takes_the_backdrop(game, backdrop, conventions, at):
    if not conventions.dialog_drags_alone:
        pytest.skip("the dialog cannot be taken off the main window here")
    game.grab()
    assert_pixel(game, DIALOG, at, layout.BACKDROP, "the backdrop outside the dialog's outline")
    if conventions.presses_outside_outline_reach_below:
        assert_press_outside_outline_passes(game, backdrop, DIALOG, at)


def test_inside_the_outline_is_the_dialog(game):
    game.grab()
    for at in layout.DIALOG_INSIDE:
        assert_pixel_not(game, DIALOG, at, layout.BACKDROP, "the dialog inside its outline")


def test_reopens_where_it_was_after_cancel(game, conventions):
    before = game.window(DIALOG)
    game.click_button(layout.CANCEL, DIALOG)
    game.wait_gone(DIALOG)
    dialog = open_dialog(game)
    # Shown again, the dialog is a new window, which only the compositor places: as it
    # placed the first.
    if conventions.program_places_windows:
        assert (dialog.x, dialog.y) == (before.x, before.y), (
            f"the dialog reopened at ({dialog.x}, {dialog.y}), not where it closed ({before.x}, {before.y})")
    elif conventions.dialog_first_place == "over-main":
        assert_centred_over(game.window(MAIN), dialog, "reopened")
    game.keep("02-dialog-again")


def edit_text(game, player: int):
    """The inside of a name edit, without its frame and the caret's column at the end."""
    rect = layout.NAME_EDITS[player - 1]
    return game.crop(DIALOG, layout.Rect(rect.x + 3, rect.y + 3, 80, rect.height - 6))


def test_takes_names_with_polish_letters(game):
    d = game.desktop
    for box in layout.PLAYER_BOXES:
        game.click(DIALOG, box.centre)
    for player in (2, 3, 4, 1):
        rect = layout.NAME_EDITS[player - 1]
        game.click(DIALOG, (rect.x + 60, rect.y + 10))
        # Keys typed at once after the press may still reach the edit that had the focus.
        wait_for(f"name edit {player} to show the focus",
                 lambda: game.pixel(DIALOG, rect.x + 58, rect.y, game.grab()),
                 lambda c: c == layout.FOCUS_FRAME)
        d.key("ctrl+a")
        d.type_text(NAMES.get(player, FIRST))
    for _ in range(SELECTED):
        d.key("shift+Left")
    game.keep("03-names")


def test_press_on_main_window_leaves_dialog_on_top_and_focused(game, conventions):
    before = game.window(DIALOG)
    game.click(MAIN, layout.BARE)
    # The press has reached the game once the game has answered it: the dialog is back
    # on top and (where the desktop shows it so) active.
    def state():
        windows = game.desktop.windows()
        dialog = next((w for w in windows if w.title == DIALOG), None)
        main = next((w for w in windows if w.title == MAIN), None)
        return dialog, main

    def settled(seen):
        dialog, main = seen
        if dialog is None or main is None:
            return False
        on_top = dialog.stacking is None or dialog.stacking > main.stacking
        focused = dialog.focused or not conventions.dialog_active_after_press
        return on_top and focused

    dialog, main = wait_for("the dialog on top of the main window and focused", state, settled)
    if conventions.dialog_active_after_press and dialog.active is not None:
        assert dialog.active, f"the dialog is not the active window: {dialog}"
    if conventions.dialog_stays_after_press:
        assert (dialog.x, dialog.y) == (before.x, before.y), (
            f"the dialog moved from ({before.x}, {before.y}) to ({dialog.x}, {dialog.y})")
    if conventions.program_places_windows:
        assert (main.x, main.y) == layout.MAIN_POS, f"the main window moved: {main}"
    game.keep("04-after-press")


def test_focused_edit_keeps_text_caret_and_selection(game):
    game.desktop.type_text(REPLACEMENT)
    # Player 1's edit shows the same text as player 4's once the caret blinks off.
    def pixels_apart() -> int:
        game.grab()
        return differing(edit_text(game, 1), edit_text(game, 4))

    wait_for("player 1's name to read like player 4's (\"Żaną\"): pixels that differ",
             pixels_apart, lambda n: n == 0)


def test_start_begins_the_game_with_the_typed_names(game):
    game.click_button(layout.START, DIALOG)
    game.wait_gone(DIALOG)
    game.desktop.move_pointer(0, 0)

    def bands():
        game.grab()
        found = []
        for player in range(1, 5):
            top = layout.band_top(player, 4)
            band = layout.Rect(layout.PANEL.x, top, 125, 18)
            found.append(game.count(MAIN, band, layout.PLAYER_COLOURS[player - 1]))
        return found

    wait_for("four names in the score panel, each in its player's colour", bands,
             lambda counts: all(n >= 20 for n in counts))
    game.keep("05-game")
    game.keep_zoomed("panel", layout.PANEL)
    # Every score is 0: nothing in the rows of the score bars.
    for player in range(1, 5):
        bar = layout.Rect(layout.PANEL.x, layout.band_top(player, 4) + 18, 161, 17)
        n = game.count(MAIN, bar, layout.PLAYER_COLOURS[player - 1])
        assert n == 0, f"band {player} of the score panel has {n} pixels in its bar's rows"


def test_ranking_shows_the_accents(game):
    game.click_button(layout.END_GAME)
    names_x = layout.RANKING_X + 20

    def line(i):
        return layout.Rect(*layout.in_picture(names_x, layout.RANKING_Y + layout.RANKING_LINE * i),
                           105, layout.RANKING_LINE)

    def ink(rect):
        return rect.width * rect.height - game.count(MAIN, rect, layout.WHITE)

    field = layout.Rect(*layout.in_picture(0, 0), 300, 300)

    def result_shown():
        game.grab()
        return game.count(MAIN, field, layout.GRID), ink(line(3))

    wait_for("the result screen (no grid) with a ranking of four names", result_shown,
             lambda seen: seen[0] == 0 and seen[1] >= 20)
    game.desktop.move_pointer(0, 0)
    game.keep("06-result")
    game.keep_zoomed("result", layout.Rect(*layout.in_picture(0, 0), *layout.RESULT_SIZE))

    def first_inked_row(rect):
        for row in range(rect.height):
            if ink(layout.Rect(rect.x, rect.y + row, rect.width, 1)):
                return row
        return None

    tops = [first_inked_row(line(i)) for i in range(3)]
    # Players 1 and 3 (all at 0 points, ranked in their order) have letters with
    # accents over capitals, which reach the top row of their cells; player 2 has none.
    assert tops[0] == 0 and tops[2] == 0 and tops[1] > 0, (
        f"the accents of the typed names do not show: first inked rows {tops} of lines 1 to 3")
    above = layout.Rect(*layout.in_picture(layout.RANKING_X, layout.RANKING_Y - 1), 125, 1)
    below = layout.Rect(*layout.in_picture(layout.RANKING_X, layout.RANKING_Y + 4 * layout.RANKING_LINE), 125, 1)
    assert ink(above) == 0, "the ranking has ink above its first line"
    assert ink(below) == 0, "the ranking has ink below its fourth line"


def test_closes_with_status_0_and_silence(game):
    assert_closes_quietly(game)
