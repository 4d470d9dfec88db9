#!/bin/sh
# The installed manual pages format without groff warnings, and furloom-render's page describes
# every option that the program's own --help lists: check-manpages.sh PREFIX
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

text=$(zcat "$man1/furloom-render.1.gz" | groff -man -Tascii -P-cbou 2>/dev/null)
options=$(env -u QT_QPA_PLATFORM "$prefix/bin/furloom-render" --help |
    sed -n 's/^ \{1,\}\(-[^ ].*[^ ]\)  .*/\1/p' | tr ',' '\n' | sed 's/^ *//;s/ .*//')
[ -n "$options" ] || fail "found no options in furloom-render --help"
for option in $options; do
    echo "$text" | grep -qE -- "(^|[^-[:alnum:]])$option([^-[:alnum:]]|\$)" ||
        fail "furloom-render.1 does not describe $option"
done
echo "check-manpages: furloom-render.1 covers $(echo "$options" | tr '\n' ' ')"
