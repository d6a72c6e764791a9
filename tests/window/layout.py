"""The game's layout as the window tests see it: window sizes, control rectangles, the
board's origin and cell, colours. Each number names the code it comes from; change
them together.

Rectangles are (x, y, width, height) in the coordinates of their window (main window
or dialog); points (x, y) likewise. Colours are (r, g, b).
"""

from __future__ import annotations

import dataclasses
import struct
from pathlib import Path

from PIL import Image, ImageDraw

ASSETS = Path(__file__).resolve().parents[2] / "assets"


@dataclasses.dataclass(frozen=True)
class Rect:
    x: int
    y: int
    width: int
    height: int

    @property
    def centre(self) -> tuple[int, int]:
        return self.x + self.width // 2, self.y + self.height // 2

    @property
    def right(self) -> int:
        """The last column inside."""
        return self.x + self.width - 1

    @property
    def bottom(self) -> int:
        """The last row inside."""
        return self.y + self.height - 1


def outline(name: str, size: tuple[int, int]) -> Image.Image:
    """A window's outline from its stored region (assets/NAME.rgn, read as
    pictures/RegionData.cpp reads it: a byte count, a 32-byte header whose third word
    counts the rectangles, then left, top, right, bottom each, right and bottom
    excluded): a picture of the window's size, 1 inside the outline, 0 outside."""
    data = (ASSETS / f"{name}.rgn").read_bytes()
    count = struct.unpack_from("<I", data, 4 + 8)[0]
    picture = Image.new("1", size, 0)
    draw = ImageDraw.Draw(picture)
    for i in range(count):
        left, top, right, bottom = struct.unpack_from("<4i", data, 4 + 32 + 16 * i)
        draw.rectangle((left, top, right - 1, bottom - 1), fill=1)
    return picture


# --- The main window: ui/windows/MainWindow.cpp, TForma::TForma -------------------------------
MAIN_POS = (283, 120)  # move(283, 120)
MAIN_SIZE = (564, 389)  # setFixedSize
MINIMIZE = Rect(475, 7, 23, 22)  # SpeedButton1: showMinimized (ui/windows/WindowButtons.cpp)
CLOSE = Rect(500, 7, 23, 22)  # SpeedButton2: close
END_GAME = Rect(416, 240, 105, 25)  # SbOdmow, "Zakończ grę", disabled outside a game
TAKE_BACK = Rect(416, 272, 105, 25)  # SbCofnij, "Cofnij ruch", only with a move to take back
ABORT = Rect(416, 304, 105, 25)  # SbPrzerwij, "Przerwij grę", disabled outside a game
NEW_GAME = Rect(416, 336, 105, 25)  # SbNowa, "Rozpocznij nową"
GAME_BUTTONS = (END_GAME, TAKE_BACK, ABORT, NEW_GAME)
BOARD_IMAGE = Rect(32, 40, 329, 329)  # Img, the board or the result picture, centred
PANEL = Rect(385, 70, 161, 152)  # ImGr, the score panel, always disabled
# Bare background between the board and the score panel: drags the window.
BARE = (370, 100)

# The outline, from the stored region assets/Forma.rgn (ui/shaped/CoolForm.cpp cuts the window
# to it): points just outside it (between the two tabs, column 0) and just inside (the
# title tab, the button tab, column 1 of the body, the body's top).
MAIN_OUTSIDE = ((300, 5), (0, 20), (0, 200), (0, 380))
MAIN_INSIDE = ((60, 10), (460, 5), (1, 200), (300, 30))

# --- The board: game/BoardGeometry.h (boardPicture), ui/windows/MainWindow.cpp (BoardControl),
# ui/windows/BoardMouse.cpp --
CELL = 20  # CellSize: every point owns a 20 x 20 cell; its crossing at CellCentre (10, 10)
DEFAULT_BOARD = (15, 15)  # the dialog's SpinEdit1 and SpinEdit2 (ui/windows/NewGameDialog.cpp)


def board_picture_size(columns: int, rows: int) -> tuple[int, int]:
    """The picture: the cells and a 4-pixel shadow right and below (boardPictureSize,
    game/BoardGeometry.h)."""
    return CELL * columns + 4, CELL * rows + 4


