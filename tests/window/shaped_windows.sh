#!/usr/bin/env bash
# The two shaped, frameless windows of the real program on a real X server: what lies
# outside their outlines belongs to the window behind (it is shown there and takes the
# clicks), what moves them (a left drag on their background), what does not (a right
# drag, a click, a press on the board during a game), the painted minimize and close
# buttons, and the new-game dialog keeping the place it was dragged to.
#
#     bash tests/window/shaped_windows.sh path/to/dorvel [screenshot-dir]
#
# The screenshots it leaves (shaped_windows-*.png) show each stage.

source "$(dirname "$0")/harness.sh" "$@"

# --- Where things are, in window coordinates ----------------------------------------

MAIN_POS=(283 120)
MAIN_SIZE="564 389"
DIALOG_SIZE="350 213"

BUTTON_NEW=(468 348)      # "Rozpocznij nową" (416, 336, 105 x 25), its middle
BUTTON_END=(468 252)      # "Zakończ grę" (416, 240, 105 x 25), disabled outside a game
PANEL=(465 146)           # the score panel (385, 70, 161 x 152), always disabled
BARE=(370 100)            # bare background between the board and the score panel
BOARD_MIDDLE=(196 204)    # the middle of the board image (32, 40, 329 x 329)
UNDERSCORE=(485 23)       # the painted underscore (481..489, 23..24), minimize
LETTER_X=(511 16)         # the painted X (507..516, 11..21), close
DIALOG_START=(308 27)     # "Rozpocznij" (272, 16, 73 x 22)
DIALOG_CANCEL=(312 59)    # "Anuluj" (280, 48, 65 x 22)
DIALOG_BARE=(310 150)     # the dialog's right panel below its buttons

# Outside the main window's outline: between the two tabs, and column 0.
MAIN_OUTSIDE=("300 5" "0 20" "0 200" "0 380")
# Inside it: the title tab, the button tab, column 1 of the body, the body's top.
MAIN_INSIDE=("60 10" "460 5" "1 200" "300 30")
# Outside the dialog's outline: the slanted gap, column 0, above the left panel.
DIALOG_OUTSIDE=("261 8" "0 100" "100 2")
# Inside it: each side of the gap, the right panel's bare background.
DIALOG_INSIDE=("255 100" "275 8" "310 150")

# The board picture of a 15 x 15 board starts 12 pixels into the board image.
PICTURE_X=44
PICTURE_Y=52

# --- Colours ---------------------------------------------------------------------

BACKDROP=40,100,60 # the window behind the game: a green found nowhere in its art
GRID=166,202,240
WHITE=255,255,255
P1_FILL=0,0,0
P1_RIM=128,128,128
P2_FILL=0,0,255
P2_RIM=0,0,128

# --- Helpers ---------------------------------------------------------------------

# point_window PX PY: sets X and Y to the main-window position of board point (PX, PY).
point_window() {
    X=$((PICTURE_X + 20 * $1 + 10))
    Y=$((PICTURE_Y + 20 * $2 + 10))
}

# dot_shown PX PY FILL RIM: the main window, at its start position, shows a dot with
# that fill and rim on point (PX, PY).
dot_shown() {
    grab
    point_window "$1" "$2"
    pixel $((MAIN_POS[0] + X)) $((MAIN_POS[1] + Y))
    [ "$PIXEL" = "$3" ] || return 1
    pixel $((MAIN_POS[0] + X)) $((MAIN_POS[1] + Y - 5))
    [ "$PIXEL" = "$4" ]
}

empty_board_shown() {
    grab
    point_window 5 5
    pixel_is $((MAIN_POS[0] + X)) $((MAIN_POS[1] + Y)) "$GRID" &&
        pixel_is $((MAIN_POS[0] + PICTURE_X)) $((MAIN_POS[1] + PICTURE_Y)) "$WHITE"
}

