#!/usr/bin/env bash
# Ending a game in the real program: a short game played by mouse clicks, with a
# capture, ended by "Zakończ grę"; the result screen that replaces the board, what the
# window still takes afterwards, and the next game replacing the result.
#
#     bash tests/window/result_screen.sh path/to/dorvel [screenshot-dir]
#
# The screenshots it leaves (result_screen-*.png) show each stage.

source "$(dirname "$0")/harness.sh" "$@"

# --- Where things are, in main-window coordinates ------------------------------------

MAIN_POS="283 120"
MAIN_SIZE="564 389"

BUTTON_END=(416 240 105 25)   # "Zakończ grę"
BUTTON_ABORT=(416 304 105 25) # "Przerwij grę"
BUTTON_NEW=(416 336 105 25)   # "Rozpocznij nową"
BOARD_AREA=(32 40 329 329)
PANEL_AREA=(385 70 161 152)
# The board picture, and the result picture that takes its place, start 12 pixels into
# the board image.
PICTURE_X=44
PICTURE_Y=52

DIALOG_START=(308 27)   # "Rozpocznij" (272, 16, 73 x 22), in dialog coordinates
DIALOG_CANCEL=(312 59)  # "Anuluj" (280, 48, 65 x 22)

# --- Colours ---------------------------------------------------------------------

WHITE=255,255,255
BLACK=0,0,0
GREY=128,128,128
GRID=166,202,240
SHADOW_NEAR=204,204,204
P1_FILL=0,0,0
P1_RIM=128,128,128
P2_FILL=0,0,255
P2_RIM=0,0,128
P2_CAPTURED_RIM=0,128,128
NAVY=0,0,128            # player 2's colour, the edge of its name in the ranking

# --- Positions on the screen ----------------------------------------------------------

MAIN_X=
MAIN_Y=

# in_picture PX PY W H COLOUR: prints how many pixels of the W x H rectangle at (PX, PY)
# of the picture have COLOUR in the current screenshot.
in_picture() {
    picture_xy "$1" "$2"
    count_colour "$X" "$Y" "$3" "$4" "$5"
}

# not_white PX PY W H: prints how many pixels of that rectangle of the picture are not
# white.
not_white() {
    echo $(($3 * $4 - $(in_picture "$1" "$2" "$3" "$4" "$WHITE")))
}

# --- Conditions to wait for -------------------------------------------------------

main_window_painted() {
    grab
    [ "$(unique_colours "$MAIN_X" "$MAIN_Y" 564 389)" -ge 3 ]
}

capture_shown() {
    grab
    point_xy 2 2 0 -5
    pixel_is "$X" "$Y" "$P2_CAPTURED_RIM"
}

# The result screen is up: no grid left, and the leader's dot at (10, 10).
result_shown() {
    grab
    picture_xy 15 15
    pixel_is "$X" "$Y" "$P1_FILL" || return 1
    [ "$(in_picture 0 0 300 300 "$GRID")" = 0 ]
}

# A flat button shows its raised frame while the pointer is over it and it is enabled:
# white along the top and left, grey along the bottom and right.
hover_frame_shown() {
    local x=$((MAIN_X + $1)) y=$((MAIN_Y + $2)) w=$3 h=$4
    grab
    pixel_is "$x" "$y" "$WHITE" && pixel_is $((x + w - 1)) $((y + h - 1)) "$GREY" &&
        pixel_is $((x + w / 2)) "$y" "$WHITE" && pixel_is $((x + w - 1)) $((y + h / 2)) "$GREY"
}

# The board area and the score panel are as they were when the result was drawn.
result_in_place() {
    grab
    save_areas now
    same_image "$WORK_DIR/board-now.png" "$WORK_DIR/board-result.png" &&
        same_image "$WORK_DIR/panel-now.png" "$WORK_DIR/panel-result.png"
}

# --- Actions -----------------------------------------------------------------------

# button_middle BUTTON-ARRAY-NAME: sets BX and BY to the middle of that button.
button_middle() {
    local -n b=$1
    BX=$((b[0] + b[2] / 2))
    BY=$((b[1] + b[3] / 2))
}

# button_enabled BUTTON-ARRAY-NAME: the button's caption has black pixels in the current
# screenshot: an enabled caption is black, a disabled one grey on a white engraving.
button_enabled() {
    local -n b=$1
    [ "$(count_colour $((MAIN_X + b[0])) $((MAIN_Y + b[1])) "${b[2]}" "${b[3]}" "$BLACK")" -gt 0 ]
}

move() {
    local player=$1 fill rim
    if [ "$player" = 1 ]; then fill=$P1_FILL rim=$P1_RIM; else fill=$P2_FILL rim=$P2_RIM; fi
    click "$MAIN_WIN" $((PICTURE_X + 20 * $2 + 10)) $((PICTURE_Y + 20 * $3 + 10))
    wait_for "$WAIT_TIMEOUT" "player $player's dot at point ($2, $3)" dot_shown "$2" "$3" "$fill" "$rim"
}

open_dialog() {
    button_middle BUTTON_NEW
    click "$MAIN_WIN" "$BX" "$BY"
    wait_window '^Nowa gra$'
    DIALOG=$WINDOW
}

