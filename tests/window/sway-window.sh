#!/bin/sh
# The real program on sway, run by compositor-session: sway-window.sh FURLOOM MAKE_PARTS [SHOT].
# sway's own requests (full screen, resize, tiling) leave the window at its size and never
# full screen; the error box opens over its window with the keyboard, asks to come back in
# front when the window is focused (what a click on it does), and Enter closes it; sway's kill, Alt+F4
# and Exit each end the program with exit code 0. Sizes are sway's layout pixels. SHOT names
# a file for a screenshot of the window with its box.
set -eu
. "$(dirname "$0")/window-helpers.inc.sh"
furloom=$(realpath "$1") make_parts=$(realpath "$2") shot=${3:-}
run=$SESSION_DIR/run
"$make_parts" "$run" >/dev/null
chmod -R a+rX "$run"
cd "$run"
program=""
trap '[ -z "$program" ] || kill $program 2>/dev/null || true' EXIT
errors=$SESSION_DIR/errors
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The sway nodes of the program's windows, one line each: name|x,y|width x height|fullscreen|
# focused|frame's width x height, the place being that of the window's own content on the
# screen, the size the window's own, the frame sway's container around it.
nodes() {
    swaymsg -t get_tree | jq -r --argjson pid "$program" '.. | objects | select(.pid? == $pid) |
        "\(.name)|\(.rect.x + .window_rect.x),\(.rect.y + .window_rect.y)|\(.geometry.width)x\(.geometry.height)|\(.fullscreen_mode)|\(.focused)|\(.rect.width)x\(.rect.height)"'
}
main_node() { nodes | grep '^Furloom - ' || true; }
box_node() { nodes | grep '^furloom|' || true; }
field() { echo "$2" | cut -d'|' -f"$1"; }
# The names of the floating windows, bottom to top.
stacking() {
    swaymsg -t get_tree | jq -r '.. | objects | select(.type? == "workspace") | .floating_nodes[] | .name'
}
# Keys through a virtual keyboard: one that is new needs a moment before the program has bound
# it, and its last key needs one to arrive before it goes.
keys() { wtype -s 300 "$@" -s 300; }

has_window() { [ -n "$(nodes)" ]; }
main_focused() { [ "$(field 5 "$(main_node)")" = true ]; }
start() {
    # The protocol log shows what the program asks of the compositor.
    # shellcheck disable=SC2086
    $AS_USER env WAYLAND_DEBUG=client "$furloom" 2>"$errors" &
    program=$!
    within 20 has_window || { echo "no window on sway"; tail -n 20 "$errors"; exit 1; }
    # The set-up runs when the window is first active; input before it would be lost.
    within 10 main_focused
}
ended_with_0() { # what
    for _ in $(seq 100); do
        kill -0 "$program" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$program" 2>/dev/null; then
        fail "$1: the program did not end"
        kill "$program"
    fi
    wait "$program" && status=0 || status=$?
    program=""
    if [ "$status" = 0 ]; then echo "$1: exit code 0"; else fail "$1: exit code $status"; fi
}
# The window is at its own size and not full screen. An X11 window can also answer sway's resize
# of its floating frame, and takes its own frame back; a Wayland window cannot, so there sway's
# frame stays as sway made it, around the window at its own size, and so does a tiled one's.
at_own_size() {
    node=$(main_node)
    [ "$(field 3 "$node")" = 757x479 ] && [ "$(field 4 "$node")" = 0 ] &&
        { [ "$QT_QPA_PLATFORM" = wayland ] || [ "$request" = "floating disable" ] ||
            [ "$(field 6 "$node")" = "$own_frame" ]; }
}

start
echo "window: $(main_node)"
own_frame=$(field 6 "$(main_node)")
for request in "fullscreen enable" "fullscreen disable" "fullscreen toggle" \
    "resize set 1000 700" "resize grow width 100px" "floating disable" "floating enable" \
    "fullscreen enable" "resize set 900 600"; do
    swaymsg -q "[pid=$program] $request" || echo "$request: sway refused it"
    # sway answers at once; the window's answer follows.
    sleep 0.5
    if within 5 at_own_size; then
        echo "$request: $(main_node)"
    else
        fail "$request: $(main_node)"
    fi
done

# A code that has no file, typed into the Ankle selector (the first control after the tab
# strip), brings the error box, which takes the keyboard.
keys -k Tab
keys 7
within 10 sh -c "swaymsg -t get_tree | grep -q '\"name\": \"furloom\"'" ||
    { fail "no error box"; tail -n 20 "$errors"; exit 1; }
box_focused() { [ "$(field 5 "$(box_node)")" = true ]; }
within 5 box_focused || fail "the error box does not have the keyboard: $(box_node)"
main=$(main_node) box=$(box_node)
echo "window $main, box $box"
box_x=${box#*|} box_x=${box_x%%,*} box_y=$(field 2 "$box") box_y=${box_y#*,}
box_size=$(field 3 "$box")
main_x=${main#*|} main_x=${main_x%%,*} main_y=$(field 2 "$main") main_y=${main_y#*,}
centre_x=$((box_x + ${box_size%x*} / 2)) centre_y=$((box_y + ${box_size#*x} / 2))
if ! { [ "$centre_x" -gt "$main_x" ] && [ "$centre_x" -lt $((main_x + 757)) ] &&
    [ "$centre_y" -gt "$main_y" ] && [ "$centre_y" -lt $((main_y + 479)) ]; }; then
    fail "the error box is not over its window"
fi
[ -z "$shot" ] || grim "$shot"
# What a click on the blocked window does on sway: focus it, and raise it over the box.
swaymsg -q "[title=\"^Furloom - \"] focus"
box_in_front() { box_focused && [ "$(stacking | tail -n 1)" = furloom ]; }
# The box asks to be activated again; sway, in its default configuration
# (focus_on_window_activation urgent), only marks it urgent.
box_urgent() {
    swaymsg -t get_tree | jq -e '.. | objects | select(.name? == "furloom") | .urgent' >/dev/null
}
if within 5 box_in_front; then
    echo "window focused: the box is back in front with the keyboard"
elif box_urgent; then
    echo "window focused: the box asked to come back; sway marked it urgent"
    swaymsg -q '[title="^furloom$"] focus'
else
    fail "window focused: the box stays behind it: $(box_node); stacking $(stacking | tr '\n' ' ')"
    grep -E "activation" "$errors" | tail -n 5
    swaymsg -q '[title="^furloom$"] focus'
fi
keys -k Return
within 5 sh -c "! swaymsg -t get_tree | grep -q '\"name\": \"furloom\"'" ||
    fail "Enter did not close the error box"
within 5 at_own_size || fail "after the error box: $(main_node)"

swaymsg -q "[pid=$program] kill"
ended_with_0 "sway's kill (the close box)"

start
keys -M alt -k F4 -m alt
ended_with_0 "Alt+F4"

# Exit comes before the tab strip going backwards; the space bar presses it.
start
keys -M shift -k Tab -m shift
keys -k space
ended_with_0 "Exit"

[ "$failures" = 0 ] || exit 1
echo ok
