"""What only X11 shows: the game doubled on a high-density screen, and a window manager
paused or killed under the game, which the game's drags do without.
"""

from __future__ import annotations


import pytest
from PIL import Image, ImageDraw

import layout
from desktop import run_desktop, wait_for
from game import DIALOG, MAIN, Game, assert_closes_quietly, beside, differing, differing_beside_shadow

pytestmark = pytest.mark.usefixtures("x11_only")

SCALE = 2

# Presses on the board of the doubled game: player, point, and where in the point's
# doubled 40 x 40 cell the press lands, in device pixels. An odd device pixel is half a
# pixel of the window's own size: the cell's last one (39) still belongs to it.
PRESSES = [
    pytest.param(1, (2, 1), (20, 20), id="middle"),
    pytest.param(2, (5, 5), (39, 39), id="last-device-pixel"),
    pytest.param(1, (9, 3), (0, 0), id="first-device-pixel"),
    pytest.param(2, (7, 12), (39, 0), id="top-right"),
    pytest.param(1, (12, 9), (0, 39), id="bottom-left"),
]


@pytest.fixture(scope="module")
def x11_only(desktop):
    if desktop.platform != "x11":
        pytest.skip("X11 only")


def new_game(desktop, dorvel, scratch_root, screenshot_dir, story, **env) -> Game:
    return Game(desktop, dorvel, scratch_root / desktop.name, screenshot_dir,
                f"{desktop.name}-{story}", env or None)


def cover_captions(picture: Image.Image, scale: int) -> Image.Image:
    """The buttons' captions, drawn in a font of twice the size, are all that may
    differ between the doubled window and the window at its size doubled."""
    covered = picture.copy()
    draw = ImageDraw.Draw(covered)
    for b in layout.GAME_BUTTONS:
        draw.rectangle((b.x * scale, b.y * scale, (b.x + b.width) * scale - 1,
                        (b.y + b.height) * scale - 1), fill=(255, 0, 255))
    return covered


@pytest.fixture(scope="module")
def reference(desktop, backdrop, dorvel, scratch_root, screenshot_dir):
    """The main window at its own size, as a picture; that game ends quietly."""
    game = new_game(desktop, dorvel, scratch_root, screenshot_dir, "hidpi-scale1")
    try:
        game.wait_place(MAIN, layout.MAIN_POS, "the main window")
        desktop.move_pointer(0, 0)
        game.wait_painted(MAIN)
        picture = game.crop(MAIN, layout.Rect(0, 0, *layout.MAIN_SIZE), game.grab())
        assert_closes_quietly(game)
        return picture
    finally:
        game.stop()


@pytest.fixture(scope="module")
def doubled(reference, desktop, backdrop, dorvel, scratch_root, screenshot_dir):
    # After the reference, whose game has ended: both windows are titled "Dorvel".
    game = new_game(desktop, dorvel, scratch_root, screenshot_dir, "hidpi-scale2",
                    QT_SCALE_FACTOR=str(SCALE))
    yield game
    game.stop()


def test_doubled_window_is_the_window_with_every_pixel_doubled(doubled, reference, desktop, conventions):
    game = doubled
    place = (layout.MAIN_POS[0] * SCALE, layout.MAIN_POS[1] * SCALE)
    main = game.wait_place(MAIN, place, "the doubled main window")
    assert (main.width, main.height) == (layout.MAIN_SIZE[0] * SCALE, layout.MAIN_SIZE[1] * SCALE)
    desktop.move_pointer(0, 0)
    wait_for("the doubled window to be painted",
             lambda: game.painted(MAIN, layout.MAIN_SIZE))
    expected = cover_captions(reference.resize((reference.width * SCALE, reference.height * SCALE),
                                               Image.NEAREST), SCALE)

    def differing_from_expected() -> int:
        shown = game.crop(MAIN, layout.Rect(0, 0, *layout.MAIN_SIZE), game.grab())
        # Outside the outline the backdrop shows: the outline is compared too.
        return differing_beside_shadow(cover_captions(shown, SCALE), expected,
                                       conventions.shadow_outside_outline)

    # A busy compositor may show the first frames before the window's outline.
    wait_for("the doubled window to be the reference doubled: pixels that differ",
             differing_from_expected, lambda n: n == 0)
    game.keep("01-doubled")


def test_doubled_window_drags_by_exactly_the_drag(doubled, desktop):
    from x11 import RootMessages

    # Pressed on an odd device pixel, half a pixel of the window's own size.
    at = (370.5, 100.5)
    start = doubled.window(MAIN)
    requests = RootMessages(desktop)
    try:
        doubled.assert_drags_window(MAIN, at, 60, 45)
        doubled.assert_drags_window(MAIN, at, -60, -45)
        doubled.wait_place(MAIN, (start.x, start.y), "the doubled window dragged back")
        # The game moves its window itself: no window manager has a move of its own
        # that could outlive the press.
        assert requests.messages("_NET_WM_MOVERESIZE") == [], "the game asked the window manager for a move"
    finally:
        requests.close()


def test_doubled_game_starts(doubled):
    doubled.click_button(layout.NEW_GAME)
    doubled.window(DIALOG)
    doubled.wait_painted(DIALOG)
    doubled.click_button(layout.START, DIALOG)
    doubled.wait_gone(DIALOG)
    wait_for("the empty doubled board",
             lambda: doubled.pixel(MAIN, *layout.point(7, 7), doubled.grab()),
             lambda c: c == layout.GRID)


