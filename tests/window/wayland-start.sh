#!/bin/sh
# The real program on a compositor without any X server and without input devices (weston's
# headless backend): wayland-start.sh FURLOOM SCALE. It comes up as a native Wayland window
# of fixed size (minimum = maximum = 757 x 479 in the compositor's units at every output
# scale), with its caption and the menu entry's id, draws at the output's scale and answers
# the compositor's first configure. Headless weston has no input to close it with, so the
# test ends it; the close paths are in wayland-window.sh.
set -eu
furloom=$(realpath "$1") scale=$2
. "$(dirname "$0")/window-helpers.inc.sh"
work=$(mktemp -d)
program=""
trap '[ -z "$program" ] || kill $program 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
[ -z "${DISPLAY:-}" ] || { echo "wayland-start.sh: DISPLAY is set"; exit 1; }

WAYLAND_DEBUG=client "$furloom" 2>"$work/protocol" &
program=$!
log() { grep -E -- "$1" "$work/protocol"; }
# Up once a frame has been committed after the first configure was acked.
drawn() {
    sed -n '/-> xdg_surface[@#][0-9]*\.ack_configure/,$p' "$work/protocol" |
        grep -q -- '-> wl_surface[@#][0-9]*\.commit()'
}
within 30 drawn || { echo "no frame after the first configure"; tail -n 20 "$work/protocol"; exit 1; }
failed=0
expect() { # what, pattern
    if log "$2" >/dev/null; then
        echo "$1: $(log "$2" | head -n 1 | sed 's/.*-> //')"
    else
        echo "$1: missing ($2)"
        failed=1
    fi
}
expect "fixed minimum" '-> xdg_toplevel[@#][0-9]+\.set_min_size\(757, 479\)'
expect "fixed maximum" '-> xdg_toplevel[@#][0-9]+\.set_max_size\(757, 479\)'
expect "caption" '-> xdg_toplevel[@#][0-9]+\.set_title\("Furloom - '
expect "menu entry id" '-> xdg_toplevel[@#][0-9]+\.set_app_id\("invalid\.loomhouse\.Furloom"\)'
expect "output scale" "-> wl_surface[@#][0-9]+\\.set_buffer_scale\\($scale\\)"
kill -0 "$program" || { echo "the program ended"; exit 1; }
[ "$failed" = 0 ] || exit 1
echo "ok"
