"""The desktop itself, before any scenario leans on it: it starts, shows the game where it
says the game is, and carries a press, a key and a screenshot.

    pytest tests/window/test_desktop_selfcheck.py --dorvel build/dorvel --desktop gnome-wayland
"""

from __future__ import annotations

import time

MAIN_TITLE = "Dorvel"
DIALOG_TITLE = "Nowa gra"
MAIN_SIZE = (564, 389)  # TForma's setFixedSize (ui/Unit1.cpp)
NEW_GAME = (416 + 52, 336 + 12)  # the centre of SbNowa, "Rozpocznij nową"
CLOSE = (500 + 11, 7 + 11)
# The outline from assets/Forma.rgn: the body's top, and the gap between the title
# tab and the button tab.
INSIDE = (300, 30)
OUTSIDE = (300, 5)
# How much darker a compositor's drop shadow makes the screen beside a window (gnome-shell
# on X11: at most 10 of 255 at that point).
SHADOW = 48  # the centre of SpeedButton2, which closes the game
SECONDS = 30


def wait_until(what: str, condition, seconds: float = SECONDS):
    """Returns condition()'s first true value; on time-out fails with the last one."""
    deadline = time.monotonic() + seconds
    while True:
        seen = condition()
        if seen:
            return seen
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}; last saw {seen!r}")
        time.sleep(0.05)


def window(desktop, title: str):
    return next((w for w in desktop.windows() if w.title == title), None)


def test_starts_shows_the_game_and_takes_press_key_and_screenshot(desktop, dorvel,
                                                                  tmp_path):
    before = desktop.screenshot()
    assert before.size == desktop.screen and before.mode == "RGB"

    out, err = open(tmp_path / "stdout", "wb"), open(tmp_path / "stderr", "wb")
    game = desktop.launch(dorvel, out, err)
    try:
        main = wait_until("the main window", lambda: window(desktop, MAIN_TITLE))
        assert (main.width, main.height) == MAIN_SIZE

        # The game is on the screen where the desktop says it is: inside its outline
        # the screen has changed, just outside it (between the two tabs at the top)
        # it shows what was there before.
        inside = (main.x + INSIDE[0], main.y + INSIDE[1])
        outside = (main.x + OUTSIDE[0], main.y + OUTSIDE[1])
        shown = wait_until("the game's first frame",
                           lambda: (lambda now: now if now.getpixel(inside)
                                    != before.getpixel(inside) else None)(
                               desktop.screenshot()))
        shown.save(tmp_path / "shown.png")
        # A compositor's shadow may darken the screen there; nothing paints it.
        darkened = [b - s for b, s in zip(before.getpixel(outside), shown.getpixel(outside))]
        assert all(0 <= d <= SHADOW for d in darkened), (outside, darkened)

        # A press on "Rozpocznij nową" opens the new-game dialog with the focus.
        desktop.move_pointer(main.x + NEW_GAME[0], main.y + NEW_GAME[1])
        desktop.press()
        desktop.release()
        desktop.sync()
        dialog = wait_until("the dialog with the focus",
                            lambda: (lambda d: d if d and d.focused else None)(
                                window(desktop, DIALOG_TITLE)))
        assert dialog.width > 0 and dialog.height > 0

        # A key reaches it: Escape cancels it.
        desktop.key("Escape")
        desktop.sync()
        wait_until("the dialog to close", lambda: window(desktop, DIALOG_TITLE) is None)

        desktop.move_pointer(main.x + CLOSE[0], main.y + CLOSE[1])
        desktop.press()
        desktop.release()
        assert game.wait(SECONDS) == 0
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
        out.close()
        err.close()
