#!/bin/sh
# Builds the Debian package from a build tree into a fresh folder: build-deb.sh BUILD_DIR OUT_DIR
set -eu
build=$1 out=$2
rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out"
set -- "$out"/*.deb
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
    echo "build-deb: expected one .deb in $out" >&2
    exit 1
fi
