#!/bin/sh
# The package as a user meets it, unpacked into a temporary folder instead of installed: its
# furloom-render draws what the built one draws, and its launcher, started from the menu with a
# fresh home, writes the sample set on the first start, so that the first pick shows its
# picture, and leaves bodyparts/ alone on the next start. Runs inside an X server:
# deb-unpacked.sh DEB_DIR BUILT_RENDER
set -eu
. "$(dirname "$0")/../../tests/window/window-helpers.inc.sh"
deb=$(echo "$1"/*.deb)
built_render=$2
work=$(mktemp -d)
program=
trap '[ -z "$program" ] || kill $program 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
    echo "deb-unpacked: $*" >&2
    exit 1
}

root=$work/root
dpkg-deb -x "$deb" "$root"
bin=$root/usr/bin

mkdir "$work/empty" "$work/built"
(cd "$work/empty" && env -u QT_QPA_PLATFORM "$bin/furloom-render" --breed dane -o dane.png)
[ "$(ls "$work/empty")" = dane.png ] || fail "the render folder holds: $(ls "$work/empty")"
kind=$(file -b "$work/empty/dane.png")
echo "$kind" | grep -q '^PNG image data, 393 x 409,' || fail "not a 393x409 PNG: $kind"
(cd "$work/built" && env -u QT_QPA_PLATFORM "$built_render" --breed dane -o dane.png)
cmp "$work/empty/dane.png" "$work/built/dane.png" ||
    fail "the unpacked program renders another picture than the built one"
echo "deb-unpacked: furloom-render wrote $kind"

home=$work/home
data=$home/.local/share/furloom
mkdir "$home"
# start NAME: the launcher as the menu entry runs it; leaves its window in $window.
start() {
    (cd / && exec env -u XDG_DATA_HOME HOME="$home" "$bin/furloom-launch") 2>"$work/$1.err" &
    program=$!
    window=$(find_window '^Furloom - ' 20)
    [ -n "$window" ] || fail "$1: no window: $(cat "$work/$1.err")"
}
# stop NAME: clicks Exit, as a person would, and expects a clean end.
stop() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    click_exit "$X" "$Y" "$program" || fail "$1: still running after Exit"
    status=0
    wait $program || status=$?
    program=
    [ "$status" -eq 0 ] || fail "$1: exit status $status"
}
# One line per file: its name and checksum.
listing() {
    (cd "$data/bodyparts" && find . -type f -exec md5sum {} + | sort)
}

start first
[ "$(ls -A "$data")" = bodyparts ] || fail "first start: the data folder holds: $(ls -A "$data")"
count=$(find "$data/bodyparts" -mindepth 1 -maxdepth 1 -printf x | wc -c)
[ "$count" -eq 639 ] || fail "first start: $count files in bodyparts/, not 639"
grep -qx "furloom-launch: first start: wrote the 639 sample body-part files into $data/bodyparts/" \
    "$work/first.err" || fail "first start: said: $(cat "$work/first.err")"

# The first pick finds its file: Ankle's drop-down (its group at 424,20, row 24), first entry
# 15. The canvas (notebook 8,8 + page 4,24 + canvas 8,8) then shows what the unpacked
# furloom-render makes of the same pick, and no error box opens.
eval "$(xdotool getwindowgeometry --shell "$window")"
sleep 1
xdotool mousemove $((X + 12 + 424 + 56 + 57)) $((Y + 32 + 44 + 10)) click 1
sleep 0.5
xdotool key Home Return
sleep 0.5
! xdotool search --onlyvisible --name '^furloom$' >/dev/null 2>&1 ||
    fail "first start: the first pick opened an error box"
import -window root -crop "393x409+$((X + 20))+$((Y + 40))" +repage "$work/ankle.png"
env -u QT_QPA_PLATFORM "$bin/furloom-render" --breed dane -C "$data" ankle=15 -o "$work/expected.png"
[ "$(compare -metric AE "$work/ankle.png" "$work/expected.png" null: 2>&1 || true)" = 0 ] ||
    fail "first start: the canvas after the ankle pick is not dane_ankle15.bmp's"
stop first

# The next start finds the folder, even changed by its user, and leaves it as it is.
echo mine >"$data/bodyparts/dane_ankle15.bmp"
rm "$data/bodyparts/rb_tail1-3100.bmp"
before=$(listing)
start next
stop next
[ "$(listing)" = "$before" ] || fail "next start: bodyparts/ changed"
[ "$(ls -A "$data")" = bodyparts ] || fail "next start: the data folder holds: $(ls -A "$data")"
! grep -q '^furloom-launch:' "$work/next.err" || fail "next start: said: $(cat "$work/next.err")"
echo "deb-unpacked: the launcher wrote 639 files on the first start and kept them on the next"
