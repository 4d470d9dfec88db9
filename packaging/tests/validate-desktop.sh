#!/bin/sh
# desktop-file-validate on every installed menu entry; its hints and warnings count as failures.
set -eu
status=0
for desktop in "$1"/share/applications/*.desktop; do
    report=$(desktop-file-validate "$desktop" 2>&1) || status=1
    if [ -n "$report" ]; then
        echo "$report" >&2
        status=1
    fi
done
exit $status
