"""Writes docs/screenshot.png, the README's picture of the game: the real program on a
private X server with openbox (the window tests' desktop, tests/window), a game of a
few moves with a capture, and the main window cut out of the screen, 564 x 389, with
everything outside its outline transparent.

    tools/screenshot.sh [path/to/dorvel [output.png]]

The defaults are build/dorvel and docs/screenshot.png in the repository. It needs what
the real-window tests need (./build.sh test installs it), and takes a few seconds.

The outline is found by taking the screen twice, once on a black and once on a white
desktop: the pixels that differ are the desktop's, those that agree the window's. The
picture is written only if that outline is the window's stored one (assets/Forma.rgn)
pixel for pixel. Every process it starts (Xvfb, openbox, the game) is stopped again by
its PID, however it ends.
"""

from __future__ import annotations

import shutil
import signal
import sys
import tempfile
from pathlib import Path

from PIL import Image, ImageChops

REPO = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPO / "tests" / "window"))

import layout  # noqa: E402
from game import DIALOG, MAIN, Game, wait_for  # noqa: E402
from x11_desktops import Openbox  # noqa: E402

# The game of the picture, as tests/window/test_game.py plays it: player 1 rings player
# 2's dot at (2, 2); player 2 plays far away meanwhile. (player, x, y) in turn.
MOVES = [(1, 2, 1), (2, 2, 2), (1, 1, 2), (2, 8, 8), (1, 3, 2), (2, 9, 9), (1, 2, 3)]
CAPTURED = (2, 2)

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


def play(game: Game) -> None:
    """Starts a game of two through the dialog and plays MOVES, up to the capture."""
    game.window(MAIN)
    game.wait_place(MAIN, layout.MAIN_POS, "the main window")
    game.wait_painted(MAIN)
    game.click_button(layout.NEW_GAME)
    game.window(DIALOG)
    game.wait_painted(DIALOG)
    game.click_button(layout.START, DIALOG)
    game.wait_gone(DIALOG)
    wait_for("the empty board", lambda: game.pixel(MAIN, *layout.point(5, 5), game.grab()),
             lambda seen: seen == layout.GRID)
    for player, x, y in MOVES:
        game.move(player, x, y)
    wait_for(f"player 2's dot at {CAPTURED} to show as captured",
             lambda: game.pixel(MAIN, *layout.point(*CAPTURED, 0, -5), game.grab()),
             lambda seen: seen == layout.CAPTURED_RIM[2])


def on_desktop(game: Game, rgb: tuple[int, int, int]) -> Image.Image:
    """The main window and what shows through its outline, with a desktop of colour rgb
    beneath it (a backdrop window of the test desktop's)."""
    backdrop = game.desktop.show_backdrop(rgb)
    try:
        # Also between the window's two tabs, where the desktop shows through it.
        between_tabs = layout.MAIN_OUTSIDE[0]
        wait_for(f"the desktop to turn {rgb} between the window's tabs",
                 lambda: game.pixel(MAIN, *between_tabs, game.grab()),
                 lambda seen: seen == rgb)
        return game.crop(MAIN, layout.Rect(0, 0, *layout.MAIN_SIZE)).convert("RGB")
    finally:
        backdrop.close()


def cut_out(on_black: Image.Image, on_white: Image.Image) -> Image.Image:
    """The window as it shows on black, opaque where both pictures agree (the window's
    own pixels) and transparent where they differ (the desktop's)."""
    difference = ImageChops.difference(on_black, on_white).convert("L")
    window = difference.point(lambda v: 255 if v == 0 else 0)
    picture = on_black.copy()
    picture.putalpha(window)
    return picture


def check(picture: Image.Image) -> None:
    """The picture is the window's size, and opaque exactly inside its stored outline."""
    if picture.size != layout.MAIN_SIZE:
        raise SystemExit(f"the picture is {picture.size}, not {layout.MAIN_SIZE}")
    outline = layout.outline("Forma", layout.MAIN_SIZE)
    alpha = picture.getchannel("A")
    wrong = [(i % picture.width, i // picture.width)
             for i, (inside, a) in enumerate(zip(outline.getdata(), alpha.getdata()))
             if a != (255 if inside else 0)]
    if wrong:
        raise SystemExit(f"{len(wrong)} pixels of the picture disagree with the window's "
                         f"outline (assets/Forma.rgn), the first at {wrong[0]}")


def main(argv: list[str]) -> int:
    dorvel = Path(argv[1] if len(argv) > 1 else REPO / "build" / "dorvel").resolve()
    output = Path(argv[2] if len(argv) > 2 else REPO / "docs" / "screenshot.png").resolve()
    if not dorvel.is_file():
        print(f"no game at {dorvel}: build it, or name it as the first argument",
              file=sys.stderr)
        return 2
    # A stop asked for from outside ends as an interruption does: cleaned up.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))

    scratch = Path(tempfile.mkdtemp(prefix="dorvel-screenshot."))
    desktop = Openbox()
    try:
        desktop.start(scratch / "desktop")
        game = Game(desktop, dorvel, scratch / "game", scratch, "screenshot")
        try:
            play(game)
            # No button may show its hover frame: the pointer goes off the window.
            width, height = desktop.screen
            desktop.move_pointer(width - 10, height - 10)
            picture = cut_out(on_desktop(game, BLACK), on_desktop(game, WHITE))
            if game.output():
                print(f"the game printed:\n{game.output()}", file=sys.stderr)
        finally:
            game.stop()
    finally:
        desktop.stop()
        shutil.rmtree(scratch, ignore_errors=True)

    check(picture)
    output.parent.mkdir(parents=True, exist_ok=True)
    picture.save(output, optimize=True)
    print(f"wrote {output}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
