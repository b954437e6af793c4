#!/usr/bin/env bash
# Runs a Windows program under Wine with the project's own Wine prefix, quietly: 64-bit Wine where
# it is installed, else the Wine there is (the emulated machine of win32-i686-vm.sh has only the
# 32-bit one). CMake uses it to run the Windows tests (the cross build's test runner) and
# win32-test.sh starts through it.
# "win32-wine.sh wineserver ARGS" runs the Wine server of that prefix instead.
#   WINEPREFIX  the prefix to use; default: a folder of our own under the temporary folder
#   DISPLAY     the X display to show windows on (win32-test.sh starts an Xvfb for it)
set -euo pipefail

export WINEPREFIX="${WINEPREFIX:-${TMPDIR:-/tmp}/splash-wine-$(id -u)}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko prompts: the tests need neither.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

# "win32-wine.sh wineserver -k" reaches the Wine server of the same prefix.
if [ "${1:-}" = wineserver ]; then
    shift
    for candidate in wineserver64 /usr/lib/wine/wineserver64 wineserver; do
        if command -v "$candidate" >/dev/null 2>&1; then
            exec "$candidate" "$@"
        fi
    done
    echo "win32-wine.sh: the Wine server is not installed" >&2
    exit 127
fi

wine=""
for candidate in wine64 /usr/lib/wine/wine64 wine; do
    if command -v "$candidate" >/dev/null 2>&1; then
        wine="$candidate"
        break
    fi
done
if [ -z "$wine" ]; then
    echo "win32-wine.sh: Wine is not installed (scripts/setup.sh --win32)" >&2
    exit 127
fi

exec "$wine" "$@"
