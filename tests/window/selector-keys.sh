#!/bin/sh
# The selectors under a person's keyboard, wheel and clipboard, with the list open and closed.
# Every file the program opens is logged by strace; each row names the files one action must
# read, no more, no fewer. Also: a narrow field shows the start of its text after Tab passes,
# and the breed pages are drawn in the button face.
set -eu
. "$(dirname "$0")/window-helpers.inc.sh"
furloom=$1
make_parts=$2
work=$(mktemp -d)
trap 'kill $program 2>/dev/null || true; kill $clipboard 2>/dev/null || true; rm -rf "$work"' EXIT
program=
clipboard=
"$make_parts" "$work/run" >/dev/null
cd "$work/run"
# Typing "1" then "5" must find a file at each step.
cp bodyparts/dane_elbow15.bmp bodyparts/dane_elbow1.bmp

strace -f -qq -e trace=openat -o "$work/opens" "$furloom" &
program=$!
window=$(find_window '^Furloom - ' 20)
[ -n "$window" ] || { echo "no window"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
within 10 page_painted "$X" "$Y" || { echo "the page was not painted"; exit 1; }
failed=0

# The files opened so far, as bare names, one a line.
names() {
    grep -o 'bodyparts/[^"]*' "$work/opens" | sed 's|bodyparts/||; s|\.bmp$||' || true
}
opened_at_least() { [ "$(names | wc -l)" -ge "$1" ]; }
list_open() {
    [ "$(xdotool search --onlyvisible --class '^furloom$' 2>/dev/null | wc -l)" -gt 1 ]
}
list_closed() { ! list_open; }
state() { if list_open; then echo open; else echo closed; fi; }
# Checks one action: what was done, the files it must have read since the last check, and the
# list's state after it. It waits for as many reads as expected and for that state, ten
# seconds at most; a read that comes later shows in the next check, and once the program has
# ended the whole run's reads are compared with every check's.
seen=0
expected_all=""
check() { # what, expected files, expected list state
    within 10 opened_at_least $((seen + $(echo "$2" | wc -w))) || true
    within 10 "list_$3" || true
    actual=$(names | sed -n "$((seen + 1)),\$p" | tr '\n' ' ' | sed 's/ $//')
    seen=$(names | wc -l)
    actual_state=$(state)
    [ -z "$2" ] || expected_all="${expected_all:+$expected_all }$2"
    printf '%-34s %-46s %s\n' "$1" "$actual" "$actual_state"
    if [ "$2" != "$actual" ] || [ "$3" != "$actual_state" ]; then
        echo "    expected [$2], list $3"
        failed=1
    fi
}
# Screen point inside a Great Dane selector's field, by its group's left and the row's top.
field() {
    echo $((X + 12 + $1 + 56 + 20)) $((Y + 32 + 20 + $2 + 10))
}

# Every page is drawn in the button face, (240, 240, 240): here at a point of the breed pages
# that no control covers, between the canvas and the selector groups.
page_colour() {
    import -window root -crop "1x1+$((X + 12 + 412))+$((Y + 32 + 200))" +repage \
        -format '%[fx:int(255*r+.5)],%[fx:int(255*g+.5)],%[fx:int(255*b+.5)]' info:
}
colour=$(page_colour)
echo "Great Dane page colour: $colour"
[ "$colour" = "240,240,240" ] || failed=1

# A narrow field: "Choose" does not fit the Russian Blue selectors. At start it shows "Choos";
# after Tab has passed through it, it must show the same again. Each step waits for the screen
# to show that the program has taken its key: another page, the field with the focus, the
# focus gone on.
rb_ankle="57x21+$((X + 12 + 424 + 64))+$((Y + 32 + 8 + 24))"
shot() { import -window root -crop "$rb_ankle" +repage "$1"; }
shows() { shot "$work/now.png" && [ "$(compare -metric AE "$1" "$work/now.png" null: 2>&1 || true)" = 0 ]; }
shows_other_than() { ! shows "$1"; }
shot "$work/dane-there.png"
xdotool key Right
within 10 shows_other_than "$work/dane-there.png" || { echo "Right did not switch the page"; exit 1; }
shot "$work/narrow-start.png"
colour=$(page_colour)
echo "Russian Blue page colour: $colour"
[ "$colour" = "240,240,240" ] || failed=1
xdotool key Tab
within 10 shows_other_than "$work/narrow-start.png" ||
    { echo "Tab did not bring the focus to the Russian Blue Ankle"; exit 1; }
xdotool key Tab
if within 10 shows "$work/narrow-start.png"; then
    echo "narrow field after Tab passed: shows the start of its text, as at start"
else
    echo "narrow field after Tab passed: differs from its start"
    failed=1
fi
check "Tab, Tab on the Russian Blue page" "" closed
# Back to the Great Dane page by its tab.
xdotool mousemove $((X + 8 + 30)) $((Y + 8 + 12)) click 1
within 10 shows "$work/dane-there.png" || { echo "the tab did not bring the Great Dane back"; exit 1; }

echo "keys (F4, alt+Down open the list)  files read                                     list after"
# One selector per row, each starting at "Choose" with nothing selected in its list.
row() { # group left, row top, keys..., then "=", expected files, expected list state
    left=$1 top=$2
    shift 2
    keys=
    while [ "$1" != "=" ]; do
        keys="$keys $1"
        shift
    done
    # shellcheck disable=SC2046 # the two coordinates are two words
    xdotool mousemove $(field "$left" "$top") click 1 key ctrl+a
    # At a brisk typist's pace. xdotool's own 12 ms apart, Qt 6.8 lost the Down that followed
    # the Tab closing a list (Debian 13, once); 150 ms is faster than people type.
    # shellcheck disable=SC2086 # one key a word
    xdotool key --delay 150 $keys
    check "$keys" "$2" "$3"
}
row 424 24 Down Down Up = "dane_ankle15 dane_ankle25 dane_ankle15" closed
row 424 48 F4 Down Down Up = "dane_eyebrow15 dane_eyebrow25 dane_eyebrow15" open
xdotool key Return
check "  then Return" "" closed
row 424 72 alt+Down Down Escape = "dane_ear15" closed
row 424 96 F4 1 5 = "dane_elbow1 dane_elbow15" open
xdotool key BackSpace
check "  then BackSpace" "dane_elbow1" open
xdotool key Escape
check "  then Escape" "" closed
# Tab closes the list and goes on to Finger2, where Down picks its first entry.
row 424 144 F4 Tab Down = "dane_finger215" closed

# The wheel: over a selector without the focus (Finger2 has it) nothing is read.
# shellcheck disable=SC2046 # the two coordinates are two words
xdotool mousemove $(field 424 192) click 5
check "wheel over Foot without focus" "" closed
xdotool click 1 click 5
check "wheel over Foot with focus" "dane_foot15" closed

# A two-line text pasted into Jowl: one file, named by the first line. The clipboard serves
# twice: once to show it holds the text, once for the paste.
printf '25\n35\n' | xclip -selection clipboard -loops 2 &
clipboard=$!
holds_text() { [ "$(xclip -o -selection clipboard 2>/dev/null | head -n 1)" = 25 ]; }
within 5 holds_text || { echo "the clipboard did not take the text"; exit 1; }
# shellcheck disable=SC2046 # the two coordinates are two words
xdotool mousemove $(field 424 240) click 1 key ctrl+a ctrl+v
check "paste \"25\" and \"35\" on two lines" "dane_jowls25" closed

click_exit "$X" "$Y" "$program" || { echo "the program did not end on Exit"; exit 1; }
# Every read of the run, now that none can come late.
actual_all=$(names | tr '\n' ' ' | sed 's/ $//')
if [ "$actual_all" != "$expected_all" ]; then
    echo "the whole run read [$actual_all]"
    echo "    expected [$expected_all]"
    failed=1
fi
[ "$failed" = 0 ] || exit 1
echo "ok"
