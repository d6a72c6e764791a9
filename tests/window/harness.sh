# Real-window test harness. Each test under tests/window/ sources it first:
#
#     source "$(dirname "$0")/harness.sh" "$@"
#
# Arguments (or the environment variables of the same meaning):
#     $1  DORVEL          the game's executable
#     $2  SCREENSHOT_DIR  where screenshots are kept for people to look at
# and, in the environment only:
#     OPENBOX_RC          openbox's configuration, instead of the system's
#
# Sourcing it starts a private X server (Xvfb, 1280 x 1024 x 24 unless SCREEN_W and
# SCREEN_H say otherwise, on the first free display from :90 on) with openbox as window
# manager, waits until both are ready and exports DISPLAY. Whatever it started, the
# game included, is stopped when the test exits, whether it passed, failed or was
# interrupted.
#
# Coordinates: "window" coordinates are relative to a window's top-left corner;
# screenshots are of the whole root window, so their pixels are screen coordinates.
# Colours are written "r,g,b" in decimal.

set -euo pipefail

TEST_NAME=$(basename "$0" .sh)
DORVEL=${1:-${DORVEL:-}}
SCREENSHOT_DIR=${2:-${SCREENSHOT_DIR:-$PWD/screenshots}}
SCREEN_W=${SCREEN_W:-1280}
SCREEN_H=${SCREEN_H:-1024}
# Generous: ctest runs tests in parallel and the machine may be busy building.
WAIT_TIMEOUT=${WAIT_TIMEOUT:-20}

WORK_DIR=
XVFB_PID=
WM_PID=
GAME_PID=

# --- Messages and failure -------------------------------------------------------

# Messages go to the test's own standard error, saved here, so that they are seen
# even from a condition whose output wait_for throws away.
exec {LOG_FD}>&2

log() { printf '[%s] %s\n' "$TEST_NAME" "$*" >&"$LOG_FD"; }

