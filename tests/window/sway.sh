#!/usr/bin/env bash
# The real program on Wayland, as a player uses it: in a headless sway, driven by a
# virtual pointer and keyboard (wayvnc), checked on screenshots (grim), on where sway
# has put the windows and on the requests in the game's own protocol log.
#
#     bash tests/window/sway.sh path/to/dorvel [screenshot-dir]
#
# What lies outside the main window's outline and what a press there reaches, the hover
# frame, the new-game dialog over the main window (still in sight and usable after a
# press on the main window), typed names, a whole game with a capture and a refused
# press, the result screen, "Przerwij grę", dragging both windows, a right drag, the
# minimize request and the close button. The screenshots it leaves (sway-*.png) match
# the X11 tests' but for the windows' places, which are sway's to choose.

source "$(dirname "$0")/sway_harness.sh" "$@"

# --- Where things are, in window coordinates ----------------------------------------

MAIN_SIZE="564 389"
DIALOG_SIZE="350 213"

BUTTON_END=(416 240 105 25)   # "Zakończ grę"
BUTTON_ABORT=(416 304 105 25) # "Przerwij grę"
BUTTON_NEW=(416 336 105 25)   # "Rozpocznij nową"
UNDERSCORE=(485 23)           # the painted underscore, minimize
LETTER_X=(511 16)             # the painted X, close
BARE=(370 100)                # bare background between the board and the score panel
BOARD_CORNER=(60 350)         # the board area's lower left, clear of the dialog
BOARD_AREA=(32 40 329 329)
PANEL_AREA=(385 70 161 152)
PICTURE_X=44                  # a 15 x 15 board's picture, 12 pixels into the board image
PICTURE_Y=52

DIALOG_START=(272 16 73 22)   # "Rozpocznij"
DIALOG_CANCEL=(312 59)        # "Anuluj", its middle
DIALOG_BARE=(310 150)         # the dialog's right panel below its buttons
EDIT1=(150 98)                # the first and second names
EDIT2=(150 122)

# Outside the main window's outline: between the two tabs, and column 0.
MAIN_OUTSIDE=("300 5" "0 20" "0 200" "0 380")
# Inside it: the title tab, the button tab, column 1 of the body, the body's top.
MAIN_INSIDE=("60 10" "460 5" "1 200" "300 30")

# --- Colours ---------------------------------------------------------------------

WHITE=255,255,255
BLACK=0,0,0
GREY=128,128,128
GRID=166,202,240
SILVER=192,192,192
P1_FILL=0,0,0
P1_RIM=128,128,128
P2_FILL=0,0,255
P2_RIM=0,0,128
P2_CAPTURED_RIM=0,128,128
P1_COLOUR=0,0,0
P2_COLOUR=0,0,128

# --- Conditions ------------------------------------------------------------------

main_window_painted() {
    grab
    [ "$(unique_colours "$MAIN_X" "$MAIN_Y" 564 389)" -ge 3 ]
}

# hover_frame_shown BUTTON-ARRAY-NAME: the flat button shows its raised frame, white
# along the top and left, grey along the bottom and right.
hover_frame_shown() {
    local -n b=$1
    local x=$((MAIN_X + b[0])) y=$((MAIN_Y + b[1]))
    grab
    pixel_is "$x" "$y" "$WHITE" && pixel_is $((x + b[2] - 1)) $((y + b[3] - 1)) "$GREY"
}

capture_shown() {
    grab
    point_xy 2 2 0 -5
    pixel_is "$X" "$Y" "$P2_CAPTURED_RIM" || return 1
    point_xy 2 2 1 0
    pixel_is "$X" "$Y" "$WHITE"
}

result_shown() {
    grab
    picture_xy 15 15
    pixel_is "$X" "$Y" "$P1_FILL" || return 1
    picture_xy 0 0
    [ "$(count_colour "$X" "$Y" 300 300 "$GRID")" = 0 ]
}

# The dialog's "Rozpocznij" shows a black caption while enabled, a grey one while not.
start_enabled() {
    grab
    [ "$(count_colour $((DIALOG_X + DIALOG_START[0])) $((DIALOG_Y + DIALOG_START[1])) \
        "${DIALOG_START[2]}" "${DIALOG_START[3]}" "$BLACK")" -gt 0 ]
}
start_disabled() { ! start_enabled; }

