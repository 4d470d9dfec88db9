#!/bin/sh
# Starts the real program on a compositor COUNT times and has the compositor close its window
# as soon as it is up, as its close box or Alt+F4 would: close-loop.sh COMPOSITOR FURLOOM COUNT,
# run by compositor-session on Wayland. Every run must end with exit code 0 within ten seconds,
# leaving no process behind. The close is each compositor's own: sway's kill, KWin's close
# through its scripting, and mutter's Alt+F4 through its remote-desktop input.
set -eu
compositor=$1 furloom=$(realpath "$2") count=$3
here=$(dirname "$(realpath "$0")")
. "$here/window-helpers.inc.sh"
cd "$SESSION_DIR"
program=""
helper=""
# shellcheck disable=SC2329 # called from the exit trap
finish() {
    [ -z "$program" ] || kill "$program" 2>/dev/null || true
    [ -z "$helper" ] || kill "$helper" 2>/dev/null || true
}
trap finish EXIT

case $compositor in
sway)
    has_window() {
        [ -n "$(swaymsg -t get_tree | jq --argjson pid "$program" '.. | objects | select(.pid? == $pid)')" ]
    }
    close_window() { swaymsg -q "[pid=$program] kill"; }
    ;;
kwin)
    . "$here/kwin-script.inc.sh"
    has_window() { [ "$(echo 'print("up");' | kwin_script)" = up ]; }
    close_window() { echo 'window.closeWindow();' | kwin_script >/dev/null; }
    ;;
mutter)
    fifo=$SESSION_DIR/input
    mkfifo -m 666 "$fifo" "$fifo.done"
    # shellcheck disable=SC2086
    $AS_USER /usr/bin/python3 "$here/mutter-input.py" "$fifo" 1 &
    helper=$!
    # The seat has its keyboard before the first program starts, as a desktop's has.
    echo "" >"$fifo"
    read -r _ <"$fifo.done"
    # Up once the window has the keyboard, which is where Alt+F4 goes.
    has_window() { grep -qE 'wl_keyboard[@#][0-9]+\.enter\(' "$SESSION_DIR/errors"; }
    told_to_close() { grep -qE 'xdg_toplevel[@#][0-9]+\.close\(' "$SESSION_DIR/errors"; }
    # mutter may take the shortcut before it has made the new window its focus, and then
    # passes it to no one: the program is only held to a close it was sent.
    close_window() {
        for _ in 1 2 3; do
            echo "alt+F4" >"$fifo"
            read -r _ <"$fifo.done"
            within 2 told_to_close && return 0
        done
    }
    export WAYLAND_DEBUG=client
    ;;
*)
    echo "close-loop.sh: unknown compositor $compositor" >&2
    exit 2
    ;;
esac

for run in $(seq "$count"); do
    # shellcheck disable=SC2086
    $AS_USER "$furloom" 2>"$SESSION_DIR/errors" &
    program=$!
    within 20 has_window || { echo "run $run: no window"; tail -n 20 "$SESSION_DIR/errors"; exit 1; }
    close_window
    if ! within 10 sh -c "! kill -0 $program 2>/dev/null"; then
        echo "run $run: the program did not end after its window was closed"
        cat "/proc/$program/task/"*/comm 2>/dev/null | sort | uniq -c
        grep -E '(xdg_toplevel|wl_keyboard)[@#][0-9]+\.(close|enter|leave|key)\(' \
            "$SESSION_DIR/errors" 2>/dev/null | tail -n 8
        kill -9 "$program"
        exit 1
    fi
    wait "$program" && status=0 || status=$?
    program=""
    [ "$status" = 0 ] || { echo "run $run: exit code $status"; tail -n 20 "$SESSION_DIR/errors"; exit 1; }
done
echo "$count runs on $compositor, each ended with exit code 0"
