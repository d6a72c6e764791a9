# Helpers of the real-window tests that do not depend on the display server: waiting,
# stopping processes, and reading the pixels of screenshots. The harness of each display
# server (harness.sh for X11, sway_harness.sh for Wayland) sources it, after defining
# log and fail, and sets TEST_NAME, WORK_DIR, SCREEN_W and SCREEN_H.
#
# Colours are written "r,g,b" in decimal; the pixels of a screenshot are screen
# coordinates.

# --- Waiting ----------------------------------------------------------------------

# wait_for SECONDS DESCRIPTION COMMAND...: runs COMMAND every tenth of a second until
# it succeeds; fails the test with DESCRIPTION if it has not after SECONDS.
wait_for() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out after ${seconds}s waiting for $what"
        sleep 0.1
    done
}

# stop_process PID: asks politely, then insists after five seconds, and reaps it.
stop_process() {
    local pid=$1 i
    kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null || true; return 0; }
    kill -TERM "$pid" 2>/dev/null || true
    # A process that a test stopped takes the signal only once it runs again.
    kill -CONT "$pid" 2>/dev/null || true
    for ((i = 0; i < 50; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# wait_game_exit SECONDS: waits for the game (GAME_PID) to end by itself and sets
# GAME_STATUS to its exit status; fails the test if it is still running after SECONDS.
wait_game_exit() {
    wait_for "$1" "the game to exit" game_gone
    GAME_STATUS=0
    wait "$GAME_PID" || GAME_STATUS=$?
    GAME_PID=
}

game_gone() { ! kill -0 "$GAME_PID" 2>/dev/null; }

# --- Setting up ----------------------------------------------------------------------

# begin_test: what every harness does once it is sourced: checks the tools
# (require_tools), cleans up on any exit (harness_cleanup), empties the test's old
# screenshots and makes its work directory, WORK_DIR.
begin_test() {
    require_tools
    trap harness_cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    trap 'exit 129' HUP
    mkdir -p "$SCREENSHOT_DIR"
    rm -f "$SCREENSHOT_DIR/$TEST_NAME"-*.png
    # A test killed outright (ctest's timeout kills the whole process tree) cannot clean
    # up after itself: its work directory is removed by the next run, once its owner is
    # gone.
    local stale
    for stale in "${TMPDIR:-/tmp}/dorvel-$TEST_NAME".*; do
        [ -f "$stale/owner.pid" ] || continue
        kill -0 "$(cat "$stale/owner.pid")" 2>/dev/null || rm -rf "$stale"
    done
    WORK_DIR=$(mktemp -d "${TMPDIR:-/tmp}/dorvel-$TEST_NAME.XXXXXX")
    echo $$ >"$WORK_DIR/owner.pid"
}

# --- Screenshots and pixels ---------------------------------------------------------

SHOT=        # the screenshot whose pixels pixel() and friends read
SHOT_RAW=    # ... unpacked to raw RGB, once a pixel is wanted
SHOT_PIXELS=()
SHOT_ROWS=()
PIXEL=

# load_shot PNG: makes PNG the screenshot that pixel(), count_colour() and crop() read.
load_shot() {
    SHOT=$1
    SHOT_RAW=
    SHOT_PIXELS=()
    SHOT_ROWS=()
}

# pixel X Y: sets PIXEL to the colour "r,g,b" of the current screenshot at screen
# (X, Y). Tests read hundreds of pixels, so this runs no program for a pixel of a row
# it has read before: the screenshot is unpacked to raw RGB once, and each row is read
# from that once, into SHOT_PIXELS, one "r g b" entry per pixel. (It sets a variable
# rather than printing, as a $(...) subshell would lose what it has read.)
pixel() {
    local x=$1 y=$2
    if ((x < 0 || y < 0 || x >= SCREEN_W || y >= SCREEN_H)); then
        fail "pixel ($x, $y) is off the screen"
    fi
    if [ -z "$SHOT_RAW" ]; then
        SHOT_RAW="$WORK_DIR/shot.rgb"
        convert "$SHOT" -alpha off -depth 8 "rgb:$SHOT_RAW" || fail "cannot read the screenshot $SHOT"
    fi
    if [ -z "${SHOT_ROWS[$y]:-}" ]; then
        mapfile -t -O $((y * SCREEN_W)) SHOT_PIXELS \
            < <(od -An -tu1 -v -w3 -j $((y * SCREEN_W * 3)) -N $((SCREEN_W * 3)) "$SHOT_RAW")
        SHOT_ROWS[$y]=1
    fi
    # shellcheck disable=SC2086 # splitting "r g b" into its three numbers
    set -- ${SHOT_PIXELS[y * SCREEN_W + x]}
    PIXEL="$1,$2,$3"
}

# expect_pixel X Y COLOUR WHAT: fails unless the current screenshot has COLOUR at
# screen (X, Y).
expect_pixel() {
    pixel "$1" "$2"
    [ "$PIXEL" = "$3" ] || fail "$4: pixel ($1, $2) of $SHOT is $PIXEL, expected $3"
}

# expect_pixel_not X Y COLOUR WHAT: fails if the current screenshot has COLOUR there.
expect_pixel_not() {
    pixel "$1" "$2"
    [ "$PIXEL" != "$3" ] || fail "$4: pixel ($1, $2) of $SHOT is still $PIXEL"
}

# count_colour X Y W H COLOUR: prints how many pixels of the W x H rectangle at screen
# (X, Y) of the current screenshot have exactly COLOUR.
count_colour() {
    local hex
    hex=$(IFS=,; set -- $5; printf '#%02X%02X%02X' "$1" "$2" "$3")
    convert "$SHOT" -crop "${3}x${4}+${1}+${2}" +repage -alpha off -depth 8 \
        -format %c histogram:info:- |
        awk -v hex="$hex" 'toupper($0) ~ (" " hex "( |$)") { sub(":", "", $1); n += $1 } END { print n + 0 }'
}

# unique_colours X Y W H: prints how many different colours the W x H rectangle at
# screen (X, Y) of the current screenshot holds.
unique_colours() {
    convert "$SHOT" -crop "${3}x${4}+${1}+${2}" +repage -alpha off -format %k info: \
        || fail "cannot read $SHOT"
}

# crop X Y W H PNG: cuts the rectangle at screen (X, Y) out of the current screenshot.
crop() {
    convert "$SHOT" -crop "${3}x${4}+${1}+${2}" +repage "$5" || fail "cannot crop $SHOT"
}

# same_image A B: true when the two pictures have the same size and the same pixels.
same_image() {
    local differing
    differing=$(compare -metric AE "$1" "$2" null: 2>&1) || true
    [ "$differing" = "0" ]
}

# pixel_is X Y COLOUR: true when the current screenshot has COLOUR at screen (X, Y).
pixel_is() {
    pixel "$1" "$2"
    [ "$PIXEL" = "$3" ]
}

# --- The board ---------------------------------------------------------------------

# picture_xy PX PY: sets X and Y to the screen position of pixel (PX, PY) of the board
# (or result) picture, from the script's MAIN_X, MAIN_Y, PICTURE_X and PICTURE_Y.
picture_xy() {
    X=$((MAIN_X + PICTURE_X + $1))
    Y=$((MAIN_Y + PICTURE_Y + $2))
}

# point_xy PX PY [DX DY]: sets X and Y to the screen position of the centre of board
# point (PX, PY), moved by (DX, DY).
point_xy() {
    picture_xy $((20 * $1 + 10 + ${3:-0})) $((20 * $2 + 10 + ${4:-0}))
}

# empty_board_shown: the board picture is there, empty: the grid at point (5, 5), its
# white field at its top-left corner (the script's GRID and WHITE).
empty_board_shown() {
    grab
    point_xy 5 5
    pixel_is "$X" "$Y" "$GRID" || return 1
    picture_xy 0 0
    pixel_is "$X" "$Y" "$WHITE"
}

# dot_shown PX PY FILL RIM: a plain dot with that fill and rim lies on point (PX, PY).
dot_shown() {
    grab
    point_xy "$1" "$2"
    pixel_is "$X" "$Y" "$3" || return 1
    point_xy "$1" "$2" 0 -5
    pixel_is "$X" "$Y" "$4"
}

# save_areas NAME: cuts the board area and the score panel (the script's BOARD_AREA and
# PANEL_AREA) out of the current screenshot, to board-NAME.png and panel-NAME.png in
# the work directory.
save_areas() {
    crop $((MAIN_X + BOARD_AREA[0])) $((MAIN_Y + BOARD_AREA[1])) "${BOARD_AREA[2]}" "${BOARD_AREA[3]}" \
        "$WORK_DIR/board-$1.png"
    crop $((MAIN_X + PANEL_AREA[0])) $((MAIN_Y + PANEL_AREA[1])) "${PANEL_AREA[2]}" "${PANEL_AREA[3]}" \
        "$WORK_DIR/panel-$1.png"
}

# board_and_panel_as_at_start: the board area and the score panel look exactly as they
# did in the areas saved as "start".
board_and_panel_as_at_start() {
    grab
    save_areas now
    same_image "$WORK_DIR/board-now.png" "$WORK_DIR/board-start.png" &&
        same_image "$WORK_DIR/panel-now.png" "$WORK_DIR/panel-start.png"
}
