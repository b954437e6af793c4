#!/usr/bin/env bash
# The Windows program's start-up end to end, under Wine on its own Xvfb: the time from exec to
# the first paint of the window (bench_window_timer, as in bench/startup.sh) for
#   bare          a plain Win32 window of the window's size, one list box and one button;
#   small         the 64-bit Windows program beside the 4 sample images;
#   large         the same beside 32,767 images and a 32,767-entry language file;
# then the medians and the ratios small/bare (goal <= 1.1x) and large/bare (goal <= 2x).
# One Wine server runs through all rounds, so that no round pays for starting Wine's own
# processes; one round before them warms the caches and is not counted.
#
#   bench/startup-wine.sh [-b BUILD_DIR] [-w WIN_BUILD_DIR] [-n ROUNDS] [-c OTHER_PROGRAM]
#
# -b  the Linux build folder (default build/default): the timer, splash-lang, the sample images.
# -w  the Windows build folder (default build/mingw-x86_64, configured if absent).
# -n  the counted rounds (default 9).
# -c  another build of splash-select.exe (say, of an earlier commit) measured in the same rounds,
#     as small-other and large-other.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/startup/fixtures.sh

build=build/default
winbuild=build/mingw-x86_64
rounds=9
other=""
while getopts "b:w:n:c:" option; do
    case "$option" in
        b) build=$OPTARG ;;
        w) winbuild=$OPTARG ;;
        n) rounds=$OPTARG ;;
        c) other=$(realpath "$OPTARG") ;;
        *) exit 2 ;;
    esac
done

cmake --build "$build" --target splash-lang splash_samples bench_window_timer
if [ ! -f "$winbuild/CMakeCache.txt" ]; then
    cmake --preset mingw-x86_64 -B "$winbuild"
fi
cmake --build "$winbuild" --target splash-select bench_bare_win32_window
timer=$build/bench/bench_window_timer
if [ ! -x "$timer" ]; then
    echo "startup-wine.sh: bench_window_timer was not built (it needs libxdamage-dev)" >&2
    exit 2
fi
wine=$PWD/scripts/win32-wine.sh

work=$(mktemp -d /tmp/splash-startup-wine-XXXXXX)
export WINEPREFIX=$work/prefix
xvfb=""
cleanup() {
    "$wine" wineserver -k >/dev/null 2>&1 || true
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

start_display "$work"

echo "Making the Wine prefix and the folders in $work ..."
timeout 300 "$wine" wineboot --init >/dev/null 2>&1
"$wine" wineserver -w
# The persistent server keeps Wine's own processes running between the rounds.
"$wine" wineserver -p >/dev/null 2>&1 </dev/null

mkdir -p "$work/bare" "$work/small" "$work/large"
cp "$winbuild/bin/bench_bare_win32_window.exe" "$work/bare/"
cp "$winbuild/bin/splash-select.exe" "$work/small/"
cp "$build"/bin/SPLASH*.DAT "$work/small/"
cp "$winbuild/bin/splash-select.exe" "$work/large/"
fill_large_folder "$work/large" "$build/bin"
make_large_language "$build/bin/splash-lang" "$work/language.txt" "$work/large/TAMBRELLO.LNG"

kinds=(bare small large)
if [ -n "$other" ]; then
    kinds+=(small-other large-other)
    mkdir -p "$work/small-other" "$work/large-other"
    cp "$work"/small/SPLASH*.DAT "$work/small-other/"
    cp -al "$work"/large/. "$work/large-other/"
    rm "$work/large-other/splash-select.exe"
    cp "$other" "$work/small-other/splash-select.exe"
    cp "$other" "$work/large-other/splash-select.exe"
fi
command_of() {
    case "$1" in
        bare) echo "$work/bare/bench_bare_win32_window.exe" ;;
        *) echo "$work/$1/splash-select.exe" ;;
    esac
}

for ((round = 0; round <= rounds; round++)); do
    for kind in "${kinds[@]}"; do
        ms=$("$timer" --timeout 120 "$wine" "$(command_of "$kind")")
        if [ "$round" -gt 0 ]; then
            echo "$ms" >>"$work/$kind.times"
        fi
    done
    echo "round $round of $rounds done"
done

print_ratios "$work" "${kinds[@]}"
