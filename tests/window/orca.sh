#!/bin/sh
# The program as a blind user works it: keys only, with the real screen reader (Orca) speaking
# into a file; every task's speech is checked (orca-tasks.py). Run inside accessibility-bus.
# FURLOOM_ORCA_HEARD names a file that keeps what was heard; FURLOOM_ORCA_SESSION one that
# keeps it task by task, with the keys.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
furloom=$1
make_parts=$2
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
heard=${FURLOOM_ORCA_HEARD:-$work/heard.txt}
"$make_parts" "$work/run" >/dev/null
# One code of one selector has no file, for the error box.
rm "$work/run/bodyparts/dane_eyebrow35.bmp"
cd "$work/run"
"$here/orca-session" "$heard" "$python" "$here/orca-tasks.py" "$heard" "$furloom"
