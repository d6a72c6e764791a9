"""The game on a desktop, as a player drives it: its windows, presses and drags in
window coordinates, screenshots, and the checks the scenarios share.

Waits (desktop.wait_for) return what they last saw and put it in their failure
message; helpers that assert are named assert_*. A check that something does not happen waits for a later
event that proves it had its chance, never for a bare sleep.
"""

from __future__ import annotations

import subprocess
import time
from pathlib import Path

from PIL import Image, ImageChops

import layout
from desktop import Desktop, Window, stop_process, wait_for

MAIN = "Dorvel"
DIALOG = "Nowa gra"
# How long a click holds the button: a quick player's click.
CLICK_SECONDS = 0.05


def count(picture: Image.Image, box: tuple[int, int, int, int], colour) -> int:
    """How many pixels of the (x, y, width, height) box of the picture have colour."""
    x, y, w, h = box
    return sum(1 for c in picture.crop((x, y, x + w, y + h)).getdata() if c == colour)


def colours(picture: Image.Image, box: tuple[int, int, int, int]) -> int:
    x, y, w, h = box
    return len(picture.crop((x, y, x + w, y + h)).getcolors(w * h) or ())


def differing(a: Image.Image, b: Image.Image) -> int:
    """How many pixels of two pictures of one size differ."""
    assert a.size == b.size, f"pictures of {a.size} and {b.size}"
    difference = ImageChops.difference(a.convert("RGB"), b.convert("RGB"))
    return sum(1 for c in difference.getdata() if c != (0, 0, 0))


def differing_beside_shadow(a: Image.Image, b: Image.Image, shadow: int) -> int:
    """As differing, but a pixel where both pictures show the backdrop under a desktop's
    shadow (each channel at most shadow darker) is not counted: the shadow around a
    window is the desktop's, drawn at the screen's scale and darker on the focused
    window."""
    if not shadow:
        return differing(a, b)
    assert a.size == b.size, f"pictures of {a.size} and {b.size}"

    def shadowed(c) -> bool:
        return all(0 <= k - v <= shadow for k, v in zip(layout.BACKDROP, c))

    return sum(1 for p, q in zip(a.convert("RGB").getdata(), b.convert("RGB").getdata())
               if p != q and not (shadowed(p) and shadowed(q)))


