#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
# scripts/setup.sh --win32 adds those of the Windows program (cross compilers, Wine).
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    googletest libgtest-dev libbenchmark-dev
    qt6-base-dev libgl-dev
    fonts-liberation xvfb xauth
    libxdamage-dev
)

# With --win32, also what builds the Windows program and runs its tests: the MinGW-w64 cross
# compilers and 64-bit Wine.
# With --fuzz, clang and its libFuzzer runtime.
# With --package, what scripts/package-test.sh needs: dpkg-shlibdeps for the package's
# dependencies, lintian, the desktop and AppStream validators, and xdotool to press OK.
for option in "$@"; do
    case "$option" in
        --win32) packages+=(g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine wine64 fonts-wine) ;;
        --fuzz) packages+=(clang libclang-rt-14-dev) ;;
        --package) packages+=(dpkg-dev lintian desktop-file-utils appstream xdotool) ;;
        *) echo "setup.sh: unknown option $option" >&2; exit 2 ;;
    esac
done

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
