#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing (the
# accessibility tests: a D-Bus session, the accessibility bus and the AT-SPI client library).
# scripts/setup.sh --win32 adds those of the Windows program (cross compilers, Wine).
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    googletest libgtest-dev libbenchmark-dev
    qt6-base-dev libgl-dev
    fonts-liberation xvfb xauth
    dbus-daemon at-spi2-core libatspi2.0-dev
    libxdamage-dev
)

# With --win32, also what builds the Windows program and runs its tests: the MinGW-w64 cross
# compilers, 64-bit Wine, zip, which packs the program, and msitools and wixl, which make and
# read its Windows Installer package (with faketime, which holds wixl's clock still).
# With --fuzz, clang and its libFuzzer runtime.
# With --package, what scripts/package-test.sh needs: dpkg-shlibdeps for the package's
# dependencies, lintian, the desktop and AppStream validators, xdotool to press OK, and xmllint
# with polkit's DTD (polkitd) for the helper's polkit action.
# With --i686, the 32-bit x86 Linux cross compiler and qemu's user-mode emulation that runs its
# programs (GoogleTest is built from the googletest package's sources).
# With --vm, what scripts/win32-i686-vm.sh needs to make and boot the emulated machine that runs
# the 32-bit Windows build: qemu's whole-machine emulation, debootstrap for its Debian root file
# system, mke2fs for its disk.
for option in "$@"; do
    case "$option" in
        --win32) packages+=(g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine wine64 fonts-wine zip msitools wixl faketime) ;;
        --i686) packages+=(g++-i686-linux-gnu qemu-user-static) ;;
        --vm) packages+=(qemu-system-x86 debootstrap e2fsprogs) ;;
        --fuzz) packages+=(clang libclang-rt-14-dev) ;;
        --package) packages+=(dpkg-dev lintian desktop-file-utils appstream xdotool libxml2-utils polkitd) ;;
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