# The dialog is the top window, focused, and shows what it showed when it opened.
dialog_on_top() {
    [ "$(stacking | tail -n 1)" = "Nowa gra" ] || return 1
    local rect
    rect=$(window_rect "Nowa gra")
    [[ $rect == *focused ]] || return 1
    read -r DIALOG_X DIALOG_Y _ <<<"$rect"
    grab
    crop "$DIALOG_X" "$DIALOG_Y" 350 213 "$WORK_DIR/dialog-now.png"
    same_image "$WORK_DIR/dialog-now.png" "$WORK_DIR/dialog-opened.png"
}

# --- Actions -----------------------------------------------------------------------

# click WINDOW-X WINDOW-Y [BUTTON]: a click in the main window; then the pointer, which
# screenshots show, is taken out of the way.
click() {
    click_at $((MAIN_X + $1)) $((MAIN_Y + $2)) "${3:-1}"
    park_pointer
}

button_click() {
    local -n b=$1
    click $((b[0] + b[2] / 2)) $((b[1] + b[3] / 2))
}

move() {
    local player=$1 fill rim
    if [ "$player" = 1 ]; then fill=$P1_FILL rim=$P1_RIM; else fill=$P2_FILL rim=$P2_RIM; fi
    click $((PICTURE_X + 20 * $2 + 10)) $((PICTURE_Y + 20 * $3 + 10))
    wait_for "$WAIT_TIMEOUT" "player $player's dot at point ($2, $3)" dot_shown "$2" "$3" "$fill" "$rim"
}

# open_dialog: "Rozpocznij nową", then waits for the dialog and its painting; sets
# DIALOG_X and DIALOG_Y.
open_dialog() {
    button_click BUTTON_NEW
    wait_window "Nowa gra"
    [ "$WIN_W $WIN_H" = "$DIALOG_SIZE" ] || fail "the dialog is $WIN_W x $WIN_H, expected 350 x 213"
    DIALOG_X=$WIN_X DIALOG_Y=$WIN_Y
    park_pointer
    wait_for "$WAIT_TIMEOUT" "the dialog to be painted" dialog_painted
}

dialog_painted() {
    grab
    [ "$(unique_colours $((DIALOG_X + 300)) $((DIALOG_Y + 100)) 40 40)" -ge 3 ]
}

dialog_click() {
    click_at $((DIALOG_X + $1)) $((DIALOG_Y + $2))
    park_pointer
}

start_from_dialog() {
    dialog_click $((DIALOG_START[0] + DIALOG_START[2] / 2)) $((DIALOG_START[1] + DIALOG_START[3] / 2))
    wait_for "$WAIT_TIMEOUT" "the dialog to close" window_gone "Nowa gra"
    wait_for "$WAIT_TIMEOUT" "the empty board" empty_board_shown
}

# --- The main window -------------------------------------------------------------------

start_game
read -r _ _ w h _ <<<"$(window_rect Dorvel)"
[ "$w $h" = "$MAIN_SIZE" ] || fail "the main window is $w x $h, expected 564 x 389"
wait_for "$WAIT_TIMEOUT" "the main window to be painted" main_window_painted
screenshot 01-main
save_areas start

# Outside the outline the desktop shows; inside it the window's own pixels do.
for p in "${MAIN_OUTSIDE[@]}"; do
    read -r x y <<<"$p"
    expect_pixel $((MAIN_X + x)) $((MAIN_Y + y)) "$DESKTOP" "the desktop outside the main window's outline, at ($x, $y)"
done
for p in "${MAIN_INSIDE[@]}"; do
    read -r x y <<<"$p"
    expect_pixel_not $((MAIN_X + x)) $((MAIN_Y + y)) "$DESKTOP" "the main window inside its outline, at ($x, $y)"
done

# A press outside the outline does not reach the game; a right press inside it does
# (and does nothing there).
PRESSES='wl_pointer@[0-9]+\.button\('
before=$(requests "$PRESSES")
for p in "${MAIN_OUTSIDE[@]}"; do
    read -r x y <<<"$p"
    click $((x)) $((y))
done
read -r x y <<<"${MAIN_INSIDE[3]}"
click "$x" "$y" 3
presses_are() { [ "$(requests "$PRESSES")" = "$1" ]; }
wait_for "$WAIT_TIMEOUT" "the right click inside the outline (and it alone) to reach the game" \
    presses_are $((before + 2))
expect_rect Dorvel "$MAIN_X $MAIN_Y $MAIN_SIZE" "the main window after the clicks on and around it"

# The hover frame of an enabled button.
pointer_to $((MAIN_X + BUTTON_NEW[0] + 20)) $((MAIN_Y + BUTTON_NEW[1] + 12))
wait_for "$WAIT_TIMEOUT" "\"Rozpocznij nową\" to show its hover frame" hover_frame_shown BUTTON_NEW
screenshot 02-hover

