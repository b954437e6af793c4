#!/usr/bin/env bash
# Sets up, builds and opens the window beside the bundled sample images.
# The settings file goes to build/default/settings/Vantory.INI, not to /etc.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset default -DSPLASH_SETTINGS_DIR="$PWD/build/default/settings"
cmake --build --preset default
mkdir -p build/default/settings
exec build/default/bin/splash-select
