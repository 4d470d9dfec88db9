#!/bin/sh
# Every commit after the base below has a subject of at most 72 characters. The history up to
# the base is published and holds longer ones; it is not rewritten, so it is not checked. A
# checkout without the history after the base (a shallow clone, a source tarball) fails: it
# cannot show that the rule holds.
set -eu
source_dir=$1
base=85131b9
longest=72
cd "$source_dir"
command -v git >/dev/null || { echo "git is missing: run tools/setup"; exit 1; }
git rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
    { echo "$source_dir is no git checkout: its commit subjects cannot be checked"; exit 1; }
incomplete="the history after commit $base is not all in this clone; fetch it whole (git fetch --unshallow) to check the commit subjects"
git cat-file -e "$base^{commit}" 2>/dev/null || { echo "commit $base is missing: $incomplete"; exit 1; }
git merge-base --is-ancestor "$base" HEAD ||
    { echo "HEAD does not descend from commit $base: the commit subjects cannot be checked"; exit 1; }
# A shallow clone's cut below a commit after the base hides the commits behind it.
shallow=$(git rev-parse --git-path shallow)
if [ -s "$shallow" ]; then
    while read -r cut; do
        if git merge-base --is-ancestor "$base" "$cut" &&
            [ "$(git rev-parse "$cut")" != "$(git rev-parse "$base^{commit}")" ]; then
            echo "this clone is cut short at commit $cut: $incomplete"
            exit 1
        fi
    done <"$shallow"
fi
long=$(git log --format='%h %s' "$base..HEAD" | awk -v longest="$longest" \
    '{ subject = substr($0, index($0, " ") + 1) } length(subject) > longest { print length(subject) ": " $0 }')
if [ -n "$long" ]; then
    echo "commit subjects longer than $longest characters (reword them before they are published):"
    echo "$long"
    exit 1
fi
echo "$(git rev-list --count "$base..HEAD") commit subjects after $base are at most $longest characters"
