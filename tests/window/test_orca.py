"""What Orca says of the game: the window as it opens, the controls under the pointer
(Orca's mouse review), the new-game dialog, each move and the capture, and the result,
while the game is played through the accessibility bus as in test_accessibility.py.

Orca says the panel's words and the result because the game announces them, which it
does where Qt can (6.8 on); with an older Qt those checks skip, and what is left is
what a player hears there. What Orca says is its own wording, which changes between
its versions: SAYS holds it for each version the tests have met, and a new one fails
until it is written down.

One game, one Orca and one accessibility bus for the whole story; the scenarios run in
order. Orca's debug output is kept beside the screenshots, as <desktop>-orca-debug.log.
"""

from __future__ import annotations

import time

import pytest

from accessibility import ScreenReader
from desktop import wait_for
from game import DIALOG, MAIN, Game
from orca import Orca
from test_accessibility import Main, child, iso, node, press, tree, window
from test_game import MOVES

# Sway as the Wayland desktop, openbox as the X11 one; GNOME and KDE run screen readers
# of their own.
DESKTOPS = {"openbox", "sway"}

# What Orca says, by its major version: Debian 12 has 43, Debian 13 has 48.
SAYS = {
    43: {
        "window": "Dorvel frame.",
        "dialog": ["Nowa gra dialog.", "Rozmiar planszy: Szerokość planszy 15 spin button."],
        "under the pointer": {
            "Plansza": "Plansza.",
            "Minimalizuj": "Minimalizuj push button.",
            "Zamknij": "Zamknij push button.",
            "Wyniki": "Wyniki label.",
            "Zakończ grę": "Zakończ grę push button grayed.",
            "Cofnij ruch": "Cofnij ruch push button grayed.",
            "Przerwij grę": "Przerwij grę push button grayed.",
            "Rozpocznij nową": "Rozpocznij nową push button.",
            "Dorvel": "Dorvel link.",
        },
    },
    48: {
        "window": "Dorvel frame",
        "dialog": ["Nowa gra dialog", "Rozmiar planszy: Szerokość planszy spin button 15."],
        "under the pointer": {
            "Plansza": "Plansza.",
            "Minimalizuj": "Minimalizuj button.",
            "Zamknij": "Zamknij button.",
            "Wyniki": "Wyniki",
            "Zakończ grę": "Zakończ grę button grayed.",
            "Cofnij ruch": "Cofnij ruch button grayed.",
            "Przerwij grę": "Przerwij grę button grayed.",
            "Rozpocznij nową": "Rozpocznij nową button.",
            # Orca 48 leaves out a name that repeats the focused window's.
            "Dorvel": "link.",
        },
    },
}
# Orca passes over an event that comes within 0.1 s of the same kind of event from the
# same application (its guard against floods), announcements too. A player who has
# heard one move's words takes longer than that to make the next; the test too.
PLAYER_PAUSE = 0.5
CAPTURED = f"kolumna 3, wiersz 3: zbita kropka, {iso('Czarek')}, obszar, {iso('Basia')}"


@pytest.fixture(scope="module")
def reader(desktop, scratch_root):
    if desktop.name not in DESKTOPS:
        pytest.skip(f"Orca is heard on {', '.join(sorted(DESKTOPS))}")
    running = ScreenReader(desktop, scratch_root / desktop.name / "orca-atspi")
    yield running
    running.stop()


@pytest.fixture(scope="module")
def orca(desktop, reader, scratch_root, screenshot_dir):
    running = Orca(desktop, reader, scratch_root / desktop.name / "orca",
                   screenshot_dir / f"{desktop.name}-orca-debug.log")
    yield running
    running.stop()


@pytest.fixture(scope="module")
def says(orca):
    assert orca.version in SAYS, f"what Orca {orca.version} says is not written down yet (SAYS)"
    return SAYS[orca.version]


@pytest.fixture(scope="module")
def game(desktop, reader, orca, dorvel, screenshot_dir, scratch_root):
    # Started once Orca listens, as a player's screen reader runs before the game.
    running = Game(desktop, dorvel, scratch_root / desktop.name, screenshot_dir,
                   f"{desktop.name}-orca", reader.game_environment())
    yield running
    running.stop()


@pytest.fixture(scope="module")
def announces(reader, game) -> bool:
    """Whether the game announces what happens: Qt 6.8 on."""
    main = wait_for("the game's frame on the accessibility bus", lambda: Main(reader, game))
    name, version = main.app["toolkit"]
    assert name == "Qt"
    return tuple(int(n) for n in version.split(".")[:2]) >= (6, 8)


def panel(scores: dict[str, int], turn: str) -> str:
    return ", ".join(f"{iso(n)}: {p} punktów" for n, p in scores.items()) + f", ruch: {iso(turn)}"


