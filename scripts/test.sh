#!/usr/bin/env bash
# Sets up, builds and runs every test: the ordinary build and the sanitizer build, then the
# tests that run threads under ThreadSanitizer (scripts/tsan-test.sh).
# Usage: scripts/test.sh [preset...]   (default: default asan; CI passes ci ci-asan)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
presets=("$@")
if [ ${#presets[@]} -eq 0 ]; then
    presets=(default asan)
fi
for preset in "${presets[@]}"; do
    echo "== $preset =="
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset" -j "$(nproc)"
done
scripts/tsan-test.sh
