#!/usr/bin/env bash
# check.sh SOURCE BUILD ARCH: installs the build into a new folder, builds the storage example and the library maker
# against it with find_package, runs the example beside the installed DLL, and makes a library with the installed
# maker.
set -euo pipefail
source=$1 build=$2 arch=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
# The installed DLL carries no debug information, only the link to the file beside it that has it.
sections=$("$arch-w64-mingw32-objdump" -h "$work/prefix/bin/QXZTX050.dll")
! grep -q ' \.debug_' <<<"$sections" || { echo "the installed DLL carries debug information"; exit 1; }
grep -q ' \.gnu_debuglink ' <<<"$sections" || { echo "the installed DLL does not link its debug information"; exit 1; }
"$arch-w64-mingw32-objdump" -h "$work/prefix/bin/QXZTX050.dll.debug" | grep -q ' \.debug_info ' ||
    { echo "the installed debug file has no debug information"; exit 1; }
cmake -S "$source/tests/package/consumer" -B "$work/consumer" -G Ninja --log-level=WARNING \
    --toolchain "$source/cmake/mingw.cmake" -DZT_ARCH="$arch" -DCMAKE_PREFIX_PATH="$work/prefix" \
    -DEXAMPLE="$source/examples/storage.c" -DLIBRARY_MAKER="$source/tools/ztlibrary.cpp" >/dev/null
cmake --build "$work/consumer" >/dev/null

cp "$work/consumer/consumer.exe" "$work/prefix/bin/"
sorted=$("$source/scripts/wine" "$work/prefix/bin/consumer.exe" pear apple fig | tr -d '\r' | tr '\n' ' ')
[ "$sorted" = "apple fig pear " ] || { echo "the installed host printed: $sorted"; exit 1; }

cp "$source/examples/viewer/key_list.zt" "$work/"
made=$(cd "$work" && "$source/scripts/wine" "$work/prefix/bin/ztlibrary.exe" keys.lib keys=key_list.zt | tr -d '\r')
[ "${made%%:*}" = "keys.zto" ] && [ "$(head -c 4 "$work/keys.lib")" = "HDR*" ] ||
    { echo "the installed library maker printed: $made"; exit 1; }
