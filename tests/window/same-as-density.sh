#!/bin/sh
# Qt's scale factors give the window of the density they amount to, pixel for pixel: the
# window under each setting on the left is compared with the window at the font density
# (Xft.dpi) on the right, on the first page and on the colour chart, same size, same glyphs.
# same-as-density.sh FURLOOM. With SHOTS_DIR set, the pictures are kept there.
set -eu
. "$(dirname "$0")/window-helpers.inc.sh"
furloom=$(realpath "$1")
work=$(mktemp -d)
program=""
trap '[ -z "$program" ] || kill $program 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"

# Shoots the window's client area, page 0 and page 2, under the given settings: shoot NAME
# XFT_DPI [VARIABLE=VALUE ...].
shoot() {
    name=$1 dpi=$2
    shift 2
    xrdb -remove
    [ "$dpi" = - ] || echo "Xft.dpi: $dpi" | xrdb -merge
    env "$@" "$furloom" &
    program=$!
    window=$(find_window '^Furloom - ' 20)
    [ -n "$window" ] || { echo "$name: no window"; exit 1; }
    eval "$(xdotool getwindowgeometry --shell "$window")"
    # The tab strip has the focus at start: the arrow key moves to the next page. A page is
    # shot once two shots a moment apart agree, so that it is shot painted whole.
    for page in 0 1 2; do
        if [ "$page" != 1 ]; then
            previous=""
            for _ in $(seq 50); do
                import -window root -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage "$work/$name-$page.png"
                [ -n "$previous" ] && [ "$(compare -metric AE "$previous" "$work/$name-$page.png" \
                    null: 2>&1 || true)" = 0 ] && break
                cp "$work/$name-$page.png" "$work/previous.png"
                previous="$work/previous.png"
                sleep 0.2
            done
        fi
        xdotool key Right
    done
    kill $program
    wait $program 2>/dev/null || true
    program=""
    echo "$name: ${WIDTH}x$HEIGHT at $X,$Y"
    [ -z "${SHOTS_DIR:-}" ] || cp "$work/$name-0.png" "$work/$name-2.png" "$SHOTS_DIR/"
}

failed=0
same() { # factor run, density run
    for page in 0 2; do
        a="$work/$1-$page.png" b="$work/$2-$page.png"
        size_a=$(identify -format '%wx%h' "$a") size_b=$(identify -format '%wx%h' "$b")
        if [ "$size_a" != "$size_b" ]; then
            echo "$1 is $size_a, $2 $size_b"
            failed=1
            return
        fi
        differing=$(compare -metric AE "$a" "$b" null: 2>&1 || true)
        [ "$differing" = 0 ] || { echo "$1 and $2, page $page: $differing pixels differ"; failed=1; }
    done
}

shoot xft-dpi-192 192
shoot scale-factor-2 - QT_SCALE_FACTOR=2
same scale-factor-2 xft-dpi-192
shoot xft-dpi-144 144
shoot screen-factor-1.5 - QT_SCREEN_SCALE_FACTORS=1.5
same screen-factor-1.5 xft-dpi-144
shoot xft-dpi-144-screen-factor-1.5 144 QT_SCREEN_SCALE_FACTORS=1.5
same xft-dpi-144-screen-factor-1.5 xft-dpi-144
shoot xft-dpi-120 120
shoot scale-factor-1.25 - QT_SCALE_FACTOR=1.25
same scale-factor-1.25 xft-dpi-120
[ "$failed" = 0 ] || exit 1
echo "ok"
