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
    # screen), "over-main" (the desktop centres it over its parent, where it attaches it
    # or where it places a new dialog), or "compositor" (wherever the compositor puts a
    # new window).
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
    # A press on a window outside its outline reaches the window beneath. False where
    # the desktop keeps such a press for itself.
    presses_outside_outline_reach_below: bool = True
    # The desktop can restore a minimized window on the test's request, as a task bar
    # does.
    restores_on_request: bool = True
    # How much darker, in any colour channel out of 255, the desktop shows the screen
    # just outside a window's outline: a compositor's drop shadow. 0 where it draws none.
    shadow_outside_outline: int = 0
    # The desktop dims the main window while a dialog is attached to it: behind the
    # dialog's outline the main window shows darker, never brighter.
    dims_main_under_dialog: bool = False
    # Why this row departs from the defaults.
    reasons: tuple[str, ...] = ()


TABLE: dict[str, Conventions] = {
    "openbox": Conventions(),
    "xfwm4": Conventions(),
    "gnome-x11": Conventions(
        dialog_first_place="over-main",
        dialog_drags_alone=False,
        shadow_outside_outline=40,
        dims_main_under_dialog=True,
        reasons=("GNOME attaches modal dialogs to their parent (attach-modal-dialogs in "
                 "GNOME's own settings): centred over it, moved with it",
                 "gnome-shell draws a drop shadow around every window, shaped ones "
                 "along their outline, darkest (34 of 255) in its concave corners",
                 "gnome-shell dims a window while a dialog is attached to it")),
    "gnome-wayland": Conventions(
        program_places_windows=False,
        dialog_first_place="compositor",
        reasons=("a Wayland client cannot place its windows: gnome-shell puts a new "
                 "window in the first free place",)),
    "kwin-x11": Conventions(
        dialog_active_after_press=False,
        reasons=("KWin's focus-stealing prevention, at its default level (Low), refuses the "
                 "dialog's activation after a press on the main window; keys still reach "
                 "the dialog",)),
    "kwin-wayland": Conventions(
        program_places_windows=False, dialog_first_place="over-main",
        reasons=("a Wayland client cannot place its windows: KWin centres the main window "
                 "on the screen and a new dialog over the window it belongs to, each time "
                 "it is shown",)),
}


def of(desktop_name: str) -> Conventions:
    return TABLE.get(desktop_name, Conventions())
