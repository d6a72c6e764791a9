# Real-window test harness on Wayland. A test sources it first:
#
#     source "$(dirname "$0")/sway_harness.sh" "$@"
#
# Arguments (or the environment variables of the same meaning):
#     $1  DORVEL          the game's executable
#     $2  SCREENSHOT_DIR  where screenshots are kept for people to look at
#
# Sourcing it starts a private headless sway (1280 x 1024, one flat colour that the art
# never uses, no borders, no bar, no Xwayland) and wayvnc on a free port of the loopback
# address, whose virtual pointer and keyboard the test drives through rfb_input.py.
# sway will not run as root: run as root, as CI does, everything the test starts runs as
# the user nobody, in a scratch folder of the test's own that is removed afterwards.
# Whatever it started, the game included, is stopped when the test exits.
#
# A Wayland client does not know where its windows are: their places on the screen
# are the compositor's answer (swaymsg -t get_tree). Screenshots are grim's, of the
# whole output; they show the pointer, which the tests park in the bottom-right corner
# before reading pixels near it.

set -euo pipefail

TEST_NAME=$(basename "$0" .sh)
DORVEL=${1:-${DORVEL:-}}
SCREENSHOT_DIR=${2:-${SCREENSHOT_DIR:-$PWD/screenshots}}
SCREEN_W=1280
SCREEN_H=1024
WAIT_TIMEOUT=${WAIT_TIMEOUT:-20}
DESKTOP=0,255,0
PARKED=("$((SCREEN_W - 1))" "$((SCREEN_H - 1))") # where the pointer rests, out of the way

WORK_DIR=
SWAY_PID=
VNC_PID=
GAME_PID=
RFB_PID=
USER_DIR=   # the scratch folder that the unprivileged user writes

exec {LOG_FD}>&2

log() { printf '[%s] %s\n' "$TEST_NAME" "$*" >&"$LOG_FD"; }

# What the game printed besides the protocol log (WAYLAND_DEBUG=1), whose lines all
# begin with a timestamp in brackets.
printed() { grep -v '^\[ *[0-9]*\.[0-9]*\] ' "$USER_DIR/game.err" 2>/dev/null || true; }

