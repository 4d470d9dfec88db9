#!/bin/sh
# The real program on mutter, run by compositor-session: mutter-window.sh FURLOOM MAKE_PARTS
# [SHOT]. The requests mutter offers a user, made with its own shortcuts (full screen, bound to
# Super+F as a user binds it, maximise, tiling, the keyboard resize, minimise) and on Xwayland
# a pager's EWMH requests, leave the window at its own size and in no such state; the error box
# opens with the keyboard, is back in front with it after a click on the window and after a
# minimise, is closed by a click on OK, and leaves the caret where it was; Alt+F4, the close
# box and Exit each end the program with exit code 0. Input goes through mutter's remote
# desktop service (mutter-input.py). What the program asked and was told is read from the
# Wayland protocol log, or from the X server; where mutter put a Wayland window, from mutter's
# own geometry log. Places are in mutter's screen pixels, which grow with the scale. SHOT names
# a file for a screenshot of the screen with the window and its box.
set -eu
. "$(dirname "$0")/window-helpers.inc.sh"
furloom=$(realpath "$1") make_parts=$(realpath "$2") shot=${3:-}
here=$(dirname "$(realpath "$0")")
run=$SESSION_DIR/run
"$make_parts" "$run" >/dev/null
chmod -R a+rX "$run"
cd "$run"
errors=$SESSION_DIR/errors opens=$SESSION_DIR/opens
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The user's binding for full screen, which mutter leaves unbound.
$AS_USER gsettings set org.gnome.desktop.wm.keybindings toggle-fullscreen "['<Super>f']"
fifo=$SESSION_DIR/input
mkfifo -m 666 "$fifo" "$fifo.done"
# The monitor's scale, by which mutter multiplies the pointer's motion.
# shellcheck disable=SC2086
monitor_scale=$($AS_USER gdbus call --session --dest org.gnome.Mutter.DisplayConfig \
    --object-path /org/gnome/Mutter/DisplayConfig \
    --method org.gnome.Mutter.DisplayConfig.GetCurrentState |
    sed -n 's/.*\], \[(0, 0, \([0-9.]*\), uint32.*/\1/p')
# shellcheck disable=SC2086
$AS_USER /usr/bin/python3 "$here/mutter-input.py" "$fifo" "${monitor_scale:?}" &
input_pid=$!
program="" pipewire=""
if [ -n "$shot" ]; then
    # mutter's screen casts, the one way to its screen, go through PipeWire.
    # shellcheck disable=SC2086
    $AS_USER pipewire >"$SESSION_DIR/pipewire.log" 2>&1 &
    pipewire=$!
fi
# shellcheck disable=SC2329
finish() {
    [ -z "$program" ] || kill "$program" 2>/dev/null || true
    [ -z "$pipewire" ] || kill "$pipewire" 2>/dev/null || true
    kill "$input_pid" 2>/dev/null || true
    wait "$input_pid" 2>/dev/null || true
}
trap finish EXIT
# Makes the actions (key chords, click:X,Y) and waits until mutter has them.
input() {
    echo "$*" >"$fifo"
    read -r _ <"$fifo.done"
    # The program's answer follows.
    sleep 0.3
}
# The devices are there before the program, as a desktop's are.
input ""

