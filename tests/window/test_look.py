"""The game's look under the Qt integrations that players' desktops bring: GTK's theme
on GNOME, light and dark; KDE's platform theme under Breeze Light and Breeze Dark on
KWin; qt6ct with a dark palette of its own on openbox. Under each, the main window and
the new-game dialog show exactly the pixels that they show under Qt's defaults.

Each integration runs on the desktops whose players get it and is skipped elsewhere.
A game is started once under Qt's defaults, as the reference, and once per integration,
selected as the session selects it; each shows its main window, then its dialog.
"""

from __future__ import annotations

import dataclasses
import glob
import shutil
from pathlib import Path
from typing import Callable

import pytest
from PIL import Image, ImageChops

import layout
from game import DIALOG, MAIN, Game, assert_closes_quietly, differing, wait_for

# Where Debian puts Qt 6's platform themes (qt6-gtk-platformtheme, qt6ct,
# plasma-integration).
THEMES = "/usr/lib/*/qt6/plugins/platformthemes"


def theme_installed(library: str) -> bool:
    return bool(glob.glob(f"{THEMES}/{library}"))


# Qt's own look: the generic theme, and no desktop for Qt to pick a theme by (it would
# take GTK's on GNOME, whatever QT_QPA_PLATFORMTHEME names).
DEFAULTS = {"QT_QPA_PLATFORMTHEME": "generic", "XDG_CURRENT_DESKTOP": "", "DESKTOP_SESSION": ""}