# --- The test ----------------------------------------------------------------------

start_game
expect_geometry "$MAIN_WIN" "$MAIN_POS $MAIN_SIZE" "the main window"
read -r MAIN_X MAIN_Y <<<"$MAIN_POS"
wait_for "$WAIT_TIMEOUT" "the main window to be painted" main_window_painted

# --- A short game: player 1 rings player 2's dot at (2, 2) ---
open_dialog
click "$DIALOG" "${DIALOG_START[@]}"
wait_window_gone '^Nowa gra$'
wait_for "$WAIT_TIMEOUT" "the empty board" empty_board_shown
move 1 2 1
move 2 2 2
move 1 1 2
move 2 8 8
move 1 3 2
move 2 9 9
move 1 2 3
wait_for "$WAIT_TIMEOUT" "player 2's dot at (2, 2) to show as captured" capture_shown
screenshot 01-game
save_areas game
button_enabled BUTTON_END || fail "\"Zakończ grę\" does not look enabled during the game (no black in its caption)"

# --- "Zakończ grę" ---
button_middle BUTTON_END
click "$MAIN_WIN" "$BX" "$BY"
wait_for "$WAIT_TIMEOUT" "the result screen (the leader's dot at (10, 10), no grid)" result_shown
# The pointer rests on "Zakończ grę", now disabled: it shows no frame. Take it away all
# the same, so that nothing under it can differ from one screenshot to the next.
pointer_to $((MAIN_X + 300)) $((MAIN_Y + 20))
screenshot 02-result
save_areas result

# The result picture has the board picture's place and frame: a white field of 300 x 300
# at offset 12 in the board image, and the shadow along its right and bottom edges.
for p in "0 0" "299 0" "0 299" "299 299" "299 150" "150 299"; do
    read -r px py <<<"$p"
    picture_xy "$px" "$py"
    expect_pixel "$X" "$Y" "$WHITE" "the result's white field at picture ($px, $py)"
done
picture_xy 300 150; expect_pixel "$X" "$Y" "$SHADOW_NEAR" "the shadow right of the result's field"
picture_xy 303 150; expect_pixel "$X" "$Y" "$BLACK" "the shadow's outer stripe right of the field"
picture_xy 150 300; expect_pixel "$X" "$Y" "$SHADOW_NEAR" "the shadow below the result's field"
picture_xy 150 303; expect_pixel "$X" "$Y" "$BLACK" "the shadow's outer stripe below the field"

# Nothing of the game is left on it: no grid, no blue dot.
n=$(in_picture 0 0 300 300 "$GRID"); [ "$n" = 0 ] || fail "the result screen still shows $n pixels of the grid"
n=$(in_picture 0 0 300 300 "$P2_FILL"); [ "$n" = 0 ] || fail "the result screen still shows $n pixels of player 2's dots"

# The winner picture: 150 x 150 at (10, 60), its white background merging with the
# field, a figure in the middle; nothing of it outside that square.
for p in "10 60" "159 60" "10 209" "159 209"; do
    read -r px py <<<"$p"
    picture_xy "$px" "$py"
    expect_pixel "$X" "$Y" "$WHITE" "the winner picture's white corner at picture ($px, $py)"
done
figure=$(not_white 10 60 150 150)
log "the winner picture has $figure pixels that are not white"
((figure >= 1000)) || fail "the winner picture at (10, 60) shows no figure: only $figure pixels are not white"
n=$(not_white 0 60 10 150); [ "$n" = 0 ] || fail "$n pixels left of the winner picture are not white"
n=$(not_white 160 64 15 146); [ "$n" = 0 ] || fail "$n pixels between the winner picture and the ranking are not white"

# The ranking, from y 100, one name a line of 18 rows: "1." and player 1's name in black,
# "2." and player 2's name, black with a navy edge, below it; nothing further down.
n=$(in_picture 175 100 18 18 "$BLACK"); ((n >= 5)) || fail "no place label \"1.\" at (175, 100) ($n black pixels)"
n=$(in_picture 175 118 18 18 "$BLACK"); ((n >= 5)) || fail "no place label \"2.\" at (175, 118) ($n black pixels)"
line1=$(in_picture 195 100 105 18 "$BLACK")
line2=$(in_picture 195 118 105 18 "$BLACK")
navy1=$(in_picture 175 100 125 18 "$NAVY")
navy2=$(in_picture 175 118 125 18 "$NAVY")
log "ranking: line 1 has $line1 black and $navy1 navy pixels, line 2 $line2 black and $navy2 navy"
((line1 >= 20 && line2 >= 20)) || fail "the ranking does not show two names at y 100 and 118"
((navy1 == 0)) || fail "the first line of the ranking has player 2's colour: player 1 is not first"
((navy2 >= 3)) || fail "the second line of the ranking lacks player 2's navy edge"
n=$(not_white 175 136 125 60); [ "$n" = 0 ] || fail "$n pixels below the two ranking lines are not white"

