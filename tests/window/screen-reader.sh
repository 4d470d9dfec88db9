#!/bin/sh
# The program as a screen reader meets it, through the AT-SPI bus: the names heard while Tab
# moves through the first page, a pick and an edit made through the accessibility interfaces,
# and the files each of them reads (logged by strace); that a hidden page, offsets outside the
# text and anything sent while an error box is open (Exit included) change nothing. Run inside
# accessibility-bus.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
furloom=$1
make_parts=$2
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi is not installed"; exit 1; }
work=$(mktemp -d)
program=
trap 'kill $program 2>/dev/null || true; rm -rf "$work"' EXIT
"$make_parts" "$work/run" >/dev/null
cd "$work/run"
# Deleting and inserting through the field must find a file at each step.
cp bodyparts/dane_head15.bmp bodyparts/dane_head1.bmp

strace -f -qq -e trace=openat -o "$work/opens" "$furloom" &
program=$!
"$python" "$here/screen-reader.py" "$work/opens"
