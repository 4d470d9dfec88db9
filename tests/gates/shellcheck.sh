#!/bin/sh
# Every shell script of the project passes shellcheck: the files that start with a sh or bash
# shebang, and the *.sh files, sourced ones included. The settings are the checkout's
# .shellcheckrc, so that shellcheck run by hand says the same.
set -eu
source_dir=$1
gates=$(dirname "$0")
cd "$source_dir"
command -v shellcheck >/dev/null || { echo "shellcheck is missing: run tools/setup"; exit 1; }
list=$(mktemp)
trap 'rm -f "$list"' EXIT
"$gates/project-files" . >"$list"
{
    grep -E '\.sh$' "$list" || true
    # The first line of every file, read by one process: the checkout holds hundreds.
    # shellcheck disable=SC2016 # the dollars are awk's
    tr '\n' '\0' <"$list" | xargs -0 awk \
        'FNR == 1 { if ($0 ~ /^#!(\/usr)?\/bin\/(env +)?(ba|da)?sh([ \t]|$)/) print FILENAME; nextfile }'
} | sort -u >"$list.scripts"
mv "$list.scripts" "$list"
[ -s "$list" ] || { echo "no shell scripts found below $source_dir"; exit 1; }
if ! tr '\n' '\0' <"$list" | xargs -0 shellcheck; then
    echo "shellcheck found the faults above"
    exit 1
fi
echo "$(wc -l <"$list") shell scripts pass ($(shellcheck --version | sed -n 's/^version: //p'))"
