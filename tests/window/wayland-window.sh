#!/bin/sh
# The real program on weston through Qt's Wayland platform, weston's window being driven with
# xdotool on the X server it runs on: wayland-window.sh FURLOOM FINDCANVAS MAKE_PARTS SCALE.
# Qt draws the title bar itself. A click on its maximise button leaves the window up at its
# size; the error box declares the window its parent (so weston keeps it over the window) and
# takes Enter; the field asks for the on-screen keyboard when typed into, not when the focus
# comes back to it; the close box ends the program with exit code 0, and so does Alt+F4 in a
# second run. Compositors place windows themselves, so the window is found by its
# canvas on the screen.
set -eu
. "$(dirname "$0")/window-helpers.inc.sh"
furloom=$(realpath "$1") findcanvas=$(realpath "$2") make_parts=$(realpath "$3") scale=$4
work=$(mktemp -d)
program=""
trap '[ -z "$program" ] || kill $program 2>/dev/null || true; rm -rf "$work"' EXIT
"$make_parts" "$work/run" >/dev/null
cd "$work/run"

# Prints where the canvas stands, waiting up to $1 seconds for the screen to show it whole.
canvas_at() {
    _tries=$(($1 * 5))
    while [ "$_tries" -gt 0 ]; do
        import -window root "$work/screen.png"
        if "$findcanvas" "$work/screen.png" "$scale" 2>/dev/null; then
            return 0
        fi
        sleep 0.2
        _tries=$((_tries - 1))
    done
    return 1
}
ended_with() { # seconds, expected exit code
    for _ in $(seq $(($1 * 10))); do
        kill -0 "$program" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$program" 2>/dev/null; then
        echo "the program did not end"
        return 1
    fi
    wait "$program" && status=0 || status=$?
    program=""
    [ "$status" = "$2" ] || {
        echo "exit code $status"
        grep -v '^\[' "$work/errors" | tail -n 40
        return 1
    }
}
start() {
    # The protocol log shows what the program asks of the compositor.
    WAYLAND_DEBUG=client "$furloom" 2>"$work/errors" &
    program=$!
    where=$(canvas_at 30) || { echo "no window on the screen"; cat "$work/errors"; exit 1; }
    # The client area's top-left: the canvas stands at 20,40 of the design, in device pixels.
    client_x=$((${where% *} - 20 * scale)) client_y=$((${where#* } - 40 * scale))
    right=$((client_x + 757 * scale))
    echo "client area at $client_x,$client_y"
    # weston follows the pointer only once it has entered its window.
    xdotool mousemove 5 5 mousemove $((client_x + 100)) $((client_y + 100))
}
# A button of Qt's title bar, counted from the right: 1 is the close box, 2 maximise; 23 device
# pixels apart at scale 1, 15 above the client area.
title_button() {
    echo $((right - (14 + 23 * ($1 - 1)) * scale)) $((client_y - 15 * scale))
}
# The window is back where it was, at its size (the canvas is whole at its place), within ten
# seconds, and stays so for a second on end.
at_place() {
    kill -0 "$program" 2>/dev/null || return 1
    import -window root "$work/screen.png"
    [ "$("$findcanvas" "$work/screen.png" "$scale" 2>/dev/null)" = "$where" ]
}
stays_up() { # what
    within 10 at_place || {
        kill -0 "$program" 2>/dev/null || { echo "$1: the program ended"; cat "$work/errors"; exit 1; }
        echo "$1: the window is not back at its place"
        exit 1
    }
    for _ in 1 2 3 4 5; do
        at_place || { echo "$1: the window did not stay"; tail -n 5 "$work/errors"; exit 1; }
        sleep 0.2
    done
}

start
# shellcheck disable=SC2046 # the two coordinates are two words
xdotool mousemove $(title_button 2) click 1
# weston configures the window maximised; the window asks to be unmaximised and takes the
# configure that brings it back.
back_from_maximised() {
    sed -n '/-> xdg_toplevel[@#][0-9]*\.unset_maximized()/,$p' "$work/errors" |
        grep -q -- '-> xdg_surface[@#][0-9]*\.ack_configure'
}
within 10 back_from_maximised || {
    echo "maximise: the window did not come back"
    grep -E "configure|maximized|_size|commit|attach" "$work/errors" | sed -n "/set_maximized/,\$p" | head -n 30
    exit 1
}
stays_up "maximise"
# Switching pages makes the window draw anew at the size it has.
xdotool mousemove $((client_x + 130 * scale)) $((client_y + 20 * scale)) click 1
xdotool mousemove $((client_x + 50 * scale)) $((client_y + 20 * scale)) click 1
# The pointer leaves the tab: weston 14 draws a cursor tall enough to reach the canvas.
xdotool mousemove $((client_x + 600 * scale)) $((client_y + 465 * scale))
stays_up "a new frame after the maximise"

# A code that has no file, typed into the Ankle selector's field, brings the error box, which
# takes the keyboard. weston places it where it likes; it declares the main window its parent,
# so weston keeps it above that window.
xdotool mousemove $((client_x + (12 + 424 + 56 + 20) * scale)) \
    $((client_y + (32 + 20 + 24 + 10) * scale)) click 1 key ctrl+a 7
parent=""
for _ in $(seq 100); do
    parent=$(sed -n 's/.*-> xdg_toplevel[@#][0-9]*\.set_parent(\(.*\))$/\1/p' "$work/errors" | tail -n 1)
    [ -z "$parent" ] || break
    sleep 0.1
done
main=$(sed -n 's/.*-> xdg_surface[@#][0-9]*\.get_toplevel(new id \(xdg_toplevel[@#][0-9]*\)).*/\1/p' \
    "$work/errors" | head -n 1)
echo "error box: parent $parent, main window $main"
[ -n "$parent" ] && [ "$parent" = "$main" ] ||
    { echo "the error box does not declare the main window its parent"; exit 1; }
# Clicked and typed into, the field has asked for the on-screen keyboard, as Qt's fields do.
grep -q -- '-> zwp_text_input_v1[@#][0-9]*\.show_input_panel()' "$work/errors" ||
    { echo "the field clicked into asked for no on-screen keyboard"; exit 1; }
import -window root "$work/box.png"
[ -z "${SHOTS_DIR:-}" ] || cp "$work/box.png" "$SHOTS_DIR/error-box-wayland-$scale.png"
# Enter closes the box on its press; the key is let go only once weston has handed the keyboard
# back to the main window, as a key held for a moment is: weston 14 hands it back at once,
# weston 10 after its closing animation.
after_box() { sed -n '/-> xdg_toplevel[@#][0-9]*\.destroy()/,$p' "$work/errors"; }
keyboard_back() { after_box | grep -q 'wl_keyboard[@#][0-9]*\.enter('; }
enter_let_go() { after_box | grep -q 'wl_keyboard[@#][0-9]*\.key([0-9]*, [0-9]*, 28, 0)'; }
xdotool keydown Return
within 10 keyboard_back || {
    xdotool keyup Return
    after_box | grep -q . || { echo "Enter did not close the error box"; exit 1; }
    echo "the main window did not get the keyboard back"
    exit 1
}
xdotool keyup Return
within 10 enter_let_go || { echo "the main window did not get the release of Enter"; exit 1; }
stays_up "after the error box"
# The focus came back to the field with the window, and only the release of the key that closed
# the box reached it: no on-screen keyboard is asked for, which would cover the window on a
# desktop with a real keyboard.
panel=$(after_box |
    sed -n 's/.*-> zwp_text_input_v1[@#][0-9]*\.\(show_input_panel\|hide_input_panel\)().*/\1/p')
echo "input panel after the error box: $(printf '%s' "${panel:-no request}" | tr '\n' ' ')"
if echo "$panel" | grep -qx show_input_panel; then
    echo "the field asked for an on-screen keyboard"
    exit 1
fi

# shellcheck disable=SC2046 # the two coordinates are two words
xdotool mousemove $(title_button 1) click 1
ended_with 10 0 || exit 1
echo "close box: exit code 0"

start
xdotool key alt+F4
ended_with 10 0 || exit 1
echo "Alt+F4: exit code 0"
echo "ok"
