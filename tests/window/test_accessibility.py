"""The game through the accessibility bus alone, as a screen reader or a switch tool
plays it: the trees of both windows (roles, names, states, actions), then a whole game
(the dialog opened by its Press action, the names typed through editable text, moves
and a capture through the board's cells, the panel read after each, the end and the
result read), checked against the same game played with the mouse (test_game.py);
then a game against the computer, chosen by its Press in the dialog, whose move is
heard as a person's.

One game process and one accessibility bus for the whole story; the scenarios run in
order. Each tree is kept beside the screenshots, as <desktop>-accessibility-*.txt.
"""

from __future__ import annotations

import pytest

import layout
from accessibility import ScreenReader
from desktop import wait_for
from game import DIALOG, MAIN, Game
from test_game import CAPTURED_LOOK, MOVES

# An X11 desktop and two Wayland ones. GNOME and KDE bring accessibility services of
# their own to their sessions, which a bus of the test's beside them would have to be
# kept apart from; that is not done yet.
DESKTOPS = {"openbox", "sway", "weston"}

FSI, PDI = "\u2068", "\u2069"  # a name keeps its own writing direction in a longer text


def iso(name: str) -> str:
    return FSI + name + PDI


@pytest.fixture(scope="module")
def reader(desktop, scratch_root):
    if desktop.name not in DESKTOPS:
        pytest.skip(f"the accessibility bus is checked on {', '.join(sorted(DESKTOPS))}")
    running = ScreenReader(desktop, scratch_root / desktop.name / "atspi")
    yield running
    running.stop()


@pytest.fixture(scope="module")
def game(desktop, reader, dorvel, screenshot_dir, scratch_root):
    running = Game(desktop, dorvel, scratch_root / desktop.name, screenshot_dir,
                   f"{desktop.name}-accessibility", reader.game_environment())
    yield running
    running.stop()


# --- Reading the tree ---------------------------------------------------------------
def tree(reader, game) -> dict:
    return reader.ask(op="tree", pid=game.process.pid)


def window(app: dict, role: str, name: str) -> tuple[int, dict] | None:
    return next(((i, w) for i, w in enumerate(app["children"])
                 if w["role"] == role and w["name"] == name), None)


def child(node: dict, name: str) -> tuple[int, dict]:
    found = [(i, c) for i, c in enumerate(node["children"]) if c["name"] == name]
    assert len(found) == 1, f"{len(found)} objects named {name!r} among {[c['name'] for c in node['children']]}"
    return found[0]


def summary(node: dict, depth: int = 0) -> list[str]:
    """The tree as lines of role, name and actions; the board's cells as their count
    and first row, since all are alike."""
    actions = f"  [{', '.join(node['actions'])}]" if node["actions"] else ""
    lines = [f"{'  ' * depth}{node['role']} {node['name']!r}{actions}"]
    kids = node.get("children", [])
    if node["role"] == "table" and kids:
        lines.append(f"{'  ' * (depth + 1)}({len(kids)} table cells; the first row:)")
        kids = kids[:node["table"][1]]
    for kid in kids:
        lines += summary(kid, depth + 1)
    return lines


def keep_tree(game, node: dict, what: str) -> None:
    path = game.shots / f"{game.shot_prefix}-{what}.txt"
    path.write_text("\n".join(summary(node)) + "\n")


def in_window(node: dict, window: dict) -> list[int]:
    """The object's extents in its window: (x, y, width, height)."""
    x, y, w, h = node["extents"]
    return [x - window["extents"][0], y - window["extents"][1], w, h]


def tree_once_there(reader, game) -> dict | None:
    """The tree, or None while the game has not yet joined the accessibility bus."""
    try:
        return tree(reader, game)
    except AssertionError as error:
        if "no application" in str(error):
            return None
        raise


class Main:
    """Where the main window's objects are, by the child indexes that reach them."""

    def __init__(self, reader, game) -> None:
        app = wait_for("the game's frame on the accessibility bus",
                       lambda: tree_once_there(reader, game),
                       lambda a: a is not None and window(a, "frame", "Dorvel"))
        self.index, self.node = window(app, "frame", "Dorvel")
        self.app = app

    def path(self, name: str) -> list[int]:
        return [self.index, child(self.node, name)[0]]

    def of(self, name: str) -> dict:
        return child(self.node, name)[1]


def node(reader, game, path: list[int]) -> dict:
    return reader.ask(op="node", pid=game.process.pid, path=path)


