#!/bin/sh
# The error box as a person meets it: texts pasted into a selector name files that do not
# exist, and the box reports each one. Markup in the text is shown as it is, so the box is as
# high as for any one-line text; a long name wraps inside a box no wider than two thirds of
# the screen; the whole box is on the screen; afterwards the keyboard is back in the selector,
# with the caret where it was: typing 9, 8, 7 with a box after each reads 9, 98 and 987.
# With SHOTS_DIR set, each box is also saved as a picture there.
set -eu
. "$(dirname "$0")/window-helpers.inc.sh"
furloom=$1
make_parts=$2
work=$(mktemp -d)
trap 'kill $program 2>/dev/null || true; rm -rf "$work"' EXIT
"$make_parts" "$work/run" >/dev/null
cd "$work/run"

strace -f -qq -e trace=openat -o "$work/opens" "$furloom" &
program=$!
window=$(find_window '^Furloom - ' 20)
[ -n "$window" ] || { echo "no window"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
main_x=$X main_y=$Y
screen_w=$(xdotool getdisplaygeometry | cut -d' ' -f1)
screen_h=$(xdotool getdisplaygeometry | cut -d' ' -f2)
within 10 page_painted "$main_x" "$main_y" || { echo "the page was not painted"; exit 1; }
failed=0

# The Ankle selector's field on the Great Dane page, which takes the keyboard.
xdotool mousemove $((main_x + 12 + 424 + 56 + 20)) $((main_y + 32 + 20 + 24 + 10)) click 1
focused() { xdotool getwindowfocus 2>/dev/null | grep -qx "$1"; }
within 5 focused "$window" || { echo "the window does not have the keyboard"; exit 1; }

# Pastes a text over the field's text and measures the box it brings; closes it with Enter.
box_for() { # name, text
    printf '%s' "$2" | xclip -selection clipboard -loops 1 &
    within 5 sh -c 'xclip -selection clipboard -o -t TARGETS >/dev/null 2>&1' ||
        { echo "$1: the clipboard was not filled"; failed=1; return; }
    xdotool key ctrl+a ctrl+v
    box=$(find_window '^furloom$' 10)
    if [ -z "$box" ]; then
        echo "$1: no error box"
        failed=1
        return
    fi
    within 5 focused "$box" || { echo "$1: the box does not have the keyboard"; failed=1; return; }
    eval "$(xdotool getwindowgeometry --shell "$box")"
    [ -n "${SHOTS_DIR:-}" ] &&
        import -window root -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage "$SHOTS_DIR/error-box-$1.png"
    printf '%-8s box %4s x %4s at %4s, %4s\n' "$1" "$WIDTH" "$HEIGHT" "$X" "$Y"
    if [ "$WIDTH" -gt $((screen_w * 2 / 3)) ]; then
        echo "    wider than two thirds of the screen ($((screen_w * 2 / 3)))"
        failed=1
    fi
    if [ "$X" -lt 0 ] || [ "$Y" -lt 0 ] || [ $((X + WIDTH)) -gt "$screen_w" ] ||
        [ $((Y + HEIGHT)) -gt "$screen_h" ]; then
        echo "    not all on the ${screen_w}x$screen_h screen"
        failed=1
    fi
    xdotool key Return
    within 5 sh -c "! xdotool search --onlyvisible --name '^furloom\$' >/dev/null 2>&1" ||
        { echo "$1: the box stayed open"; failed=1; return; }
    # The keyboard is back in the selector before the next paste.
    within 5 focused "$window" || { echo "$1: the keyboard did not come back"; failed=1; return; }
    eval "${1}_height=$HEIGHT ${1}_width=$WIDTH"
}

box_for plain "7"
box_for markup "<h1>BIG</h1><img width=1200 height=1500>"
box_for long "$(printf '%0300d' 7)"
# The box came back to the selector each time, or the later pastes would have shown nothing.
[ "$failed" = 0 ] || exit 1

# shellcheck disable=SC2154 # box_for sets them through eval
if [ "$markup_height" != "$plain_height" ]; then
    echo "the box with markup is $markup_height high, a one-line box $plain_height"
    failed=1
fi
# shellcheck disable=SC2154 # box_for sets it through eval
if [ "$long_height" -le "$plain_height" ]; then
    echo "the 300-character name did not wrap onto more lines"
    failed=1
fi

# Typing on after each box: one file per key, each with the whole text typed so far.
xdotool key ctrl+a
for key in 9 8 7; do
    xdotool key $key
    box=$(find_window '^furloom$' 10)
    [ -n "$box" ] || { echo "no error box after typing $key"; failed=1; break; }
    within 5 focused "$box" || { echo "the box after $key does not have the keyboard"; failed=1; break; }
    xdotool key Return
    within 5 focused "$window" || { echo "the keyboard did not come back after $key"; failed=1; break; }
done
typed=$(grep -o 'bodyparts/dane_ankle[0-9]*\.bmp' "$work/opens" | tail -n 3 | tr '\n' ' ')
echo "typing 9, 8, 7 read: $typed"
if [ "$typed" != "bodyparts/dane_ankle9.bmp bodyparts/dane_ankle98.bmp bodyparts/dane_ankle987.bmp " ]
then
    echo "    expected dane_ankle9, dane_ankle98, dane_ankle987"
    failed=1
fi

click_exit "$main_x" "$main_y" "$program" || { echo "the program did not end on Exit"; exit 1; }
[ "$failed" = 0 ] || exit 1
echo "ok"
