#!/bin/sh
# Installs the build into a fresh tree laid out as the package lays out a system:
# stage.sh BUILD_DIR ROOT  ->  ROOT/usr/bin/furloom ...
set -eu
build=$1 root=$2
rm -rf "$root"
cmake --install "$build" --prefix "$root/usr"