main_window_painted() {
    grab
    [ "$(unique_colours "${MAIN_POS[0]}" "${MAIN_POS[1]}" 564 389)" -ge 3 ]
}

# wm_state WIN: prints the window's ICCCM state: Normal, Iconic or Withdrawn.
wm_state() {
    xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/^[[:space:]]*window state: //p'
}

is_iconic() { [ "$(wm_state "$MAIN_WIN")" = Iconic ] && no_visible_window '^Dorvel$'; }
is_normal() { [ "$(wm_state "$MAIN_WIN")" = Normal ] && visible_window '^Dorvel$'; }

# "Rozpocznij nową" (416, 336, 105 x 25) shows its hover frame with the main window at
# its start position, or the main window is not at its start position.
new_game_hovered_or_moved() {
    hover_frame_or_moved "$MAIN_WIN" "${MAIN_POS[*]} $MAIN_SIZE" 416 336 105 25
}

# open_dialog_check: waits for the new-game dialog that a click has opened, checks its
# size and waits until it is painted; sets DIALOG, and dx and dy to its position.
open_dialog_check() {
    local dw dh
    wait_window '^Nowa gra$'
    DIALOG=$WINDOW
    read -r dx dy dw dh <<<"$(window_geometry "$DIALOG")"
    [ "$dw $dh" = "$DIALOG_SIZE" ] || fail "the dialog is $dw x $dh, expected 350 x 213"
    wait_for "$WAIT_TIMEOUT" "the dialog to be painted" dialog_painted
}

dialog_painted() {
    grab
    [ "$(unique_colours $((dx + 300)) $((dy + 100)) 40 40)" -ge 3 ]
}

backdrop_pressed() { [ "$(backdrop_presses "$1" "$2" 1)" -gt "$3" ]; }

# falls_through SX SY WHAT WIN...: screen (SX, SY) belongs to none of the windows WIN,
# and a left click there reaches the backdrop.
falls_through() {
    local sx=$1 sy=$2 what=$3 win before
    shift 3
    for win in "$@"; do
        window_at_is "$sx" "$sy" no "$win" "$what"
    done
    window_at_is "$sx" "$sy" yes "$BACKDROP_WIN" "$what: the backdrop is not under it"
    before=$(backdrop_presses "$sx" "$sy" 1)
    pointer_to "$sx" "$sy"
    xdotool click 1 || fail "xdotool could not click at ($sx, $sy)"
    wait_for "$WAIT_TIMEOUT" "$what: a left click at screen ($sx, $sy) to reach the backdrop" \
        backdrop_pressed "$sx" "$sy" "$before"
}

# --- The test ----------------------------------------------------------------------

start_backdrop "$BACKDROP"
start_game
expect_geometry "$MAIN_WIN" "${MAIN_POS[*]} $MAIN_SIZE" "the main window"
wait_for "$WAIT_TIMEOUT" "the main window to be painted" main_window_painted
screenshot 01-main

# --- The main window's outline ---
# Outside it the backdrop shows; inside it the window's own pixels do, never that green.
for p in "${MAIN_OUTSIDE[@]}"; do
    read -r x y <<<"$p"
    expect_pixel $((MAIN_POS[0] + x)) $((MAIN_POS[1] + y)) "$BACKDROP" \
        "the backdrop outside the main window's outline, at window ($x, $y)"
done
for p in "${MAIN_INSIDE[@]}"; do
    read -r x y <<<"$p"
    expect_pixel_not $((MAIN_POS[0] + x)) $((MAIN_POS[1] + y)) "$BACKDROP" \
        "the main window inside its outline, at window ($x, $y)"
    window_at_is $((MAIN_POS[0] + x)) $((MAIN_POS[1] + y)) yes "$MAIN_WIN" \
        "the main window inside its outline, at window ($x, $y)"
