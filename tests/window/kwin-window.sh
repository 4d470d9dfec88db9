#!/bin/sh
# The real program on KWin, run by compositor-session: kwin-window.sh FURLOOM KWIN_INPUT
# MAKE_PARTS. KWin's own requests, made through its scripting as its window menu and
# shortcuts make them (full screen on and off, maximise, a new frame size, minimise and back),
# leave the window at its size and neither full screen nor maximised. The error box opens over
# its window with the keyboard; a click on the blocked window leaves it in front with the
# keyboard; a minimised box comes back with it; OK by mouse leaves the caret where it was.
# KWin's close, Alt+F4 and Exit end the program with exit code 0. Sizes and places are KWin's
# logical pixels.
set -eu
. "$(dirname "$0")/window-helpers.inc.sh"
furloom=$(realpath "$1") input=$(realpath "$2") make_parts=$(realpath "$3")
run=$SESSION_DIR/run
"$make_parts" "$run" >/dev/null
chmod -R a+rX "$run"
cd "$run"
program=""
trap '[ -z "$program" ] || kill $program 2>/dev/null || true' EXIT
errors=$SESSION_DIR/errors opens=$SESSION_DIR/opens
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# shellcheck disable=SC2086
keys() { $AS_USER "$input" "$@"; }

. "$(dirname "$0")/kwin-script.inc.sh"
# The main window as KWin has it: width x height|full screen|maximised|minimised.
state() {
    echo 'print(window.frameGeometry.width + "x" + window.frameGeometry.height + "|" +
        window.fullScreen + "|" + (workspace.clientArea(KWin.MaximizeArea, window).width ==
        window.frameGeometry.width) + "|" + window.minimized);' | kwin_script
}
# Each window of the program, main window first: caption|x,y|width x height of its content (the
# frame less the title bar and borders, which are those of the main window, whose content is
# 757 x 479)|active|minimised|place in the stacking order|asks for attention.
windows() {
    echo 'var m = windows[0].frameGeometry, side = (m.width - 757) / 2;
        var top = m.height - 479 - side;
        for (var w = 0; w < windows.length; w++) {
            var g = windows[w].frameGeometry;
            print(windows[w].caption + "|" + Math.round(g.x + side) + "," + Math.round(g.y + top) +
                "|" + Math.round(g.width - 2 * side) + "x" + Math.round(g.height - top - side) +
                "|" + (windows[w] == active) + "|" + windows[w].minimized + "|" +
                windows[w].stackingOrder + "|" + windows[w].demandsAttention);
        }' | kwin_script
}
field() { echo "$2" | cut -d'|' -f"$1"; }
place() { # window, x or y
    p=$(field 2 "$1")
    if [ "$2" = x ]; then echo "${p%,*}"; else echo "${p#*,}"; fi
}
size() { # window, width or height
    s=$(field 3 "$1")
    if [ "$2" = width ]; then echo "${s%x*}"; else echo "${s#*x}"; fi
}
main_window() { windows | head -n 1; }
box_window() { windows | sed -n 2p; }
main_active() { [ "$(field 4 "$(main_window)")" = true ]; }
start() {
    # The opens show which file each key read. LeakSanitizer cannot work under strace, and
    # ends the program with code 1; the leaks of these paths are the other tests' to find.
    # shellcheck disable=SC2086
    $AS_USER env ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0} \
        strace -f -qq -e trace=openat -o "$opens" "$furloom" 2>"$errors" &
    program=$!
    # strace's child is the program.
    child=""
    for _ in $(seq 50); do
        child=$(pgrep -P "$program" | head -n 1)
        [ -z "$child" ] || break
        sleep 0.1
    done
    program_wrapper=$program
    program=${child:-$program}
    for _ in $(seq 100); do
        [ -n "$(state)" ] && break
        sleep 0.2
    done
    [ -n "$(state)" ] || { echo "no window on KWin"; cat "$errors"; exit 1; }
    # The set-up runs when the window is first active; input before it would be lost.
    within 10 main_active || fail "the window is not active at start: $(main_window)"
}
ended_with_0() { # what
    for _ in $(seq 100); do
        kill -0 "$program_wrapper" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$program_wrapper" 2>/dev/null; then
        fail "$1: the program did not end"
        kill "$program"
    fi
    wait "$program_wrapper" && status=0 || status=$?
    program=""
    if [ "$status" = 0 ]; then echo "$1: exit code 0"; else fail "$1: exit code $status"; fi
}

# The installed kwin_wayland cannot always be run here (see compositor-session); its package
# says its version.
kwin_major=$(dpkg-query -W -f='${Version}' kwin-wayland | sed 's/^[0-9]*://; s/\..*//')
start
own=$(state)
echo "window: $own"
settled() { [ "$(state)" = "$own" ]; }
while IFS='|' read -r what request; do
    echo "$request" | kwin_script >/dev/null
    sleep 0.5
    if within 5 settled; then
        echo "$what: $(state); active $(field 4 "$(main_window)")"
    else
        fail "$what: $(state)"
    fi
done <<'EOF'
full screen on|window.fullScreen = true;
full screen off|window.fullScreen = false;
maximise|window.setMaximize(true, true);
unmaximise|window.setMaximize(false, false);
new frame size|var g = window.frameGeometry; window.frameGeometry = {x: g.x, y: g.y, width: 1000, height: 700};
minimise and back|window.minimized = true; window.minimized = false;
full screen on again|window.fullScreen = true;
new frame size again|var g = window.frameGeometry; window.frameGeometry = {x: g.x, y: g.y, width: 900, height: 600};
EOF
# KWin gives a window back from minimised without the keyboard, as from its scripting; a
# click on the canvas gives it, as a person would.
main=$(main_window)
keys move $(($(place "$main" x) + 12 + 100)) $(($(place "$main" y) + 32 + 100)) click
within 5 main_active || fail "the window is not active after a click: $(main_window)"

