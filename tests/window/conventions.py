"""What differs from one desktop to the next by the desktop's own design, not by a fault
of the game: one row per desktop, each departure from the defaults with its reason.
Scenarios ask this table instead of testing desktop names.
"""

from __future__ import annotations

import dataclasses


@dataclasses.dataclass(frozen=True)
class Conventions:
    # The main window opens where the game puts it, (283, 120). A Wayland client cannot
    # place its windows; the compositor does.
    program_places_windows: bool = True
    # Where the new-game dialog first opens: "screen-centre" (the game centres it on the
    # screen), "over-main" (the desktop attaches it to its parent, centred over it), or
    # "compositor" (wherever the compositor puts a new window).
    dialog_first_place: str = "screen-centre"
    # The dialog moves on its own when dragged by its background. Desktops that attach
    # modal dialogs to their parent move the two together.
    dialog_drags_alone: bool = True
    # After a press on the main window the dialog is still exactly where it was. False
    # where the dialog must be shown anew to come back on top (a compositor that honours
    # no activation request), and the compositor places it as a new window.
    dialog_stays_after_press: bool = True
    # After a press on the main window the desktop shows the dialog as the active window
    # again. False where focus-stealing prevention keeps the main window active (the
    # keys still reach the dialog).
    dialog_active_after_press: bool = True
    # The desktop can restore a minimized window on the test's request, as a task bar
    # does.
    restores_on_request: bool = True
    # Why this row departs from the defaults.
    reasons: tuple[str, ...] = ()


TABLE: dict[str, Conventions] = {
    "openbox": Conventions(),
    "xfwm4": Conventions(),
}


def of(desktop_name: str) -> Conventions:
    return TABLE.get(desktop_name, Conventions())
