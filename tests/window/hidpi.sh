#!/usr/bin/env bash
# The game on a high-density screen (QT_SCALE_FACTOR=2) against the game at its own
# size, on a real X server:
#   - at its own size it starts and ends through the close hot area without printing
#     anything, and exits with 0; its window is kept as the reference;
#   - doubled, the window maps at 1128 x 778, and its outline and background are the
#     reference's with every pixel doubled (only the buttons' captions, drawn in the
#     font at twice the size, differ);
#   - a drag on its background moves it by just the drag's distance;
#   - presses on the board place the dot on the point whose cell they fall in, near
#     the cell's corners too, and the board shows every pixel doubled;
#   - it too ends through the close hot area, silent, with 0.
#
#     bash tests/window/hidpi.sh path/to/dorvel [screenshot-dir]

# The doubled window does not fit the harness's usual screen.
export SCREEN_W=1920 SCREEN_H=1200
source "$(dirname "$0")/harness.sh" "$@"

SCALE=2
MAIN_POS="283 120"
MAIN_SIZE="564 389"
BUTTON_NEW=(468 348)    # "Rozpocznij nową"
BUTTON_CLOSE=(511 18)   # the close hot area
DIALOG_START=(308 27)   # "Rozpocznij", in the dialog
# The captions of the three game buttons, as x y w h: text in the window's font.
CAPTIONS=("416 240 105 25" "416 304 105 25" "416 336 105 25")
# The board image, and the 15 x 15 board's picture in it.
BOARD_AREA=(32 40 329 329)
PICTURE_X=44
PICTURE_Y=52

GRID=166,202,240
P1_FILL=0,0,0
P1_RIM=128,128,128
P2_FILL=0,0,255
P2_RIM=0,0,128

# Presses on the board, as player, point x and y, and where in the point's 20 x 20
# cell the press lands, in device pixels of the doubled 40 x 40 cell. An odd device
# pixel is half a pixel of the window's own size: the cell's last one (39) still
# belongs to it, not to the next cell.
PRESSES=(
    "1 2 1 20 20"    # the cell's middle
    "2 5 5 39 39"    # the cell's last device pixel
    "1 9 3 0 0"      # the first device pixel
    "2 7 12 39 0"    # the top right corner
    "1 12 9 0 39"    # the bottom left corner
)

# --- Helpers ---------------------------------------------------------------------------

# The window has been painted: before that it is one flat colour.
painted() {
    grab
    [ "$(unique_colours "$MAIN_X" "$MAIN_Y" "$MAIN_W" "$MAIN_H")" -ge 3 ]
}

# start_at SCALE: starts the game with that scale factor, checks where it maps and
# waits until it is painted, with the pointer out of the way; sets MAIN_X, MAIN_Y,
# MAIN_W and MAIN_H to the window's place and size on the screen.
start_at() {
    export QT_SCALE_FACTOR=$1
    start_game
    read -r MAIN_X MAIN_Y <<<"$((${MAIN_POS% *} * $1)) $((${MAIN_POS#* } * $1))"
    read -r MAIN_W MAIN_H <<<"$((${MAIN_SIZE% *} * $1)) $((${MAIN_SIZE#* } * $1))"
    expect_geometry "$MAIN_WIN" "$MAIN_X $MAIN_Y $MAIN_W $MAIN_H" "the main window at scale $1"
    xdotool mousemove 0 0
    wait_for "$WAIT_TIMEOUT" "the main window to be painted" painted
}

# close_quietly SCALE: presses the close hot area; the game must exit with 0, having
# printed nothing at all.
close_quietly() {
    click "$MAIN_WIN" $((BUTTON_CLOSE[0] * $1)) $((BUTTON_CLOSE[1] * $1))
    wait_game_exit 10
    [ "$GAME_STATUS" -eq 0 ] || fail "at scale $1 the game exited with status $GAME_STATUS, expected 0"
    [ ! -s "$WORK_DIR/dorvel.log" ] || fail "at scale $1 the game printed: $(head -n 5 "$WORK_DIR/dorvel.log")"
}

# cover_captions PNG FACTOR: paints over the buttons' captions in a window picture of
# that scale.
cover_captions() {
    local c x y w h draw=()
    for c in "${CAPTIONS[@]}"; do
        read -r x y w h <<<"$c"
        draw+=(-draw "rectangle $((x * $2)),$((y * $2)) $(((x + w) * $2 - 1)),$(((y + h) * $2 - 1))")
    done
    convert "$1" -fill magenta "${draw[@]}" "$1" || fail "cannot paint over the captions in $1"
}

# expect_same A B WHAT: the two pictures are the same, pixel for pixel; otherwise the
# difference is kept beside the screenshots.
expect_same() {
    local diff="$SCREENSHOT_DIR/$TEST_NAME-diff-${3// /-}.png" differing
    differing=$(compare -metric AE "$1" "$2" "$diff" 2>&1) || true
    [ "$differing" = 0 ] || fail "$3: $differing pixels differ (red in $diff)"
    rm -f "$diff"
}

