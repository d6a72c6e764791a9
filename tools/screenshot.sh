#!/usr/bin/env bash
# Writes docs/screenshot.png, the README's picture of the game: the real program on a
# private X server (the real-window tests' harness), a game of a few moves with a
# capture, and the main window cut out of the screen, 564 x 389, with everything
# outside its outline transparent.
#
#     tools/screenshot.sh [path/to/dorvel [output.png]]
#
# The defaults are build/dorvel and docs/screenshot.png in the repository. It needs what
# the real-window tests need (./build.sh installs it), and takes about half a minute.
#
# The outline is found by taking the screen twice, once on a black and once on a white
# desktop: the pixels that differ are the desktop's, those that agree the window's.

set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
dorvel=$(realpath -m "${1:-$repo/build/dorvel}")
output=$(realpath -m "${2:-$repo/docs/screenshot.png}")
shots=$(mktemp -d "${TMPDIR:-/tmp}/dorvel-screenshot-shots.XXXXXX")

source "$repo/tests/window/harness.sh" "$dorvel" "$shots"

MAIN_X=283
MAIN_Y=120
MAIN_W=564
MAIN_H=389
PICTURE_X=44 # the board picture's place in the window
PICTURE_Y=52
GRID=166,202,240

point_window() {
    X=$((PICTURE_X + 20 * $1 + 10))
    Y=$((PICTURE_Y + 20 * $2 + 10))
}

# The colour at the centre of board point (PX, PY) is COLOUR.
point_shows() {
    grab
    point_window "$1" "$2"
    pixel_is $((MAIN_X + X)) $((MAIN_Y + Y)) "$3"
}

main_window_painted() {
    grab
    [ "$(unique_colours "$MAIN_X" "$MAIN_Y" "$MAIN_W" "$MAIN_H")" -ge 3 ]
}

# move PLAYER PX PY: the player to move clicks point (PX, PY); waits for the dot.
move() {
    local fill=0,0,0
    [ "$1" = 1 ] || fill=0,0,255
    point_window "$2" "$3"
    click "$MAIN_WIN" "$X" "$Y"
    wait_for "$WAIT_TIMEOUT" "player $1's dot at ($2, $3)" point_shows "$2" "$3" "$fill"
}

# The desktop shows COLOUR, around the window and between its tabs.
desktop_shows() {
    grab
    pixel_is 0 0 "$1" && pixel_is $((MAIN_X + 300)) $((MAIN_Y + 5)) "$1"
}

# desktop COLOUR NAME: gives the desktop (the root window) COLOUR ("r,g,b") and takes the
# screen, cut to the main window, as NAME.png in the work directory.
desktop() {
    display -window root -size "${SCREEN_W}x${SCREEN_H}" "xc:rgb($1)" 2>/dev/null || true
    wait_for "$WAIT_TIMEOUT" "the desktop to turn $1" desktop_shows "$1"
    crop "$MAIN_X" "$MAIN_Y" "$MAIN_W" "$MAIN_H" "$WORK_DIR/$2.png"
}

start_game
expect_geometry "$MAIN_WIN" "$MAIN_X $MAIN_Y $MAIN_W $MAIN_H" "the main window"
wait_for "$WAIT_TIMEOUT" "the main window to be painted" main_window_painted

click "$MAIN_WIN" 468 348 # "Rozpocznij nową"
wait_window '^Nowa gra$'
click "$WINDOW" 308 27    # "Rozpocznij"
wait_window_gone '^Nowa gra$'
wait_for "$WAIT_TIMEOUT" "the empty board" point_shows 5 5 "$GRID"

# Player 1 rings player 2's dot at (6, 6); a few more dots around.
move 1 6 5
move 2 6 6
move 1 5 6
move 2 9 7
move 1 7 6
move 2 8 8
move 1 6 7
wait_for "$WAIT_TIMEOUT" "the captured dot at (6, 6) (its teal rim)" eval \
    'grab; point_window 6 6; pixel_is $((MAIN_X + X)) $((MAIN_Y + Y - 5)) 0,128,128'
move 2 10 6
move 1 4 9
move 2 8 10

# No button may show its hover frame: the pointer goes off the window.
pointer_to $((SCREEN_W - 10)) $((SCREEN_H - 10))
desktop 0,0,0 on-black
desktop 255,255,255 on-white

mkdir -p "$(dirname "$output")"
convert "$WORK_DIR/on-black.png" "$WORK_DIR/on-white.png" -compose difference -composite \
    -colorspace gray -threshold 0 -negate "$WORK_DIR/outline.png" || fail "cannot work out the outline"
convert "$WORK_DIR/on-black.png" "$WORK_DIR/outline.png" -alpha off -compose copy_opacity -composite \
    -strip -define png:exclude-chunks=date,time "PNG32:$output" || fail "cannot write $output"

# The picture: the window's size, transparent outside the outline (between the tabs,
# column 0), opaque inside (the tabs, the body, the board).
size=$(identify -format '%w %h' "$output")
[ "$size" = "$MAIN_W $MAIN_H" ] || fail "$output is $size, not $MAIN_W $MAIN_H"
alpha() { convert "$output" -format "%[fx:int(255 * p{$1,$2}.a + 0.5)]" info:; }
for p in "300 5" "0 200" "0 0" "563 388"; do
    [ "$(alpha $p)" = 0 ] || fail "$output is not transparent at ($p), outside the outline"
done
for p in "60 10" "460 5" "1 200" "300 30" "200 200"; do
    [ "$(alpha $p)" = 255 ] || fail "$output is not opaque at ($p), inside the outline"
done
rm -rf "$shots"
log "wrote $output"