def gtk(theme: str) -> Callable[[Path], dict[str, str]]:
    # What GNOME selects: Qt takes GTK's theme on a GNOME desktop by itself, and GTK
    # takes GTK_THEME over its settings.
    return lambda config: {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": theme}


# The colour groups of kdeglobals that KDE's platform theme builds the palette from:
# (background, alternate background, foreground, inactive foreground) of each.
BREEZE = {
    "BreezeLight": {"Window": ("239,240,241", "227,229,231", "35,38,41", "112,125,138"),
                    "View": ("255,255,255", "247,247,247", "35,38,41", "112,125,138"),
                    "Button": ("252,252,252", "163,212,250", "35,38,41", "112,125,138"),
                    "Selection": ("61,174,233", "163,212,250", "255,255,255", "112,125,138"),
                    "Tooltip": ("247,247,247", "239,240,241", "35,38,41", "112,125,138"),
                    "Complementary": ("42,46,50", "27,30,32", "252,252,252", "161,169,177")},
    "BreezeDark": {"Window": ("32,35,38", "41,44,48", "252,252,252", "161,169,177"),
                   "View": ("20,22,24", "29,31,34", "252,252,252", "161,169,177"),
                   "Button": ("41,44,48", "30,87,116", "252,252,252", "161,169,177"),
                   "Selection": ("61,174,233", "30,87,116", "252,252,252", "161,169,177"),
                   "Tooltip": ("41,44,48", "32,35,38", "252,252,252", "161,169,177"),
                   "Complementary": ("20,22,24", "29,31,34", "252,252,252", "161,169,177")},
}


def kde(scheme: str) -> Callable[[Path], dict[str, str]]:
    def environment(config: Path) -> dict[str, str]:
        lines = [f"[General]\nColorScheme={scheme}\n", "[KDE]\nwidgetStyle=Breeze\n"]
        for group, (background, alternate, foreground, inactive) in BREEZE[scheme].items():
            lines.append(f"[Colors:{group}]\nBackgroundNormal={background}\n"
                         f"BackgroundAlternate={alternate}\nForegroundNormal={foreground}\n"
                         f"ForegroundInactive={inactive}\n")
        (config / "kdeglobals").write_text("\n".join(lines))
        # Plasma 6's session; where KDE's platform theme is not built for Qt 6 (Debian
        # 12), Qt's own KDE theme reads the same kdeglobals for a Plasma 5 session.
        plasma6 = theme_installed("KDEPlasmaPlatformTheme6.so")
        return {"QT_QPA_PLATFORMTHEME": "kde", "XDG_CURRENT_DESKTOP": "KDE",
                "KDE_FULL_SESSION": "true", "KDE_SESSION_VERSION": "6" if plasma6 else "5",
                "XDG_CONFIG_HOME": str(config)}
    return environment


# qt6ct's colour scheme file: the 21 colours of QPalette's roles in their order, for the
# active, disabled and inactive groups.
QT6CT_DARK = ("#ffe0e0e0, #ff303030, #ff505050, #ff404040, #ff101010, #ff202020, #fff0f0f0, "
              "#ffffffff, #ffe0e0e0, #ff141414, #ff282828, #ff000000, #ffc83c00, #ffffffff, "
              "#ff4080ff, #ffc040ff, #ff1e1e1e, #ff000000, #ff303030, #ffe0e0e0, #80e0e0e0")


def qt6ct(config: Path) -> dict[str, str]:
    folder = config / "qt6ct"
    folder.mkdir(parents=True, exist_ok=True)
    colours = folder / "colors" / "dark.conf"
    colours.parent.mkdir(exist_ok=True)
    colours.write_text("[ColorScheme]\n" + "".join(f"{group}_colors={QT6CT_DARK}\n" for group in
                                                  ("active", "disabled", "inactive")))
    # Its own dark palette, Qt's Windows style and a large bold italic serif font.
    (folder / "qt6ct.conf").write_text(
        "[Appearance]\n"
        f"color_scheme_path={colours}\ncustom_palette=true\nstyle=Windows\n"
        "standard_dialogs=default\n\n"
        "[Fonts]\n"
        'general="DejaVu Serif,13,-1,5,700,1,0,0,0,0,0,0,0,0,0,1"\n'
        'fixed="DejaVu Sans Mono,13,-1,5,700,1,0,0,0,0,0,0,0,0,0,1"\n')
    # qt6ct 0.10 (Debian 13) writes a plain debug line of its own for every palette and
    # hint Qt asks it for, in any program: its chatter, not the game's, which writes no
    # debug line and must print nothing else either.
    return {"QT_QPA_PLATFORMTHEME": "qt6ct", "XDG_CONFIG_HOME": str(config),
            "QT_LOGGING_RULES": "default.debug=false"}


@dataclasses.dataclass(frozen=True)
class Integration:
    name: str
    # What the players of these desktops get.
    desktops: frozenset[str]
    # The platform theme's library, and the package it comes in.
    library: str
    package: str
    # The game's environment under it, given a scratch configuration folder to write in.
    environment: Callable[[Path], dict[str, str]]
    # Where the library may be missing by design, why; else a missing one fails.
    missing_reason: str = ""


GNOME = frozenset({"gnome-x11", "gnome-wayland"})
KWIN = frozenset({"kwin-x11", "kwin-wayland"})
INTEGRATIONS = [
    Integration("gtk-adwaita", GNOME, "libqgtk3.so", "qt6-gtk-platformtheme", gtk("Adwaita")),
    Integration("gtk-adwaita-dark", GNOME, "libqgtk3.so", "qt6-gtk-platformtheme",
                gtk("Adwaita:dark")),
    Integration("kde-breeze-light", KWIN, "KDEPlasmaPlatformTheme6.so", "plasma-integration",
                kde("BreezeLight"),
                missing_reason="Debian 12's plasma-integration is built for Qt 5: Qt's own "
                               "KDE theme reads the colour scheme instead"),
    Integration("kde-breeze-dark", KWIN, "KDEPlasmaPlatformTheme6.so", "plasma-integration",
                kde("BreezeDark"),
                missing_reason="Debian 12's plasma-integration is built for Qt 5: Qt's own "
                               "KDE theme reads the colour scheme instead"),
    Integration("qt6ct-dark", frozenset({"openbox"}), "libqt6ct.so", "qt6ct", qt6ct),
]


@dataclasses.dataclass
class Look:
    """Both windows as one game showed them, each cut to its outline."""
    main: Image.Image
    dialog: Image.Image


OUTLINES = {MAIN: layout.outline("Forma", layout.MAIN_SIZE),
            DIALOG: layout.outline("FNowa", layout.DIALOG_SIZE)}


def inside(game: Game, title: str) -> Image.Image:
    """The window in the current screenshot, black outside its outline (where the
    desktop shows what lies beneath, its shadow or a dimmed parent)."""
    outline = OUTLINES[title]
    shown = game.crop(title, layout.Rect(0, 0, *outline.size))
    return Image.composite(shown.convert("RGB"), Image.new("RGB", outline.size), outline)


def steady(game: Game, title: str) -> Image.Image:
    """The window once two screenshots in a row show it alike: a desktop may animate a
    window that opens."""
    last: list[Image.Image | None] = [None]

    def look():
        game.grab()
        now = inside(game, title)
        same = last[0] is not None and differing(now, last[0]) == 0
        last[0] = now
        return now if same else None

    return wait_for(f"{title!r} to stay alike in two screenshots", look, lambda p: p is not None)


# Player 1's name field, inside its frame: white wherever the dialog is on the screen
# and drawn (a desktop may list a dialog before it shows it).
NAME_FIELD = layout.Rect(74, 90, 117, 17)


def dialog_drawn(game: Game) -> bool:
    game.grab()
    white = game.count(DIALOG, NAME_FIELD, (255, 255, 255))
    return white > NAME_FIELD.width * NAME_FIELD.height // 2


def focused(game: Game, title: str) -> None:
    wait_for(f"{title!r} to have the keyboard", lambda: game.find(title),
             lambda w: w is not None and w.focused)


def show(game: Game, expected: Look | None = None) -> tuple[Look, list[str]]:
    """Both windows of a fresh game, the pointer away from their buttons: the main window
    before the dialog opens, then the dialog with its first field focused. With
    expected, each is waited for until it shows exactly those pixels; what differs is
    told, for both windows, and kept in a picture."""
    d = game.desktop
    wrong: list[str] = []

    def shown(title: str, want: Image.Image | None) -> Image.Image:
        if want is None:
            if title == DIALOG:
                wait_for("the dialog's name field to show white", lambda: dialog_drawn(game))
            return steady(game, title)
        try:
            return wait_for(f"{title!r} to show the pixels of Qt's defaults",
                            lambda: (game.grab(), inside(game, title))[1],
                            lambda now: differing(now, want) == 0)
        except AssertionError:
            now = inside(game, title)
            path = game.shots / f"{game.shot_prefix}-{title.replace(' ', '-')}-wrong.png"
            difference = Image.eval(ImageChops.difference(now, want), lambda v: 255 if v else 0)
            difference.convert("L").point(lambda v: 255 if v else 0).save(path)
            wrong.append(f"{differing(now, want)} pixels of {title!r} differ from Qt's defaults "
                         f"(white in {path})")
            return now

    game.window(MAIN)
    game.wait_painted(MAIN)
    d.move_pointer(0, 0)
    main = shown(MAIN, expected.main if expected else None)
    game.keep("1-main")
    game.click_button(layout.NEW_GAME)
    game.window(DIALOG)
    game.wait_painted(DIALOG)
    d.move_pointer(0, 0)
    # Its first field shows the focus once the dialog has the keyboard.
    focused(game, DIALOG)
    dialog = shown(DIALOG, expected.dialog if expected else None)
    game.keep("2-dialog")
    # Each window alone too, as compared, for a person to look at side by side.
    main.save(game.shots / f"{game.shot_prefix}-1-main-alone.png")
    dialog.save(game.shots / f"{game.shot_prefix}-2-dialog-alone.png")
    return Look(main, dialog), wrong


def run(desktop, dorvel: Path, scratch: Path, shots: Path, name: str,
        env: dict[str, str], expected: Look | None = None) -> Look:
    game = Game(desktop, dorvel, scratch, shots, f"{desktop.name}-look-{name}", env)
    try:
        look, wrong = show(game, expected)
        game.click_button(layout.CANCEL, DIALOG)
        game.wait_gone(DIALOG)
        assert_closes_quietly(game)
    finally:
        game.stop()
    assert not wrong, "; ".join(wrong)
    return look


@pytest.fixture(scope="module")
def defaults(desktop, dorvel, screenshot_dir, scratch_root) -> Look:
    """Both windows under Qt's defaults, on this desktop."""
    return run(desktop, dorvel, scratch_root / desktop.name, screenshot_dir, "defaults", DEFAULTS)


@pytest.mark.parametrize("integration", INTEGRATIONS, ids=lambda i: i.name)
def test_both_windows_show_the_pixels_of_qts_defaults(integration, request, desktop, dorvel,
                                                      screenshot_dir, scratch_root):
    if desktop.name not in integration.desktops:
        pytest.skip(f"{integration.package} is what players of "
                    f"{', '.join(sorted(integration.desktops))} get")
    if not theme_installed(integration.library) and not integration.missing_reason:
        pytest.fail(f"no {integration.library} in {THEMES}: install {integration.package} "
                    "(./build.sh test does)")
    expected = request.getfixturevalue("defaults")
    config = scratch_root / desktop.name / f"look-{integration.name}"
    shutil.rmtree(config, ignore_errors=True)
    config.mkdir(parents=True)
    run(desktop, dorvel, scratch_root / desktop.name, screenshot_dir, integration.name,
        integration.environment(config), expected)
