#!/bin/sh
# The page-switch speech figure: Right and Left on the tab strip, from the key to Orca saying
# the page's name, for Furloom and for a plain Qt tab widget; page-switch.sh FURLOOM PLAIN
# [REPEATS]. Each program gets a session of its own (X server, accessibility bus, Orca).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
window=$here/../../tests/window
furloom=$1
plain=$2
repeats=${3:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for program in "$furloom" "$plain"; do
    "$window/xvfb-session" "$window/accessibility-bus" "$window/orca-session" "$work/heard" \
        /usr/bin/python3 "$here/page-switch.py" "$work/heard" "$program" \
        "$(basename "$program")" "$repeats" 2>/dev/null
done
