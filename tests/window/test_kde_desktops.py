"""KWin's own check: each KWin desktop starts, shows the game, and passes a press, a
key and a screenshot through to it. The scenarios assume all of that; this says first,
and plainly, which of the parts KWin lends the test does not work.

Runs for the KWin desktops that --desktop selects (all of them if none is named).
"""

from __future__ import annotations

import subprocess

import pytest

from kde_desktops import KWinWayland, KWinX11, wait_for

KWIN_DESKTOPS = {cls.name: cls for cls in (KWinX11, KWinWayland)}

MAIN_SIZE = (564, 389)  # ui/Unit1.cpp, TForma: setFixedSize
DIALOG_SIZE = (350, 213)  # ui/Unit2.cpp, TFNowa: setFixedSize
NEW_GAME_BUTTON = (416 + 105 // 2, 336 + 25 // 2)  # ui/Unit1.cpp, SbNowa, its centre


def pytest_generate_tests(metafunc):
    if "kwin_name" in metafunc.fixturenames:
        chosen = metafunc.config.getoption("desktop") or list(KWIN_DESKTOPS)
        metafunc.parametrize("kwin_name", [n for n in chosen if n in KWIN_DESKTOPS],
                             scope="module")


@pytest.fixture(scope="module")
def kwin(kwin_name, scratch_root):
    desktop = KWIN_DESKTOPS[kwin_name]()
    try:
        desktop.start(scratch_root / f"check-{kwin_name}")
        yield desktop
    finally:
        desktop.stop()


def titled(desktop, title):
    return [w for w in desktop.windows() if w.title == title]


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
    try:
        main = wait_for("the main window", lambda: titled(kwin, "Dorvel"), 30, game)[0]
        assert (main.width, main.height) == MAIN_SIZE
        assert main.focused and main.active

        # Painted: the window's middle holds the game's picture, not the empty screen.
        box = (main.x + 100, main.y + 100, main.x + 300, main.y + 300)
        shown = wait_for("the game's picture on the screen",
                         lambda: len(screen_colours(kwin.screenshot(), box) - background) > 100,
                         30, game)
        assert shown

        kwin.move_pointer(main.x + NEW_GAME_BUTTON[0], main.y + NEW_GAME_BUTTON[1])
        kwin.press()
        kwin.release()
        dialog = wait_for("the dialog after the press",
                          lambda: titled(kwin, "Nowa gra"), 30, game)[0]
        assert (dialog.width, dialog.height) == DIALOG_SIZE
        assert dialog.focused, "the dialog opened by the press takes the keyboard"
        picture = kwin.screenshot()
        picture.save(screenshot_dir / f"{kwin.name}-check-dialog.png")
        assert picture.size == kwin.screen

        kwin.key("Escape")
        wait_for("the dialog to close on Escape", lambda: not titled(kwin, "Nowa gra"), 30, game)
        assert titled(kwin, "Dorvel")[0].focused
    finally:
        game.terminate()
        game.wait()
    assert log.read_bytes() == b"", "the game wrote nothing on stdout or stderr"