# Stops the test with a message; keeps a screenshot of the moment it failed.
fail() {
    printf '[%s] FAIL: %s\n' "$TEST_NAME" "$*" >&"$LOG_FD"
    if [ -n "${DISPLAY:-}" ] && [ -n "$XVFB_PID" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
        local shot="$SCREENSHOT_DIR/$TEST_NAME-FAILED.png"
        if import -window root "$shot" 2>/dev/null; then
            printf '[%s] screen at the failure: %s\n' "$TEST_NAME" "$shot" >&"$LOG_FD"
        fi
    fi
    if [ -n "$WORK_DIR" ] && [ -s "$WORK_DIR/dorvel.log" ]; then
        printf '[%s] the game printed:\n' "$TEST_NAME" >&"$LOG_FD"
        tail -n 30 "$WORK_DIR/dorvel.log" >&"$LOG_FD"
    fi
    exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# --- Cleaning up -------------------------------------------------------------------

harness_cleanup() {
    local status=$?
    trap - EXIT INT TERM HUP
    set +e
    [ -n "$GAME_PID" ] && stop_process "$GAME_PID"
    [ -n "${BACKDROP_PID:-}" ] && stop_process "$BACKDROP_PID"
    [ -n "$WM_PID" ] && stop_process "$WM_PID"
    [ -n "$XVFB_PID" ] && stop_process "$XVFB_PID"
    [ -n "$WORK_DIR" ] && rm -rf "$WORK_DIR"
    exit "$status"
}

# --- The X server and the window manager ---------------------------------------------

require_tools() {
    local tool missing=()
    for tool in Xvfb openbox xdotool xprop import convert compare od; do
        command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
    done
    [ ${#missing[@]} -eq 0 ] || fail "missing tools: ${missing[*]} (./build.sh installs them)"
}

# Starts Xvfb on the first display from :90 to :150 that it can claim. Xvfb claims a
# display by creating /tmp/.X<n>-lock, which fails if another server (another test
# running in parallel, say) holds it; then the next number is tried. -displayfd makes
# Xvfb write the number to a file once it accepts connections: that is the moment it
# is ready.
start_x() {
    local n ready
    for ((n = 90; n <= 150; n++)); do
        [ -e "/tmp/.X$n-lock" ] && continue
        ready="$WORK_DIR/xvfb-ready.$n"
        : >"$ready"
        Xvfb ":$n" -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -dpi 96 -nolisten tcp -noreset \
            -displayfd 3 3>"$ready" >"$WORK_DIR/xvfb.$n.log" 2>&1 &
        XVFB_PID=$!
        local deadline=$((SECONDS + WAIT_TIMEOUT))
        while [ ! -s "$ready" ] && kill -0 "$XVFB_PID" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
            sleep 0.05
        done
        if [ -s "$ready" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
            export DISPLAY=":$n"
            log "Xvfb ready on $DISPLAY"
            return 0
        fi
        # Lost the race for this display (or Xvfb hung): try the next one.
        stop_process "$XVFB_PID"
        XVFB_PID=
    done
    fail "could not start Xvfb on any display from :90 to :150 (last log: $(tail -n 3 "$WORK_DIR"/xvfb.*.log 2>/dev/null | tr '\n' ' '))"
}

wm_ready() {
    kill -0 "$WM_PID" 2>/dev/null || return 2
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Starts openbox with its stock configuration (not the user's: XDG_CONFIG_HOME points
# into the test's own directory) and waits until it has announced itself on the root
# window, after which it manages every window that is mapped.
start_wm() {
    mkdir -p "$WORK_DIR/config/openbox"
    [ -z "${OPENBOX_RC:-}" ] || cp "$OPENBOX_RC" "$WORK_DIR/config/openbox/rc.xml"
    XDG_CONFIG_HOME="$WORK_DIR/config" openbox --sm-disable >"$WORK_DIR/openbox.log" 2>&1 &
    WM_PID=$!
    wait_for "$WAIT_TIMEOUT" "openbox to start" wm_ready
    log "openbox ready"
}

# --- The game ----------------------------------------------------------------------

# start_game: starts $DORVEL and waits until its main window is mapped; sets GAME_PID
# and MAIN_WIN (the window's id).
start_game() {
    [ -n "$DORVEL" ] || fail "no game executable: pass it as the first argument or set DORVEL"
    [ -x "$DORVEL" ] || fail "the game executable $DORVEL does not exist or cannot be run"
    "$DORVEL" >"$WORK_DIR/dorvel.log" 2>&1 &
    GAME_PID=$!
    wait_window '^Dorvel$'
    MAIN_WIN=$WINDOW
    log "game started (pid $GAME_PID), main window $MAIN_WIN"
}

# --- Windows -----------------------------------------------------------------------

# visible_window REGEX: prints the id of a mapped window whose name matches REGEX.
# (Qt also keeps an unmapped 1 x 1 window named after the program; only mapped windows
# count.)
visible_window() {
    local ids
    ids=$(xdotool search --onlyvisible --name "$1" 2>/dev/null) || return 1
    [ -n "$ids" ] || return 1
    printf '%s\n' "$ids" | head -n 1
}

# wait_window REGEX [SECONDS]: waits until a window named REGEX is mapped and sets
# WINDOW to its id.
wait_window() {
    wait_for "${2:-$WAIT_TIMEOUT}" "a visible window named '$1'" visible_window "$1"
    WINDOW=$(visible_window "$1") || fail "the window named '$1' vanished"
}

no_visible_window() { ! visible_window "$1" >/dev/null; }

# wait_window_gone REGEX [SECONDS]: waits until no window named REGEX is mapped.
wait_window_gone() {
    wait_for "${2:-$WAIT_TIMEOUT}" "the window named '$1' to close" no_visible_window "$1"
}

# window_geometry WIN: prints "x y width height", the position on the screen of the
# window's top-left corner and its size.
window_geometry() {
    local geometry x y w h
    geometry=$(xdotool getwindowgeometry --shell "$1") || return 1
    x=$(sed -n 's/^X=//p' <<<"$geometry")
    y=$(sed -n 's/^Y=//p' <<<"$geometry")
    w=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
    h=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
    echo "$x $y $w $h"
}

# expect_geometry WIN "X Y WIDTH HEIGHT" WHAT: waits until the window has that place
# and size (a window manager may settle a window shortly after mapping it); fails
# with what it has instead.
expect_geometry() {
    local win=$1 expected=$2 what=$3 actual=
    local deadline=$((SECONDS + WAIT_TIMEOUT))
    while :; do
        actual=$(window_geometry "$win") || actual="unknown (the window is gone)"
        [ "$actual" = "$expected" ] && return 0
        [ "$SECONDS" -lt "$deadline" ] || break
        sleep 0.1
    done
    fail "$what: x y width height are $actual, expected $expected"
}

# window_origin WIN: sets WIN_X and WIN_Y to the screen position of the window's
# top-left corner.
window_origin() {
    local geometry
    geometry=$(window_geometry "$1") || fail "cannot read the geometry of window $1"
    read -r WIN_X WIN_Y _ _ <<<"$geometry"
}

# click WIN X Y [BUTTON]: moves the pointer to (X, Y) in the window and clicks there.
# The position is worked out from the window's origin at the time of the click, and
# the pointer move is finished (--sync) before the button goes down, so the press
# lands where it is meant to even if the window has moved.
# No pause is needed after a window has been mapped: the X server hands the press to
# the window under the pointer and Qt handles it in turn, even before it has painted.
# What a click leads to does need waiting for (a dialog to map, a dot to be drawn).
click() {
    local win=$1 x=$2 y=$3 button=${4:-1}
    window_origin "$win"
    xdotool mousemove --sync $((WIN_X + x)) $((WIN_Y + y)) click "$button" \
        || fail "xdotool could not click at ($x, $y) in window $win"
}

# --- Screenshots and pixels ---------------------------------------------------------

# Screenshots never show the mouse pointer (Xvfb draws it in software, outside what
# XGetImage returns), but a flat button under the pointer shows its hover frame.

# screenshot NAME: the whole screen to $SCREENSHOT_DIR/<test>-NAME.png, kept after the
# test; it becomes the current screenshot.
screenshot() {
    local png="$SCREENSHOT_DIR/$TEST_NAME-$1.png"
    import -window root "$png" || fail "cannot take the screenshot $png"
    load_shot "$png"
    log "screenshot $png"
}

# grab: a throw-away screenshot for polling; it becomes the current screenshot.
grab() {
    local png="$WORK_DIR/grab.png"
    import -window root "$png" || fail "cannot take a screenshot"
    load_shot "$png"
}

# --- What lies under the pointer, and dragging -------------------------------------------

# pointer_to X Y: moves the pointer to screen (X, Y) and waits until it is there.
# (xdotool's own wait, mousemove --sync, waits for the pointer to move, and so stalls
# for many seconds when it is there already.)
pointer_to() {
    local here
    here=$(xdotool getmouselocation --shell | sed -n 's/^[XY]=//p' | tr '\n' ' ') ||
        fail "cannot read where the pointer is"
    [ "$here" = "$1 $2 " ] && return 0
    xdotool mousemove --sync "$1" "$2" || fail "xdotool could not move the pointer to ($1, $2)"
}

# toplevel_of WIN: prints the id, in decimal, of the top-level window that holds WIN:
# the window manager's frame around it, or WIN itself if it has none.
toplevel_of() {
    local win=$1 tree
    while :; do
        tree=$(xwininfo -id "$win" -tree) || return 1
        grep -q '^ *Parent window id: .*(the root window)' <<<"$tree" && break
        win=$(sed -n 's/^ *Parent window id: \(0x[0-9a-fA-F]*\).*/\1/p' <<<"$tree")
        [ -n "$win" ] || return 1
    done
    echo $((win))
}

# toplevel_at X Y: moves the pointer to screen (X, Y) and prints the id, in decimal, of
# the top-level window under it, or of the root window if there is none. A press there
# goes to that window or to one inside it; a shaped window counts only inside its shape.
toplevel_at() {
    pointer_to "$1" "$2"
    xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p'
}

# window_at_is X Y YESNO WIN WHAT: fails unless the top-level window under screen (X, Y)
# is (YESNO "yes") or is not ("no") the one that holds WIN.
window_at_is() {
    local top under
    top=$(toplevel_of "$4") || fail "cannot find the top-level window of $4"
    under=$(toplevel_at "$1" "$2") || fail "cannot read the window under the pointer"
    if [ "$3" = yes ]; then
        [ "$under" = "$top" ] || fail "$5: the window under screen ($1, $2) is $under, not $top"
    else
        [ "$under" != "$top" ] || fail "$5: screen ($1, $2) belongs to the window $top"
    fi
}

# drag WIN X Y DX DY [BUTTON]: presses BUTTON (the left one unless given) at (X, Y) in
# the window, moves the pointer by (DX, DY) in four steps and releases the button there.
# For a press that is not meant to move the window; see drag_window for one that is.
drag() {
    local win=$1 x=$2 y=$3 dx=$4 dy=$5 button=${6:-1} i
    window_origin "$win"
    x=$((WIN_X + x))
    y=$((WIN_Y + y))
    pointer_to "$x" "$y"
    xdotool mousedown "$button" || fail "xdotool could not press at ($x, $y)"
    for ((i = 1; i <= 4; i++)); do
        pointer_to $((x + dx * i / 4)) $((y + dy * i / 4))
    done
    xdotool mouseup "$button" || fail "xdotool could not release button $button"
}

# drag_window WIN X Y DX DY: a left-button drag from (X, Y) in the window by (DX, DY)
# that moves the window by the window manager's interactive move; fails unless the window
# follows the pointer and ends up moved by (DX, DY). With DX = DY = 0 it is a left click
# on a place that starts a move, and leaves the window where it was.
# The press makes the program ask the window manager to move the window, and the window
# manager takes the pointer a moment later. Like a person's press, this one lasts until
# then: the button stays down until the window has followed a one-pixel nudge of the
# pointer, and only then is the pointer taken to the end and released. (A release that
# came earlier would never reach the window manager; what a click pressed and released
# at once does is checked with click, in shaped_windows.sh.)
drag_window() {
    local win=$1 x=$2 y=$3 dx=$4 dy=$5 x0 y0 at deadline
    window_origin "$win"
    x0=$WIN_X
    y0=$WIN_Y
    x=$((x0 + x))
    y=$((y0 + y))
    pointer_to "$x" "$y"
    xdotool mousedown 1 || fail "xdotool could not press at ($x, $y)"
    deadline=$((SECONDS + WAIT_TIMEOUT))
    # Only a motion after the window manager has taken the pointer moves the window: go
    # on nudging (two moves, as a move to where the pointer already is is no motion).
    # Until then the window stays put; once it moves, it must follow the pointer.
    while :; do
        pointer_to $((x + 2)) "$y"
        pointer_to $((x + 1)) "$y"
        at=$(window_geometry "$win") || at=
        case "${at% * *}" in
        "$((x0 + 1)) $y0") break ;;
        "$x0 $y0" | "$((x0 + 2)) $y0") ;;
        *)
            xdotool mouseup 1
            at=${at% * *}
            fail "window $win, at ($x0, $y0), jumped to (${at/ /, }) when the pointer, pressed at" \
                "screen ($x, $y), moved by one pixel: it does not follow the pointer"
            ;;
        esac
        if [ "$SECONDS" -ge "$deadline" ]; then
            xdotool mouseup 1
            fail "a left drag from screen ($x, $y) does not move window $win (it is at ${at:-?})"
        fi
        sleep 0.05
    done
    pointer_to $((x + dx)) $((y + dy))
    while :; do
        at=$(window_geometry "$win") || at=
        [ "${at% * *}" = "$((x0 + dx)) $((y0 + dy))" ] && break
        if [ "$SECONDS" -ge "$deadline" ]; then
            xdotool mouseup 1
            fail "window $win did not follow a left drag by ($dx, $dy) from ($x0, $y0): it is at ${at:-?}"
        fi
        sleep 0.05
    done
    xdotool mouseup 1 || fail "xdotool could not release the left button"
}

# --- A window behind the others ------------------------------------------------------

BACKDROP_PID=
BACKDROP_WIN=

# start_backdrop COLOUR: covers the screen with a window of one colour ("r,g,b") that
# stays beneath every other window, clicked or not (a desktop window, which openbox
# keeps in its lowest layer), and logs every mouse press it receives. Whatever falls
# through the outline of a shaped window lands on it. Sets BACKDROP_WIN.
start_backdrop() {
    stdbuf -oL xev -name backdrop -geometry "${SCREEN_W}x${SCREEN_H}+0+0" -event button \
        >"$WORK_DIR/backdrop.log" 2>&1 &
    BACKDROP_PID=$!
    wait_for "$WAIT_TIMEOUT" "xev's window" xdotool search --name '^backdrop$'
    BACKDROP_WIN=$(xdotool search --name '^backdrop$' | head -n 1)
    wait_for "$WAIT_TIMEOUT" "the window manager to show the backdrop" backdrop_managed
    # The window manager reads a window's type when the window is mapped: withdraw it,
    # wait until the window manager has let go of it, declare it the desktop, map it.
    xdotool windowunmap --sync "$BACKDROP_WIN" || fail "cannot unmap the backdrop"
    wait_for "$WAIT_TIMEOUT" "the window manager to release the backdrop" backdrop_released
    xprop -id "$BACKDROP_WIN" -f _NET_WM_WINDOW_TYPE 32a \
        -set _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_DESKTOP || fail "cannot set the backdrop's type"
    xdotool windowmap --sync "$BACKDROP_WIN" || fail "cannot map the backdrop"
    expect_geometry "$BACKDROP_WIN" "0 0 $SCREEN_W $SCREEN_H" "the backdrop"
    # xev draws a small framed square of its own inside: it goes. The colour is given as
    # the window's background (display's exit status means nothing here).
    local inner
    for inner in $(xwininfo -id "$BACKDROP_WIN" -children | sed -n 's/^ *\(0x[0-9a-fA-F]*\) .*/\1/p'); do
        xdotool windowunmap --sync "$inner" || fail "cannot unmap the backdrop's inner window"
    done
    display -window "$BACKDROP_WIN" -size "${SCREEN_W}x${SCREEN_H}" "xc:rgb($1)" 2>/dev/null || true
    wait_for "$WAIT_TIMEOUT" "the backdrop to show $1" backdrop_shows "$1"
    log "backdrop $BACKDROP_WIN in $1"
}

# A window that asks to be shown while openbox is still starting can be left unshown
# for good, although openbox has already announced itself: each try asks again.
backdrop_managed() {
    visible_window '^backdrop$' && return 0
    xdotool windowmap "$BACKDROP_WIN"
    return 1
}

backdrop_released() {
    xwininfo -id "$BACKDROP_WIN" -tree | grep -q '^ *Parent window id: .*(the root window)'
}

backdrop_shows() {
    grab
    pixel_is 1 1 "$1" && pixel_is 30 30 "$1" &&
        pixel_is $((SCREEN_W - 1)) $((SCREEN_H - 1)) "$1"
}

# hover_frame_or_moved WIN "X Y W H" BX BY BW BH: window WIN, found at geometry X Y W H,
# shows the hover frame of its flat button at (BX, BY), BW x BH (white at the top left,
# grey at the bottom right); or WIN is no longer there, for the caller's geometry check
# to name.
hover_frame_or_moved() {
    local win=$1 geometry=$2 bx=$3 by=$4 bw=$5 bh=$6 x y
    [ "$(window_geometry "$win")" = "$geometry" ] || return 0
    read -r x y _ <<<"$geometry"
    grab
    pixel_is $((x + bx)) $((y + by)) 255,255,255 && pixel_is $((x + bx + bw - 1)) $((y + by + bh - 1)) 128,128,128
}

# backdrop_presses X Y [BUTTON]: prints how many presses of BUTTON (any, unless given)
# at screen (X, Y) the backdrop has received.
backdrop_presses() {
    awk -v at="root:($1,$2)," -v button="${3:-}" '
        /^ButtonPress event/ { press = 1; next }
        press && index($0, at) { here = 1; next }
        press && /button [0-9]+/ {
            if (here && (button == "" || $0 ~ ("button " button ","))) n++
            press = here = 0
        }
        END { print n + 0 }' "$WORK_DIR/backdrop.log"
}

# --- Set-up on sourcing ----------------------------------------------------------------

begin_test

# The game must talk to the X server, whatever the caller's environment says, at one
# device pixel per pixel so that screenshots can be compared with the design's layout.
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING
# Qt wants a private runtime directory; the test's own keeps it from warning.
export XDG_RUNTIME_DIR="$WORK_DIR/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_x
start_wm
