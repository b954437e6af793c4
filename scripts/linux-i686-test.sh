#!/usr/bin/env bash
# Builds the core and its tests as static 32-bit x86 Linux programs and runs them under qemu's
# user-mode emulation, so that every rule of the core is tested with the 32-bit pointers, sizes
# and long of the shipped Windows program. Left out, by label, are the tests this run cannot
# give what they need:
#   dynamic-linking  they take the place of a C library function (InterruptedSave), which a
#                    static program cannot do
#   shell            they start other programs through the shell (the splash-lang tool tests);
#                    the shell cannot start a 32-bit program here
#   needs-iconv-modules
#                    they compare our code pages with glibc's converters (iconv), which glibc
#                    loads as modules at run time; a static program has none to load
# Extra arguments go to ctest (e.g. -R Catalogue or --verbose).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh --i686
start=$SECONDS
cmake --preset linux-i686
cmake --build --preset linux-i686
ctest --preset linux-i686 -j "$(nproc)" "$@"
echo "linux-i686: built and tested in $((SECONDS - start)) s"
