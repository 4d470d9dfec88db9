# shellcheck shell=sh
# KWin's scripting, as the KWin tests use it; sourced, not run. Needs AS_USER, SESSION_DIR and
# COMPOSITOR_LOG from compositor-session, and $program, the program's process id.

script_paths="/Scripting/Script /"
# Runs the script on standard input in KWin, with `windows` the program's windows, main window
# first, and prints what it prints. KWin 6 renamed the lists of its scripting.
# shellcheck disable=SC2154 # $program is the sourcing script's
kwin_script() {
    name=furloom$(date +%s%N)
    file=$SESSION_DIR/$name.js
    {
        echo "var all = workspace.windowList ? workspace.windowList() : workspace.clientList();"
        echo "var active = workspace.activeWindow !== undefined ? workspace.activeWindow : workspace.activeClient;"
        echo "var windows = [];"
        echo "for (var i = 0; i < all.length; i++)"
        echo "    if (all[i].pid == $program) windows.push(all[i]);"
        echo "windows.sort(function (a, b) { return (b.caption.indexOf('Furloom - ') == 0) - (a.caption.indexOf('Furloom - ') == 0); });"
        echo "var window = windows.length && windows[0].caption.indexOf('Furloom - ') == 0 ? windows[0] : null;"
        echo "if (window) {"
        cat
        echo "}"
    } >"$file"
    chmod 644 "$file"
    lines_before=$(wc -l <"$COMPOSITOR_LOG")
    # shellcheck disable=SC2086
    id=$($AS_USER dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.loadScript string:"$file" string:"$name" | awk '/int32/ { print $2 }')
    # KWin 6 moved the loaded scripts under /Scripting.
    for path in $script_paths; do
        # shellcheck disable=SC2086
        if $AS_USER dbus-send --session --print-reply --dest=org.kde.KWin "$path$id" \
            org.kde.kwin.Script.run >/dev/null 2>&1; then
            script_paths=$path
            break
        fi
    done
    # shellcheck disable=SC2086
    $AS_USER dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.unloadScript string:"$name" >/dev/null
    tail -n +$((lines_before + 1)) "$COMPOSITOR_LOG" | sed -n 's/^js: //p'
}