def in_a_row(said: list[str], words: list[str]) -> bool:
    return any(said[i:i + len(words)] == words for i in range(len(said)))


def point_at(desktop, control: dict) -> None:
    x, y, width, height = control["extents"]
    desktop.move_pointer(x + width // 2, y + height // 2)


def needs_mouse_review(desktop) -> None:
    if desktop.platform != "x11":
        pytest.skip("Orca's mouse review follows the pointer through X alone")


# --- The story ----------------------------------------------------------------------
def test_the_window_is_named_as_it_opens(orca, says, game):
    game.window(MAIN)
    orca.wait_said("the window's name", lambda said: says["window"] in said, 0)


def test_the_controls_under_the_pointer(desktop, reader, orca, says, game):
    needs_mouse_review(desktop)
    main = Main(reader, game)
    named = [c["name"] for c in main.node["children"]]
    assert sorted(named) == sorted(says["under the pointer"]), "a control without its words, or gone"
    for name, words in says["under the pointer"].items():
        since = orca.mark()
        point_at(desktop, main.of(name))
        orca.wait_said(f"{words!r} with the pointer over {name!r}", lambda said: words in said, since)


def test_the_dialog_and_the_start(reader, orca, says, game, announces):
    main = Main(reader, game)
    since = orca.mark()
    press(reader, game, main.path("Rozpocznij nową"))
    game.window(DIALOG)
    # The dialog's name, then its first field with its label and value.
    orca.wait_said("the dialog", lambda said: in_a_row(said, says["dialog"]), since)
    app = wait_for("the dialog on the accessibility bus", lambda: tree(reader, game),
                   lambda a: window(a, "dialog", "Nowa gra"))
    index, dialog = window(app, "dialog", "Nowa gra")
    for name, text in [("Imię gracza 1", "Basia"), ("Imię gracza 2", "Czarek")]:
        reader.ask(op="set_text", pid=game.process.pid, path=[index, child(dialog, name)[0]], text=text)
    since = orca.mark()
    press(reader, game, [index, child(dialog, "Rozpocznij")[0]])
    game.wait_gone(DIALOG)
    orca.wait_said("the main window again", lambda said: says["window"] in said, since)
    if not announces:
        pytest.skip("Qt before 6.8 has no announcements: Orca says nothing of the start")
    start = panel({"Basia": 0, "Czarek": 0}, "Basia")
    orca.wait_said("the start", lambda said: start in said, since)


def test_each_move_and_the_capture(desktop, reader, orca, game, announces):
    if not announces and desktop.platform != "x11":
        pytest.skip("Qt before 6.8 has no announcements and Orca's mouse review needs X:"
                    " Orca says nothing of a move here")
    main = wait_for("the board of 15 x 15 points", lambda: Main(reader, game),
                    lambda m: m.of("Plansza")["table"] == [15, 15])
    names = {1: "Basia", 2: "Czarek"}
    scores = {"Basia": 0, "Czarek": 0}
    for turn, (player, px, py) in enumerate(MOVES):
        cell = main.path("Plansza") + [py * 15 + px]
        since = orca.mark()
        time.sleep(PLAYER_PAUSE)
        press(reader, game, cell)
        wait_for("the point's new name", lambda: node(reader, game, cell)["name"],
                 lambda name: name.endswith(iso(names[player])))
        if turn == len(MOVES) - 1:
            scores["Basia"] = 10
        if announces:
            words = panel(scores, names[2 if player == 1 else 1])
            orca.wait_said(f"move {turn + 1}", lambda said: words in said, since)
    if desktop.platform == "x11":
        # Orca reads the captured point's row, the point among them; it read the board
        # empty before the game (the controls above), and has let go of that size.
        since = orca.mark()
        point_at(desktop, node(reader, game, main.path("Plansza") + [2 * 15 + 2]))
        orca.wait_said("the captured point under the pointer", lambda said: CAPTURED in said, since)


def test_the_result(reader, orca, game, announces):
    main = Main(reader, game)
    since = orca.mark()
    press(reader, game, main.path("Zakończ grę"))
    wait_for("the result on the board", lambda: Main(reader, game),
             lambda m: m.of("Plansza").get("text"))
    if not announces:
        pytest.skip("Qt before 6.8 has no announcements: Orca says nothing of the end,"
                    " and reads the board by its name alone")
    said = orca.wait_said("the result", lambda said: any(s.startswith("Zwyciężyła") for s in said),
                          since)
    lines = next(s for s in said if s.startswith("Zwyciężyła")).split("\n")
    assert lines[:4] == [f"Zwyciężyła {iso('Basia')}!", "przewagą 10 punktów",
                         f"1. {iso('Basia')}", f"2. {iso('Czarek')}"]
    assert lines[4].startswith("Całkowity czas gry: ") and lines[5:] == ["Ilość rund: 3"]
