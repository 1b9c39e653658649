#!/usr/bin/env bash
# import_library.sh ARCH DLL DEF LIBRARY
# The DLL exports plain names, but an x86 host asks the linker for "name@bytes": the import library gets those from
# the DLL's own symbols.
set -euo pipefail
tools=$1-w64-mingw32 dll=$2 def=$3 library=$4

if [ "$1" = i686 ]; then
    "$tools-nm" "$dll" | sed -nE 's/^[0-9a-f]+ T _([A-Za-z0-9_]+)(@[0-9]+)$/\1 \2/p' |
        awk 'NR == FNR { bytes[$1] = $2; next } { $1 = $1 bytes[$1]; print }' - "$def" >"$library.new"
else
    cp "$def" "$library.new"
fi
if [ ! -f "$library" ] || ! cmp -s "$library.new" "$library.def"; then
    "$tools-dlltool" -k -d "$library.new" -l "$library"
fi
mv "$library.new" "$library.def"
touch "$library.stamp"
