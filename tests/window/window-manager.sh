#!/bin/sh
# The real program under a real X window manager (openbox, which draws minimise and maximise
# even for a fixed-size window): window-manager.sh FURLOOM MAKE_PARTS. The frame stands at
# 180,88 around a 757 x 479 client area. A request to maximise or to go full screen leaves the
# window at its size and not maximised; the program stays up. The error box is transient for
# the main window, modal, centred over it, stays in front and keeps the keyboard when the
# window is clicked, comes back when minimised, and takes Enter. The close box and Alt+F4 each
# end the program with exit code 0.
set -eu
. "$(dirname "$0")/window-helpers.inc.sh"
furloom=$(realpath "$1") make_parts=$(realpath "$2")
work=$(mktemp -d)
program=""
trap '[ -z "$program" ] || kill $program 2>/dev/null || true; rm -rf "$work"' EXIT
"$make_parts" "$work/run" >/dev/null
cd "$work/run"

fail() {
    echo "$*"
    exit 1
}
states() { xprop -id "$1" _NET_WM_STATE; }
not_enlarged() { ! states "$window" | grep -q 'MAXIMIZED\|FULLSCREEN'; }
# The client area's absolute place and size, and the frame's top-left from the frame extents.
measure() {
    info=$(xwininfo -id "$window")
    X=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
    Y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
    W=$(echo "$info" | sed -n 's/.*Width: *//p')
    H=$(echo "$info" | sed -n 's/.*Height: *//p')
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    # shellcheck disable=SC2086 # one word per extent
    set -- $extents
    frame_x=$((X - $1)) frame_y=$((Y - $3))
}
at_design_size() { measure && [ "$W" = 757 ] && [ "$H" = 479 ]; }
ended_with_0() {
    within 10 sh -c "! kill -0 $program 2>/dev/null" || fail "the program did not end"
    wait "$program" && status=0 || status=$?
    program=""
    [ "$status" = 0 ] || fail "exit code $status"
}
start() {
    "$furloom" &
    program=$!
    window=$(find_window '^Furloom - ' 20)
    [ -n "$window" ] || fail "no window"
    within 10 sh -c "xprop -id $window _NET_FRAME_EXTENTS | grep -q =" || fail "no frame"
    measure
}

start
echo "frame at $frame_x,$frame_y, client area ${W}x$H at $X,$Y"
[ "$frame_x,$frame_y" = 180,88 ] || fail "the frame is not at 180,88"
[ "${W}x$H" = 757x479 ] || fail "the client area is not 757 x 479"

for request in maximized_vert,maximized_horz fullscreen; do
    wmctrl -i -r "$window" -b add,$request
    # The window manager answers with a state and a size; the window takes both back.
    within 5 not_enlarged || fail "$request: the window stays $(states "$window")"
    within 5 at_design_size || fail "$request: the client area is ${W}x$H"
    kill -0 "$program" || fail "$request: the program ended"
    echo "$request refused: ${W}x$H at $X,$Y"
done

# A code that has no file, typed into the Ankle selector's field.
xdotool mousemove $((X + 12 + 424 + 56 + 20)) $((Y + 32 + 20 + 24 + 10)) click 1 key ctrl+a 7
box=$(find_window '^furloom$' 10)
[ -n "$box" ] || fail "no error box"
main_id=$(printf '0x%x' "$window")
xprop -id "$box" WM_TRANSIENT_FOR | grep -q "# $main_id\$" ||
    fail "the error box is not transient for the main window: $(xprop -id "$box" WM_TRANSIENT_FOR)"
states "$box" | grep -q _NET_WM_STATE_MODAL || fail "the error box is not modal"
eval "$(xdotool getwindowgeometry --shell "$box")"
box_centre_x=$((X + WIDTH / 2)) box_centre_y=$((Y + HEIGHT / 2))
measure
echo "error box ${WIDTH}x$HEIGHT, its centre at $box_centre_x,$box_centre_y"
dx=$((box_centre_x - (X + W / 2))) dy=$((box_centre_y - (Y + H / 2)))
[ "${dx#-}" -le 25 ] && [ "${dy#-}" -le 25 ] ||
    fail "the error box is not centred over the window ($dx,$dy from its centre)"
in_front() {
    stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
    [ "${stacking##* }" = "$(printf '0x%x' "$box")" ] &&
        xprop -root _NET_ACTIVE_WINDOW | grep -q "# $(printf '0x%x' "$box")\$"
}
within 5 in_front || fail "the error box is not in front"
# A click on the blocked window, on its canvas.
xdotool mousemove $((X + 100)) $((Y + 100)) click 1
xdotool mousemove $((X + 20)) $((Y + 300)) click 1
within 5 in_front || fail "a click on the window brought it over the error box"
xdotool windowminimize "$box"
within 5 sh -c "xprop -id $box WM_STATE | grep -q 'window state: Normal'" ||
    fail "the error box stays minimised"
within 5 in_front || fail "the error box did not come back in front"
xdotool key Return
within 10 sh -c "! xdotool search --onlyvisible --name '^furloom\$' >/dev/null 2>&1" ||
    fail "Enter did not close the error box"
echo "error box: transient, modal, centred, in front after a click and a minimise"

# The close box: openbox sends the window the close request its close box sends.
wmctrl -i -c "$window"
ended_with_0
echo "close box: exit code 0"

start
xdotool key alt+F4
ended_with_0
echo "Alt+F4: exit code 0"
echo "ok"
