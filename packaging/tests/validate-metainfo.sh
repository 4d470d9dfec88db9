#!/bin/sh
# appstreamcli on the installed metainfo alone and on the whole tree, which also checks that the
# desktop entry it launches is installed. validate-tree wants the folder above usr/.
set -eu
root=$1
for metainfo in "$root"/usr/share/metainfo/*.metainfo.xml; do
    appstreamcli validate --no-net "$metainfo"
done
appstreamcli validate-tree --no-net "$root"
