#!/bin/sh
# Installs the package into this machine with dpkg, renders the default Great Dane with the
# installed furloom-render in an empty folder, and removes the package again (unless a furloom
# package was installed before): deb-install.sh DEB_DIR BUILT_RENDER
# Exits 77 (skipped) when not root.
set -eu
deb=$(echo "$1"/*.deb)
built_render=$2
if [ "$(id -u)" -ne 0 ]; then
    echo "deb-install: skipped, installing a package with dpkg needs root"
    exit 77
fi
fail() {
    echo "deb-install: $*" >&2
    exit 1
}

package=$(dpkg-deb -f "$deb" Package)
was_installed=no
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    was_installed=yes
fi
work=$(mktemp -d)
cleanup() {
    rm -rf "$work"
    if [ "$was_installed" = no ]; then
        dpkg --remove "$package" >/dev/null || echo "deb-install: could not remove $package" >&2
    else
        echo "deb-install: $package was installed before; leaving this build's version installed"
    fi
}
trap cleanup EXIT

dpkg -i "$deb"
dpkg-query -W -f='${Status}' "$package" | grep -q 'install ok installed' ||
    fail "$package is not fully installed"

mkdir "$work/empty" "$work/built"
(cd "$work/empty" && env -u QT_QPA_PLATFORM /usr/bin/furloom-render --breed dane -o dane.png)
[ "$(ls "$work/empty")" = dane.png ] || fail "the render folder holds: $(ls "$work/empty")"
kind=$(file -b "$work/empty/dane.png")
echo "$kind" | grep -q '^PNG image data, 393 x 409,' || fail "not a 393x409 PNG: $kind"
(cd "$work/built" && env -u QT_QPA_PLATFORM "$built_render" --breed dane -o dane.png)
cmp "$work/empty/dane.png" "$work/built/dane.png" ||
    fail "the installed program renders another picture than the built one"
echo "deb-install: /usr/bin/furloom-render wrote $kind"
