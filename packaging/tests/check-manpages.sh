#!/bin/sh
# The installed manual pages format without groff warnings, and the pages of furloom-render and
# furloom-make-bodyparts describe every option that the program's own --help lists:
# check-manpages.sh PREFIX
set -eu
prefix=$(cd "$1" && pwd)
man1=$prefix/share/man/man1
fail() {
    echo "check-manpages: $*" >&2
    exit 1
}

for page in "$man1"/*.1.gz; do
    warnings=$(zcat "$page" | groff -man -ww -z -Tutf8 2>&1)
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done

for program in furloom-render furloom-make-bodyparts; do
    text=$(zcat "$man1/$program.1.gz" | groff -man -Tascii -P-cbou 2>/dev/null)
    options=$(env -u QT_QPA_PLATFORM "$prefix/bin/$program" --help |
        sed -n 's/^ \{1,\}\(-[^ ].*[^ ]\)  .*/\1/p' | tr ',' '\n' | sed 's/^ *//;s/ .*//')
    [ -n "$options" ] || fail "found no options in $program --help"
    for option in $options; do
        echo "$text" | grep -qE -- "(^|[^-[:alnum:]])$option([^-[:alnum:]]|\$)" ||
            fail "$program.1 does not describe $option"
    done
    echo "check-manpages: $program.1 covers $(echo "$options" | tr '\n' ' ')"
done