done
# The pointer outside the outline is over the backdrop, and left clicks there reach it.
for p in "${MAIN_OUTSIDE[@]}"; do
    read -r x y <<<"$p"
    falls_through $((MAIN_POS[0] + x)) $((MAIN_POS[1] + y)) \
        "outside the main window's outline, at window ($x, $y)" "$MAIN_WIN"
done
# Clicks inside it do not. (Right clicks: a left one on the background would start a
# move.) Once a later click has reached the backdrop, an earlier one that was to reach
# it would have too: the X server hands a client its events in order.
for p in "${MAIN_INSIDE[@]}"; do
    read -r x y <<<"$p"
    click "$MAIN_WIN" "$x" "$y" 3
done
read -r x y <<<"${MAIN_OUTSIDE[0]}"
falls_through $((MAIN_POS[0] + x)) $((MAIN_POS[1] + y)) "outside the main window, again" "$MAIN_WIN"
for p in "${MAIN_INSIDE[@]}"; do
    read -r x y <<<"$p"
    n=$(backdrop_presses $((MAIN_POS[0] + x)) $((MAIN_POS[1] + y)))
    [ "$n" = 0 ] || fail "a click inside the main window's outline, at window ($x, $y), reached the backdrop"
done
expect_geometry "$MAIN_WIN" "${MAIN_POS[*]} $MAIN_SIZE" "the main window after the clicks on and around it"

# --- Dragging the main window ---
# A left drag on the bare background moves the window by the drag's distance.
drag_window "$MAIN_WIN" "${BARE[@]}" 60 45
expect_geometry "$MAIN_WIN" "$((MAIN_POS[0] + 60)) $((MAIN_POS[1] + 45)) $MAIN_SIZE" \
    "the main window after a left drag by (60, 45) on its background"
# A right drag there does not: it is where it was, and a left drag from there (which
# would not end where it should, were the window manager still moving the window) takes
# it back to exactly where it started.
drag "$MAIN_WIN" "${BARE[@]}" -60 -45 3
expect_geometry "$MAIN_WIN" "$((MAIN_POS[0] + 60)) $((MAIN_POS[1] + 45)) $MAIN_SIZE" \
    "the main window after a right drag on its background"
drag_window "$MAIN_WIN" "${BARE[@]}" -60 -45
expect_geometry "$MAIN_WIN" "${MAIN_POS[*]} $MAIN_SIZE" "the main window dragged back"
# The release of a drag goes to the window manager, yet the controls answer the
# pointer again: "Rozpocznij nową" shows its hover frame.
pointer_to $((MAIN_POS[0] + BUTTON_NEW[0])) $((MAIN_POS[1] + BUTTON_NEW[1]))
wait_for "$WAIT_TIMEOUT" "\"Rozpocznij nową\" to show its hover frame after a drag" new_game_hovered_or_moved
expect_geometry "$MAIN_WIN" "${MAIN_POS[*]} $MAIN_SIZE" "the main window after the pointer left it dragged"

# A disabled button and the score panel are background too, and so is the board while
# no game runs.
drag_window "$MAIN_WIN" "${BUTTON_END[@]}" 25 35
expect_geometry "$MAIN_WIN" "$((MAIN_POS[0] + 25)) $((MAIN_POS[1] + 35)) $MAIN_SIZE" \
    "the main window after a left drag on the disabled \"Zakończ grę\""
drag_window "$MAIN_WIN" "${PANEL[@]}" -25 -35
expect_geometry "$MAIN_WIN" "${MAIN_POS[*]} $MAIN_SIZE" "the main window after a left drag on the score panel"
drag_window "$MAIN_WIN" "${BOARD_MIDDLE[@]}" 40 30
expect_geometry "$MAIN_WIN" "$((MAIN_POS[0] + 40)) $((MAIN_POS[1] + 30)) $MAIN_SIZE" \
    "the main window after a left drag on the board with no game"
drag_window "$MAIN_WIN" "${BOARD_MIDDLE[@]}" -40 -30
expect_geometry "$MAIN_WIN" "${MAIN_POS[*]} $MAIN_SIZE" "the main window dragged back by the board"

