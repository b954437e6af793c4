#!/usr/bin/env bash
# The tests that run the start-up reads on threads of their own, built with ThreadSanitizer: over
# the in-memory files and over Linux files. A race fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset ci-tsan
cmake --build build/ci-tsan --target app_tests hardening_tests
export TSAN_OPTIONS="halt_on_error=1 exitcode=66"
build/ci-tsan/tests/app_tests --gtest_filter='Startup.ReadsRunAhead*:*FrmSelectOnFiles*'
build/ci-tsan/tests/hardening_tests --gtest_filter='*FrmSelectOnFiles*'
