#!/bin/sh
# The real program on KWin, run by compositor-session: kwin-window.sh FURLOOM. KWin's own
# requests, made through its scripting as its window menu and shortcuts make them (full screen
# on and off, maximise, a new frame size, minimise and back), leave the window at its size and
# neither full screen nor maximised; KWin's close ends the program with exit code 0.
set -eu
. "$(dirname "$0")/window-helpers.inc.sh"
furloom=$(realpath "$1")
cd "$SESSION_DIR"
program=""
trap '[ -z "$program" ] || kill $program 2>/dev/null || true' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Runs the script on standard input in KWin, with `window` the program's main window, and
# prints what it prints.
kwin_script() {
    name=furloom$(date +%s%N)
    file=$SESSION_DIR/$name.js
    {
        echo "var clients = workspace.clientList();"
        echo "for (var i = 0; i < clients.length; i++) {"
        echo "var window = clients[i];"
        echo "if (window.pid != $program || window.caption.indexOf('Furloom - ') != 0) continue;"
        cat
        echo "}"
    } >"$file"
    chmod 644 "$file"
    lines_before=$(wc -l <"$COMPOSITOR_LOG")
    # shellcheck disable=SC2086
    id=$($AS_USER dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.loadScript string:"$file" string:"$name" | awk '/int32/ { print $2 }')
    # shellcheck disable=SC2086
    $AS_USER dbus-send --session --print-reply --dest=org.kde.KWin "/$id" org.kde.kwin.Script.run >/dev/null
    # shellcheck disable=SC2086
    $AS_USER dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.unloadScript string:"$name" >/dev/null
    tail -n +$((lines_before + 1)) "$COMPOSITOR_LOG" | sed -n 's/^js: //p'
}
# The main window as KWin has it: width x height|full screen|maximised|minimised.
state() {
    echo 'print(window.frameGeometry.width + "x" + window.frameGeometry.height + "|" +
        window.fullScreen + "|" + (workspace.clientArea(KWin.MaximizeArea, window).width ==
        window.frameGeometry.width) + "|" + window.minimized);' | kwin_script
}
start() {
    # shellcheck disable=SC2086
    $AS_USER "$furloom" 2>"$SESSION_DIR/errors" &
    program=$!
    for _ in $(seq 100); do
        [ -n "$(state)" ] && return 0
        sleep 0.2
    done
    echo "no window on KWin"
    cat "$SESSION_DIR/errors"
    exit 1
}

start
own=$(state)
echo "window: $own"
while IFS='|' read -r what request; do
    echo "$request" | kwin_script >/dev/null
    sleep 0.5
    settled() { [ "$(state)" = "$own" ]; }
    if within 5 settled; then
        echo "$what: $(state)"
    else
        fail "$what: $(state)"
    fi
done <<'EOF'
full screen on|window.fullScreen = true;
full screen off|window.fullScreen = false;
maximise|window.setMaximize(true, true);
unmaximise|window.setMaximize(false, false);
new frame size|var g = window.frameGeometry; window.frameGeometry = {x: g.x, y: g.y, width: 1000, height: 700};
minimise and back|window.minimized = true; window.minimized = false;
full screen on again|window.fullScreen = true;
new frame size again|var g = window.frameGeometry; window.frameGeometry = {x: g.x, y: g.y, width: 900, height: 600};
EOF

echo 'window.closeWindow();' | kwin_script >/dev/null
for _ in $(seq 100); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$program" 2>/dev/null; then
    fail "KWin's close: the program did not end"
else
    wait "$program" && status=0 || status=$?
    program=""
    if [ "$status" = 0 ]; then echo "KWin's close: exit code 0"; else fail "KWin's close: exit code $status"; fi
fi
[ "$failures" = 0 ] || exit 1
echo ok