# --- The dialog: modal, over the main window, in sight after a press on the main window ---
open_dialog
screenshot 03-dialog
crop "$DIALOG_X" "$DIALOG_Y" 350 213 "$WORK_DIR/dialog-opened.png"
wait_for "$WAIT_TIMEOUT" "the dialog to be on top and focused" dialog_on_top
# It lies over the main window.
((DIALOG_X > MAIN_X && DIALOG_Y > MAIN_Y && DIALOG_X + 350 < MAIN_X + 564 && DIALOG_Y + 213 < MAIN_Y + 389)) ||
    fail "the dialog at ($DIALOG_X, $DIALOG_Y) does not lie over the main window at ($MAIN_X, $MAIN_Y)"

# A press on the main window, beside the dialog: sway raises and focuses the main window,
# and the game shows the dialog anew, over it. The press does nothing in the game.
# Each check waits first for the press to reach the game and for the dialog's new
# window, so that it cannot pass on the screen as it was before the press. (sway may
# hand the main window the focus a second time while the dialog is off the screen, and
# the dialog is then shown anew twice.)
SHOWN='xdg_surface@[0-9]+\.get_toplevel\('
shown_since() { [ "$(requests "$SHOWN")" -gt "$1" ]; }
presses=$(requests "$PRESSES") shown=$(requests "$SHOWN")
click "${BOARD_CORNER[@]}"
park_pointer
wait_for "$WAIT_TIMEOUT" "the press on the main window to reach the game" presses_are $((presses + 2))
wait_for "$WAIT_TIMEOUT" "the dialog to be shown anew" shown_since "$shown"
wait_for "$WAIT_TIMEOUT" "the dialog to be back on top, focused and whole" dialog_on_top
# So does a press on "Rozpocznij nową": the dialog is modal, no second one opens.
presses=$(requests "$PRESSES") shown=$(requests "$SHOWN")
button_click BUTTON_NEW
park_pointer
wait_for "$WAIT_TIMEOUT" "the press on \"Rozpocznij nową\" to reach the game" presses_are $((presses + 2))
wait_for "$WAIT_TIMEOUT" "the dialog to be shown anew" shown_since "$shown"
wait_for "$WAIT_TIMEOUT" "the dialog to be back on top after a press on \"Rozpocznij nową\"" dialog_on_top
[ "$(stacking | grep -c '^Nowa gra$')" = 1 ] || fail "a press on the main window opened a second dialog"
screenshot 04-dialog-after-press

# It takes typed names: the first name emptied, "Rozpocznij" is disabled; typed again,
# it is enabled.
dialog_click "${EDIT1[@]}"
rfb key End
for ((i = 0; i < 10; i++)); do rfb key BackSpace; done
wait_for "$WAIT_TIMEOUT" "\"Rozpocznij\" to be disabled with the first name empty" start_disabled
rfb type Ala
wait_for "$WAIT_TIMEOUT" "\"Rozpocznij\" to be enabled with the first name typed" start_enabled
dialog_click "${EDIT2[@]}"
rfb key End
for ((i = 0; i < 10; i++)); do rfb key BackSpace; done
rfb type Olek
wait_for "$WAIT_TIMEOUT" "\"Rozpocznij\" to be enabled with both names typed" start_enabled
screenshot 05-names

# Dragged by its background.
drag_window "Nowa gra" "${DIALOG_BARE[@]}" -200 -150
read -r DIALOG_X DIALOG_Y _ <<<"$(window_rect "Nowa gra")"
park_pointer
screenshot 06-dialog-dragged

# --- A whole game: player 1 rings player 2's dot at (2, 2) ---
start_from_dialog
move 1 2 1
move 2 2 2
move 1 1 2
move 2 8 8
move 1 3 2
move 2 9 9
move 1 2 3
wait_for "$WAIT_TIMEOUT" "player 2's dot at (2, 2) to show as captured" capture_shown
park_pointer
screenshot 07-game

picture_xy 299 150; expect_pixel "$X" "$Y" "$WHITE" "the field's right edge"
picture_xy 150 299; expect_pixel "$X" "$Y" "$WHITE" "the field's bottom edge"
for p in "2 1" "1 2" "3 2" "2 3"; do
    read -r px py <<<"$p"
    point_xy "$px" "$py"; expect_pixel "$X" "$Y" "$P1_FILL" "player 1's dot at ($px, $py)"
    point_xy "$px" "$py" 0 -3; expect_pixel "$X" "$Y" "$SILVER" "player 1's dot at ($px, $py), its highlight"
