"""A person against the computer: player 2's choice in the dialog clicked to the
computer, a game started, player 1's moves pressed with the mouse and the computer's
dots answering on the screen; then the computer at its strongest, and the close button
pressed while it thinks, which ends the game at once.

One game process for the whole story; the scenarios run in order.
"""

from __future__ import annotations

import layout
from game import DIALOG, MAIN, assert_closes_quietly, differing, wait_for

CHOICE_2 = layout.PLAYER_CHOICES[1]
# Inside the hover frame: only the caption shows there.
CAPTION_2 = layout.Rect(CHOICE_2.x + 1, CHOICE_2.y + 1, CHOICE_2.width - 2, CHOICE_2.height - 2)
# Where player 1 plays, in this order, each time the first of them still free: the
# middle of the board and the points beside it (the computer, seeded anew at every
# start, may have taken one).
PERSON = [(7, 7), (8, 7), (6, 7), (7, 8), (7, 6)]
MOVES = 2


def dots(game, player: int) -> set[tuple[int, int]]:
    """The points that show player's plain dot (fill and rim) in a fresh screenshot."""
    game.grab()
    want = (layout.DOT_FILL[player], layout.DOT_RIM[player])
    return {(px, py) for py in range(15) for px in range(15)
            if (game.pixel(MAIN, *layout.point(px, py)),
                game.pixel(MAIN, *layout.point(px, py, 0, -5))) == want}


def open_dialog(game):
    game.click_button(layout.NEW_GAME)
    game.window(DIALOG)
    game.wait_painted(DIALOG)


def step_choice(game, clicks: int) -> None:
    """Clicks player 2's choice, each click waited for on the screen: its caption
    changes."""
    for _ in range(clicks):
        game.grab()
        before = game.crop(DIALOG, CAPTION_2)
        game.click_button(CHOICE_2, DIALOG)
        wait_for("player 2's choice to show its next caption",
                 lambda: differing(before, game.crop(DIALOG, CAPTION_2, game.grab())),
                 lambda n: n > 0)


def start(game) -> None:
    game.click_button(layout.START, DIALOG)
    game.wait_gone(DIALOG)
    wait_for("the empty board", lambda: game.pixel(MAIN, *layout.point(5, 5), game.grab()),
             lambda seen: seen == layout.GRID)


def test_the_choice_steps_to_the_computer(game):
    game.window(MAIN)
    game.wait_painted(MAIN)
    open_dialog(game)
    # A desktop may still be showing the dialog's opening animation, scaled.
    wait_for("player 2's choice drawn in black",
             lambda: (game.grab(), game.count(DIALOG, CHOICE_2, layout.BLACK))[1],
             lambda black: black > 0)
    person = game.crop(DIALOG, CAPTION_2)
    # Players 3 and 4 are left out: their choices are greyed, as their names are.
    assert game.count(DIALOG, layout.PLAYER_CHOICES[2], layout.BLACK) == 0
    step_choice(game, 1)
    game.desktop.move_pointer(0, 0)
    game.keep("01-dialog-with-the-computer")
    assert differing(person, game.crop(DIALOG, CAPTION_2, game.grab())) > 0
    start(game)


def test_the_computer_answers_each_move(game):
    computer: set[tuple[int, int]] = set()
    person: set[tuple[int, int]] = set()
    for turn in range(1, MOVES + 1):
        px, py = next(p for p in PERSON if p not in computer | person)
        game.move(1, px, py)
        person.add((px, py))
        computer = wait_for(f"the computer's dot number {turn}", lambda: dots(game, 2),
                            lambda seen: len(seen) == turn)
    game.desktop.move_pointer(0, 0)
    game.keep("02-against-the-computer")
    assert dots(game, 1) == person
    assert not computer & person, f"the computer played on a taken point: {computer}"
    # Every other point still shows its grid crossing.
    for py in range(15):
        for px in range(15):
            if (px, py) not in computer | person:
                assert game.pixel(MAIN, *layout.point(px, py)) == layout.GRID, (px, py)
    # Player 1 is to move again: the next press is a move.
    free = next((x, 0) for x in range(15) if (x, 0) not in computer)
    game.move(1, *free)


def test_closing_while_the_strongest_thinks_ends_at_once(game):
    game.click_button(layout.END_GAME)
    open_dialog(game)
    step_choice(game, 2)  # komp. łatwy, then średni and trudny
    start(game)
    game.move(1, 7, 7)
    assert_closes_quietly(game)
