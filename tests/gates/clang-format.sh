#!/bin/sh
# Every C++ source and header of the project, tests included, is formatted as the committed
# .clang-format says. Names each file that is not and how to fix it.
set -eu
source_dir=$1
gates=$(dirname "$0")
cd "$source_dir"
command -v clang-format >/dev/null || { echo "clang-format is missing: run tools/setup"; exit 1; }
list=$(mktemp)
trap 'rm -f "$list"' EXIT
"$gates/project-files" . | grep -E '\.(cpp|h)$' >"$list" || true
[ -s "$list" ] || { echo "no C++ files found below $source_dir"; exit 1; }
# One call for all files; its report names each file and line that differs.
if ! tr '\n' '\0' <"$list" | xargs -0 clang-format --dry-run -Werror; then
    echo "not formatted as .clang-format says; fix with: clang-format -i FILE..."
    exit 1
fi
echo "$(wc -l <"$list") C++ files formatted ($(clang-format --version))"