# expect_doubled PNG WHAT: every 2 x 2 block of device pixels is one colour, so that
# the picture is one at its own size with each pixel doubled: no pixel split or smeared.
expect_doubled() {
    convert "$1" -sample 50% -sample 200% "$WORK_DIR/redoubled.png"
    expect_same "$1" "$WORK_DIR/redoubled.png" "$2"
}

# device_point PX PY [DX DY]: sets X and Y to the screen position of device pixel
# (DX, DY) of point (PX, PY)'s cell, the middle of the cell by default.
device_point() {
    X=$((MAIN_X + SCALE * (PICTURE_X + 20 * $1) + ${3:-20}))
    Y=$((MAIN_Y + SCALE * (PICTURE_Y + 20 * $2) + ${4:-20}))
}

dot_shown() {
    grab
    device_point "$1" "$2"
    pixel "$X" "$Y"
    [ "$PIXEL" = "$3" ]
}

empty_board_shown() {
    grab
    device_point 7 7
    pixel "$X" "$Y"
    [ "$PIXEL" = "$GRID" ]
}

# --- At its own size: the reference, and a quiet run --------------------------------------

start_at 1
screenshot 01-scale1
crop "$MAIN_X" "$MAIN_Y" "$MAIN_W" "$MAIN_H" "$WORK_DIR/reference.png"
close_quietly 1

# --- Doubled ------------------------------------------------------------------------------

start_at "$SCALE"
screenshot 02-scale2
crop "$MAIN_X" "$MAIN_Y" "$MAIN_W" "$MAIN_H" "$WORK_DIR/doubled.png"
convert "$WORK_DIR/reference.png" -sample 200% "$WORK_DIR/reference-doubled.png"
cover_captions "$WORK_DIR/reference-doubled.png" "$SCALE"
cover_captions "$WORK_DIR/doubled.png" "$SCALE"
# Outside the outline the screen shows through: the outline is compared too.
expect_same "$WORK_DIR/doubled.png" "$WORK_DIR/reference-doubled.png" "the doubled window against the reference"

# A game on the 15 x 15 board.
# A left drag on the background, pressed on an odd device pixel (half a pixel of the
# window's own size), moves the window by just the drag's distance: it follows a
# one-pixel step of the pointer at once, without a jump.
drag_window "$MAIN_WIN" 741 201 60 45
expect_geometry "$MAIN_WIN" "$((MAIN_X + 60)) $((MAIN_Y + 45)) $MAIN_W $MAIN_H" "the doubled window after a left drag"
drag_window "$MAIN_WIN" 741 201 -60 -45
expect_geometry "$MAIN_WIN" "$MAIN_X $MAIN_Y $MAIN_W $MAIN_H" "the doubled window dragged back"

click "$MAIN_WIN" $((BUTTON_NEW[0] * SCALE)) $((BUTTON_NEW[1] * SCALE))
wait_window '^Nowa gra$'
click "$WINDOW" $((DIALOG_START[0] * SCALE)) $((DIALOG_START[1] * SCALE))
wait_window_gone '^Nowa gra$'
wait_for "$WAIT_TIMEOUT" "the empty board" empty_board_shown

taken=" "
for press in "${PRESSES[@]}"; do
    read -r player px py dx dy <<<"$press"
    if [ "$player" = 1 ]; then fill=$P1_FILL rim=$P1_RIM; else fill=$P2_FILL rim=$P2_RIM; fi
    device_point "$px" "$py" "$dx" "$dy"
    click "$MAIN_WIN" $((X - MAIN_X)) $((Y - MAIN_Y))
    wait_for "$WAIT_TIMEOUT" "player $player's dot at ($px, $py) after a press at device pixel ($dx, $dy) of its cell" \
        dot_shown "$px" "$py" "$fill"
    # The rim, 5 pixels above the middle.
    device_point "$px" "$py" 20 10
    expect_pixel "$X" "$Y" "$rim" "the rim of player $player's dot at ($px, $py)"
    taken+="$px,$py "
done
xdotool mousemove 0 0
screenshot 03-moves

# No dot went anywhere else: every other point shows its grid crossing.
for ((py = 0; py < 15; py++)); do
    for ((px = 0; px < 15; px++)); do
        [[ $taken == *" $px,$py "* ]] && continue
        device_point "$px" "$py"
        expect_pixel "$X" "$Y" "$GRID" "the grid crossing of free point ($px, $py)"
    done
done

crop $((MAIN_X + BOARD_AREA[0] * SCALE)) $((MAIN_Y + BOARD_AREA[1] * SCALE)) \
    $((BOARD_AREA[2] * SCALE)) $((BOARD_AREA[3] * SCALE)) "$WORK_DIR/board.png"
expect_doubled "$WORK_DIR/board.png" "the board with its dots"

close_quietly "$SCALE"
log "PASS"