# A code that has no file, typed into the Ankle selector (the first control after the tab
# strip), brings the error box, which takes the keyboard.
keys key Tab type 1
box_up() { [ -n "$(box_window)" ]; }
within 10 box_up || { fail "no error box"; tail -n 20 "$errors"; exit 1; }
box_in_front() {
    all=$(windows)
    main=$(echo "$all" | head -n 1) box=$(echo "$all" | sed -n 2p)
    [ -n "$box" ] || return 1
    [ "$(field 4 "$box")" = true ] && [ "$(field 5 "$box")" = false ] &&
        [ "$(field 6 "$box")" -gt "$(field 6 "$main")" ]
}
within 5 box_in_front || fail "the error box is not in front with the keyboard: $(box_window)"
main=$(main_window) box=$(box_window)
echo "window $main, box $box"
main_x=$(place "$main" x) main_y=$(place "$main" y)
centre_x=$(($(place "$box" x) + $(size "$box" width) / 2))
centre_y=$(($(place "$box" y) + $(size "$box" height) / 2))
if ! { [ "$centre_x" -gt "$main_x" ] && [ "$centre_x" -lt $((main_x + 757)) ] &&
    [ "$centre_y" -gt "$main_y" ] && [ "$centre_y" -lt $((main_y + 479)) ]; }; then
    fail "the error box is not over its window"
fi

# A click on the blocked window, on the Ankle field: KWin keeps the box in front.
keys move $((main_x + 12 + 424 + 56 + 20)) $((main_y + 32 + 20 + 24 + 10)) click
sleep 0.5
# KWin 6 through Xwayland: Qt's X11 platform asks KWin to activate the box when the window gets
# the focus, and KWin allows it, but the window keeps the keyboard, the box over it.
box_over_window_active() {
    all=$(windows)
    main=$(echo "$all" | head -n 1) box=$(echo "$all" | sed -n 2p)
    [ -n "$box" ] || return 1
    [ "$(field 6 "$box")" -gt "$(field 6 "$main")" ] && [ "$(field 4 "$main")" = true ] &&
        [ "$(field 5 "$box")" = false ]
}
# The window may be active for a moment before the box is back.
box_in_front_or_behind() { box_in_front || box_over_window_active; }
within 5 box_in_front_or_behind
sleep 1
if box_in_front; then
    echo "window clicked: the box stays in front with the keyboard"
elif [ "$kwin_major" -ge 6 ] && [ "$QT_QPA_PLATFORM" = xcb ] && box_over_window_active; then
    echo "window clicked: the box stays over it; the window has the keyboard"
    box=$(box_window)
    keys move $(($(place "$box" x) + 20)) $(($(place "$box" y) + 20)) click
    within 5 box_in_front || fail "box clicked: $(box_window); window $(main_window)"
else
    fail "window clicked: $(box_window); window $(main_window)"
fi
# OK by mouse; then the caret is where it was, after the 1.
box=$(box_window)
keys move $(($(place "$box" x) + $(size "$box" width) / 2)) \
    $(($(place "$box" y) + $(size "$box" height) - 12 - 11)) click
box_gone() { [ -z "$(box_window)" ]; }
within 5 box_gone || fail "OK did not close the error box"
within 5 main_active || fail "the window is not active after OK: $(main_window)"
# 5 makes 15, which has a file; one more 5 then makes 155, which has none.
keys type 5
sleep 0.5
keys type 5
within 10 box_up || fail "no error box for 155"
read=$(grep -o 'bodyparts/dane_ankle[0-9]*\.bmp' "$opens" | tr '\n' ' ')
echo "typing 1, OK by mouse, 5, 5 read: $read"
[ "$read" = "bodyparts/dane_ankle1.bmp bodyparts/dane_ankle15.bmp bodyparts/dane_ankle155.bmp " ] ||
    fail "the caret moved: expected dane_ankle1, dane_ankle15, dane_ankle155"

# Minimised, the box comes back in front with the keyboard: Enter closes it.
echo 'for (var w = 1; w < windows.length; w++) windows[w].minimized = true;' | kwin_script
sleep 0.5
main_minimised() { [ "$(field 5 "$(main_window)")" = true ]; }
box_back_or_main_minimised() { box_in_front || main_minimised; }
within 5 box_back_or_main_minimised
if box_in_front; then
    echo "box minimised: back in front with the keyboard"
elif main_minimised; then
    # KWin 6 minimises the window with its box, and a Wayland window has no way to come back
    # by itself; the task bar gives the window back, and its box comes with it.
    echo "box minimised: KWin minimised its window with it"
    echo 'window.minimized = false;
        if (workspace.activeWindow !== undefined) workspace.activeWindow = window;
        else workspace.activeClient = window;' | kwin_script
    if within 5 box_in_front; then
        echo "window given back: the box is back in front with the keyboard"
    else
        fail "window given back: $(box_window); window $(main_window)"
    fi
else
    fail "box minimised: $(box_window); window $(main_window)"
fi
keys key Return
within 5 box_gone || fail "Enter did not close the error box: $(box_window)"
within 5 main_active || fail "the window is not active after Enter: $(main_window)"
within 5 settled || fail "after the error box: $(state)"

echo 'window.closeWindow();' | kwin_script >/dev/null
ended_with_0 "KWin's close (the close box)"

start
keys key alt+F4
ended_with_0 "Alt+F4"

# Exit comes before the tab strip going backwards; the space bar presses it.
start
keys key shift+Tab key space
ended_with_0 "Exit"

[ "$failures" = 0 ] || exit 1
echo ok