# A click on the background, pressed and released at once, leaves nothing moving: the
# pointer then goes on to "Rozpocznij nową", which shows its hover frame, and on from
# there, and the window stays where it is. (A window manager that is late for such a
# click is late_window_manager.sh's.)
click "$MAIN_WIN" "${BARE[@]}"
pointer_to $((MAIN_POS[0] + BUTTON_NEW[0])) $((MAIN_POS[1] + BUTTON_NEW[1]))
wait_for "$WAIT_TIMEOUT" "\"Rozpocznij nową\" to show its hover frame after a click on the background" \
    new_game_hovered_or_moved
pointer_to $((MAIN_POS[0] + BARE[0] + 30)) $((MAIN_POS[1] + BARE[1] + 20))
sleep 0.2
expect_geometry "$MAIN_WIN" "${MAIN_POS[*]} $MAIN_SIZE" "the main window after a click on its background"

# --- The dialog's outline, over the main window ---
click "$MAIN_WIN" "${BUTTON_NEW[@]}"
open_dialog_check
DIALOG_CENTRED=("$dx" "$dy")
screenshot 02-dialog
# It opened over the main window: its gap and its column 0 show the main window, as it
# looked before, and belong to it (the dialog being modal, it takes no input there).
for p in "${DIALOG_OUTSIDE[@]}"; do
    read -r x y <<<"$p"
    window_at_is $((dx + x)) $((dy + y)) no "$DIALOG" "outside the dialog's outline, at dialog ($x, $y)"
    window_at_is $((dx + x)) $((dy + y)) yes "$MAIN_WIN" "the main window behind the dialog's outline"
done
crop $((dx + 259)) $((dy + 8)) 4 1 "$WORK_DIR/gap-over-main.png"
crop $((dx)) $((dy + 100)) 1 1 "$WORK_DIR/column0-over-main.png"
load_shot "$SCREENSHOT_DIR/$TEST_NAME-01-main.png"
crop $((dx + 259)) $((dy + 8)) 4 1 "$WORK_DIR/gap-main-alone.png"
crop $((dx)) $((dy + 100)) 1 1 "$WORK_DIR/column0-main-alone.png"
same_image "$WORK_DIR/gap-over-main.png" "$WORK_DIR/gap-main-alone.png" ||
    fail "the dialog's gap (dialog x 259..262, y 8) does not show the main window behind it"
same_image "$WORK_DIR/column0-over-main.png" "$WORK_DIR/column0-main-alone.png" ||
    fail "the dialog's column 0 does not show the main window behind it"

# Dragged by its background to where nothing but the backdrop lies behind it: the
# first drag of the dialog's first showing.
target=(880 760)
drag_window "$DIALOG" "${DIALOG_BARE[@]}" $((target[0] - dx)) $((target[1] - dy))
expect_geometry "$DIALOG" "${target[*]} $DIALOG_SIZE" "the dialog after a left drag on its background"
expect_geometry "$MAIN_WIN" "${MAIN_POS[*]} $MAIN_SIZE" "the main window while the dialog is dragged"
screenshot 03-dialog-dragged
for p in "${DIALOG_OUTSIDE[@]}"; do
    read -r x y <<<"$p"
    expect_pixel $((target[0] + x)) $((target[1] + y)) "$BACKDROP" \
        "the backdrop outside the dialog's outline, at dialog ($x, $y)"
done
for p in "${DIALOG_INSIDE[@]}"; do
    read -r x y <<<"$p"
    expect_pixel_not $((target[0] + x)) $((target[1] + y)) "$BACKDROP" \
        "the dialog inside its outline, at dialog ($x, $y)"
    window_at_is $((target[0] + x)) $((target[1] + y)) yes "$DIALOG" \
        "the dialog inside its outline, at dialog ($x, $y)"
