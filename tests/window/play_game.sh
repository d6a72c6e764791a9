#!/usr/bin/env bash
# A whole short game in the real program, driven by mouse clicks on a real X server:
# start-up, the new-game dialog, moves that end in a capture, aborting the game,
# opening and cancelling the dialog again, and closing the program.
#
#     bash tests/window/play_game.sh path/to/dorvel [screenshot-dir]
#
# The screenshots it leaves (play_game-*.png) show each stage.

source "$(dirname "$0")/harness.sh" "$@"

# --- Where things are, in main-window coordinates ------------------------------------

MAIN_POS="283 120"
MAIN_SIZE="564 389"

BUTTON_NEW=(468 348)    # "Rozpocznij nową" (416, 336, 105 x 25), its middle
BUTTON_ABORT=(468 316)  # "Przerwij grę" (416, 304, 105 x 25)
BUTTON_CLOSE=(511 18)   # the close hot area (500, 7, 23 x 22)

# The board image lies at (32, 40), 329 x 329, and shows the picture centred: a
# 15 x 15 board's picture is 304 x 304, so it starts 12 pixels in, at (44, 52).
BOARD_AREA=(32 40 329 329)
PICTURE_X=44
PICTURE_Y=52

# The score panel, 161 x 152 at (385, 70). With two players its picture is 161 x 70,
# shown 41 rows down; each player has a band of 35 rows.
PANEL_AREA=(385 70 161 152)
BAND1_Y=$((70 + 41))
BAND2_Y=$((70 + 41 + 35))

# In dialog coordinates.
DIALOG_SIZE="350 213"
DIALOG_START=(308 27)   # "Rozpocznij" (272, 16, 73 x 22)
DIALOG_CANCEL=(312 59)  # "Anuluj" (280, 48, 65 x 22)

# --- Colours ---------------------------------------------------------------------

WHITE=255,255,255
GRID=166,202,240
SILVER=192,192,192
BLACK=0,0,0
SHADOW_NEAR=204,204,204 # the shadow's stripe next to the field
P1_FILL=0,0,0           # player 1's dot: black with a grey rim
P1_RIM=128,128,128
P2_FILL=0,0,255         # player 2's dot: blue with a navy rim
P2_RIM=0,0,128
P2_CAPTURED_RIM=0,128,128 # player 2's captured dot: teal rim, white centre, blue cross
P1_COLOUR=0,0,0         # the players' colours in the score panel
P2_COLOUR=0,0,128

# --- Positions on the screen ----------------------------------------------------------

# The main window's origin, checked once it is mapped.
MAIN_X=
MAIN_Y=

# expect_point PX PY DX DY COLOUR WHAT: the pixel (DX, DY) away from the centre of
# point (PX, PY) has COLOUR in the current screenshot.
expect_point() {
    point_xy "$1" "$2" "$3" "$4"
    expect_pixel "$X" "$Y" "$5" "$6"
}

# --- Conditions to wait for -------------------------------------------------------

# The main window has been painted: before that it is one flat colour.
main_window_painted() {
    grab
    [ "$(unique_colours "$MAIN_X" "$MAIN_Y" 564 389)" -ge 3 ]
}

# Player 2's dot at (2, 2) shows as captured: teal rim, white around a blue centre.
capture_shown() {
    grab
    point_xy 2 2 0 -5
    pixel "$X" "$Y"
    [ "$PIXEL" = "$P2_CAPTURED_RIM" ] || return 1
    point_xy 2 2 1 0
    pixel "$X" "$Y"
    [ "$PIXEL" = "$WHITE" ]
}

# --- Actions -----------------------------------------------------------------------

# move PLAYER PX PY: the player to move clicks point (PX, PY); waits until that
# player's dot shows there, which also proves that the turn had passed to them.
move() {
    local player=$1 fill rim
    if [ "$player" = 1 ]; then fill=$P1_FILL rim=$P1_RIM; else fill=$P2_FILL rim=$P2_RIM; fi
    click "$MAIN_WIN" $((PICTURE_X + 20 * $2 + 10)) $((PICTURE_Y + 20 * $3 + 10))
    wait_for "$WAIT_TIMEOUT" "player $player's dot at point ($2, $3) (fill $fill, rim $rim)" \
        dot_shown "$2" "$3" "$fill" "$rim"
}

# open_dialog: presses "Rozpocznij nową" and waits for the dialog; sets DIALOG.
open_dialog() {
    click "$MAIN_WIN" "${BUTTON_NEW[@]}"
    wait_window '^Nowa gra$'
    DIALOG=$WINDOW
}

# --- The test ----------------------------------------------------------------------

start_game