@pytest.mark.parametrize("player, spot, device", PRESSES)
def test_doubled_press_takes_the_point_of_its_cell(doubled, player, spot, device):
    ox, oy = layout.in_picture(layout.CELL * spot[0], layout.CELL * spot[1])
    doubled.click(MAIN, (ox + device[0] / SCALE, oy + device[1] / SCALE))
    doubled.wait_dot(player, *spot)


def test_doubled_board_shows_no_stray_dot_and_every_pixel_doubled(doubled, desktop):
    desktop.move_pointer(0, 0)
    doubled.keep("02-moves")
    taken = {spot for _, spot, _ in (p.values for p in PRESSES)}
    for py in range(15):
        for px in range(15):
            if (px, py) not in taken:
                seen = doubled.pixel(MAIN, *layout.point(px, py))
                assert seen == layout.GRID, f"free point ({px}, {py}) shows {seen}, not the grid"
    board = doubled.crop(MAIN, layout.BOARD_IMAGE)
    redoubled = board.resize((board.width // 2, board.height // 2), Image.NEAREST).resize(board.size, Image.NEAREST)
    n = differing(board, redoubled)
    assert n == 0, f"{n} device pixels of the doubled board are not part of a doubled pixel"


def test_doubled_game_closes_quietly(doubled):
    assert_closes_quietly(doubled)


# --- A window manager paused or killed under the game ------------------------------


@pytest.fixture(scope="module")
def late_desktop(desktop, scratch_root):
    """A desktop of the same window manager, run so that it can be paused: without
    press bindings of its own, which would hold presses while it is stopped."""
    late = type(desktop).for_late_window_manager()
    if late is None:
        pytest.skip(f"{desktop.name} cannot be paused without holding the presses")
    with run_desktop(late, scratch_root / f"{desktop.name}-late"):
        yield late


@pytest.fixture(scope="module")
def late_game(late_desktop, dorvel, scratch_root, screenshot_dir):
    game = new_game(late_desktop, dorvel, scratch_root, screenshot_dir, "late-wm")
    from x11 import RootMessages

    game.requests = RootMessages(late_desktop)
    yield game
    game.requests.close()
    game.stop()


def move_requests(game) -> list[int]:
    """The directions of the move requests that the game has sent the window manager."""
    return [data[2] for data in game.requests.messages("_NET_WM_MOVERESIZE")]


def test_click_while_the_window_manager_is_paused_moves_nothing(late_game, late_desktop):
    game, d = late_game, late_desktop
    game.wait_place(MAIN, layout.MAIN_POS, "the main window")
    game.point_at(MAIN, *layout.BARE)
    d.pause_window_manager(True)
    try:
        d.press(1)
        d.release(1)
        # The hover frame of "Rozpocznij nową" shows once the game has handled the
        # click and this motion after it.
        game.point_at(MAIN, *layout.NEW_GAME.centre)
        game.wait_frame(layout.NEW_GAME)
    finally:
        d.pause_window_manager(False)
    # Running again, the window manager has had the motion and any request of the game;
    # the window stayed, and nothing holds the pointer.
    d.move_pointer(*beside(game.window(MAIN)))
    d.wait_input_free()
    game.wait_place(MAIN, layout.MAIN_POS, "the main window after the click")
    assert move_requests(game) == [], "the game asked the window manager for a move"


def test_drag_while_the_window_manager_is_paused_ends_at_the_drag(late_game, late_desktop):
    game, d = late_game, late_desktop
    start = game.window(MAIN)
    sx, sy = game.point_at(MAIN, *layout.BARE)
    d.press(1)
    # The game has the press, its button still down, once the window follows a nudge;
    # the rest of the drag is made while the window manager is stopped.
    wait_for("the main window to follow a nudge", lambda: (d.move_pointer(sx + 1, sy), game.find(MAIN))[1],
             lambda w: w is not None and (w.x, w.y) == (start.x + 1, start.y))
    d.pause_window_manager(True)
    try:
        for step in range(1, 6):
            d.move_pointer(sx + 14 * step, sy + 9 * step)
        d.release(1)
        # Once the game shows the hover frame, it has handled the whole drag; the window
        # manager, paused, has its requests waiting.
        game.point_at(MAIN, *layout.NEW_GAME.centre)
        game.wait_frame(layout.NEW_GAME)
    finally:
        d.pause_window_manager(False)
    game.wait_place(MAIN, (start.x + 70, start.y + 45), "the main window dragged while the window manager was paused")
    game.assert_drags_window(MAIN, layout.BARE, -70, -45)


def test_click_on_control_after_a_drag_asks_no_move(late_game):
    game = late_game
    game.click_button(layout.NEW_GAME)
    game.window(DIALOG)
    game.click_button(layout.START, DIALOG)
    game.wait_gone(DIALOG)
    assert move_requests(game) == [], "the game asked the window manager for a move"


def test_background_drags_the_window_with_the_window_manager_killed(late_game, late_desktop):
    game, d = late_game, late_desktop
    d.stop_window_manager()
    wait_for("the killed window manager's check window to go", d.window_manager_ready,
             lambda ready: not ready)
    supported = d._property(d.x.screen().root, "_NET_SUPPORTED", 4)  # ATOM
    assert d.x.intern_atom("_NET_WM_MOVERESIZE") in (supported or []), (
        "the killed window manager took its list of what it supports with it: nothing to test")
    game.assert_drags_window(MAIN, layout.BARE, 70, -50)
    assert move_requests(game) == [], "the game asked the dead window manager to move the window"
    game.keep("01-no-window-manager")
