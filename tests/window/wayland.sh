#!/usr/bin/env bash
# The game on Wayland, in a private headless weston compositor: it starts without a
# word, maps its main window at its own size, cuts its input to its outline and shows
# exactly that outline, and a SIGTERM ends it without a crash.
#
#     bash tests/window/wayland.sh path/to/dorvel path/to/org.dorvel.Dorvel.desktop [screenshot-dir]
#
# What it reads: the client's own protocol log (WAYLAND_DEBUG=1: every request the
# game makes and every event it gets), and screenshots of the compositor's output.
# weston renders with pixman and has its debug extension on, so that its screenshooter
# can see what it shows; its desktop is one flat colour that the art never uses.
# Headless weston has no input devices: presses, drags, the dialog, a game and the close
# button are checked on Wayland under sway (tests/window/sway.sh). This test keeps what
# that one does not check: a compositor of another family, the input region against the
# painted outline pixel for pixel, the application id, and the end on SIGTERM.

set -euo pipefail

DORVEL=$1
DESKTOP_FILE=$2
SCREENSHOT_DIR=${3:-$PWD/screenshots}
TEST_NAME=wayland
WAIT_TIMEOUT=${WAIT_TIMEOUT:-20}
DESKTOP=0,255,0           # the desktop's colour
MAIN_SIZE="564 389"

WORK_DIR=$(mktemp -d "${TMPDIR:-/tmp}/dorvel-$TEST_NAME.XXXXXX")
WESTON_PID=
GAME_PID=

log() { printf '[%s] %s\n' "$TEST_NAME" "$*" >&2; }

fail() {
    printf '[%s] FAIL: %s\n' "$TEST_NAME" "$*" >&2
    if [ -s "$WORK_DIR/game.err" ]; then
        printf '[%s] the game printed (protocol log left out):\n' "$TEST_NAME" >&2
        printed | tail -n 30 >&2
    fi
    exit 1
}