# openbox honours the position that a frameless window asks for: the window is mapped
# exactly where the program put it, with its own size (no frame is added).
expect_geometry "$MAIN_WIN" "$MAIN_POS $MAIN_SIZE" "the main window"
read -r MAIN_X MAIN_Y <<<"$MAIN_POS"

# Being mapped is not being painted yet; the board area and the panel are compared
# with this first picture later on, so it has to be the finished one.
wait_for "$WAIT_TIMEOUT" "the main window to be painted" main_window_painted
screenshot 01-start
save_areas start
point_xy 5 5
expect_pixel_not "$X" "$Y" "$GRID" "no board is shown before a game"

# --- A new game on the default 15 x 15 board ---
open_dialog
# The first time, the dialog is centred on the screen (to within rounding).
read -r dx dy dw dh <<<"$(window_geometry "$DIALOG")"
[ "$dw $dh" = "$DIALOG_SIZE" ] || fail "the dialog is ${dw} x ${dh}, expected 350 x 213"
centre_x=$(((SCREEN_W - 350) / 2))
centre_y=$(((SCREEN_H - 213) / 2))
if ((dx < centre_x - 1 || dx > centre_x + 1 || dy < centre_y - 1 || dy > centre_y + 1)); then
    fail "the dialog opened at ($dx, $dy), not centred on the screen at ($centre_x, $centre_y)"
fi
screenshot 02-dialog
click "$DIALOG" "${DIALOG_START[@]}"
wait_window_gone '^Nowa gra$'
wait_for "$WAIT_TIMEOUT" "the empty board (white field, sky-blue grid)" empty_board_shown

# --- Player 1 rings player 2's dot at (2, 2) ---
move 1 2 1
move 2 2 2
move 1 1 2
move 2 8 8
move 1 3 2
move 2 9 9
move 1 2 3
wait_for "$WAIT_TIMEOUT" "player 2's dot at (2, 2) to show as captured" capture_shown
screenshot 03-game

# The picture sits where the board image centres it: its white field ends at
# picture column and row 299, and the shadow's stripes follow, black at the outside.
picture_xy 299 150; expect_pixel "$X" "$Y" "$WHITE" "the field's right edge"
picture_xy 300 150; expect_pixel "$X" "$Y" "$SHADOW_NEAR" "the shadow right of the field"
picture_xy 303 150; expect_pixel "$X" "$Y" "$BLACK" "the shadow's outer stripe"
picture_xy 150 299; expect_pixel "$X" "$Y" "$WHITE" "the field's bottom edge"
picture_xy 150 300; expect_pixel "$X" "$Y" "$SHADOW_NEAR" "the shadow below the field"
picture_xy 150 303; expect_pixel "$X" "$Y" "$BLACK" "the shadow's outer stripe"

# The field is white away from the grid and the dots: every cell's top-left corner.
for ((py = 0; py < 15; py++)); do
    for ((px = 0; px < 15; px++)); do
        picture_xy $((20 * px)) $((20 * py))
        expect_pixel "$X" "$Y" "$WHITE" "the white field in the cell of point ($px, $py)"
    done
done

# Every free point shows its grid crossing.
taken=" 2,1 2,2 1,2 8,8 3,2 9,9 2,3 "
for ((py = 0; py < 15; py++)); do
    for ((px = 0; px < 15; px++)); do
        [[ $taken == *" $px,$py "* ]] && continue
        expect_point "$px" "$py" 0 0 "$GRID" "the grid crossing of free point ($px, $py)"
    done
done

# Player 1's four dots: black with a grey rim and a silver highlight at the upper left.
for p in "2 1" "1 2" "3 2" "2 3"; do
    read -r px py <<<"$p"
    expect_point "$px" "$py" 0 0 "$P1_FILL" "player 1's dot at ($px, $py), its centre"
    expect_point "$px" "$py" 0 -5 "$P1_RIM" "player 1's dot at ($px, $py), its rim"
    expect_point "$px" "$py" 0 -3 "$SILVER" "player 1's dot at ($px, $py), its highlight"
done

# Player 2's free dots: blue with a navy rim.
for p in "8 8" "9 9"; do
    read -r px py <<<"$p"
    expect_point "$px" "$py" 0 0 "$P2_FILL" "player 2's dot at ($px, $py), its centre"
    expect_point "$px" "$py" 0 -5 "$P2_RIM" "player 2's dot at ($px, $py), its rim"
done

