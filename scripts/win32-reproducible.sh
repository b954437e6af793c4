#!/usr/bin/env bash
# Checks that the shipped Windows build is reproducible: builds the mingw-i686 preset (if not
# built yet) and a second time from nothing in another folder, without ccache, and compares both
# executables, the zip and the Windows Installer package byte for byte. Then checks the zip's
# and the package's contents.
#   BUILD_DIR  the first build (default: build/mingw-i686, the preset's)
set -euo pipefail
cd "$(dirname "$0")/.."
first=${BUILD_DIR:-build/mingw-i686}
second=$first-again

if [ ! -f "$first/CMakeCache.txt" ]; then
    cmake --preset mingw-i686 -B "$first"
fi
cmake --build "$first"
rm -rf "$second"
start=$SECONDS
# Without the tests, which the files compared do not depend on.
cmake --preset mingw-i686 -B "$second" -DSPLASH_BUILD_TESTS=OFF >/dev/null
CCACHE_DISABLE=1 cmake --build "$second"
echo "win32-reproducible.sh: second build in $((SECONDS - start)) s"

zip=$(cd "$first" && ls splash-select-*-win32.zip)
msi=${zip%.zip}.msi
status=0
for file in bin/splash-select.exe bin/splash-lang.exe bin/splash-order.exe "$zip" "$msi"; do
    if cmp -s "$first/$file" "$second/$file"; then
        echo "reproducible: $file $(sha256sum <"$first/$file" | cut -c1-16)"
    else
        echo "win32-reproducible.sh: $file differs between two builds of the same sources" >&2
        status=1
    fi
done

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$first/CMakeCache.txt")
built=$(cd "$first" && pwd)
cmake -DZIP="$built/$zip" -DPACKAGE_NAME="${zip%.zip}" -DVERSION="$version" \
    -DWORK_DIR="$built/package-check" \
    -DPROGRAMS="$built/bin/splash-lang.exe;$built/bin/splash-order.exe;$built/bin/splash-select.exe" \
    -P tests/win32/CheckPackage.cmake
cmake -DMSI="$built/$msi" -DVERSION="$version" -DWXS=packaging/windows/splash-select.wxs \
    -DWORK_DIR="$built/msi-check" \
    -DPROGRAMS="$built/bin/splash-lang.exe;$built/bin/splash-order.exe;$built/bin/splash-select.exe" \
    -P tests/win32/CheckMsi.cmake
rm -rf "$second" "$built/package-check" "$built/msi-check"
exit $status
