"""KWin's own check: each KWin desktop starts, shows the game, and passes a press, a
key and a screenshot through to it. The scenarios assume all of that; this says first,
and plainly, which of the parts KWin lends the test does not work.

Runs for the KWin desktops that --desktop selects (all of them if none is named).
"""

from __future__ import annotations

import subprocess

import pytest

import layout
from desktop import run_desktop, stop_process, wait_for
from kde_desktops import KWinWayland, KWinX11

KWIN_DESKTOPS = {cls.name: cls for cls in (KWinX11, KWinWayland)}


def pytest_generate_tests(metafunc):
    if "kwin_name" in metafunc.fixturenames:
        chosen = metafunc.config.getoption("desktop") or list(KWIN_DESKTOPS)
        metafunc.parametrize("kwin_name", [n for n in chosen if n in KWIN_DESKTOPS],
                             scope="module")


@pytest.fixture(scope="module")
def kwin(kwin_name, scratch_root, clients):
    desktop = KWIN_DESKTOPS[kwin_name]()
    desktop.clients = clients
    with run_desktop(desktop, scratch_root / f"check-{kwin_name}"):
        yield desktop


def titled(windows, title):
    return [w for w in windows if w.title == title]


def focused(title):
    """Whether the windows seen hold one with that title that has the keyboard (KWin
    lists a new window a moment before it activates it)."""
    return lambda windows: any(w.focused and w.active for w in titled(windows, title))


def screen_colours(picture, box) -> set:
    part = picture.crop(box)
    return {colour for _, colour in part.getcolors(part.width * part.height)}


def test_game_shows_and_answers_a_press_and_a_key(kwin, dorvel, screenshot_dir, scratch_root):
    assert kwin.windows() == [], "a fresh desktop shows no window of the game"
    empty = kwin.screenshot()
    assert empty.size == kwin.screen
    background = screen_colours(empty, (0, 0, 200, 200))

    log = scratch_root / f"check-{kwin.name}.log"
    with open(log, "wb") as out:
        game = kwin.launch(dorvel, out, subprocess.STDOUT)
    kwin.processes.watch(game.pid)
    try:
        main = titled(wait_for("the main window, focused", kwin.windows, focused("Dorvel"),
                               seconds=30, process=game), "Dorvel")[0]
        assert (main.width, main.height) == layout.MAIN_SIZE

        # Painted: the window's middle holds the game's picture, not the empty screen.
        box = (main.x + 100, main.y + 100, main.x + 300, main.y + 300)
        shown = wait_for("the game's picture on the screen",
                         lambda: len(screen_colours(kwin.screenshot(), box) - background) > 100,
                         seconds=30, process=game)
        assert shown

        x, y = layout.NEW_GAME.centre
        kwin.move_pointer(main.x + x, main.y + y)
        kwin.press()
        kwin.release()
        dialog = titled(wait_for("the dialog after the press, focused", kwin.windows,
                                 focused("Nowa gra"), seconds=30, process=game), "Nowa gra")[0]
        assert (dialog.width, dialog.height) == layout.DIALOG_SIZE
        picture = kwin.screenshot()
        picture.save(screenshot_dir / f"{kwin.name}-check-dialog.png")
        assert picture.size == kwin.screen

        kwin.key("Escape")
        wait_for("the dialog to close on Escape and the main window to take the keyboard",
                 kwin.windows,
                 lambda windows: not titled(windows, "Nowa gra") and focused("Dorvel")(windows),
                 seconds=30, process=game)
    finally:
        stop_process(game)
    assert log.read_bytes() == b"", "the game wrote nothing on stdout or stderr"
