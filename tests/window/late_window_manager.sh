#!/usr/bin/env bash
# A window manager that is late to take the pointer, as on a busy machine: a click on
# the main window's background whose release comes before the window manager has begun
# the move that the press asked for. The game calls the move off, so the window stays
# where it was and the pointer is free; a drag then moves the window as usual, and a
# click on a control after it asks nothing more of the window manager. Then, a game
# started, the window manager is killed outright: it leaves what it announced on the
# root window behind, but the game sees that nobody is there to move its window, and
# the background still drags the window, moved by the game itself.
#
#     bash tests/window/late_window_manager.sh path/to/dorvel [screenshot-dir]
#
# Openbox is stopped from before the press until after the release. With its usual
# mouse bindings it would hold the press until it had seen it, so it runs without them.

OPENBOX_RC="$(dirname "$0")/openbox-no-bindings.xml"
export OPENBOX_RC
source "$(dirname "$0")/harness.sh" "$@"

MAIN_POS=(283 120)
MAIN_SIZE="564 389"
BARE=(370 100)         # bare background between the board and the score panel
BUTTON_NEW=(416 336)   # "Rozpocznij nową" (416, 336, 105 x 25)
DIALOG_START=(308 27)  # "Rozpocznij" (272, 16, 73 x 22), in dialog coordinates

# "Rozpocznij nową" shows its hover frame with the main window at its start position,
# or the window is not there.
new_game_hovered_or_moved() {
    hover_frame_or_moved "$MAIN_WIN" "${MAIN_POS[*]} $MAIN_SIZE" "${BUTTON_NEW[@]}" 105 25
}

# What the window manager is asked, seen from a listener on the root window: the game
# sends its move requests there. The listener has started once it sees a property
# change of the root window.
ROOT_LOG="$WORK_DIR/root.log"
stdbuf -oL xev -root -event substructure -event property >"$ROOT_LOG" 2>&1 &
root_listening() {
    xprop -root -f _DORVEL_TEST 8s -set _DORVEL_TEST ping
    grep -q '_DORVEL_TEST' "$ROOT_LOG"
}
move_requests_are() { [ "$(grep -c '(_NET_WM_MOVERESIZE)' "$ROOT_LOG")" = "$1" ]; }

start_game
expect_geometry "$MAIN_WIN" "${MAIN_POS[*]} $MAIN_SIZE" "the main window"
wait_for "$WAIT_TIMEOUT" "a listener on the root window" root_listening

pointer_to $((MAIN_POS[0] + BARE[0])) $((MAIN_POS[1] + BARE[1]))
kill -STOP "$WM_PID"
xdotool mousedown 1 || fail "xdotool could not press"
wait_for "$WAIT_TIMEOUT" "the game to ask for a move of its window" move_requests_are 1
xdotool mouseup 1 || fail "xdotool could not release"
wait_for "$WAIT_TIMEOUT" "the game to call the move off" move_requests_are 2
kill -CONT "$WM_PID"

# The pointer goes on to "Rozpocznij nową", which shows its hover frame, and on from
# there; the window stays where it is.
pointer_to $((MAIN_POS[0] + BUTTON_NEW[0] + 50)) $((MAIN_POS[1] + BUTTON_NEW[1] + 12))
wait_for "$WAIT_TIMEOUT" "\"Rozpocznij nową\" to show its hover frame" new_game_hovered_or_moved
pointer_to $((MAIN_POS[0] + BARE[0] + 30)) $((MAIN_POS[1] + BARE[1] + 20))
sleep 0.2
expect_geometry "$MAIN_WIN" "${MAIN_POS[*]} $MAIN_SIZE" "the main window after the click"
screenshot 01-after-click

drag_window "$MAIN_WIN" "${BARE[@]}" 50 40
expect_geometry "$MAIN_WIN" "$((MAIN_POS[0] + 50)) $((MAIN_POS[1] + 40)) $MAIN_SIZE" \
    "the main window after a left drag by (50, 40) on its background"

# That move ended with its release, which went to the window manager: a click on a
# control now asks nothing more of it ("Rozpocznij nową" opens the new-game dialog).
MAIN_POS=($((MAIN_POS[0] + 50)) $((MAIN_POS[1] + 40)))
click "$MAIN_WIN" $((BUTTON_NEW[0] + 50)) $((BUTTON_NEW[1] + 12))
wait_window '^Nowa gra$'
sleep 0.3
move_requests_are 3 || fail "a click on \"Rozpocznij nową\" after a drag sent a move request"

# --- A window manager killed under a running game ---
click "$WINDOW" "${DIALOG_START[@]}"
wait_window_gone '^Nowa gra$'
kill -KILL "$WM_PID"
wait "$WM_PID" 2>/dev/null || true
WM_PID=
wm_gone() { ! xprop -id "$(xprop -root _NET_SUPPORTING_WM_CHECK | sed -n 's/.*window id # //p')" >/dev/null 2>&1; }
wait_for "$WAIT_TIMEOUT" "the killed window manager's check window to go" wm_gone
# What misled the game: the list of what the window manager supports is still there.
xprop -root _NET_SUPPORTED | grep -q _NET_WM_MOVERESIZE ||
    fail "the killed window manager took its list of what it supports with it: nothing left to test"
window_origin "$MAIN_WIN"
MAIN_POS=("$WIN_X" "$WIN_Y")
drag_window "$MAIN_WIN" "${BARE[@]}" 70 -50
expect_geometry "$MAIN_WIN" "$((MAIN_POS[0] + 70)) $((MAIN_POS[1] - 50)) $MAIN_SIZE" \
    "the main window after a left drag by (70, -50) with the window manager dead"
move_requests_are 3 || fail "the game asked the dead window manager to move the window"
screenshot 02-no-window-manager

log "PASS"