# The headline ends at x 280, from y 25.
n=$(in_picture 160 25 121 24 "$BLACK"); ((n >= 20)) || fail "no headline ending at x 280, y 25 ($n black pixels)"
n=$(in_picture 270 25 11 24 "$BLACK"); ((n >= 1)) || fail "the headline does not reach x 270..280"
n=$(not_white 281 0 19 100); [ "$n" = 0 ] || fail "$n pixels right of x 280 above the ranking are not white"

# The leader's dot at (10, 10), player 1's: black centre, grey rim; one winner, one dot.
picture_xy 15 15; expect_pixel "$X" "$Y" "$P1_FILL" "the leader's dot at (10, 10), its centre"
picture_xy 15 10; expect_pixel "$X" "$Y" "$P1_RIM" "the leader's dot at (10, 10), its rim"
n=$(not_white 25 10 11 11); [ "$n" = 0 ] || fail "a second leader's dot at (25, 10): one winner has one dot"

# The playing time and the number of rounds, at (10, 240) and (10, 256).
n=$(in_picture 10 240 150 16 "$BLACK"); ((n >= 10)) || fail "no time line at (10, 240) ($n black pixels)"
n=$(in_picture 10 256 150 16 "$BLACK"); ((n >= 10)) || fail "no rounds line at (10, 256) ($n black pixels)"

# The score panel keeps its last picture.
same_image "$WORK_DIR/panel-result.png" "$WORK_DIR/panel-game.png" ||
    fail "the score panel changed when the game was ended"

# Only "Rozpocznij nową" is offered.
! button_enabled BUTTON_END || fail "\"Zakończ grę\" still looks enabled after the end"
! button_enabled BUTTON_ABORT || fail "\"Przerwij grę\" still looks enabled after the end"
button_enabled BUTTON_NEW || fail "\"Rozpocznij nową\" does not look enabled after the end"

# --- Only "Rozpocznij nową" takes a click now ---
# The board and the disabled "Zakończ grę" are background now: a left press on either
# moves the window (drag_window fails unless the window follows), and a click there
# (pressed and released in place) leaves the window and the result as they were.
point_xy 7 7
drag_window "$MAIN_WIN" $((X - MAIN_X)) $((Y - MAIN_Y)) 0 0
expect_geometry "$MAIN_WIN" "$MAIN_POS $MAIN_SIZE" "the main window after a click on the result"
button_middle BUTTON_END
drag_window "$MAIN_WIN" "$BX" "$BY" 0 0
expect_geometry "$MAIN_WIN" "$MAIN_POS $MAIN_SIZE" "the main window after a click on \"Zakończ grę\""
# Once "Rozpocznij nową" shows its hover frame, the program has dealt with both clicks.
pointer_to $((MAIN_X + BUTTON_NEW[0] + 20)) $((MAIN_Y + BUTTON_NEW[1] + 12))
wait_for "$WAIT_TIMEOUT" "\"Rozpocznij nową\" to show its hover frame" hover_frame_shown "${BUTTON_NEW[@]}"
screenshot 03-after-clicks
save_areas now
same_image "$WORK_DIR/board-now.png" "$WORK_DIR/board-result.png" ||
    fail "the result screen changed after clicks on it and on \"Zakończ grę\""
same_image "$WORK_DIR/panel-now.png" "$WORK_DIR/panel-result.png" ||
    fail "the score panel changed after clicks on the result and on \"Zakończ grę\""
! button_enabled BUTTON_END || fail "\"Zakończ grę\" looks enabled after a click on it"

# --- The dialog opened and cancelled leaves the result in place ---
open_dialog
screenshot 04-dialog
click "$DIALOG" "${DIALOG_CANCEL[@]}"
wait_window_gone '^Nowa gra$'
pointer_to $((MAIN_X + 300)) $((MAIN_Y + 20))
wait_for "$WAIT_TIMEOUT" "the result and the score panel to be as before the dialog" result_in_place
screenshot 05-cancelled

# --- A new game replaces the result with a fresh board ---
open_dialog
click "$DIALOG" "${DIALOG_START[@]}"
wait_window_gone '^Nowa gra$'
wait_for "$WAIT_TIMEOUT" "a fresh board in place of the result" empty_board_shown
pointer_to $((MAIN_X + 300)) $((MAIN_Y + 20))
screenshot 06-new-game
for ((py = 0; py < 15; py++)); do
    for ((px = 0; px < 15; px++)); do
        point_xy "$px" "$py"
        expect_pixel "$X" "$Y" "$GRID" "the fresh board's free point ($px, $py)"
    done
done
n=$(in_picture 175 100 125 36 "$BLACK"); [ "$n" = 0 ] || fail "the ranking ($n black pixels) is still shown on the new board"
n=$(in_picture 10 60 150 150 "$BLACK"); [ "$n" = 0 ] || fail "the winner picture ($n black pixels) is still shown on the new board"
save_areas new
same_image "$WORK_DIR/panel-new.png" "$WORK_DIR/panel-result.png" &&
    fail "the score panel still shows the last game's scores in the new game"
button_enabled BUTTON_END || fail "\"Zakończ grę\" is not enabled in the new game"
move 1 7 7

log "PASS"
