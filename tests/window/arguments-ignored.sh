#!/bin/sh
# The program reads no command line: Qt's own options (a style sheet that turns everything
# red, a mirrored layout, another style, another place, size or title) change nothing. Each run
# must show the window of a run without arguments, pixel for pixel, at its place and with its
# title, and end with exit code 0 on Exit: arguments-ignored.sh FURLOOM.
set -eu
. "$(dirname "$0")/window-helpers.inc.sh"
furloom=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/run"
printf '* { background: red; color: red; }\n' >"$work/red.qss"

# shows NAME [ARGUMENTS...]: runs the program, takes the client area into $work/NAME.png and
# its place, size and title into $work/NAME.txt, and closes it with Exit.
shows() {
    name=$1
    shift
    (cd "$work/run" && exec "$furloom" "$@") &
    program=$!
    window=$(find_window '^Furloom - ' 20)
    [ -n "$window" ] || { echo "$name: no window named Furloom"; kill "$program"; exit 1; }
    eval "$(xdotool getwindowgeometry --shell "$window")"
    within 10 page_painted "$X" "$Y" || echo "$name: the page is not painted as usual"
    import -window root -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage "$work/$name.png"
    echo "$X,$Y ${WIDTH}x$HEIGHT $(xdotool getwindowname "$window")" >"$work/$name.txt"
    click_exit "$X" "$Y" "$program" || { echo "$name: still running after Exit"; kill "$program"; exit 1; }
    wait "$program" && status=0 || status=$?
    [ "$status" -eq 0 ] || { echo "$name: exit code $status"; exit 1; }
}

shows plain
echo "without arguments: $(cat "$work/plain.txt")"
failed=0
same_as_plain() {
    differing=$(compare -metric AE "$work/plain.png" "$work/$1.png" null: 2>&1 || true)
    if [ "$differing" != 0 ] || ! cmp -s "$work/plain.txt" "$work/$1.txt"; then
        echo "$1: $(cat "$work/$1.txt"), $differing pixels differ"
        failed=1
    else
        echo "$1: the same"
    fi
}
shows look -stylesheet "$work/red.qss" -reverse -style fusion
same_as_plain look
shows place -geometry 400x300+20+30 -qwindowgeometry 400x300+20+30 -qwindowtitle Other
same_as_plain place
[ -z "$(ls -A "$work/run")" ] || { echo "files written:"; ls -A "$work/run"; exit 1; }
[ "$failed" -eq 0 ] && echo ok
exit "$failed"