fail() {
    printf '[%s] FAIL: %s\n' "$TEST_NAME" "$*" >&"$LOG_FD"
    if [ -n "$SWAY_PID" ] && kill -0 "$SWAY_PID" 2>/dev/null &&
        as_user grim "$USER_DIR/failed.png" 2>/dev/null; then
        cp "$USER_DIR/failed.png" "$SCREENSHOT_DIR/$TEST_NAME-FAILED.png"
        printf '[%s] screen at the failure: %s\n' "$TEST_NAME" "$SCREENSHOT_DIR/$TEST_NAME-FAILED.png" >&"$LOG_FD"
        printf '[%s] windows from the bottom up: %s\n' "$TEST_NAME" "$(stacking | tr '\n' ';')" >&"$LOG_FD"
        printf '[%s] the focused window: %s\n' "$TEST_NAME" "$(focused_window)" >&"$LOG_FD"
    fi
    if [ -n "$USER_DIR" ] && [ -n "$(printed)" ]; then
        printf '[%s] the game printed (protocol log left out):\n' "$TEST_NAME" >&"$LOG_FD"
        printed | tail -n 30 >&"$LOG_FD"
    fi
    exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# --- The unprivileged user ----------------------------------------------------------------

# as_user COMMAND...: runs COMMAND as the test's user, in the test's own environment:
# its runtime directory, home and configuration, and nothing of the caller's display.
# For a command started in the background, `user_command` sets USER_COMMAND to the
# words that come before it, so that the job's id is the command's own.
as_user() {
    user_command
    "${USER_COMMAND[@]}" "$@"
}

user_command() {
    USER_COMMAND=()
    [ "$(id -u)" -ne 0 ] || USER_COMMAND=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    USER_COMMAND+=(env -i PATH=/usr/bin:/bin HOME="$USER_DIR/home" XDG_RUNTIME_DIR="$USER_DIR/runtime"
        XDG_CONFIG_HOME="$USER_DIR/home/.config" XDG_CACHE_HOME="$USER_DIR/home/.cache" LANG=C.UTF-8)
    [ -z "${WAYLAND_DISPLAY:-}" ] || USER_COMMAND+=(WAYLAND_DISPLAY="$WAYLAND_DISPLAY")
    [ -z "${SWAYSOCK:-}" ] || USER_COMMAND+=(SWAYSOCK="$SWAYSOCK")
}

# --- Cleaning up -------------------------------------------------------------------

harness_cleanup() {
    local status=$? pid
    trap - EXIT INT TERM HUP
    set +e
    [ -n "$RFB_PID" ] && exec {RFB_IN}>&- && stop_process "$RFB_PID"
    for pid in $GAME_PID $VNC_PID $SWAY_PID; do stop_process "$pid"; done
    [ -n "$WORK_DIR" ] && rm -rf "$WORK_DIR"
    exit "$status"
}

# --- The compositor and the input ------------------------------------------------------

require_tools() {
    local tool missing=()
    for tool in sway swaymsg swaybg wayvnc grim python3 setpriv convert compare od; do
        command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
    done
    [ ${#missing[@]} -eq 0 ] || fail "missing tools: ${missing[*]} (./build.sh installs them)"
}

# The desktop shows, with nothing over it, once swaybg has drawn it.
desktop_shown() {
    grab
    pixel_is 640 512 "$DESKTOP" && pixel_is 10 10 "$DESKTOP"
}

start_sway() {
    cat >"$WORK_DIR/sway.config" <<EOF
output * resolution ${SCREEN_W}x${SCREEN_H} bg #00ff00 solid_color
default_border none
default_floating_border none
xwayland disable
EOF
    chmod a+r "$WORK_DIR/sway.config"
    user_command
    "${USER_COMMAND[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway -c "$WORK_DIR/sway.config" >"$WORK_DIR/sway.log" 2>&1 &
    SWAY_PID=$!
    wait_for "$WAIT_TIMEOUT" "sway's sockets" sway_sockets
    wait_for "$WAIT_TIMEOUT" "sway to show its desktop" desktop_shown
    log "sway ready on $WAYLAND_DISPLAY"
}

sway_sockets() {
    kill -0 "$SWAY_PID" 2>/dev/null || fail "sway ended: $(tail -n 5 "$WORK_DIR/sway.log")"
    local display ipc
    display=$(cd "$USER_DIR/runtime" && ls -d wayland-[0-9]* 2>/dev/null | grep -v lock | head -n 1)
    ipc=$(ls "$USER_DIR"/runtime/sway-ipc.*.sock 2>/dev/null | head -n 1)
    [ -n "$display" ] && [ -n "$ipc" ] || return 1
    export WAYLAND_DISPLAY=$display SWAYSOCK=$ipc
}

# Starts wayvnc on a free port of 127.0.0.1 and connects rfb_input.py to it. A port
# can be taken by someone else between asking and listening (another test's wayvnc,
# say): the client connects only once our wayvnc listens there, or another is tried.
start_input() {
    local try port reply
    for ((try = 0; try < 5; try++)); do
        port=$(python3 "$WORK_DIR/rfb_input.py" --free-port)
        user_command
        "${USER_COMMAND[@]}" wayvnc 127.0.0.1 "$port" >"$WORK_DIR/wayvnc.$port.log" 2>&1 &
        VNC_PID=$!
        if wait_for_quietly "$WAIT_TIMEOUT" vnc_listening "$port"; then
            mkfifo "$WORK_DIR/rfb.in" "$WORK_DIR/rfb.out"
            "${USER_COMMAND[@]}" python3 "$WORK_DIR/rfb_input.py" "$port" \
                <"$WORK_DIR/rfb.in" >"$WORK_DIR/rfb.out" 2>"$WORK_DIR/rfb.err" &
            RFB_PID=$!
            exec {RFB_IN}>"$WORK_DIR/rfb.in" {RFB_OUT}<"$WORK_DIR/rfb.out"
            if read -r -t "$WAIT_TIMEOUT" -u "$RFB_OUT" reply && [ "$reply" = ok ]; then
                log "wayvnc on 127.0.0.1:$port, input connected"
                return 0
            fi
            exec {RFB_IN}>&- {RFB_OUT}<&-
            stop_process "$RFB_PID"
            RFB_PID=
            rm -f "$WORK_DIR/rfb.in" "$WORK_DIR/rfb.out"
        fi
        stop_process "$VNC_PID"
        VNC_PID=
    done
    fail "could not connect to wayvnc: $(tail -n 3 "$WORK_DIR"/wayvnc.*.log "$WORK_DIR/rfb.err" 2>/dev/null | tr '\n' ' ')"
}

# vnc_listening PORT: our wayvnc listens on 127.0.0.1:PORT (the listening socket of that
# port in the kernel's table is one of its open files).
vnc_listening() {
    local inode
    inode=$(awk -v port="$(printf ':%04X' "$1")" \
        '$2 == "0100007F" port && $4 == "0A" { print $10 }' /proc/net/tcp)
    [ -n "$inode" ] && ls -l "/proc/$VNC_PID/fd" 2>/dev/null | grep -q "socket:\[$inode\]"
}

# rfb COMMAND: one command of rfb_input.py (move X Y, down B, up B, key K, type TEXT).
rfb() {
    local reply
    printf '%s\n' "$*" >&"$RFB_IN"
    read -r -t "$WAIT_TIMEOUT" -u "$RFB_OUT" reply || fail "no answer from the input client to \"$*\""
    [ "$reply" = ok ] || fail "the input client answered \"$reply\" to \"$*\""
}

pointer_to() { rfb move "$1" "$2"; }
park_pointer() { pointer_to "${PARKED[@]}"; }

# click_at X Y [BUTTON]: a click at screen (X, Y).
click_at() {
    pointer_to "$1" "$2"
    rfb down "${3:-1}"
    rfb up "${3:-1}"
}

# --- Windows -------------------------------------------------------------------------

# window_rect TITLE: prints "x y width height" of the window titled TITLE, as sway has
# it, and the word "focused" after it while it has the focus; nothing if there is none.
window_rect() {
    as_user swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("name") == sys.argv[1] and node.get("pid"):
        r = node["rect"]
        print(r["x"], r["y"], r["width"], r["height"], "focused" if node["focused"] else "")
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))' "$1"
}

# stacking: prints the titles of the floating windows from the bottom to the top.
stacking() {
    as_user swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    for child in node.get("floating_nodes", []):
        print(child.get("name"))
    for child in node.get("nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}

focused_window() {
    as_user swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("focused"):
        print(node.get("name"))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}

window_shown() { [ -n "$(window_rect "$1")" ]; }
window_gone() { [ -z "$(window_rect "$1")" ]; }

# wait_window TITLE: waits for the window and sets WIN_X, WIN_Y, WIN_W and WIN_H.
wait_window() {
    wait_for "$WAIT_TIMEOUT" "a window titled '$1'" window_shown "$1"
    read -r WIN_X WIN_Y WIN_W WIN_H _ <<<"$(window_rect "$1")"
}

# expect_rect TITLE "X Y W H" WHAT: waits until the window has that place and size.
expect_rect() {
    local actual deadline=$((SECONDS + WAIT_TIMEOUT))
    while :; do
        actual=$(window_rect "$1")
        actual=${actual% focused}
        actual=${actual% }
        [ "$actual" = "$2" ] && return 0
        [ "$SECONDS" -lt "$deadline" ] || break
        sleep 0.1
    done
    fail "$3: x y width height are ${actual:-unknown (no such window)}, expected $2"
}

# drag_window TITLE X Y DX DY: a left drag from (X, Y) in the window by (DX, DY) that
# moves the window by the compositor's interactive move; fails unless the window ends up
# moved by (DX, DY). sway begins the move when the game asks for it, from where the
# pointer is then, and takes the pointer from the game: as a person's hand rests a
# moment after the press, the pointer waits for that before it moves.
drag_window() {
    local title=$1 x y dx=$4 dy=$5 x0 y0 w h moves leaves i
    read -r x0 y0 w h _ <<<"$(window_rect "$title")"
    x=$((x0 + $2))
    y=$((y0 + $3))
    moves=$(requests 'xdg_toplevel@[0-9]+\.move\(')
    leaves=$(requests 'wl_pointer@[0-9]+\.leave\(')
    pointer_to "$x" "$y"
    rfb down 1
    if ! wait_for_quietly "$WAIT_TIMEOUT" eval \
        "[ \$(requests 'xdg_toplevel@[0-9]+\.move\(') -gt $moves ] &&
         [ \$(requests 'wl_pointer@[0-9]+\.leave\(') -gt $leaves ]"; then
        rfb up 1
        fail "a left press at screen ($x, $y) did not start a move of window '$title'"
    fi
    for ((i = 1; i <= 4; i++)); do pointer_to $((x + dx * i / 4)) $((y + dy * i / 4)); done
    rfb up 1
    expect_rect "$title" "$((x0 + dx)) $((y0 + dy)) $w $h" \
        "window '$title' after a left drag by ($dx, $dy) from ($x0, $y0)"
}

# wait_for_quietly SECONDS COMMAND...: as wait_for, but answers false at the deadline.
wait_for_quietly() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# drag X Y DX DY BUTTON: a drag with BUTTON from screen (X, Y) by (DX, DY), in four steps.
drag() {
    local i
    pointer_to "$1" "$2"
    rfb down "$5"
    for ((i = 1; i <= 4; i++)); do pointer_to $(($1 + $3 * i / 4)) $(($2 + $4 * i / 4)); done
    rfb up "$5"
}

# --- Screenshots ---------------------------------------------------------------------

# screenshot NAME: the output to $SCREENSHOT_DIR/<test>-NAME.png, kept after the test;
# it becomes the current screenshot.
screenshot() {
    local png="$SCREENSHOT_DIR/$TEST_NAME-$1.png"
    as_user grim "$USER_DIR/shot.png" || fail "grim cannot take a screenshot"
    cp "$USER_DIR/shot.png" "$png"
    load_shot "$png"
    log "screenshot $png"
}

# grab: a throw-away screenshot for polling; it becomes the current screenshot.
grab() {
    as_user grim "$USER_DIR/grab.png" || fail "grim cannot take a screenshot"
    load_shot "$USER_DIR/grab.png"
}

# --- The game ----------------------------------------------------------------------

# start_game: starts $DORVEL on Wayland with its protocol log on, and waits for its
# main window; sets GAME_PID, MAIN_X and MAIN_Y.
start_game() {
    [ -n "$DORVEL" ] || fail "no game executable: pass it as the first argument or set DORVEL"
    [ -x "$DORVEL" ] || fail "the game executable $DORVEL does not exist or cannot be run"
    # A copy that the test's user can reach, wherever the build tree lies.
    cp "$DORVEL" "$WORK_DIR/dorvel"
    chmod a+rx "$WORK_DIR/dorvel"
    user_command
    "${USER_COMMAND[@]}" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$WORK_DIR/dorvel" >"$USER_DIR/game.out" 2>"$USER_DIR/game.err" &
    GAME_PID=$!
    wait_window Dorvel
    MAIN_X=$WIN_X MAIN_Y=$WIN_Y
    log "game started (pid $GAME_PID), main window at ($MAIN_X, $MAIN_Y)"
}

# requests REGEX: prints how many lines of the game's protocol log match REGEX.
requests() { grep -c -E "$1" "$USER_DIR/game.err" || true; }

# --- Set-up on sourcing ----------------------------------------------------------------

begin_test
chmod 755 "$WORK_DIR"
cp "$(dirname "${BASH_SOURCE[0]}")/rfb_input.py" "$WORK_DIR/"
chmod a+r "$WORK_DIR/rfb_input.py"
USER_DIR="$WORK_DIR/user"
mkdir -p "$USER_DIR/home" "$USER_DIR/runtime"
chmod 700 "$USER_DIR/runtime"
[ "$(id -u)" -ne 0 ] || chown -R nobody:nogroup "$USER_DIR"
unset WAYLAND_DISPLAY SWAYSOCK

start_sway
start_input
park_pointer
