#!/usr/bin/env bash
# Takes docs/screenshot.png: the window with the sample images, on a virtual X display
# (Xvfb :99, 1024x768x24, or the next free display), cropped to the window.
# Builds first when needed. BUILD_DIR picks another build folder (default: build/default).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build_dir=${BUILD_DIR:-build/default}

for tool in Xvfb xwininfo import; do
    if ! command -v "$tool" >/dev/null; then
        echo "screenshot.sh: $tool is missing (packages xvfb, x11-utils, imagemagick)" >&2
        exit 1
    fi
done

if [ ! -x "$build_dir/bin/splash-select" ]; then
    cmake --preset default -B "$build_dir"
fi
cmake --build "$build_dir" --target splash-select splash_samples

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The program and its images in a folder of their own, as installed.
cp "$build_dir/bin/splash-select" "$build_dir"/bin/SPLASH*.DAT "$work/"

display=99
while [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 100); do
    xwininfo -root >/dev/null 2>&1 && break
    sleep 0.1
done

(cd "$work" && QT_QPA_PLATFORM=xcb exec ./splash-select) >"$work/app.log" 2>&1 &
app_pid=$!
geometry=""
for _ in $(seq 100); do
    if info=$(xwininfo -name Mordavel 2>/dev/null); then
        x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
        y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
        w=$(awk '/Width:/ {print $2}' <<<"$info")
        h=$(awk '/Height:/ {print $2}' <<<"$info")
        if grep -q IsViewable <<<"$info"; then
            geometry="${w}x${h}+${x}+${y}"
            break
        fi
    fi
    sleep 0.1
done
if [ -z "$geometry" ]; then
    echo "screenshot.sh: the window did not appear" >&2
    cat "$work/app.log" "$work/xvfb.log" >&2
    exit 1
fi
sleep 1  # let the first paint finish

mkdir -p docs
import -window root -crop "$geometry" +repage -strip "$work/shot.png"
mv "$work/shot.png" "$root/docs/screenshot.png"
echo "docs/screenshot.png: $geometry, $(stat -c %s docs/screenshot.png) bytes"
