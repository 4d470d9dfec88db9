#!/bin/sh
# Starts the real program where no display can be opened: no display named, an X display that
# no server answers, a Wayland display that is not there. Each time it must say so in one line
# and end with exit code 1, not abort and dump core. With Qt's platform chosen by the
# environment (offscreen here) it starts as usual: no-display.sh FURLOOM.
set -eu
furloom=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/runtime" "$work/run"
chmod 700 "$work/runtime"
# An X display number with no server behind it.
number=4711
while [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done
# shellcheck disable=SC3045 # dash and bash both have it; a core would show up as a file
ulimit -c unlimited
failed=0
# check NAME SETTINGS [ARGUMENTS...]: SETTINGS are the environment's, split at blanks.
check() {
    name=$1
    settings=$2
    shift 2
    status=0
    # shellcheck disable=SC2086
    (cd "$work/run" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        XDG_RUNTIME_DIR="$work/runtime" $settings timeout 20 "$furloom" "$@") \
        >"$work/out" 2>"$work/err" || status=$?
    lines=$(grep -c 'no display could be opened' "$work/err" || true)
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || grep -q 'Reinstalling' "$work/err" ||
        [ -n "$(ls -A "$work/run")" ]; then
        echo "$name: exit code $status; standard error:"
        cat "$work/err"
        ls -A "$work/run"
        failed=1
    else
        echo "$name: $(cat "$work/err")"
    fi
    rm -rf "$work/run" && mkdir "$work/run"
}
check "no display named" ""
check "no X server" "DISPLAY=:$number"
check "no Wayland compositor" "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=furloom-nothing-here"
# Qt's own option would choose a platform that needs no display; the program reads none.
check "no X server, -platform offscreen" "DISPLAY=:$number" -platform offscreen

# The environment still chooses Qt's platform: offscreen needs no display, and the window
# stands until the program is ended.
(cd "$work/run" && exec env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
    XDG_RUNTIME_DIR="$work/runtime" "$furloom") 2>"$work/err" &
program=$!
sleep 2
if kill -0 "$program" 2>/dev/null; then
    kill "$program"
    wait "$program" 2>/dev/null || true
    echo "offscreen: started"
else
    wait "$program" && status=0 || status=$?
    echo "offscreen: ended with exit code $status:"
    cat "$work/err"
    failed=1
fi
[ "$failed" -eq 0 ] && echo ok
exit "$failed"