cleanup() {
    local status=$? pid
    trap - EXIT INT TERM HUP
    set +e
    for pid in $GAME_PID $WESTON_PID; do
        kill -TERM "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$WORK_DIR"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# wait_for SECONDS DESCRIPTION COMMAND...: runs COMMAND every tenth of a second until
# it succeeds; fails the test with DESCRIPTION if it has not after SECONDS.
wait_for() {
    local seconds=$1 what=$2
    local deadline=$((SECONDS + seconds))
    shift 2
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out after ${seconds}s waiting for $what"
        sleep 0.1
    done
}

# What the game printed besides the protocol log, whose lines all begin with a
# timestamp in brackets.
printed() { grep -v '^\[ *[0-9]*\.[0-9]*\] ' "$WORK_DIR/game.err" || true; }

# --- The compositor --------------------------------------------------------------------

for tool in weston weston-screenshooter convert compare awk; do
    command -v "$tool" >/dev/null || fail "missing tool: $tool (./build.sh installs it)"
done
mkdir -p "$SCREENSHOT_DIR"
rm -f "$SCREENSHOT_DIR/$TEST_NAME"-*.png

# Both weston and Qt want a private runtime directory; the socket goes there too, so
# its name cannot clash with another compositor's.
export XDG_RUNTIME_DIR="$WORK_DIR/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY="dorvel-$TEST_NAME-$$"
unset DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING

cat >"$WORK_DIR/weston.ini" <<'EOF'
[shell]
background-image=
background-color=0xff00ff00
panel-position=none
locking=false
animation=none
startup-animation=none
close-animation=none
EOF
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 \
    --use-pixman --width=1024 --height=768 --debug --config="$WORK_DIR/weston.ini" \
    --log="$WORK_DIR/weston.log" 2>>"$WORK_DIR/weston.log" &
WESTON_PID=$!

SHOT=
# screenshot NAME: the compositor's output to $SCREENSHOT_DIR/wayland-NAME.png.
screenshot() {
    local dir="$WORK_DIR/shots"
    rm -rf "$dir" && mkdir "$dir"
    (cd "$dir" && weston-screenshooter) || return 1
    SHOT="$SCREENSHOT_DIR/$TEST_NAME-$1.png"
    mv "$dir"/*.png "$SHOT"
}

# pixel PNG X Y: prints the colour "r,g,b" of pixel (X, Y).
pixel() {
    convert "$1" -crop "1x1+$2+$3" +repage -depth 8 rgb:- | od -An -tu1 | awk '{ print $1 "," $2 "," $3 }'
}

desktop_shown() { screenshot desktop && [ "$(pixel "$SHOT" 512 384)" = "$DESKTOP" ]; }
wait_for "$WAIT_TIMEOUT" "weston to show its desktop" desktop_shown
log "weston ready on $WAYLAND_DISPLAY"

# --- The game --------------------------------------------------------------------------

WAYLAND_DEBUG=1 QT_QPA_PLATFORM=wayland "$DORVEL" >"$WORK_DIR/game.out" 2>"$WORK_DIR/game.err" &
GAME_PID=$!

# The protocol log, read for the main window (the toplevel titled "Dorvel"): its
# surface, window geometry and application id, the size of the last buffer attached
# to the surface and committed, whether the compositor has put it on an output, the
# rectangles of its input region, and any protocol error.
read_protocol() {
    awk '
        # The number of the first object of interface `iface` that the line names.
        function id(iface) {
            return match($0, iface "@[0-9]+") ? substr($0, RSTART + length(iface) + 1, RLENGTH - length(iface) - 1) : ""
        }
        function args() { match($0, /\(.*\)/); return substr($0, RSTART + 1, RLENGTH - 2) }
        /get_xdg_surface\(/ { surface_of_xdg[id("xdg_surface")] = id("wl_surface") }
        /get_toplevel\(/ { xdg_of_toplevel[id("xdg_toplevel")] = id("xdg_surface") }
        /xdg_toplevel@[0-9]+\.set_title\("Dorvel"\)/ { main_xdg = xdg_of_toplevel[id("xdg_toplevel")] }
        /set_app_id\(/ { app_id = args(); gsub(/"/, "", app_id) }
        /set_window_geometry\(/ { geometry[id("xdg_surface")] = args() }
        /create_buffer\(/ { split(args(), a, ", "); size[id("wl_buffer")] = a[3] "x" a[4] }
        /wl_surface@[0-9]+\.attach\(/ { attached[id("wl_surface")] = size[id("wl_buffer")] }
        /wl_surface@[0-9]+\.commit\(/ { committed[id("wl_surface")] = attached[id("wl_surface")] }
        /wl_surface@[0-9]+\.enter\(/ { entered[id("wl_surface")] = "yes" }
        /create_region\(/ { rects[id("wl_region")] = "" }
        /wl_region@[0-9]+\.add\(/ { rects[id("wl_region")] = rects[id("wl_region")] args() ";" }
        /set_input_region\(/ { input[id("wl_surface")] = rects[id("wl_region")] }
        /wl_display@1\.error\(/ { print "error=" $0 }
        END {
            main = surface_of_xdg[main_xdg]
            print "surface=" main
            print "app_id=" app_id
            print "geometry=" geometry[main_xdg]
            print "buffer=" committed[main]
            print "entered=" (main in entered ? "yes" : "no")
            print "input=" input[main]
        }' "$WORK_DIR/game.err"
}

field() { read_protocol | sed -n "s/^$1=//p" | tail -n 1; }

window_mapped() {
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended by itself"
    [ "$(field buffer)" = "564x389" ] && [ "$(field entered)" = yes ]
}
wait_for "$WAIT_TIMEOUT" "the main window to be committed at 564 x 389 and put on the output" window_mapped
log "main window on wl_surface@$(field surface): geometry $(field geometry), app id $(field app_id)"

[ "$(field geometry)" = "0, 0, 564, 389" ] || fail "the window geometry is $(field geometry), expected 0, 0, 564, 389"
errors=$(read_protocol | sed -n 's/^error=//p')
[ -z "$errors" ] || fail "the compositor reported protocol errors: $errors"

# The desktop entry must recognise the window: by its id (the entry's file name) or by
# the class it names for that.
app_id=$(field app_id)
entry=$(basename "$DESKTOP_FILE" .desktop)
wm_class=$(sed -n 's/^StartupWMClass=//p' "$DESKTOP_FILE")
[ "$app_id" = "$entry" ] || [ "$app_id" = "$wm_class" ] ||
    fail "the application id \"$app_id\" names neither the desktop entry $entry nor its StartupWMClass \"$wm_class\""

# --- The outline -----------------------------------------------------------------------

# The input region is the outline, as "x, y, w, h;" rectangles. On Wayland a window's
# mask cuts nothing but its input, so the outline must also be what the window paints.
input=$(field input)
[ -n "$input" ] || fail "the main window has no input region: it takes presses everywhere"
draw=() min_x=99999 min_y=99999
while IFS=', ' read -r x y w h; do
    [ -n "$x" ] || continue
    draw+=(-draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))")
    ((x < min_x)) && min_x=$x
    ((y < min_y)) && min_y=$y
done < <(tr ';' '\n' <<<"$input")
log "input region: ${#draw[@]} rectangles from ($min_x, $min_y)"
read -r main_w main_h <<<"$MAIN_SIZE"
convert -size "${main_w}x${main_h}" xc:black -fill white "${draw[@]}" "$WORK_DIR/outline.png"

# The shown window: wherever the desktop's colour is not. weston places a new window
# where it likes, so it is found by the bounds of what differs from the desktop.
window_shown() {
    screenshot main || return 1
    local bounds
    # An empty box ("0x0+...") while the desktop alone shows.
    bounds=$(convert "$SHOT" -bordercolor "rgb($DESKTOP)" -border 1 -format '%@' info: 2>/dev/null) || return 1
    [ "${bounds%%x*}" != 0 ] || return 1
    BOUNDS=$bounds
}
wait_for "$WAIT_TIMEOUT" "the main window to show in a screenshot" window_shown
# The bounds are those of a copy with a one-pixel border.
IFS='x+' read -r _ _ bx by <<<"$BOUNDS"
win_x=$((bx - 1 - min_x))
win_y=$((by - 1 - min_y))
log "window shown at ($win_x, $win_y); screenshot $SHOT"

# Pixel for pixel, the window shows exactly its outline: the desktop everywhere outside
# it, never inside it.
convert "$SHOT" -crop "${main_w}x${main_h}+$win_x+$win_y" +repage \
    -fill white +opaque "rgb($DESKTOP)" -fill black -opaque "rgb($DESKTOP)" "$WORK_DIR/shown.png"
differing=$(compare -metric AE "$WORK_DIR/shown.png" "$WORK_DIR/outline.png" "$SCREENSHOT_DIR/$TEST_NAME-outline-diff.png" 2>&1) || true
[ "$differing" = 0 ] ||
    fail "$differing pixels of the window differ from its outline (see $SCREENSHOT_DIR/$TEST_NAME-outline-diff.png: red where they differ)"
rm -f "$SCREENSHOT_DIR/$TEST_NAME-outline-diff.png"

# --- Quiet, and ending -----------------------------------------------------------------

[ -z "$(printed)" ] || fail "the game printed something besides the protocol log"
[ ! -s "$WORK_DIR/game.out" ] || fail "the game printed on standard output: $(head -n 5 "$WORK_DIR/game.out")"

# Qt leaves SIGTERM to its default action: the game ends at once, by the signal.
kill -TERM "$GAME_PID"
status=0
wait "$GAME_PID" || status=$?
GAME_PID=
[ "$status" -eq 143 ] || fail "after SIGTERM the game ended with status $status, not by the signal (143)"
[ -z "$(printed)" ] || fail "the game printed something as it ended"

log "PASS"
