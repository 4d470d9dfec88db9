#!/bin/sh
# Starts the real program, finds its window, checks where it stands and how big it is, clicks
# Exit as a person would and expects exit code 0 with nothing written.
set -eu
. "$(dirname "$0")/window-helpers.inc.sh"
furloom=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

"$furloom" &
program=$!
window=$(find_window '^Furloom - ' 20)
geometry=$(xdotool getwindowgeometry --shell "$window")
eval "$geometry"
# shellcheck disable=SC2153 # set by the eval of xdotool's --shell output
echo "window $WINDOW at $X,$Y size ${WIDTH}x$HEIGHT"
[ "$X" = 180 ] && [ "$Y" = 88 ] || { echo "window not at 180,88"; exit 1; }
[ "$WIDTH" = 757 ] && [ "$HEIGHT" = 479 ] || { echo "client area not 757x479"; exit 1; }
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (48 x 48)' ||
    { echo "the window has no 48 x 48 icon"; exit 1; }

if ! click_exit "$X" "$Y" "$program"; then
    echo "program still running after Exit"
    kill $program
    exit 1
fi
wait $program && status=0 || status=$?
[ "$status" -eq 0 ] || { echo "exit code $status"; exit 1; }
[ -z "$(ls -A "$work")" ] || { echo "files written:"; ls -A "$work"; exit 1; }
echo "ok"