def picture_origin(columns: int = 15, rows: int = 15) -> tuple[int, int]:
    """Where the board picture starts in the main window: centred in the board image
    (ImageControl::pictureOffset, ui/controls/ImageControl.cpp). (44, 52) for 15 x 15."""
    width, height = board_picture_size(columns, rows)
    return (BOARD_IMAGE.x + (BOARD_IMAGE.width - width) // 2,
            BOARD_IMAGE.y + (BOARD_IMAGE.height - height) // 2)


def point(px: int, py: int, dx: int = 0, dy: int = 0, board=DEFAULT_BOARD) -> tuple[int, int]:
    """The main-window position of board point (px, py)'s centre, moved by (dx, dy)."""
    ox, oy = picture_origin(*board)
    return ox + CELL * px + CELL // 2 + dx, oy + CELL * py + CELL // 2 + dy


def in_picture(x: int, y: int, board=DEFAULT_BOARD) -> tuple[int, int]:
    """The main-window position of pixel (x, y) of the board or result picture."""
    ox, oy = picture_origin(*board)
    return ox + x, oy + y


# --- The score panel: pictures/ScorePanel.cpp (TForma::Updatuj) --------------------
BAND_HEIGHT = 35  # one band per player: name and score at its top, the bar 20 rows down
BAR_X = 10  # the bar starts 10 columns in, one pixel per point
BAR_ROW = 19  # its two rows are the band's rows 19 and 20


def band_top(player: int, players: int) -> int:
    """The main-window row where player's band (1-based) begins: the panel's picture
    (35 rows a player) is centred in the panel."""
    return PANEL.y + (PANEL.height - BAND_HEIGHT * players) // 2 + BAND_HEIGHT * (player - 1)


# --- The result picture: pictures/ResultScreen.cpp, in picture coordinates ------------
RESULT_SIZE = (304, 304)  # the 15 x 15 board's picture, whose place it takes
WINNER_PICTURE = Rect(10, 60, 150, 150)  # assets/WINNER.bmp
RANKING_X = 175  # "1.", "2." ...; the names from x 195
RANKING_Y = 100  # the first line; one line every 18 rows
RANKING_LINE = 18
HEADLINE_RIGHT = 280  # the verdict ends at x 280, from y 25
HEADLINE_Y = 25
LEADER_DOT = (10, 10)  # the leaders' dots, 15 pixels apart
TIME_LINE = (10, 240)
ROUNDS_LINE = (10, 256)

# --- The new-game dialog: ui/windows/NewGameDialog.cpp, TFNowa::TFNowa ------------------------
DIALOG_SIZE = (350, 213)  # setFixedSize; first shown centred on the screen
START = Rect(272, 16, 73, 22)  # sOK, "Rozpocznij"
CANCEL = Rect(280, 48, 65, 22)  # sNo, "Anuluj"
NAME_EDITS = (Rect(72, 88, 121, 21), Rect(72, 112, 121, 21),  # Edit1 .. Edit4
              Rect(72, 136, 121, 21), Rect(72, 160, 121, 21))
PLAYER_BOXES = (Rect(56, 140, 13, 13), Rect(56, 164, 13, 13))  # CheckBox3, CheckBox4
# sRodzaj1 .. sRodzaj4, right of the names: who plays. A click steps człowiek, then the
# computer łatwy, średni, trudny, then człowiek again.
PLAYER_CHOICES = (Rect(196, 88, 72, 21), Rect(196, 112, 72, 21),
                  Rect(196, 136, 72, 21), Rect(196, 160, 72, 21))
DEFAULT_NAMES = ("Gracz 1", "Gracz 2", "Gracz 3", "Gracz 4")
DIALOG_BARE = (310, 150)  # the right panel below the buttons: drags the dialog
# The outline, from assets/FNowa.rgn: the slanted gap, column 0, above the left panel;
# and inside: each side of the gap, the right panel's background.
DIALOG_OUTSIDE = ((261, 8), (0, 100), (100, 2))
DIALOG_INSIDE = ((255, 100), (275, 8), (310, 150))

# --- Colours -----------------------------------------------------------------------
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GRID = (166, 202, 240)  # skyBlue, pictures/Board.cpp
SHADOW_NEAR = (204, 204, 204)  # the shadow's stripe next to the field, RysujPlansze
SILVER = (192, 192, 192)  # a dot's highlight and a captured dot's ring, DotGlyphs.cpp
# pictures/DotGlyphs.cpp: player k's plain dot (fill, rim) and captured dot's rim.
DOT_FILL = {1: (0, 0, 0), 2: (0, 0, 255)}
DOT_RIM = {1: (128, 128, 128), 2: (0, 0, 128)}
CAPTURED_RIM = {2: (0, 128, 128)}
# pictures/PlayerColours.h: each player's colour in the panel and the ranking.
PLAYER_COLOURS = ((0, 0, 0), (0, 0, 128), (0, 128, 0), (128, 0, 0))
# ui/controls/FlatButton.cpp: an enabled button under the pointer is framed light above and left,
# dark below and right; pressed, the other way round. Its caption is black, or grey on a
# white engraving while disabled.
FRAME_LIGHT = (255, 255, 255)
FRAME_DARK = (128, 128, 128)
# The top of a name edit's frame while it has the focus: the highlight of Qt's Fusion
# style (not ours; it changes with Qt's style).
FOCUS_FRAME = (38, 112, 158)
# The window the tests put under the game: a green found nowhere in its art.
BACKDROP = (40, 100, 60)