def press(reader, game, path: list[int]) -> None:
    reader.ask(op="press", pid=game.process.pid, path=path, action="Press")


def wait_told(reader, what: str, told, heard: list[dict]) -> None:
    """Waits until heard, with the events heard since, holds one for which told
    holds, as a screen reader hears what to say by itself."""
    def listen():
        heard.extend(reader.ask(op="events"))
        return heard
    return wait_for(what, listen, lambda events: any(told(e) for e in events))


# --- The story ----------------------------------------------------------------------
MAIN_CONTROLS = [  # role, name, actions, enabled: in creation order, nothing else
    ("table", "Plansza", [], False),
    ("push button", "Minimalizuj", ["Press"], True),
    ("push button", "Zamknij", ["Press"], True),
    ("label", "Wyniki", [], True),
    ("push button", "Zakończ grę", ["Press"], False),
    ("push button", "Cofnij ruch", ["Press"], False),
    ("push button", "Przerwij grę", ["Press"], False),
    ("push button", "Rozpocznij nową", ["Press"], True),
    ("link", "Dorvel", ["Press"], True),
]


def test_the_main_window_tree(reader, game):
    game.window(MAIN)
    main = Main(reader, game)
    keep_tree(game, main.node, "tree-main")
    seen = [(c["role"], c["name"], c["actions"], "enabled" in c["states"])
            for c in main.node["children"]]
    assert seen == MAIN_CONTROLS
    # No object of the main window takes the keyboard focus, for AT-SPI either.
    for control in main.node["children"]:
        assert "focusable" not in control["states"], control["name"]
    assert main.of("Dorvel")["description"].startswith("http")
    board = main.of("Plansza")
    assert board["table"] == [0, 0] and board["children"] == []
    # The extents are those of the controls on the screen: the board's in the window.
    assert in_window(board, main.node) == [layout.BOARD_IMAGE.x, layout.BOARD_IMAGE.y,
                               layout.BOARD_IMAGE.width, layout.BOARD_IMAGE.height]


def test_the_dialog_opens_by_its_press_and_names_its_fields(reader, game):
    main = Main(reader, game)
    press(reader, game, main.path("Rozpocznij nową"))
    game.window(DIALOG)
    app = wait_for("the dialog on the accessibility bus", lambda: tree(reader, game),
                   lambda a: window(a, "dialog", "Nowa gra"))
    index, dialog = window(app, "dialog", "Nowa gra")
    keep_tree(game, dialog, "tree-dialog")
    assert "modal" in dialog["states"]
    for name, role in [("Rozpocznij", "push button"), ("Anuluj", "push button"),
                       ("Szerokość planszy", "spin button"), ("Wysokość planszy", "spin button"),
                       ("Imię gracza 1", "text"), ("Imię gracza 2", "text"),
                       ("Imię gracza 3", "text"), ("Imię gracza 4", "text"),
                       ("Gracz 3 gra", "check box"), ("Gracz 4 gra", "check box"),
                       ("Gracz 1: człowiek", "push button"), ("Gracz 2: człowiek", "push button"),
                       ("Gracz 3: człowiek", "push button"), ("Gracz 4: człowiek", "push button"),
                       ("Rozmiar planszy:", "label"), ("Imiona graczy:", "label")]:
        assert child(dialog, name)[1]["role"] == role, name
    assert child(dialog, "Rozpocznij")[1]["actions"] == ["Press"]
    assert "enabled" not in child(dialog, "Imię gracza 3")[1]["states"]
    assert child(dialog, "Gracz 2: człowiek")[1]["actions"] == ["Press"]
    assert "enabled" in child(dialog, "Gracz 2: człowiek")[1]["states"]
    assert "enabled" not in child(dialog, "Gracz 3: człowiek")[1]["states"]

    for name, text in [("Imię gracza 1", "Basia"), ("Imię gracza 2", "Czarek")]:
        path = [index, child(dialog, name)[0]]
        reader.ask(op="set_text", pid=game.process.pid, path=path, text=text)
        wait_for(f"{name} to read {text!r}", lambda: node(reader, game, path)["text"],
                 lambda t: t == text)
    press(reader, game, [index, child(dialog, "Rozpocznij")[0]])
    game.wait_gone(DIALOG)


