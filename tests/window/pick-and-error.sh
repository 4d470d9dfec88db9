#!/bin/sh
# A person's session with the real program: pick a code with the mouse and keyboard, see the
# layer change to the file's picture, type a code that has no file, dismiss the error box and
# go on working. The canvas on screen is compared with furloom-render's picture of the same
# choices.
set -eu
. "$(dirname "$0")/window-helpers.inc.sh"
furloom=$1
render=$2
make_parts=$3
work=$(mktemp -d)
trap 'kill $program 2>/dev/null || true; rm -rf "$work"' EXIT
"$make_parts" "$work/run" >/dev/null
cd "$work/run"

"$furloom" &
program=$!
window=$(find_window '^Furloom - ' 20)
eval "$(xdotool getwindowgeometry --shell "$window")"
within 10 page_painted "$X" "$Y" || { echo "the page was not painted"; exit 1; }

# Screen position of the Great Dane canvas: notebook 8,8 + page 4,24 + canvas 8,8.
canvas_x=$((X + 20))
canvas_y=$((Y + 40))
shot() {
    import -window root -crop "393x409+$canvas_x+$canvas_y" +repage "$1"
}
same() {
    [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]
}
# Whether the canvas shows the picture $1 now, shot into $2.
shows() {
    shot "$2" && same "$2" "$1"
}
list_open() {
    [ "$(xdotool search --onlyvisible --class '^furloom$' 2>/dev/null | wc -l)" -gt 1 ]
}
# Screen point of a selector's drop-down button, from its group's left and its row's top on the page.
arrow() {
    echo $((X + 12 + $1 + 56 + 57)) $((Y + 32 + $2 + 10))
}
pick_first() {
    # shellcheck disable=SC2046 # the two coordinates are two words
    xdotool mousemove $(arrow "$1" "$2") click 1
    within 5 list_open || { echo "the list did not open"; exit 1; }
    xdotool key Home Return
    # shellcheck disable=SC2016 # the inner shell expands its own command
    within 5 sh -c '! [ "$(xdotool search --onlyvisible --class "^furloom$" 2>/dev/null |
        wc -l)" -gt 1 ]' || { echo "the list did not close"; exit 1; }
}

"$render" --breed dane -o "$work/default.png"
within 10 shows "$work/default.png" "$work/before.png" ||
    { echo "start-up canvas differs from the default"; exit 1; }

# Ankle (ComboBox1, GroupBox1 at 424,20, row 24): the first entry is "15".
pick_first 424 44
"$render" --breed dane ankle=15 -o "$work/expected-ankle.png"
within 10 shows "$work/expected-ankle.png" "$work/ankle.png" ||
    { echo "canvas after the ankle pick is not dane_ankle15.bmp's"; exit 1; }
! same "$work/ankle.png" "$work/before.png" || { echo "the ankle pick changed nothing"; exit 1; }

# Eyebrow (ComboBox2, row 48): type a code that has no file into the edit field.
xdotool mousemove $((X + 12 + 424 + 56 + 20)) $((Y + 32 + 20 + 48 + 10)) click 1
xdotool key ctrl+a
xdotool type 7
box=$(find_window '^furloom$' 10)
[ -n "$box" ] || { echo "no error box titled furloom"; exit 1; }
# The box takes the keyboard once it has the input focus.
within 5 sh -c "xdotool getwindowfocus 2>/dev/null | grep -qx $box" ||
    { echo "the error box is not active"; exit 1; }
xdotool key Return
within 5 sh -c "! xdotool search --onlyvisible --name '^furloom\$' >/dev/null 2>&1" ||
    { echo "error box stayed open"; exit 1; }
kill -0 $program || { echo "program ended after the error"; exit 1; }

# The window goes on: Head (ComboBox19, GroupBox2 at 580,20, row 120).
pick_first 580 140
"$render" --breed dane ankle=15 head=15 -o "$work/expected-head.png"
within 10 shows "$work/expected-head.png" "$work/head.png" ||
    { echo "canvas after the error and the head pick is wrong"; exit 1; }

click_exit "$X" "$Y" "$program" || { echo "the program did not end on Exit"; exit 1; }
wait $program
echo "ok"