# Player 2's captured dot: a blue cross through the centre, white between its arms,
# inside a silver ring and a teal rim.
expect_point 2 2 0 0 "$P2_FILL" "the captured dot at (2, 2), the cross at its centre"
expect_point 2 2 -1 -1 "$P2_FILL" "the captured dot at (2, 2), the cross"
expect_point 2 2 1 1 "$P2_FILL" "the captured dot at (2, 2), the cross"
expect_point 2 2 1 -1 "$P2_FILL" "the captured dot at (2, 2), the cross"
expect_point 2 2 0 -1 "$WHITE" "the captured dot at (2, 2), white above the centre"
expect_point 2 2 0 1 "$WHITE" "the captured dot at (2, 2), white below the centre"
expect_point 2 2 -1 0 "$WHITE" "the captured dot at (2, 2), white left of the centre"
expect_point 2 2 1 0 "$WHITE" "the captured dot at (2, 2), white right of the centre"
expect_point 2 2 0 -4 "$SILVER" "the captured dot at (2, 2), its ring"
expect_point 2 2 0 -5 "$P2_CAPTURED_RIM" "the captured dot at (2, 2), its rim"

# The score panel: player 1's band (name, score, bar) is in black, player 2's in navy.
px=$((MAIN_X + 385))
band1=$((MAIN_Y + BAND1_Y))
band2=$((MAIN_Y + BAND2_Y))
black1=$(count_colour "$px" "$band1" 161 35 "$P1_COLOUR")
black2=$(count_colour "$px" "$band2" 161 35 "$P1_COLOUR")
navy1=$(count_colour "$px" "$band1" 161 35 "$P2_COLOUR")
navy2=$(count_colour "$px" "$band2" 161 35 "$P2_COLOUR")
log "score panel: band 1 has $black1 black and $navy1 navy pixels, band 2 $black2 black and $navy2 navy"
((black1 >= 20 && black1 > black2)) || fail "the score panel does not show player 1's band in black"
((navy2 >= 20 && navy2 > navy1)) || fail "the score panel does not show player 2's band in navy"
# Player 1's bar has grown by the 10 points of the capture: a black line of about
# 10 pixels from x = 10 of the band, 20 rows below its top. Player 2 has no points.
bar1=$(count_colour $((px + 12)) $((band1 + 19)) 6 3 "$P1_COLOUR")
((bar1 >= 6)) || fail "player 1's score bar (10 points) is missing: $bar1 black pixels where it should be"
beyond1=$(count_colour $((px + 24)) $((band1 + 18)) 40 5 "$P1_COLOUR")
((beyond1 == 0)) || fail "player 1's score bar is longer than 10 points"
bar2=$(count_colour $((px + 14)) $((band2 + 18)) 40 5 "$P2_COLOUR")
((bar2 == 0)) || fail "player 2 has a score bar, but no points"

# --- "Przerwij grę" abandons the game ---
click "$MAIN_WIN" "${BUTTON_ABORT[@]}"
wait_for "$WAIT_TIMEOUT" "the board area and the score panel to look as they did before the game" \
    board_and_panel_as_at_start
screenshot 04-aborted
white=0
for ((py = 0; py < 15; py++)); do
    for ((px = 0; px < 15; px++)); do
        picture_xy $((20 * px)) $((20 * py))
        pixel "$X" "$Y"
        [ "$PIXEL" = "$WHITE" ] && white=$((white + 1))
        point_xy "$px" "$py"
        expect_pixel_not "$X" "$Y" "$GRID" "the board after the abort: the grid at ($px, $py)"
    done
done
log "after the abort $white of the 225 cell corners of the board area are white"
((white < 225 / 2)) || fail "the board area still shows the white field after the abort ($white of 225 samples white)"
point_xy 2 1
expect_pixel_not "$X" "$Y" "$P1_FILL" "player 1's dot at (2, 1) after the abort"
point_xy 2 2
expect_pixel_not "$X" "$Y" "$P2_FILL" "the captured dot at (2, 2) after the abort"

# --- "Rozpocznij nową" works again, and "Anuluj" starts nothing ---
dialog_closed_at=("$dx" "$dy")
open_dialog
read -r dx dy _ _ <<<"$(window_geometry "$DIALOG")"
[ "$dx $dy" = "${dialog_closed_at[*]}" ] ||
    fail "the dialog reopened at ($dx, $dy), not where it closed (${dialog_closed_at[*]})"
screenshot 05-dialog-again
click "$DIALOG" "${DIALOG_CANCEL[@]}"
wait_window_gone '^Nowa gra$'
# Where the dialog lay over the board, the main window repaints once it has gone.
wait_for "$WAIT_TIMEOUT" "the board area and the score panel to be as before the game after \"Anuluj\"" \
    board_and_panel_as_at_start
screenshot 06-cancelled

# --- The close hot area ends the program ---
click "$MAIN_WIN" "${BUTTON_CLOSE[@]}"
wait_game_exit 10
[ "$GAME_STATUS" -eq 0 ] || fail "the game exited with status $GAME_STATUS, expected 0"
no_visible_window '^Dorvel$' || fail "the main window is still shown after the program ended"

log "PASS"
