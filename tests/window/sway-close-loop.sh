#!/bin/sh
# Starts the real program on sway COUNT times and closes its window with sway's kill (the
# close box's request) as soon as it is up: sway-close-loop.sh FURLOOM COUNT. Every run must end
# with exit code 0 within ten seconds, leaving no process behind.
set -eu
furloom=$(realpath "$1") count=$2
. "$(dirname "$0")/window-helpers.inc.sh"
cd "$SESSION_DIR"
has_window() {
    [ -n "$(swaymsg -t get_tree | jq --argjson pid "$1" '.. | objects | select(.pid? == $pid)')" ]
}
for run in $(seq "$count"); do
    # shellcheck disable=SC2086
    $AS_USER "$furloom" 2>"$SESSION_DIR/errors" &
    program=$!
    within 20 has_window $program || { echo "run $run: no window"; cat "$SESSION_DIR/errors"; exit 1; }
    swaymsg -q "[pid=$program] kill"
    if ! within 10 sh -c "! kill -0 $program 2>/dev/null"; then
        echo "run $run: the program did not end after its window closed"
        cat "/proc/$program/task/"*/comm 2>/dev/null | sort | uniq -c
        kill -9 $program
        exit 1
    fi
    wait $program && status=0 || status=$?
    [ "$status" = 0 ] || { echo "run $run: exit code $status"; cat "$SESSION_DIR/errors"; exit 1; }
done
echo "$count runs, each ended with exit code 0"