# The program's Wayland protocol log, objects written name@id as libwayland 1.21 writes them
# (1.23 writes name#id).
wayland_log() { sed -E 's/([A-Za-z_0-9]+)#([0-9]+)/\1@\2/g' "$errors"; }
# What the program's Wayland connection last said about the toplevel whose title matches $1:
# the window geometry it set, the last configure it was sent (size and number of states, of
# which "activated" is one), and whether it has the keyboard. Object ids are reused, so the
# log is read in order.
wayland_state() {
    wayland_log | awk -v title="$1" '
        /-> xdg_wm_base@[0-9]+\.get_xdg_surface\(/ {
            split($0, a, /xdg_surface@|, wl_surface@|\)/); surface_of[a[2]] = a[3] }
        /-> xdg_surface@[0-9]+\.get_toplevel\(/ {
            split($0, a, /xdg_surface@|\.get_toplevel\(new id xdg_toplevel@|\)/); xdg_of[a[3]] = a[2] }
        /-> xdg_toplevel@[0-9]+\.set_title\(/ {
            split($0, a, /xdg_toplevel@|\.set_title\("|"\)/)
            if (a[3] ~ title) { toplevel = a[2]; xdg = xdg_of[toplevel]; surface = surface_of[xdg]
                geometry = ""; configure = ""; gone = 0 } }
        toplevel != "" && index($0, "-> xdg_toplevel@" toplevel ".destroy()") { gone = 1 }
        xdg != "" && index($0, "-> xdg_surface@" xdg ".set_window_geometry(") {
            split($0, a, /\(|, |\)/); geometry = a[4] "x" a[5] }
        toplevel != "" && index($0, " xdg_toplevel@" toplevel ".configure(") && !index($0, "->") {
            split($0, a, /array\[|\]\)/); configure = a[2] / 4 }
        /wl_keyboard@[0-9]+\.enter\(/ && !/->/ { split($0, a, /wl_surface@|,/); keyboard = a[3] }
        /wl_keyboard@[0-9]+\.leave\(/ && !/->/ { keyboard = "" }
        END { if (toplevel != "" && !gone)
            print geometry "|" configure "|" (keyboard == surface ? "keyboard" : "") }
    '
}
# The X window with the id $1 on the screen: X, Y, WIDTH and HEIGHT, as shell assignments.
# (xdotool counts the frame's top twice under mutter.)
x_geometry() {
    xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left X: *\(-*[0-9]*\)/X=\1/p
        s/^ *Absolute upper-left Y: *\(-*[0-9]*\)/Y=\1/p; s/^ *Width: *\([0-9]*\)/WIDTH=\1/p
        s/^ *Height: *\([0-9]*\)/HEIGHT=\1/p'
}
# The X window named by the pattern $1: width x height|its EWMH states|keyboard.
x_state() {
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || return 0
    [ -n "$id" ] || return 0
    eval "$(x_geometry "$id")"
    states=$(xprop -id "$id" _NET_WM_STATE | sed -n 's/.*= //p' | tr -d ' ' |
        sed 's/_NET_WM_STATE_//g; s/FOCUSED,\{0,1\}//; s/,$//')
    focus=$(xdotool getwindowfocus 2>/dev/null || true)
    echo "${WIDTH}x$HEIGHT|$states|$([ "$focus" = "$id" ] && echo keyboard)"
}
state() {
    if [ "$QT_QPA_PLATFORM" = wayland ]; then wayland_state "$1"; else x_state "$1"; fi
}
main_state() { state '^Furloom - '; }
box_state() { state '^furloom$'; }
has_keyboard() { state "$1" | grep -q '|keyboard$'; }
# Where mutter has the window it placed as the Nth (1 the first, 0 the last): x y, from its
# geometry log, which follows each move of a window to the end of its constraints.
placed() {
    awk -v nth="$1" '
        /PLACEMENT: Placing window/ { placed[++count] = $NF }
        /GEOMETRY: Constraining / { window = $5 }
        /after constrain_partially_onscreen/ { split($0, a, /current is |,| \+/); at[window] = a[2] " " a[3] }
        END { print at[placed[nth == 0 ? count : nth]] }' "$COMPOSITOR_LOG"
}

start() {
    # LeakSanitizer cannot work under strace, and ends the program with code 1; the leaks of
    # these paths are the other real-window tests' to find.
    if [ "$QT_QPA_PLATFORM" = wayland ]; then
        # shellcheck disable=SC2086
        $AS_USER env ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0} \
            WAYLAND_DEBUG=client strace -f -qq -e trace=openat -o "$opens" \
            "$furloom" 2>"$errors" &
    else
        # shellcheck disable=SC2086
        $AS_USER env ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0} \
            strace -f -qq -e trace=openat -o "$opens" "$furloom" 2>"$errors" &
    fi
    program=$!
    within 20 has_keyboard '^Furloom - ' ||
        { echo "no window with the keyboard on mutter: $(main_state)"; tail -n 20 "$errors"; exit 1; }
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

start
# The program's pixels per layout pixel: the output's scale on Wayland; on Xwayland, which
# mutter does not scale, one.
scale=$(wayland_log | sed -n 's/.*wl_output@[0-9]*\.scale(\([0-9]*\)).*/\1/p' | head -n 1)
scale=${scale:-1}
own=$(main_state)
echo "window: $own"
at_own_state() { [ "$(main_state)" = "$own" ]; }
request() { # what, then the actions
    what=$1
    shift
    input "$@"
    sleep 0.5
    if within 5 at_own_state; then echo "$what: $(main_state)"; else fail "$what: $(main_state)"; fi
}
request "full screen on (Super+F)" super+f
request "full screen off (Super+F)" super+f
request "maximise (Super+Up)" super+Up
request "unmaximise (Super+Down)" super+Down
request "maximise toggle (Alt+F10)" alt+F10
request "tile left (Super+Left)" super+Left
request "tile right (Super+Right)" super+Right
request "keyboard resize (Alt+F8, Right, Down, Enter)" alt+F8 Right Down Return
if [ "$QT_QPA_PLATFORM" = xcb ]; then
    main=$(xdotool search --onlyvisible --name '^Furloom - ' | head -n 1)
    for change in add,fullscreen remove,fullscreen add,maximized_vert,maximized_horz \
        remove,maximized_vert,maximized_horz; do
        wmctrl -i -r "$main" -b "$change"
        sleep 0.5
        if within 5 at_own_state; then echo "pager's $change: $(main_state)"; else
            fail "pager's $change: $(main_state)"; fi
    done
fi
request "full screen on again (Super+F)" super+f

# A code that has no file, typed into the Ankle selector (the first control after the tab
# strip), brings the error box, which takes the keyboard.
input Tab 7
within 10 has_keyboard '^furloom$' || fail "the error box does not have the keyboard: $(box_state)"
if [ "$QT_QPA_PLATFORM" = wayland ]; then
    # Only mutter knows where the windows are: the main window was placed first, the box last.
    box_place=$(placed 0) main_place=$(placed 1)
    box_x=${box_place% *} box_y=${box_place#* } main_x=${main_place% *} main_y=${main_place#* }
    box_size=$(box_state | cut -d'|' -f1)
    box_w=$((${box_size%x*} * scale)) box_h=$((${box_size#*x} * scale))
    wayland_log | grep -E 'xdg_toplevel@[0-9]+\.set_parent|set_title\("furloom"\)' | head -n 2
else
    eval "$(x_geometry "$(xdotool search --onlyvisible --name '^furloom$' | head -n 1)")"
    box_x=$X box_y=$Y box_w=$WIDTH box_h=$HEIGHT
    eval "$(x_geometry "$main")"
    main_x=$X main_y=$Y
fi
echo "window at $main_x,$main_y; box ${box_w}x$box_h at $box_x,$box_y"
centre_x=$((box_x + box_w / 2)) centre_y=$((box_y + box_h / 2))
if { [ "$centre_x" -gt "$main_x" ] && [ "$centre_x" -lt $((main_x + 757 * scale)) ] &&
    [ "$centre_y" -gt "$main_y" ] && [ "$centre_y" -lt $((main_y + 479 * scale)) ]; }; then
    echo "the error box is over its window"
elif [ "$QT_QPA_PLATFORM" = wayland ]; then
    # mutter 43 centres a window over its parent only when it is a dialog, which a Wayland
    # client can say only through GTK's own protocol (README, desktops).
    echo "the error box is not over its window, as mutter places a Wayland box"
else
    fail "the error box is not over its window"
fi
if [ -n "$shot" ]; then
    $AS_USER /usr/bin/python3 "$here/mutter-screenshot.py" "$SESSION_DIR/shot.png"
    cp "$SESSION_DIR/shot.png" "$shot"
fi

# A click on the blocked window, at the left end of the Ankle field (its client area: inside
# Qt's own title bar and border on Wayland): mutter focuses the window, and the box comes back
# in front with the keyboard. The click must not reach the field later, which would move its
# caret.
if [ "$QT_QPA_PLATFORM" = wayland ]; then client_x=$((main_x + 3 * scale)) client_y=$((main_y + 30 * scale)); else
    client_x=$main_x client_y=$main_y; fi
input "click:$((client_x + (12 + 424 + 56 + 3) * scale)),$((client_y + (32 + 20 + 24 + 10) * scale))"
if within 5 has_keyboard '^furloom$'; then
    echo "after a click on the window the box is back in front with the keyboard"
elif [ "$QT_QPA_PLATFORM" = wayland ]; then
    # Not mended yet: mutter gives the keyboard to the blocked window and, at times, does not
    # honour the box's activation request (README, desktops). A click on the box brings it.
    echo "OPEN: after a click on the window it has the keyboard, not the box: box $(box_state), window $(main_state)"
    input "click:$centre_x,$((box_y + box_h / 3))"
    within 5 has_keyboard '^furloom$' || fail "a click on the box did not give it the keyboard"
else
    fail "after a click on the window the box does not have the keyboard: $(box_state)"
fi
if [ "$QT_QPA_PLATFORM" = xcb ]; then
    # On Wayland mutter would minimise the box for good, as it does the window (below).
    input super+h
    within 5 has_keyboard '^furloom$' ||
        fail "the box minimised (Super+H) did not come back with the keyboard: $(box_state)"
fi
# OK by mouse, at the middle of the box's lower edge, a margin and half a button above it.
input "click:$centre_x,$((box_y + box_h - (12 + 11) * scale))"
gone() { [ -z "$(box_state)" ]; }
within 5 gone || fail "a click on OK did not close the box: $(box_state)"
within 5 has_keyboard '^Furloom - ' || fail "the keyboard did not come back after OK"
# The caret stayed after the 7: the next key makes 73. (mutter's refused requests leave their
# arrow keys to the program, which may have turned the page.)
input 3
within 10 has_keyboard '^furloom$' || fail "no error box after 3"
# strace writes its log in its own time.
within 5 grep -qE 'bodyparts/[a-z]*_ankle(73|37)\.bmp' "$opens" || true
read_file=$(grep -o 'bodyparts/[a-z]*_ankle[0-9]*\.bmp' "$opens" | tail -n 1)
echo "typing 3 after OK read $read_file"
case $read_file in */*_ankle73.bmp) ;; *) fail "expected ankle73" ;; esac
input Return
within 5 gone || fail "Enter did not close the error box"
within 5 at_own_state || fail "after the error box: $(main_state)"

input alt+F4
ended_with_0 "Alt+F4 (mutter's close)"

start
input shift+Tab space
ended_with_0 "Exit"

# The same on a fresh start, at a person's pace, with nothing before it: a click on the blocked
# window, OK by mouse, and typing goes on after the 7.
start
# The program's set-up runs once its window is active; keys before it would be lost.
sleep 1
input Tab 7
within 10 has_keyboard '^furloom$' || fail "second round: the error box does not have the keyboard"
sleep 0.5
input "click:$((client_x + 60 * scale)),$((client_y + 370 * scale))"
sleep 0.5
[ "$QT_QPA_PLATFORM" != wayland ] || { box_place=$(placed 0); box_x=${box_place% *} box_y=${box_place#* }; }
input "click:$((box_x + box_w / 2)),$((box_y + box_h - (12 + 11) * scale))"
within 5 gone || fail "second round: a click on OK did not close the box: $(box_state)"
input 3
within 10 has_keyboard '^furloom$' || fail "second round: no error box after 3"
# strace writes its log in its own time.
within 5 grep -qE 'bodyparts/[a-z]*_ankle(73|37)\.bmp' "$opens" || true
read_file=$(grep -o 'bodyparts/[a-z]*_ankle[0-9]*\.bmp' "$opens" | tail -n 1)
echo "second round: typing 3 after OK read $read_file"
case $read_file in */*_ankle73.bmp) ;; *) fail "second round: expected ankle73" ;; esac
input Return
within 5 gone || fail "second round: Enter did not close the error box"
input alt+F4
ended_with_0 "Alt+F4 after the second round"

# mutter minimises a fixed-size X11 window only where its hints allow it, which the program's do
# not; a Wayland window has no say (xdg-shell has no such hint, and the client is not told),
# and without GNOME Shell nothing brings it back (README, desktops).
start
input super+h
sleep 0.5
if [ "$QT_QPA_PLATFORM" = wayland ]; then
    echo "minimise (Super+H): $(main_state), as mutter minimises a Wayland window"
    # Nothing can close it now but an end from outside.
    kill -KILL "$program"
    wait "$program" || true
    program=""
elif within 5 at_own_state; then
    echo "minimise (Super+H): $(main_state)"
    input alt+F4
    ended_with_0 "Alt+F4 after the minimise"
else
    fail "minimise (Super+H): $(main_state)"
fi

[ "$failures" = 0 ] || exit 1
echo ok
