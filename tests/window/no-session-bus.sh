#!/bin/sh
# Starts the real program on an X display without a session bus, in a home and runtime folder
# of its own, and closes it with Exit: nothing may be written there and no process it started
# may be left. Then with the user's bus in the runtime folder and no address named: the program
# must join that bus. no-session-bus.sh FURLOOM
set -eu
. "$(dirname "$0")/window-helpers.inc.sh"
furloom=$1
work=$(mktemp -d)
bus=""
trap '[ -z "$bus" ] || kill "$bus" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 700 "$work/home" "$work/runtime" "$work/run"
# Every process started from the program's environment carries this mark, daemons too.
mark="furloom-no-bus-$$"

# run_and_close: starts the program, closes it with Exit, expects exit code 0.
run_and_close() {
    (cd "$work/run" && exec env -u DBUS_SESSION_BUS_ADDRESS HOME="$work/home" \
        XDG_RUNTIME_DIR="$work/runtime" FURLOOM_TEST_MARK="$mark" "$furloom") &
    program=$!
    window=$(find_window '^Furloom - ' 20)
    [ -n "$window" ] || { echo "no window"; kill "$program"; exit 1; }
    eval "$(xdotool getwindowgeometry --shell "$window")"
    within 10 page_painted "$X" "$Y" || { echo "the page is not painted"; exit 1; }
    if [ -n "${1:-}" ]; then "$1" "$program"; fi
    click_exit "$X" "$Y" "$program" || { echo "still running after Exit"; kill "$program"; exit 1; }
    wait "$program" && status=0 || status=$?
    [ "$status" -eq 0 ] || { echo "exit code $status"; exit 1; }
}

marked() {
    grep -lsa "FURLOOM_TEST_MARK=$mark" /proc/[0-9]*/environ 2>/dev/null |
        sed 's|/proc/\([0-9]*\)/environ|\1|'
}

run_and_close
left=$(marked)
if [ -n "$left" ]; then
    echo "left running:"
    for process in $left; do ps -o pid=,args= -p "$process" || true; done
    # They are the program's, started for this test: not left for the next one.
    # shellcheck disable=SC2086 # a list of process ids
    kill $left 2>/dev/null || true
    exit 1
fi
written=$(find "$work/home" "$work/runtime" "$work/run" -mindepth 1)
[ -z "$written" ] || { echo "written:"; echo "$written"; exit 1; }
echo "without a bus: nothing left, nothing written"

# The user's own bus, where the D-Bus library looks when no address is named.
dbus-daemon --session --address="unix:path=$work/runtime/bus" --fork --print-pid >"$work/pid"
bus=$(cat "$work/pid")
joined() {
    names=$(dbus-send --bus="unix:path=$work/runtime/bus" --print-reply --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.ListNames | sed -n 's/.*string "\(:[^"]*\)".*/\1/p')
    for name in $names; do
        owner=$(dbus-send --bus="unix:path=$work/runtime/bus" --print-reply \
            --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null |
            sed -n 's/.*uint32 \([0-9]*\).*/\1/p')
        [ "$owner" = "$1" ] && return 0
    done
    echo "the program is not on the user's bus"
    exit 1
}
run_and_close joined
echo "with the user's bus: joined it"
echo ok
