#!/bin/sh
# furloom-launch starts the program next to it in the user's data folder, creating the folder,
# and passes arguments and exit status through: check-launcher.sh LAUNCHER
set -eu
launcher=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "check-launcher: $*" >&2
    exit 1
}

mkdir -p "$work/bin" "$work/home" "$work/elsewhere"
cp "$launcher" "$work/bin/furloom-launch"
# Stands in for the window: records where and with what it was started.
cat >"$work/bin/furloom" <<'STUB'
#!/bin/sh
{ pwd; printf '%s\n' "$@"; } >"$LAUNCH_LOG"
exit 3
STUB
chmod +x "$work/bin/furloom"

# expect_folder NAME FOLDER [ENV=VALUE ...]: launches from elsewhere/ by a relative path.
expect_folder() {
    name=$1 folder=$2
    shift 2
    rm -f "$work/log"
    status=0
    (cd "$work/elsewhere" && env -u XDG_DATA_HOME HOME="$work/home" LAUNCH_LOG="$work/log" "$@" \
        ../bin/furloom-launch one 'two words') || status=$?
    [ "$status" -eq 3 ] || fail "$name: exit status $status, not the program's 3"
    [ -f "$work/log" ] || fail "$name: the program next to the launcher did not run"
    [ "$(sed -n 1p "$work/log")" = "$folder" ] ||
        fail "$name: started in $(sed -n 1p "$work/log"), not in $folder"
    [ "$(sed -n '2,$p' "$work/log")" = "$(printf 'one\ntwo words')" ] ||
        fail "$name: arguments arrived as: $(sed -n '2,$p' "$work/log")"
}

expect_folder "XDG_DATA_HOME unset" "$work/home/.local/share/furloom"
expect_folder "XDG_DATA_HOME empty" "$work/home/.local/share/furloom" XDG_DATA_HOME=
expect_folder "XDG_DATA_HOME relative" "$work/home/.local/share/furloom" XDG_DATA_HOME=data
expect_folder "XDG_DATA_HOME with a space" "$work/my data/furloom" XDG_DATA_HOME="$work/my data"
[ ! -e "$work/elsewhere/data" ] || fail "a relative XDG_DATA_HOME was used"
echo "check-launcher: all cases passed"
