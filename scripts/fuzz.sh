#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) and
# runs each fuzz target for a while, starting from the seed corpus that fuzz_seeds generates.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target...]
#        targets: profile language bitmap (default: all three)
# Exits non-zero when a target finds a fault; the input that found it is kept in
# build/fuzz/findings/ (replay it with: build/fuzz/fuzz/fuzz_<target> <file>).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(profile language bitmap)
fi

scripts/setup.sh --fuzz

cmake --preset fuzz
cmake --build --preset fuzz

out=build/fuzz
rm -rf "$out/seeds"
"$out/fuzz/fuzz_seeds" "$out/seeds"
mkdir -p "$out/findings"

failed=()
for target in "${targets[@]}"; do
    echo "== fuzz_$target: $seconds s =="
    corpus="$out/corpus/$target"
    mkdir -p "$corpus"
    # The corpus folder keeps what a run learned for the next one; the seeds are read only.
    # One input that runs for 10 s is a hang, and a finding like a crash.
    if ! "$out/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$out/findings/$target-" "$corpus" "$out/seeds/$target"; then
        failed+=("$target")
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "Findings in: ${failed[*]} (inputs in $out/findings/)" >&2
    exit 1
fi
echo "No finding."