done
for p in "${DIALOG_OUTSIDE[@]}"; do
    read -r x y <<<"$p"
    falls_through $((target[0] + x)) $((target[1] + y)) \
        "outside the dialog's outline, at dialog ($x, $y)" "$DIALOG" "$MAIN_WIN"
done

# A press on the main window, blocked by the dialog, leaves the dialog active, and the
# main window where it is.
click "$MAIN_WIN" "${BARE[@]}"
dialog_active() { [ "$(xdotool getactivewindow)" = "$DIALOG" ]; }
wait_for "$WAIT_TIMEOUT" "the dialog to be the active window after a press on the main window" dialog_active
sleep 0.2
dialog_active || fail "the dialog lost the activation after a press on the main window"
expect_geometry "$MAIN_WIN" "${MAIN_POS[*]} $MAIN_SIZE" "the main window after a press on it with the dialog open"

# Closed with "Anuluj" and opened again, it is where it was dragged to, not centred.
click "$DIALOG" "${DIALOG_CANCEL[@]}"
wait_window_gone '^Nowa gra$'
click "$MAIN_WIN" "${BUTTON_NEW[@]}"
open_dialog_check
[ "$dx $dy" != "${DIALOG_CENTRED[*]}" ] || fail "the dialog opened centred again"
expect_geometry "$DIALOG" "${target[*]} $DIALOG_SIZE" "the dialog opened again after being dragged"
screenshot 04-dialog-again

# --- During a game, a press on the board is a move, not a drag ---
click "$DIALOG" "${DIALOG_START[@]}"
wait_window_gone '^Nowa gra$'
wait_for "$WAIT_TIMEOUT" "the empty board" empty_board_shown
point_window 7 7
drag "$MAIN_WIN" "$X" "$Y" 40 30
wait_for "$WAIT_TIMEOUT" "player 1's dot at (7, 7) after a left drag from it" \
    dot_shown 7 7 "$P1_FILL" "$P1_RIM"
expect_geometry "$MAIN_WIN" "${MAIN_POS[*]} $MAIN_SIZE" "the main window after a left press on the board during a game"
# The game goes on as usual (nor is the window manager left moving the window).
point_window 8 8
click "$MAIN_WIN" "$X" "$Y"
wait_for "$WAIT_TIMEOUT" "player 2's dot at (8, 8)" dot_shown 8 8 "$P2_FILL" "$P2_RIM"
expect_geometry "$MAIN_WIN" "${MAIN_POS[*]} $MAIN_SIZE" "the main window after a click on the board"
screenshot 05-game

# --- The painted underscore minimizes, the painted X closes ---
click "$MAIN_WIN" "${UNDERSCORE[@]}"
wait_for "$WAIT_TIMEOUT" "the main window to be minimized (iconic, not shown)" is_iconic
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended when it was minimized"
screenshot 06-minimized
expect_pixel $((MAIN_POS[0] + 300)) $((MAIN_POS[1] + 200)) "$BACKDROP" "the screen where the minimized window was"

xdotool windowactivate "$MAIN_WIN" || fail "cannot ask the window manager to activate the main window"
wait_for "$WAIT_TIMEOUT" "the main window to be restored" is_normal
expect_geometry "$MAIN_WIN" "${MAIN_POS[*]} $MAIN_SIZE" "the restored main window"
wait_for "$WAIT_TIMEOUT" "the restored window to show the game's dots" eval \
    'dot_shown 7 7 "$P1_FILL" "$P1_RIM" && dot_shown 8 8 "$P2_FILL" "$P2_RIM"'
screenshot 07-restored

click "$MAIN_WIN" "${LETTER_X[@]}"
wait_game_exit 10
[ "$GAME_STATUS" -eq 0 ] || fail "the game exited with status $GAME_STATUS, expected 0"
no_visible_window '^Dorvel$' || fail "the main window is still shown after the program ended"

log "PASS"
