#!/bin/sh
# furloom-launch starts the program next to it in the user's data folder, creating the folder,
# and passes arguments and exit status through. On the first start it has the generator next
# to it write the sample set into bodyparts/, and it never touches a bodyparts/ that is there:
# check-launcher.sh LAUNCHER
set -eu
launcher=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "check-launcher: $*" >&2
    exit 1
}

mkdir -p "$work/bin" "$work/elsewhere"
cp "$launcher" "$work/bin/furloom-launch"
# Stands in for the window: records where and with what it was started.
cat >"$work/bin/furloom" <<'STUB'
#!/bin/sh
{ pwd; printf '%s\n' "$@"; } >"$LAUNCH_LOG"
exit 3
STUB
# Stands in for the generator: two files, or a failure after the first when MAKE_FAILS is set.
cat >"$work/bin/furloom-make-bodyparts" <<'STUB'
#!/bin/sh
echo "$@" >>"$MAKE_LOG"
mkdir -p "$1/bodyparts"
echo sample >"$1/bodyparts/dane_ankle15.bmp"
[ -z "${MAKE_FAILS:-}" ] || { echo "furloom-make-bodyparts: disk full" >&2; exit 1; }
echo sample >"$1/bodyparts/rb_tail1-3100.bmp"
STUB
chmod +x "$work/bin/furloom" "$work/bin/furloom-make-bodyparts"

# launch NAME HOME FOLDER [ENV=VALUE ...]: launches from elsewhere/ by a relative path and
# expects the program to have run in FOLDER; its standard error is left in $work/err.
launch() {
    name=$1 home=$2 folder=$3
    shift 3
    rm -f "$work/log" "$work/make.log"
    status=0
    (cd "$work/elsewhere" && env -u XDG_DATA_HOME HOME="$home" LAUNCH_LOG="$work/log" \
        MAKE_LOG="$work/make.log" "$@" ../bin/furloom-launch one 'two words') 2>"$work/err" ||
        status=$?
    [ "$status" -eq 3 ] || fail "$name: exit status $status, not the program's 3: $(cat "$work/err")"
    [ -f "$work/log" ] || fail "$name: the program next to the launcher did not run"
    [ "$(sed -n 1p "$work/log")" = "$folder" ] ||
        fail "$name: started in $(sed -n 1p "$work/log"), not in $folder"
    [ "$(sed -n '2,$p' "$work/log")" = "$(printf 'one\ntwo words')" ] ||
        fail "$name: arguments arrived as: $(sed -n '2,$p' "$work/log")"
    for staging in "$folder"/.bodyparts*; do
        [ ! -e "$staging" ] || fail "$name: left a staging folder: $staging"
    done
}

expect_samples() {
    name=$1 folder=$2
    # shellcheck disable=SC2012 # the listing is the expectation: an odd name fails it anyway
    [ "$(ls -A "$folder/bodyparts" | tr '\n' ' ')" = "dane_ankle15.bmp rb_tail1-3100.bmp " ] ||
        fail "$name: bodyparts/ holds: $(ls -A "$folder/bodyparts" 2>&1)"
    [ "$(cat "$work/err")" = "furloom-launch: first start: wrote the 2 sample body-part files into $folder/bodyparts/" ] ||
        fail "$name: said: $(cat "$work/err")"
}

expect_untouched() {
    name=$1
    [ ! -e "$work/make.log" ] || fail "$name: the generator ran: $(cat "$work/make.log")"
    [ ! -s "$work/err" ] || fail "$name: said: $(cat "$work/err")"
}

fresh_home() {
    rm -rf "${work:?}/home" "$work/my data"
    mkdir "$work/home"
}

fresh_home
default=$work/home/.local/share/furloom
launch "XDG_DATA_HOME unset" "$work/home" "$default"
expect_samples "first start" "$default"
echo mine >"$default/bodyparts/rb_tail1-3100.bmp"
rm "$default/bodyparts/dane_ankle15.bmp"
launch "second start" "$work/home" "$default"
expect_untouched "second start"
[ "$(ls "$default/bodyparts")" = rb_tail1-3100.bmp ] &&
    [ "$(cat "$default/bodyparts/rb_tail1-3100.bmp")" = mine ] ||
    fail "second start: bodyparts/ changed: $(ls "$default/bodyparts")"

fresh_home
launch "XDG_DATA_HOME empty" "$work/home" "$default" XDG_DATA_HOME=
expect_samples "XDG_DATA_HOME empty" "$default"
fresh_home
launch "XDG_DATA_HOME relative" "$work/home" "$default" XDG_DATA_HOME=data
expect_samples "XDG_DATA_HOME relative" "$default"
[ ! -e "$work/elsewhere/data" ] || fail "a relative XDG_DATA_HOME was used"
fresh_home
launch "XDG_DATA_HOME with a space" "$work/home" "$work/my data/furloom" XDG_DATA_HOME="$work/my data"
expect_samples "XDG_DATA_HOME with a space" "$work/my data/furloom"
[ ! -e "$default" ] || fail "XDG_DATA_HOME set, yet $default was made"

fresh_home
mkdir -p "$default/bodyparts"
launch "empty bodyparts/" "$work/home" "$default"
expect_untouched "empty bodyparts/"
[ -z "$(ls -A "$default/bodyparts")" ] || fail "empty bodyparts/ got: $(ls -A "$default/bodyparts")"

fresh_home
mkdir -p "$default"
ln -s "$work/nowhere" "$default/bodyparts"
launch "dangling bodyparts link" "$work/home" "$default"
expect_untouched "dangling bodyparts link"
[ -L "$default/bodyparts" ] && [ ! -e "$work/nowhere" ] || fail "the dangling link was followed"

fresh_home
launch "generator fails" "$work/home" "$default" MAKE_FAILS=1
[ ! -e "$default/bodyparts" ] || fail "generator fails: a half set was left in bodyparts/"
grep -q '^furloom-make-bodyparts: disk full$' "$work/err" &&
    grep -q "^furloom-launch: could not write the sample body parts into $default/bodyparts/\$" "$work/err" ||
    fail "generator fails: said: $(cat "$work/err")"
launch "after a failed first start" "$work/home" "$default"
expect_samples "after a failed first start" "$default"

echo "check-launcher: all cases passed"
