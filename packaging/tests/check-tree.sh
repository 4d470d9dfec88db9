#!/bin/sh
# Checks an installed tree: check-tree.sh ROOT PREFIX FILE..., FILE relative to ROOT/PREFIX.
# Every file must be there, the programs executable, the icon a 48 x 48 PNG, and the menu
# entry, the metainfo and the icon must name each other.
set -eu
root=$1 prefix=$root/$2
shift 2
fail() {
    echo "check-tree: $*" >&2
    exit 1
}

for file in "$@"; do
    [ -f "$prefix/$file" ] || fail "missing $file"
    case $file in
    bin/*) [ -x "$prefix/$file" ] || fail "$file is not executable" ;;
    esac
done

desktop=$(find "$prefix/share/applications" -name '*.desktop')
[ "$(echo "$desktop" | wc -l)" -eq 1 ] || fail "expected one desktop entry, found: $desktop"
id=$(basename "$desktop" .desktop)

exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
icon=$(sed -n 's/^Icon=//p' "$desktop")
png=$prefix/share/icons/hicolor/48x48/apps/$icon.png
[ -f "$png" ] || fail "Icon=$icon is not in the hicolor theme at 48x48"
file -b "$png" | grep -q '^PNG image data, 48 x 48,' ||
    fail "icon is not a 48x48 PNG: $(file -b "$png")"

metainfo=$prefix/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "no metainfo named after the desktop entry $id"
grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $id.desktop"
if cat "$metainfo" "$prefix"/share/doc/*/copyright | grep -q '@[A-Z_]*@' ||
    zcat "$prefix"/share/man/man1/*.gz | grep -q '@[A-Z_]*@'; then
    fail "unreplaced @VARIABLE@ in an installed file"
fi
echo "check-tree: $# files in place under $prefix"
