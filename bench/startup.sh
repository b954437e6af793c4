#!/usr/bin/env bash
# Start-up end to end, under Xvfb: the time from exec to the first paint of the window
# (bench_window_timer) for
#   bare          a bare Qt dialog of the window's size, one list and one button;
#   small         the Qt program beside the 4 sample images;
#   large         the Qt program beside 32,767 images and a 32,767-entry language file;
# then the medians and the ratios small/bare (goal <= 1.1x) and large/bare (goal <= 2x).
# Every round runs each kind once, in turn, so that all share the machine's moods; one round
# before them warms the caches and is not counted.
# Last, memory, the largest of 3 runs each: the program's peak resident memory at its first paint
# in the large case against the bare dialog's (goal <= 1.5x), and while it previews an
# 8000 x 6000 bitmap (the only image of its folder) against the bare dialog's plus the decoded
# picture (8000 x 6000 x 4 bytes) (goal <= 1.3x).
#
#   bench/startup.sh [-b BUILD_DIR] [-n ROUNDS] [-c OTHER_PROGRAM]
#
# -b  the build folder (default build/default); the script builds what it runs there.
# -n  the counted rounds (default 9).
# -c  another build of splash-select (say, of an earlier commit) measured in the same rounds,
#     as small-other and large-other.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/startup/fixtures.sh

build=build/default
rounds=9
other=""
while getopts "b:n:c:" option; do
    case "$option" in
        b) build=$OPTARG ;;
        n) rounds=$OPTARG ;;
        c) other=$(realpath "$OPTARG") ;;
        *) exit 2 ;;
    esac
done

cmake --build "$build" --target splash-select splash-lang splash_samples bench_bare_qt_dialog bench_window_timer
timer=$build/bench/bench_window_timer
bare=$build/bench/bench_bare_qt_dialog
if [ ! -x "$timer" ]; then
    echo "startup.sh: bench_window_timer was not built (it needs libxdamage-dev)" >&2
    exit 2
fi

work=$(mktemp -d /tmp/splash-startup-XXXXXX)
xvfb=""
cleanup() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# The program finds its images and language file beside itself: each folder gets a copy.
make_folder() {
    local folder=$1 program=$2
    mkdir -p "$folder"
    cp "$program" "$folder/splash-select"
}

echo "Making the folders in $work ..."
kinds=(bare small large)
make_folder "$work/small" "$build/bin/splash-select"
cp "$build"/bin/SPLASH*.DAT "$work/small/"

make_folder "$work/large" "$build/bin/splash-select"
fill_large_folder "$work/large" "$build/bin"
make_large_language "$build/bin/splash-lang" "$work/language.txt" "$work/large/TAMBRELLO.LNG"

if [ -n "$other" ]; then
    kinds+=(small-other large-other)
    make_folder "$work/small-other" "$other"
    cp "$work"/small/SPLASH*.DAT "$work/small-other/"
    mkdir -p "$work/large-other"
    cp -al "$work"/large/. "$work/large-other/"
    rm "$work/large-other/splash-select"
    cp "$other" "$work/large-other/splash-select"
fi

start_display "$work"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

command_of() {
    if [ "$1" = bare ]; then
        echo "$bare"
    else
        echo "$work/$1/splash-select"
    fi
}

for ((round = 0; round <= rounds; round++)); do
    for kind in "${kinds[@]}"; do
        ms=$("$timer" --timeout 60 "$(command_of "$kind")")
        if [ "$round" -gt 0 ]; then
            echo "$ms" >>"$work/$kind.times"
        fi
    done
    echo "round $round of $rounds done"
done

# An 8000 x 6000 bitmap of 24 bits, black: the headers, then rows of zeros.
write_large_bitmap() {
    # The four bytes of a 32-bit number, lowest first, as printf escapes.
    le32() {
        printf '\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255))
    }
    local pixels=$((8000 * 3 * 6000))
    {
        printf 'BM'
        printf "$(le32 $((54 + pixels)))$(le32 0)$(le32 54)"
        printf "$(le32 40)$(le32 8000)$(le32 6000)\\x01\\x00\\x18\\x00$(le32 0)$(le32 "$pixels")"
        printf "$(le32 2835)$(le32 2835)$(le32 0)$(le32 0)"
        head -c "$pixels" /dev/zero
    } >"$1"
}

print_ratios "$work" "${kinds[@]}"

# The peak resident memory of a command at its first paint, in KiB: the largest of 3 runs.
peak() {
    local most=0 kib
    for ((i = 0; i < 3; i++)); do
        kib=$("$timer" --timeout 120 --rss "$1" | awk '{ print $2 }')
        if [ "$kib" -gt "$most" ]; then
            most=$kib
        fi
    done
    echo "$most"
}
bare_kib=$(peak "$bare")

echo
echo "Memory at the window, large case ..."
for kind in "${kinds[@]}"; do
    case "$kind" in
        large*) ;;
        *) continue ;;
    esac
    awk -v p="$(peak "$work/$kind/splash-select")" -v b="$bare_kib" -v name="$kind" 'BEGIN {
        r = p / b
        printf "peak KiB: %s %d, bare dialog %d: %.2fx (goal <= 1.5x): %s\n", name, p, b, r, (r <= 1.5) ? "met" : "NOT met"
    }'
done

echo
echo "Memory while previewing an 8000 x 6000 bitmap ..."
make_folder "$work/preview" "$build/bin/splash-select"
write_large_bitmap "$work/preview/SPLASH_8000x6000.DAT"
program_kib=$(peak "$work/preview/splash-select")
picture_kib=$((8000 * 6000 * 4 / 1024))
awk -v p="$program_kib" -v b="$bare_kib" -v d="$picture_kib" 'BEGIN {
    r = p / (b + d)
    printf "peak KiB: program %d, bare dialog %d, decoded picture %d\n", p, b, d
    printf "ratio program / (bare + picture): %.2fx (goal <= 1.3x): %s\n", r, (r <= 1.3) ? "met" : "NOT met"
}'