done
point_xy 2 2; expect_pixel "$X" "$Y" "$P2_FILL" "the captured dot's cross"
point_xy 2 2 0 -1; expect_pixel "$X" "$Y" "$WHITE" "the captured dot, white above its centre"
point_xy 2 2 0 -4; expect_pixel "$X" "$Y" "$SILVER" "the captured dot's ring"
# The area enclosed: the free points inside the ring keep their grid, the free points
# outside it too; no point lies inside the ring but the captured one.
point_xy 5 5; expect_pixel "$X" "$Y" "$GRID" "a free point's grid crossing"

# The score panel: player 1's band in black with a bar of 10 points, player 2's in navy
# without one.
px=$((MAIN_X + 385))
band1=$((MAIN_Y + 70 + 41))
band2=$((band1 + 35))
black1=$(count_colour "$px" "$band1" 161 35 "$P1_COLOUR")
navy2=$(count_colour "$px" "$band2" 161 35 "$P2_COLOUR")
((black1 >= 20 && navy2 >= 20)) || fail "the score panel does not show the two players' bands ($black1 black, $navy2 navy)"
bar1=$(count_colour $((px + 12)) $((band1 + 19)) 6 3 "$P1_COLOUR")
((bar1 >= 6)) || fail "player 1's score bar (10 points) is missing"
bar2=$(count_colour $((px + 14)) $((band2 + 18)) 40 5 "$P2_COLOUR")
((bar2 == 0)) || fail "player 2 has a score bar, but no points"

# A press on a taken point is refused and keeps the turn: player 2 presses player 1's
# dot, then a free point, which gets player 2's dot.
click $((PICTURE_X + 20 * 2 + 10)) $((PICTURE_Y + 20 * 1 + 10))
move 2 10 10
point_xy 2 1; expect_pixel "$X" "$Y" "$P1_FILL" "player 1's dot at (2, 1) after player 2 pressed it"

# --- "Zakończ grę" and the result screen ---
button_click BUTTON_END
wait_for "$WAIT_TIMEOUT" "the result screen (the leader's dot at (10, 10), no grid)" result_shown
park_pointer
screenshot 08-result
picture_xy 15 10; expect_pixel "$X" "$Y" "$P1_RIM" "the leader's dot at (10, 10), its rim"
picture_xy 175 100
n=$(count_colour "$X" "$Y" 125 36 "$BLACK")
((n >= 40)) || fail "the result screen shows no ranking ($n black pixels)"

# --- "Przerwij grę" ---
open_dialog
start_from_dialog
move 1 7 7
button_click BUTTON_ABORT
park_pointer
wait_for "$WAIT_TIMEOUT" "the board area and the score panel to look as before the first game" \
    board_and_panel_as_at_start
screenshot 09-aborted

# --- Dragging the main window ---
drag_window Dorvel "${BARE[@]}" 60 45
MAIN_X=$((MAIN_X + 60)) MAIN_Y=$((MAIN_Y + 45))
drag $((MAIN_X + BARE[0])) $((MAIN_Y + BARE[1])) -60 -45 3
sleep 0.3
expect_rect Dorvel "$MAIN_X $MAIN_Y $MAIN_SIZE" "the main window after a right drag on its background"
drag_window Dorvel "${BARE[@]}" -60 -45
MAIN_X=$((MAIN_X - 60)) MAIN_Y=$((MAIN_Y - 45))
# The controls answer the pointer after a move.
pointer_to $((MAIN_X + BUTTON_NEW[0] + 20)) $((MAIN_Y + BUTTON_NEW[1] + 12))
wait_for "$WAIT_TIMEOUT" "\"Rozpocznij nową\" to show its hover frame after a drag" hover_frame_shown BUTTON_NEW

# --- Minimize: sway has no minimized state, so what the game asks for is checked ---
click "${UNDERSCORE[@]}"
wait_for "$WAIT_TIMEOUT" "the game to ask for its window to be minimized" eval \
    '[ "$(requests "xdg_toplevel@[0-9]+\.set_minimized\(")" -ge 1 ]'
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended when it asked to be minimized"

# --- The close button ends the program ---
click "${LETTER_X[@]}"
wait_game_exit 10
[ "$GAME_STATUS" -eq 0 ] || fail "the game exited with status $GAME_STATUS, expected 0"
wait_for "$WAIT_TIMEOUT" "the main window to go" window_gone Dorvel
[ -z "$(printed)" ] || fail "the game printed something besides the protocol log"

log "PASS"