class Game:
    """One running game process on a desktop."""

    def __init__(self, desktop: Desktop, program: Path, folder: Path, shots: Path,
                 shot_prefix: str, extra_env: dict[str, str] | None = None) -> None:
        self.desktop = desktop
        self.shots = shots
        self.shot_prefix = shot_prefix
        folder.mkdir(parents=True, exist_ok=True)
        self.stdout_path = folder / f"{shot_prefix}.stdout"
        self.stderr_path = folder / f"{shot_prefix}.stderr"
        with open(self.stdout_path, "wb") as out, open(self.stderr_path, "wb") as err:
            # Without extra_env, as the interface first offered launch.
            self.process = (desktop.launch(program, out, err, extra_env) if extra_env
                            else desktop.launch(program, out, err))
        # Stopped here, and checked with the desktop's own once the desktop stops.
        desktop.processes.watch(self.process.pid)
        # The scale the game draws at: window coordinates times this are screen pixels.
        self.scale = int((extra_env or {}).get("QT_SCALE_FACTOR", "1"))
        self.picture: Image.Image | None = None
        # The windows' places for reading the current screenshot, asked once for it:
        # on a desktop that finds windows in screenshots, each asking takes one more.
        self.places: dict[str, Window] = {}

    # --- Life -------------------------------------------------------------------
    def stop(self) -> None:
        stop_process(self.process)

    def output(self) -> str:
        """What the game printed, but for the lines that the desktop's test input makes
        Qt print (Desktop.input_noise)."""
        printed = (self.stdout_path.read_text(errors="replace")
                   + self.stderr_path.read_text(errors="replace"))
        return "".join(line for line in printed.splitlines(keepends=True)
                       if line.rstrip("\n") not in self.desktop.input_noise)

    def wait_exit(self, seconds: float = 10) -> int:
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the game is still running {seconds} s later") from None

    # --- Windows ----------------------------------------------------------------
    def find(self, title: str) -> Window | None:
        return next((w for w in self.desktop.windows() if w.title == title), None)

    def window(self, title: str = MAIN) -> Window:
        """The window, once it is shown."""
        return wait_for(f"the window {title!r} to be shown", lambda: self.find(title),
                        lambda w: w is not None)

    def wait_gone(self, title: str) -> None:
        wait_for(f"the window {title!r} to go", lambda: self.desktop.windows(),
                 lambda ws: all(w.title != title for w in ws))

    def wait_place(self, title: str, place: tuple[int, int], what: str) -> Window:
        """Waits until the window is at place (a window manager may settle a window
        shortly after mapping or moving it)."""
        return wait_for(f"{what} at {place}", lambda: self.find(title),
                        lambda w: w is not None and (w.x, w.y) == place)

    def to_screen(self, title: str, x: int, y: int) -> tuple[int, int]:
        w = self.window(title)
        return w.x + int(x * self.scale), w.y + int(y * self.scale)

    # --- Input, in window coordinates --------------------------------------------
    def point_at(self, title: str, x: int, y: int) -> tuple[int, int]:
        sx, sy = self.to_screen(title, x, y)
        self.desktop.move_pointer(sx, sy)
        return sx, sy

    def click(self, title: str, at: tuple[int, int], button: int = 1) -> None:
        """A player's click: the button is held for a moment, as a finger holds it. (A
        release sent at once is the quick clicks' case, in test_main_window.py.)"""
        self.point_at(title, *at)
        self.desktop.press(button)
        time.sleep(CLICK_SECONDS)
        self.desktop.release(button)

    def click_on_background(self, title: str, at: tuple[int, int]) -> None:
        """A player's click on a place that asks for a move, the pointer resting there
        first; returns once the desktop has let go of the pointer again."""
        self.point_at(title, *at)
        # A desktop still handling the way there could hand it to the move.
        self.desktop.sync()
        self.desktop.press(1)
        time.sleep(CLICK_SECONDS)
        self.desktop.release(1)
        self.desktop.wait_input_free()

    def click_button(self, rect: layout.Rect, title: str = MAIN) -> None:
        self.click(title, rect.centre)

    def move(self, player: int, px: int, py: int) -> None:
        """The player to move presses point (px, py); waits until that player's dot
        shows there, which also proves that the turn had passed to them."""
        self.click(MAIN, layout.point(px, py))
        self.wait_dot(player, px, py)

    def assert_drags_window(self, title: str, at: tuple[int, int], dx: int, dy: int) -> Window:
        """A left drag from at in the window by (dx, dy), which must move the window by
        exactly the drag: it must follow a one-pixel nudge at once, with no jump, and end
        moved by (dx, dy). With dx = dy = 0: a press on a place that starts a move."""
        before = self.window(title)
        x0, y0 = before.x, before.y
        sx, sy = x0 + int(at[0] * self.scale), y0 + int(at[1] * self.scale)
        d = self.desktop
        d.move_pointer(sx, sy)
        # A window manager that has not yet handled the input before this drag could
        # apply an old motion to the move that the press begins.
        d.sync()
        d.press(1)
        try:
            d.wait_move_started()
            # A compositor takes the pointer a moment after the press; only a motion
            # after that moves the window: nudge until it follows.
            def nudged():
                d.move_pointer(sx + 2, sy)
                d.move_pointer(sx + 1, sy)
                w = self.find(title)
                return None if w is None else (w.x, w.y)

            seen = wait_for(f"{title!r} to follow a left press at {at} nudged by one pixel",
                            nudged, lambda p: p not in ((x0, y0), (x0 + 2, y0)))
            assert seen == (x0 + 1, y0), (
                f"{title!r} at ({x0}, {y0}) jumped to {seen} when the pointer, pressed at "
                f"{at}, moved by one pixel: it does not follow the pointer")
            d.move_pointer(sx + dx, sy + dy)
            return self.wait_place(title, (x0 + dx, y0 + dy),
                                   f"{title!r} dragged by ({dx}, {dy}) from ({x0}, {y0})")
        finally:
            d.release(1)
            d.wait_input_free()

    def assert_nothing_moving(self, backdrop, start: Window, title: str = MAIN,
                              button: layout.Rect = layout.NEW_GAME) -> None:
        """Proves that no move of the window was left going: after a pointer motion that
        a moving window would have followed, a later input reaches where it was sent
        (a window manager or compositor still moving the window would hold the pointer),
        and the window is still at start. That input is a right press on the backdrop
        beside the window, where the backdrop counts presses; else the pointer on one of
        the window's buttons, whose hover frame then shows."""
        if not backdrop.counts_presses:
            sx, sy = start.x + button.centre[0], start.y + button.centre[1]
            self.desktop.move_pointer(sx + 20, sy + 20)
            self.desktop.move_pointer(sx, sy)
            self.wait_frame(button, title=title, what=f"the hover frame of {button} in {title!r}, "
                            "which a window moving with the pointer would not show")
        else:
            self.right_press_beside(backdrop, start)
        now = self.window(title)
        assert (now.x, now.y) == (start.x, start.y), f"{title!r} moved to {now} from {start}"

    def right_press_beside(self, backdrop, window: Window) -> None:
        """A right press on the backdrop just left of the window, and a wait until it
        has arrived there: every input sent before it has been delivered too, since
        display servers and compositors deliver input in order."""
        spot = beside(window)
        before = backdrop.presses(*spot, button=3)
        self.desktop.move_pointer(*spot)
        self.desktop.press(3)
        self.desktop.release(3)
        wait_for("a right press beside the window to reach the backdrop",
                 lambda: backdrop.presses(*spot, button=3), lambda n: n > before)

    # --- Pictures ---------------------------------------------------------------
    def grab(self) -> Image.Image:
        self.picture = self.desktop.screenshot()
        self.places = {}
        return self.picture

    def keep(self, name: str) -> Path:
        """A screenshot kept for people to look at; it becomes the current one."""
        self.grab()
        path = self.shots / f"{self.shot_prefix}-{name}.png"
        self.picture.save(path)
        return path

    def keep_zoomed(self, name: str, rect: layout.Rect) -> Path:
        """A part of the main window in the current screenshot, four times enlarged
        pixel for pixel, for a person to judge the letters."""
        picture = self.crop(MAIN, rect)
        path = self.shots / f"{self.shot_prefix}-{name}-x4.png"
        picture.resize((picture.width * 4, picture.height * 4), Image.NEAREST).save(path)
        return path

    def pixel(self, title: str, x: int, y: int, picture: Image.Image | None = None):
        """The colour at (x, y) of the window in the current (or given) screenshot."""
        return (picture or self.picture).getpixel(self.in_screenshot(title, x, y))

    def in_screenshot(self, title: str, x: int, y: int) -> tuple[int, int]:
        """Where (x, y) of the window is in the current screenshot."""
        if title not in self.places:
            self.places[title] = self.window(title)
        w = self.places[title]
        return w.x + int(x * self.scale), w.y + int(y * self.scale)

    def box(self, title: str, rect: layout.Rect) -> tuple[int, int, int, int]:
        sx, sy = self.in_screenshot(title, rect.x, rect.y)
        return sx, sy, rect.width * self.scale, rect.height * self.scale

    def crop(self, title: str, rect: layout.Rect, picture: Image.Image | None = None) -> Image.Image:
        x, y, w, h = self.box(title, rect)
        return (picture or self.picture).crop((x, y, x + w, y + h))

    def count(self, title: str, rect: layout.Rect, colour) -> int:
        return count(self.picture, self.box(title, rect), colour)

    # --- What the game shows ----------------------------------------------------------
    def painted(self, title: str, size: tuple[int, int]) -> bool:
        """Mapped is not painted yet: before it is painted a window is one flat colour."""
        self.grab()
        rect = layout.Rect(0, 0, *size)
        return colours(self.picture, self.box(title, rect)) >= 3

    def wait_painted(self, title: str = MAIN) -> None:
        size = layout.MAIN_SIZE if title == MAIN else layout.DIALOG_SIZE
        wait_for(f"{title!r} to be painted", lambda: self.painted(title, size))

    def dot_shown(self, player: int, px: int, py: int) -> tuple:
        self.grab()
        return (self.pixel(MAIN, *layout.point(px, py)),
                self.pixel(MAIN, *layout.point(px, py, 0, -5)))

    def wait_dot(self, player: int, px: int, py: int) -> tuple:
        want = (layout.DOT_FILL[player], layout.DOT_RIM[player])
        return wait_for(f"player {player}'s dot at point ({px}, {py}) (fill and rim {want})",
                 lambda: self.dot_shown(player, px, py), lambda seen: seen == want)

    def hover_frame(self, rect: layout.Rect, title: str = MAIN) -> tuple:
        """The corners of a flat button's frame in a fresh screenshot: (top left, bottom
        right, top middle, right middle)."""
        self.grab()
        return (self.pixel(title, rect.x, rect.y), self.pixel(title, rect.right, rect.bottom),
                self.pixel(title, rect.x + rect.width // 2, rect.y),
                self.pixel(title, rect.right, rect.y + rect.height // 2))

    def wait_frame(self, rect: layout.Rect, pressed: bool = False, what: str = "",
                   title: str = MAIN) -> tuple:
        light, dark = layout.FRAME_LIGHT, layout.FRAME_DARK
        want = (dark, light, dark, light) if pressed else (light, dark, light, dark)
        looks = [0]

        def frame() -> tuple:
            # A hover frame that the game has painted can stay off the screen under
            # mutter (gnome-x11) until the window's next damage, as the game's own
            # record of its painting showed: the pointer then leaves the button and
            # comes back every second, which a game that answers the pointer shows.
            looks[0] += 1
            if not pressed and looks[0] % 20 == 0:
                self.point_at(title, rect.x - 8, rect.centre[1])
                self.point_at(title, *rect.centre)
            return self.hover_frame(rect, title)

        return wait_for(what or f"the {'pressed' if pressed else 'hover'} frame of {rect}",
                        frame, lambda seen: seen == want)

    def button_enabled(self, rect: layout.Rect) -> bool:
        """An enabled caption is black; a disabled one grey on a white engraving."""
        return self.count(MAIN, rect, layout.BLACK) > 0


# --- Checks that assert -------------------------------------------------------------


def assert_pixel(game: Game, title: str, at: tuple[int, int], colour, what: str) -> None:
    seen = game.pixel(title, *at)
    assert seen == colour, f"{what}: pixel {at} of {title!r} is {seen}, expected {colour}"


def assert_pixel_not(game: Game, title: str, at: tuple[int, int], colour, what: str) -> None:
    def now():
        game.grab()
        return game.pixel(title, *at)
    wait_for(f"{what}: pixel {at} of {title!r} to be other than {colour}", now,
             lambda seen: seen != colour)


def assert_shows_exactly_its_outline(game: Game, title: str, outline: Image.Image,
                                     shadow: int = 0) -> None:
    """Pixel for pixel, the window shows its outline over the backdrop: the backdrop
    everywhere outside it (or up to shadow darker, under a desktop's drop shadow),
    never inside it. Waited for: a compositor may not have repainted a window that
    has just moved."""
    def wrong_pixels() -> Image.Image:
        shown = game.crop(title, layout.Rect(0, 0, *outline.size), game.grab())
        wrong = Image.new("1", outline.size, 0)
        for i, (inside, colour) in enumerate(zip(outline.getdata(), shown.getdata())):
            darker = [b - c for b, c in zip(layout.BACKDROP, colour)]
            if bool(inside) == all(0 <= d <= shadow for d in darker):
                wrong.putpixel((i % outline.width, i // outline.width), 1)
        return wrong

    def count(wrong: Image.Image) -> int:
        return sum(1 for v in wrong.getdata() if v)

    try:
        wait_for(f"{title!r} to show exactly its outline", wrong_pixels,
                 lambda wrong: count(wrong) == 0)
    except AssertionError:
        wrong = wrong_pixels()
        path = game.shots / f"{game.shot_prefix}-{title}-outline-wrong.png"
        wrong.save(path)
        raise AssertionError(f"{count(wrong)} pixels of {title!r} differ from its outline "
                             f"(white in {path})") from None


def beside(window: Window) -> tuple[int, int]:
    """A point of the screen just left of the window, outside its box."""
    return max(window.x - 20, 0), window.y + 200


def assert_press_outside_outline_passes(game: Game, backdrop, title: str,
                                        at: tuple[int, int]) -> None:
    """A left press at `at` of the window, outside its outline, passes to what lies
    beneath: the backdrop gets it, where the backdrop counts presses. Elsewhere it is
    dragged, and the window stays: the game would take it for a press on its background
    and the window would follow the drag."""
    x, y = game.to_screen(title, *at)
    if backdrop.counts_presses:
        before = backdrop.presses(x, y)
        game.click(title, at)
        wait_for(f"a press at {title!r} {at}, outside its outline, to reach the backdrop",
                 lambda: backdrop.presses(x, y), lambda n: n > before)
        return
    start = game.window(title)
    d = game.desktop
    d.move_pointer(x, y)
    d.press(1)
    time.sleep(CLICK_SECONDS)
    for step in range(1, 5):
        d.move_pointer(x + 10 * step, y + 8 * step)
    d.release(1)
    button = layout.NEW_GAME if title == MAIN else layout.CANCEL
    game.assert_nothing_moving(backdrop, start, title, button)


def assert_closes_quietly(game: Game) -> None:
    """The close button ends the game with status 0, having printed nothing."""
    game.click_button(layout.CLOSE)
    status = game.wait_exit()
    assert status == 0, f"the game exited with status {status}, expected 0"
    # The server takes the windows down once it sees the connection closed.
    game.wait_gone(MAIN)
    assert game.output() == "", f"the game printed:\n{game.output()[:2000]}"
