#!/bin/sh
# The package depends on the Qt runtime libraries and the two font packages, recommends Qt's
# Wayland platform, unpacks to a tree that holds every installed file, and its changelog ends
# at its version:
# check-deb.sh DEB_DIR FILE...
set -eu
deb=$(echo "$1"/*.deb)
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "check-deb: $*" >&2
    exit 1
}

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# The Qt libraries' packages are named as the release names them (Debian 13 renamed them for
# its 64-bit time_t: libqt6core6t64), so they are looked up by the files they ship.
qt_packages=$(for library in Core Gui Widgets; do
    dpkg -S "/usr/lib/*/libQt6$library.so.6" | sed -n '1s/:.*//p'
done)
[ "$(echo "$qt_packages" | wc -w)" -eq 3 ] || fail "cannot find the Qt libraries' packages"
for package in $qt_packages fonts-wine fonts-comic-neue; do
    echo "$depends" | tr ',' '\n' | grep -q "^ *$package\( (\|$\)" ||
        fail "does not depend on $package"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
echo "$recommends" | tr ',' '\n' | grep -q "^ *qt6-wayland\( (\|$\)" ||
    fail "does not recommend qt6-wayland"

dpkg-deb -x "$deb" "$work"
"$(dirname "$0")/check-tree.sh" "$work" usr "$@"

# The changelog's latest entry is this version.
package=$(dpkg-deb -f "$deb" Package)
version=$(dpkg-deb -f "$deb" Version)
zcat "$work/usr/share/doc/$package/changelog.gz" >"$work/changelog"
latest=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[ "$latest" = "$version" ] || fail "the changelog's latest entry is $latest, the package $version"
