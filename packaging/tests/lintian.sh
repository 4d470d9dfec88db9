#!/bin/sh
# Lintian on the built package: no error and no warning, and in an optimised build none of the
# hardening tags either (lintian files those as information only). The other informational,
# pedantic and experimental tags are printed for the record: lintian.sh DEB_DIR CONFIG
set -eu
deb=$(echo "$1"/*.deb)
config=$2
command -v lintian >/dev/null || { echo "lintian: not installed; run tools/setup" >&2; exit 1; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT

status=0
lintian --display-info --pedantic --display-experimental --fail-on error,warning "$deb" \
    >"$out" 2>&1 || status=$?
# Its note about running as root is no finding.
grep -v '^running with root privileges is not recommended!$' "$out" || true
if [ "$status" -ne 0 ] || grep -q '^[EW]: ' "$out"; then
    echo "lintian: exit status $status; errors or warnings above" >&2
    exit 1
fi
# Lintian reports a program as not fortified when none of its calls had a size the compiler
# knew, which is no fault; the flag is there when any program of the package has fortified
# calls, since one build makes them all.
fortified=no
root=$(mktemp -d)
trap 'rm -f "$out"; rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
for program in "$root"/usr/bin/*; do
    if objdump -T "$program" 2>/dev/null | grep -q '__[a-z_]*_chk\b'; then
        fortified=yes
    fi
done
case $config in
Debug) ;;
*)
    if grep ' hardening-' "$out" | grep -qv ' hardening-no-fortify-functions '; then
        echo "lintian: a $config build lacks hardening flags" >&2
        exit 1
    fi
    if [ "$fortified" = no ]; then
        echo "lintian: a $config build without _FORTIFY_SOURCE: no program has fortified calls" >&2
        exit 1
    fi
    ;;
esac
echo "lintian: no errors, no warnings"
