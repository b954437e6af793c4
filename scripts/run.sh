#!/usr/bin/env bash
# Sets up, builds and opens the window beside the bundled sample images.
# Uses the `try` preset (build/try, the program without tests), whose settings file is
# build/try/settings/Vantory.INI, not /etc; the `default` build is left as it is.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset try
cmake --build --preset try
mkdir -p build/try/settings
exec build/try/bin/splash-select
