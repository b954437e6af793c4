#!/usr/bin/env bash
# Builds the 64-bit Windows program and its tests and runs the tests under Wine on a virtual X
# display of their own.
#   BUILD_DIR   the build folder (default: build/mingw-x86_64, the preset's)
#   WINEPREFIX  the Wine prefix (default: a fresh one under the temporary folder, removed after)
# Extra arguments go to ctest (e.g. -R win32 or --verbose).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build_dir=${BUILD_DIR:-build/mingw-x86_64}

for tool in Xvfb x86_64-w64-mingw32-g++-posix; do
    if ! command -v "$tool" >/dev/null; then
        echo "win32-test.sh: $tool is missing (scripts/setup.sh --win32)" >&2
        exit 1
    fi
done

own_prefix=""
if [ -z "${WINEPREFIX:-}" ]; then
    own_prefix=$(mktemp -d "${TMPDIR:-/tmp}/splash-wine.XXXXXX")
    export WINEPREFIX=$own_prefix
fi
export WINEDEBUG=${WINEDEBUG:--all}
wine="$root/scripts/win32-wine.sh"

xvfb_pid=""
cleanup() {
    "$wine" wineserver -k >/dev/null 2>&1 || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    [ -n "$own_prefix" ] && rm -rf "$own_prefix"
}
trap cleanup EXIT

# A display of our own: the first free number from 90.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
done

# A new prefix is made on first use; that can take a while and now and then fails on a slow
# machine, so it is made before any test starts, with a time limit and more tries, while the
# build runs.
boot_prefix() {
    for attempt in 1 2 3; do
        if timeout 180 "$wine" wineboot --init >/dev/null 2>&1 &&
            timeout 60 "$wine" wineserver -w; then
            return 0
        fi
        echo "win32-test.sh: wineboot failed (attempt $attempt)" >&2
        "$wine" wineserver -k >/dev/null 2>&1 || true
    done
    return 1
}
boot_prefix &
boot_pid=$!

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    cmake --preset mingw-x86_64 -B "$build_dir"
fi
cmake --build "$build_dir" -j"$(nproc)"

if ! wait "$boot_pid"; then
    echo "win32-test.sh: the Wine prefix could not be made" >&2
    exit 1
fi

# (No persistent server: the system processes Wine starts would hold the test output open.)
ctest --test-dir "$build_dir" --output-on-failure --timeout 300 "$@"
