#!/usr/bin/env bash
# Polish names in the real program: four names with accents and ogoneks typed into
# the new-game dialog, shown in the score panel and, once the game is ended, in the
# ranking of the result screen. Both are kept four times enlarged, pixel for pixel,
# for a person to judge the letters:
#     polish_names-panel-x4.png, polish_names-result-x4.png
#
#     bash tests/window/polish_names.sh path/to/dorvel [screenshot-dir]

source "$(dirname "$0")/harness.sh" "$@"

MAIN_POS="283 120"
MAIN_SIZE="564 389"
BUTTON_END=(416 240 105 25)  # "Zakończ grę"
BUTTON_NEW=(416 336 105 25)  # "Rozpocznij nową"
PANEL_AREA=(385 70 161 152)
RESULT_AREA=(44 52 304 304)  # the result picture, 12 pixels into the board image
DIALOG_START=(308 27)        # "Rozpocznij", in dialog coordinates
CHECK_BOXES=("62 146" "62 170")
EDIT_TOPS=(88 112 136 160)   # the name edits' top rows, x 72 to 192
FOCUS_FRAME=38,112,158       # the top of a name edit's frame while it has the focus
NAMES=("Żaneta Łódź" "Gągy jęgy" "ŚĆŃÓŹ Źółw" "Ąę gjpy")
COLOURS=(0,0,0 0,0,128 0,128,0 128,0,0)

# ink PX PY W H: how many pixels of that rectangle of the current screenshot, in
# main-window coordinates, are not white.
ink() {
    echo $(($3 * $4 - $(count_colour $((MAIN_X + $1)) $((MAIN_Y + $2)) "$3" "$4" 255,255,255)))
}

# ink_top PX PY W H: the first row of that rectangle of the current screenshot, in
# main-window coordinates, that is not all white, counted from 0.
ink_top() {
    local top
    top=$(convert "$SHOT" -crop "${3}x${4}+$((MAIN_X + $1))+$((MAIN_Y + $2))" +repage \
        -bordercolor white -border 1 -trim -format '%Y' info:) || fail "cannot read $SHOT"
    echo $((top - 1))
}

# zoomed AREA-ARRAY-NAME NAME: the area of the current screenshot, four times enlarged
# without smoothing, to $SCREENSHOT_DIR/polish_names-NAME-x4.png.
zoomed() {
    local -n a=$1
    local png="$SCREENSHOT_DIR/$TEST_NAME-$2-x4.png"
    convert "$SHOT" -crop "${a[2]}x${a[3]}+$((MAIN_X + a[0]))+$((MAIN_Y + a[1]))" +repage \
        -scale 400% "$png" || fail "cannot save $png"
    log "zoomed picture $png"
}

click_button() {
    local -n b=$1
    click "$MAIN_WIN" $((b[0] + b[2] / 2)) $((b[1] + b[3] / 2))
}

# Typed as a Polish player types them: on the Polish keyboard, where AltGr makes the
# letters with accents. (xdotool would otherwise remap a spare key for each letter
# that the keyboard lacks, and a letter can reach the game after the key has changed.)
setxkbmap pl || fail "cannot set the Polish keyboard"

start_game
expect_geometry "$MAIN_WIN" "$MAIN_POS $MAIN_SIZE" "the main window"
read -r MAIN_X MAIN_Y <<<"$MAIN_POS"

# --- Four players, their names typed over the offered ones ---
click_button BUTTON_NEW
wait_window '^Nowa gra$'
DIALOG=$WINDOW
for box in "${CHECK_BOXES[@]}"; do
    # shellcheck disable=SC2086 # "x y"
    click "$DIALOG" $box
done
# edit_focused TOP: the name edit whose top row is TOP shows the focus on its frame.
edit_focused() {
    grab
    window_origin "$DIALOG"
    pixel_is $((WIN_X + 130)) $((WIN_Y + $1)) "$FOCUS_FRAME"
}
for i in 0 1 2 3; do
    # Keys typed at once after the click may still reach the edit that had the focus.
    click "$DIALOG" 130 $((EDIT_TOPS[i] + 10))
    wait_for "$WAIT_TIMEOUT" "name edit $((i + 1)) to take the focus" edit_focused "${EDIT_TOPS[i]}"
    xdotool key --clearmodifiers ctrl+a || fail "cannot select the text of name $((i + 1))"
    xdotool type --clearmodifiers --delay 40 "${NAMES[i]}" || fail "cannot type \"${NAMES[i]}\""
done
screenshot 01-dialog
click "$DIALOG" "${DIALOG_START[@]}"
wait_window_gone '^Nowa gra$'

# Four bands of 35 rows from row 6 of the panel, each with its player's name in the
# player's colour, and none of it in the rows of the score bar, as every score is 0.
# (The panel's white is see-through: the window's background shows around the text.)
bands_shown() {
    grab
    local i top
    for i in 0 1 2 3; do
        top=$((PANEL_AREA[1] + 6 + 35 * i))
        [ "$(count_colour $((MAIN_X + PANEL_AREA[0])) $((MAIN_Y + top)) 125 18 "${COLOURS[i]}")" -ge 20 ] ||
            return 1
    done
}
pointer_to $((MAIN_X + 300)) $((MAIN_Y + 20))
wait_for "$WAIT_TIMEOUT" "four names in the score panel" bands_shown
screenshot 02-game
zoomed PANEL_AREA panel
for i in 0 1 2 3; do
    top=$((PANEL_AREA[1] + 6 + 35 * i))
    n=$(count_colour $((MAIN_X + PANEL_AREA[0])) $((MAIN_Y + top + 18)) 161 17 "${COLOURS[i]}")
    [ "$n" = 0 ] || fail "band $((i + 1)) of the score panel has $n pixels in the rows of its score bar"
done

# --- The result: one name a line, each in its own 18 rows from y 100 ---
click_button BUTTON_END
result_shown() {
    grab
    [ "$(ink $((RESULT_AREA[0] + 195)) $((RESULT_AREA[1] + 154)) 105 18)" -ge 20 ]
}
wait_for "$WAIT_TIMEOUT" "the ranking of four names" result_shown
screenshot 03-result
zoomed RESULT_AREA result
# The accents arrived: those of "Żaneta Łódź" and "ŚĆŃÓŹ Źółw" reach the first row of
# their lines' cells, above anything that "Gągy jęgy" has.
for i in 0 1 2; do
    tops[i]=$(ink_top $((RESULT_AREA[0] + 195)) $((RESULT_AREA[1] + 100 + 18 * i)) 105 18)
done
log "the ranking's first three lines start ${tops[*]} rows into their cells"
((tops[0] == 0 && tops[2] == 0 && tops[1] > 0)) ||
    fail "the accents of the typed names do not show: first inked rows ${tops[*]} of lines 1 to 3"
n=$(ink $((RESULT_AREA[0] + 175)) $((RESULT_AREA[1] + 99)) 125 1)
[ "$n" = 0 ] || fail "the ranking has $n pixels above its first line"
n=$(ink $((RESULT_AREA[0] + 175)) $((RESULT_AREA[1] + 172)) 125 1)
[ "$n" = 0 ] || fail "the ranking has $n pixels below its fourth line"

log "PASS"