def test_a_game_with_a_capture_through_cells(reader, game):
    main = wait_for("the board of 15 x 15 points", lambda: Main(reader, game),
                    lambda m: m.of("Plansza")["table"] == [15, 15])
    board = main.path("Plansza")
    panel = main.path("Wyniki")
    names = {1: "Basia", 2: "Czarek"}
    assert node(reader, game, panel)["text"] == (
        f"{iso('Basia')}: 0 punktów, {iso('Czarek')}: 0 punktów, ruch: {iso('Basia')}")
    scores = {1: 0, 2: 0}
    for turn, (player, px, py) in enumerate(MOVES):
        cell = board + [py * 15 + px]
        before = node(reader, game, cell)
        assert before["name"] == f"kolumna {px + 1}, wiersz {py + 1}: wolne"
        assert before["actions"] == ["Press"]
        # The cell lies on its point: where the mouse would press it.
        x, y = layout.point(px, py, -layout.CELL // 2, -layout.CELL // 2)
        assert in_window(before, main.node) == [x, y, layout.CELL, layout.CELL]
        reader.ask(op="events")
        heard: list[dict] = []
        press(reader, game, cell)
        game.wait_dot(player, px, py)
        if turn == len(MOVES) - 1:
            scores[1] = 10
        other = 2 if player == 1 else 1
        wait_for("the panel's text after the move", lambda: node(reader, game, panel)["text"],
                 lambda t: t == (f"{iso('Basia')}: {scores[1]} punktów, "
                                 f"{iso('Czarek')}: {scores[2]} punktów, ruch: {iso(names[other])}"))
        after = node(reader, game, cell)
        assert after["name"] == f"kolumna {px + 1}, wiersz {py + 1}: kropka, {iso(names[player])}"
        assert after["actions"] == []
        # Told without asking: the point's new name, the panel's new words.
        wait_told(reader, "the point's new name",
                  lambda e: e["type"] == "object:property-change:accessible-name"
                  and e["name"] == after["name"], heard)
        wait_told(reader, "the panel's new words",
                  lambda e: e["type"] == "object:property-change:accessible-description"
                  and e["name"] == "Wyniki" and e["description"].endswith(iso(names[other])),
                  heard)

    captured = node(reader, game, board + [2 * 15 + 2])
    assert captured["name"] == (f"kolumna 3, wiersz 3: zbita kropka, {iso('Czarek')}, "
                                f"obszar, {iso('Basia')}")
    wait_told(reader, "the captured dot's new name",
              lambda e: e["type"] == "object:property-change:accessible-name"
              and e["name"] == captured["name"], heard)
    # The same capture as the mouse's game shows, pixel for pixel where it checks them.
    game.grab()
    for (dx, dy), colour in CAPTURED_LOOK:
        assert game.pixel(MAIN, *layout.point(2, 2, dx, dy)) == colour
    keep_tree(game, Main(reader, game).node, "tree-main-during-a-game")


def test_a_take_back_by_its_press(reader, game):
    main = Main(reader, game)
    board, panel = main.path("Plansza"), main.path("Wyniki")
    assert "enabled" in main.of("Cofnij ruch")["states"]
    reader.ask(op="events")
    heard: list[dict] = []
    press(reader, game, main.path("Cofnij ruch"))
    # Basia's last dot is gone, and Czarek's dot lives again: the cells say so unasked.
    freed = "kolumna 3, wiersz 4: wolne"
    wait_told(reader, "the freed point's new name",
              lambda e: e["type"] == "object:property-change:accessible-name" and e["name"] == freed,
              heard)
    assert node(reader, game, board + [2 * 15 + 2])["name"] == (
        f"kolumna 3, wiersz 3: kropka, {iso('Czarek')}")
    wait_for("the panel's text after the take-back", lambda: node(reader, game, panel)["text"],
             lambda t: t == (f"{iso('Basia')}: 0 punktów, {iso('Czarek')}: 0 punktów, "
                             f"ruch: {iso('Basia')}"))
    # Played again, the capture is back for the scenarios that follow.
    press(reader, game, board + [3 * 15 + 2])
    game.wait_dot(1, 2, 3)
    wait_for("the capture made again", lambda: node(reader, game, board + [2 * 15 + 2])["name"],
             lambda n: n.startswith("kolumna 3, wiersz 3: zbita kropka"))


def test_the_end_and_the_result_as_text(reader, game):
    main = Main(reader, game)
    reader.ask(op="events")
    press(reader, game, main.path("Zakończ grę"))
    heard: list[dict] = []
    wait_told(reader, "the result",
              lambda e: e["type"] == "object:property-change:accessible-description"
              and e["name"] == "Plansza" and e["description"].startswith("Zwyciężyła"), heard)
    # The points a screen reader has read are gone from its cache too.
    wait_told(reader, "the points' going",
              lambda e: e["type"] == "object:children-changed:remove" and e["name"] == "Plansza",
              heard)
    main = wait_for("the result on the board", lambda: Main(reader, game),
                    lambda m: m.of("Plansza").get("text"))
    lines = main.of("Plansza")["text"].split("\n")
    assert lines[:4] == [f"Zwyciężyła {iso('Basia')}!", "przewagą 10 punktów",
                         f"1. {iso('Basia')}", f"2. {iso('Czarek')}"]
    assert lines[4].startswith("Całkowity czas gry: ") and lines[5] == "Ilość rund: 3"
    assert main.of("Plansza")["table"] == [0, 0]
    seen = {c["name"]: "enabled" in c["states"] for c in main.node["children"]}
    assert seen["Rozpocznij nową"] and not seen["Zakończ grę"] and not seen["Przerwij grę"]
    assert not seen["Cofnij ruch"]
    # The panel keeps the last scores, as its picture does.
    assert main.of("Wyniki")["text"].startswith(f"{iso('Basia')}: 10 punktów")


def test_a_computer_heard_as_a_person(reader, game):
    main = Main(reader, game)
    press(reader, game, main.path("Rozpocznij nową"))
    game.window(DIALOG)
    app = wait_for("the dialog on the accessibility bus", lambda: tree(reader, game),
                   lambda a: window(a, "dialog", "Nowa gra"))
    index, dialog = window(app, "dialog", "Nowa gra")
    # Czarek's choice, pressed once: the computer at its easiest, as its name says.
    reader.ask(op="events")
    heard: list[dict] = []
    choice = [index, child(dialog, "Gracz 2: człowiek")[0]]
    press(reader, game, choice)
    wait_for("the choice's new name", lambda: node(reader, game, choice)["name"],
             lambda n: n == "Gracz 2: komputer, łatwy")
    wait_told(reader, "the choice's new name",
              lambda e: e["type"] == "object:property-change:accessible-name"
              and e["name"] == "Gracz 2: komputer, łatwy", heard)
    press(reader, game, [index, child(dialog, "Rozpocznij")[0]])
    game.wait_gone(DIALOG)

    main = wait_for("a new empty board", lambda: Main(reader, game),
                    lambda m: m.of("Plansza")["table"] == [15, 15]
                    and m.of("Wyniki")["text"].endswith(f"ruch: {iso('Basia')}"))
    board, panel = main.path("Plansza"), main.path("Wyniki")
    reader.ask(op="events")
    heard = []
    press(reader, game, board + [7 * 15 + 7])
    game.wait_dot(1, 7, 7)
    # The computer's move, told as a person's: its point's new name, then the panel's
    # words with Basia to move again.
    wait_told(reader, "the computer's dot",
              lambda e: e["type"] == "object:property-change:accessible-name"
              and e["name"].endswith(f": kropka, {iso('Czarek')}"), heard)
    wait_told(reader, "the panel's words after the computer's move",
              lambda e: e["type"] == "object:property-change:accessible-description"
              and e["name"] == "Wyniki" and e["description"].endswith(f"ruch: {iso('Basia')}"),
              heard)
    main = Main(reader, game)
    cells = main.of("Plansza")["children"]
    computer = [i for i, c in enumerate(cells) if c["name"].endswith(f"kropka, {iso('Czarek')}")]
    assert len(computer) == 1 and computer[0] != 7 * 15 + 7, computer
    assert cells[computer[0]]["actions"] == []
    game.wait_dot(2, computer[0] % 15, computer[0] // 15)
    assert main.of("Wyniki")["text"] == (
        f"{iso('Basia')}: 0 punktów, {iso('Czarek')}: 0 punktów, ruch: {iso('Basia')}")
    press(reader, game, main.path("Przerwij grę"))
    wait_for("the board cleared", lambda: Main(reader, game).of("Plansza")["table"],
             lambda t: t == [0, 0])


def test_close_by_its_press(reader, game):
    press(reader, game, Main(reader, game).path("Zamknij"))
    assert game.wait_exit() == 0
