#!/usr/bin/env bash
# Runs the shipped 32-bit Windows build under 32-bit Wine, in an emulated amd64 machine: the
# kernels of these machines run no 32-bit code, so a whole machine is emulated (qemu, TCG), whose
# own Debian kernel does. In the machine, on Xvfb: the Windows test suites of the build (the ones
# scripts/win32-test.sh runs on the 64-bit build), among them the end-to-end run of the built
# splash-select.exe. Here: the checks that only read the build's files.
#
#   scripts/win32-i686-vm.sh [--bench] [BUILD]
#       BUILD    the mingw-i686 build folder (default build/mingw-i686), configured and built
#                if need be
#       --bench  first, in the same machine and run: the start-up of the 32-bit splash-select.exe
#                beside the sample images against a plain 32-bit window, from exec to the first
#                paint (bench/startup-wine.sh's "small" and "bare"); min, median, max, ratio
#
#   SPLASH_VM_TESTS         a ctest regular expression: the suites to run in the machine (default
#                           all)
#   SPLASH_VM_TIMEOUT       seconds the machine may run, boot included (default 2400)
#   SPLASH_VM_MIRROR        the Debian mirror the machine's image is made from
#   SPLASH_VM_BENCH_ROUNDS  the counted starts of each program with --bench (default 9)
#   SPLASH_BENCH_BUILD      the Linux build that gives --bench its timer and sample images
#                           (default build/default)
#
# The image (a Debian root file system with 32-bit Wine, and a Wine prefix made in it) is made
# once, as root, and kept in BUILD/vm; a run boots it and throws its changes away. The source and
# build folders are handed in at their own paths (9p), where the tests' built-in paths point, and
# the suites' output comes back in BUILD/vm/run. Prints each program's PE machine type, then
# "N passed, N failed"; exits non-zero on a failed test, a crash, a suite that did not pass, did
# not run to its end or ran no test case, a window --bench did not see, a time-out, or when the
# machine cannot be made or booted.
set -euo pipefail

# Debian's own release, the one these machines run.
suite=bookworm
# libxdamage1: the start-up timer, a program of this machine's Linux build, draws on it.
guest_packages="wine wine32:i386 xvfb xauth cmake fonts-wine fonts-liberation libxdamage1"
# Changes when the image's recipe does, so that an image made by an older one is made again.
image_recipe="3 $suite $guest_packages"
# The checks that read the build's files and run nothing: they run here, not in the machine.
file_check_tests='^win32_(program_file|package|msi)'
# Not in the machine either: the Windows Installer package's life, which scripts/win32-test.sh
# runs on the 64-bit package; the machine's Wine has no use for a second run of it.
not_in_machine="$file_check_tests|^win32_installer\$"

# =============================================================================================
# Inside the machine: its init (/sbin/splash-init in the image) runs this script from the shared
# source folder, "--guest prepare" while the image is made, "--guest run" for a run. The kernel
# hands the words of its command line it does not know to init as its environment: SPLASH_*.

# The init has mounted /proc, /sys, /dev, a fresh /tmp and /run, and the source folder.
guest_mounts() {
    mkdir -p /dev/pts /dev/shm
    mount -t devpts devpts /dev/pts
    mount -t tmpfs tmpfs /dev/shm
    if [ "$SPLASH_BUILD_SHARED" = 1 ]; then
        mkdir -p "$SPLASH_BUILD"
        # cache=loose, as for the source folder: without a page cache Wine maps parts of the
        # programs as zeros. Nothing changes the files here while the machine runs, and its own
        # writes reach them with the sync before it powers off.
        mount -t 9p -o trans=virtio,version=9p2000.L,msize=524288,cache=loose build \
            "$SPLASH_BUILD" || return 1
    fi
}

guest_display() {
    Xvfb :1 -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    export DISPLAY=:1
    local i
    for ((i = 0; i < 100; i++)); do
        [ -e /tmp/.X11-unix/X1 ] && return 0
        sleep 0.2
    done
    echo "guest: Xvfb did not start"
    return 1
}

# The Wine prefix, made once into the image: no crash dialog, so that a crash is printed and ends
# the program, where a dialog would wait for a click until the time-out.
guest_prepare() {
    local start=$SECONDS
    timeout 900 wineboot --init >/dev/null 2>&1 || return 1
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        >/dev/null 2>&1 || return 1
    wineserver -w
    touch "$WINEPREFIX/.splash-made"
    echo "guest: Wine prefix made in $((SECONDS - start)) s"
}

# With --bench, before the suites change the prefix: the start-up as bench/startup-wine.sh
# measures it, the plain window and the program beside the sample images in turn, through one
# persistent Wine server so that no start pays for Wine's own processes; the first round warms
# the caches and is not counted. The timer and the images come from the Linux build, through
# BUILD/vm/run/bench; each start's milliseconds, or "none" for no painted window, go to its times.
guest_bench() {
    local bench=$SPLASH_BUILD/vm/run/bench work=/tmp/splash-bench start=$SECONDS
    mkdir -p "$work/bare" "$work/small"
    cp "$SPLASH_BUILD/bin/bench_bare_win32_window.exe" "$work/bare/" &&
        cp "$SPLASH_BUILD/bin/splash-select.exe" "$bench"/SPLASH*.DAT "$work/small/" || return 1
    wineserver -p >/dev/null 2>&1 </dev/null
    local round kind program ms
    for ((round = 0; round <= SPLASH_VM_BENCH; round++)); do
        for kind in bare small; do
            program=$work/small/splash-select.exe
            [ $kind = bare ] && program=$work/bare/bench_bare_win32_window.exe
            ms=$("$bench/bench_window_timer" --timeout 120 wine "$program" 2>>"$bench/wine.log") ||
                ms=none
            echo "$round $kind $ms" >>"$bench/times"
        done
    done
    wineserver -k >/dev/null 2>&1 || true
    echo "guest: the start-up measured in $((SECONDS - start)) s"
}

# The suites of the build under 32-bit Wine; their whole output goes to BUILD/vm/run/tests.log.
guest_run() {
    local start=$SECONDS
    ctest --test-dir "$SPLASH_BUILD" --verbose --timeout 600 -E "$not_in_machine" \
        ${SPLASH_VM_TESTS:+-R "$SPLASH_VM_TESTS"} >"$SPLASH_BUILD/vm/run/tests.log" 2>&1 || true
    wineserver -k >/dev/null 2>&1 || true
    echo "guest: the suites ran in $((SECONDS - start)) s"
}

guest_main() {
    export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
    # Names beyond ASCII reach the file system as UTF-8, as on this machine.
    export HOME=/root WINEPREFIX=/root/wine WINEARCH=win32 LANG=C.UTF-8
    # Wine's own reports of exceptions stay on: they are how a crash shows.
    export WINEDEBUG=-all,err+seh WINEDLLOVERRIDES="mscoree,mshtml="
    guest_mounts || return 1
    echo "guest: booted in $(cut -d' ' -f1 /proc/uptime) s"
    guest_display || return 1
    case "$1" in
        prepare) guest_prepare ;;
        run)
            if [ ! -e "$WINEPREFIX/.splash-made" ]; then
                echo "guest: the image has no Wine prefix"
                return 1
            fi
            if [ -n "${SPLASH_VM_BENCH:-}" ]; then
                guest_bench || echo "guest: the start-up could not be measured"
            fi
            guest_run
            ;;
    esac
}

guest() {
    guest_main "$1" || echo "guest: failed"
    echo "guest: powering off"
    sync
    echo o >/proc/sysrq-trigger
    sleep 60
}

# =============================================================================================
# On this machine.

note() { echo "win32-i686-vm.sh: $*"; }
passed=0
failed=0
die() {
    note "$*" >&2
    echo "$passed passed, $((failed + 1)) failed"
    exit 1
}

# The PE machine type of a program file: the 16 bits after the PE signature.
machine_type() {
    local at
    at=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
    case "$(od -An -tx2 -j$((at + 4)) -N2 "$1" | tr -d ' ')" in
        014c) echo i386 ;;
        8664) echo amd64 ;;
        *) echo unknown ;;
    esac
}

# The Windows programs the suites run: the test program, the programs it starts, the DLL it
# plants. Each must be 32-bit x86 code.
check_machine_types() {
    [ -e "$build/tests/win32/win32_tests.exe" ] ||
        die "$build has no Windows tests (the mingw-i686 preset builds them)"
    local program type
    for program in "$build"/bin/*.exe "$build"/tests/win32/*.exe "$build"/tests/win32/*.dll; do
        type=$(machine_type "$program")
        echo "PE machine type: $type  ${program#"$build"/}"
        [ "$type" = i386 ] || die "${program#"$build"/} is not 32-bit x86 code"
    done
}

# Removes the machine's root file system tree, after whatever is still mounted in it (a tree
# left by a broken run may hold its /proc): never anything of this machine through it.
remove_tree() {
    local mounted
    for mounted in $(awk -v tree="$1/" 'index($2, tree) == 1 { print $2 }' /proc/mounts | sort -r); do
        $as_root umount -l "$mounted"
    done
    $as_root rm -rf --one-file-system "$1"
}

# A Debian root file system with 32-bit Wine, on an ext4 disk image, and its kernel beside it;
# then one boot that makes the Wine prefix in it.
make_image() {
    local tree=$vm/tree start=$SECONDS
    local mirror=${SPLASH_VM_MIRROR:-http://deb.debian.org/debian}
    mkdir -p "$vm"
    remove_tree "$tree"
    $as_root rm -f "$vm/disk.img" "$vm/recipe"
    note "making the machine's image in $vm (once; several minutes)"
    $as_root debootstrap --variant=minbase --arch=amd64 \
        --include=linux-image-amd64,initramfs-tools,udev,kmod "$suite" "$tree" "$mirror" \
        >"$vm/debootstrap.log" 2>&1 || { tail -20 "$vm/debootstrap.log"; return 1; }
    note "root file system made in $((SECONDS - start)) s"
    # The maintainer scripts are 64-bit programs: installing runs natively, in a chroot.
    $as_root mount -t proc proc "$tree/proc" || return 1
    local status=0
    $as_root chroot "$tree" /bin/sh -c "dpkg --add-architecture i386 && apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        $guest_packages && apt-get clean" >"$vm/packages.log" 2>&1 || status=$?
    $as_root umount "$tree/proc"
    [ $status = 0 ] || { tail -20 "$vm/packages.log"; return 1; }
    note "Wine installed by $((SECONDS - start)) s"
    # The machine's init: the shared source folder at its path here, and this script from it.
    $as_root tee "$tree/sbin/splash-init" >/dev/null <<'EOF'
#!/bin/bash
for fs in proc:/proc sysfs:/sys devtmpfs:/dev; do
    mountpoint -q "${fs#*:}" || mount -t "${fs%:*}" "${fs%:*}" "${fs#*:}"
done
# A fresh /tmp and /run first, and the shared folders in them after, so that a clone in /tmp
# stays in sight and nothing a boot leaves there (the display's lock and socket) outlives it.
mount -o remount,rw / && mount -t tmpfs tmpfs /tmp && mount -t tmpfs tmpfs /run &&
    modprobe -a 9pnet_virtio 9p && mkdir -p "$SPLASH_SOURCE" &&
    mount -t 9p -o trans=virtio,version=9p2000.L,msize=524288,cache=loose source "$SPLASH_SOURCE" &&
    exec bash "$SPLASH_SOURCE/scripts/win32-i686-vm.sh" --guest "$SPLASH_MODE"
echo "guest: failed to mount the source folder"
echo o >/proc/sysrq-trigger
sleep 60
EOF
    $as_root chmod 755 "$tree/sbin/splash-init" &&
        $as_root cp "$tree"/boot/vmlinuz-* "$vm/vmlinuz" &&
        $as_root cp "$tree"/boot/initrd.img-* "$vm/initrd.img" &&
        $as_root mke2fs -q -t ext4 -d "$tree" -L splash "$vm/disk.img" 8G || return 1
    remove_tree "$tree"
    note "disk made by $((SECONDS - start)) s"
    boot prepare "$vm/prepare.log" 1800 || return 1
    grep -q "guest: Wine prefix made" "$vm/prepare.log" || return 1
    echo "$image_recipe" >"$vm/recipe"
    note "image made in $((SECONDS - start)) s"
}

# boot MODE LOG SECONDS: the machine, its console in LOG and on the standard output. A run throws
# its changes to the disk away (-snapshot); only making the image keeps them.
boot() {
    local mode=$1 log=$2 limit=$3 shared=1 snapshot=-snapshot
    case "$build/" in
        "$source_dir"/*) shared=0 ;;
    esac
    [ "$mode" = prepare ] && snapshot=""
    local shares=(-virtfs "local,path=$source_dir,mount_tag=source,security_model=none,id=source")
    [ $shared = 1 ] &&
        shares+=(-virtfs "local,path=$build,mount_tag=build,security_model=none,id=build")
    local arguments="root=/dev/vda rw console=ttyS0 quiet panic=-1 init=/sbin/splash-init"
    arguments+=" SPLASH_MODE=$mode SPLASH_SOURCE=$source_dir SPLASH_BUILD=$build"
    arguments+=" SPLASH_BUILD_SHARED=$shared${SPLASH_VM_TESTS:+ SPLASH_VM_TESTS=$SPLASH_VM_TESTS}"
    [ "$bench" = 0 ] || arguments+=" SPLASH_VM_BENCH=${SPLASH_VM_BENCH_ROUNDS:-9}"
    # -smap,-smep: with them qemu 7.2 faults the guest kernel's every return to a Wine process.
    timeout "$limit" qemu-system-x86_64 -machine q35 -cpu max,-smap,-smep -smp 2 -m 3072 \
        -accel tcg,thread=multi -display none -monitor none -serial stdio -no-reboot \
        -kernel "$vm/vmlinuz" -initrd "$vm/initrd.img" -append "$arguments" \
        -drive "file=$vm/disk.img,format=raw,if=virtio" $snapshot "${shares[@]}" \
        </dev/null 2>&1 | tee "$log"
    local status=${PIPESTATUS[0]}
    if [ "$status" = 124 ]; then
        note "the machine was stopped after $limit s"
        return 1
    fi
    grep -q "guest: powering off" "$log" || { note "the machine did not finish"; return 1; }
    ! grep -q "guest: failed" "$log"
}

# The checks that read the build's files, here; each ctest test one result.
file_checks() {
    local log=$run_dir/file-checks.log
    ctest --test-dir "$build" -R "$file_check_tests" --output-on-failure >"$log" 2>&1 || true
    local line
    line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" || true)
    [ -n "$line" ] || { cat "$log"; die "the file checks did not run"; }
    local failing total
    failing=$(sed -E 's/.*, ([0-9]+) tests? failed.*/\1/' <<<"$line")
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
    passed=$((passed + total - failing))
    failed=$((failed + failing))
    [ "$failing" = 0 ] || grep -E '\*\*\*|Failed' "$log"
}

# The suites' results: every GoogleTest case passed or failed. A suite counts once more as a
# failure when CTest gives it any status but Passed (a failure without a failed case, a crash, a
# time-out, a program it could not start), when it did not end, or when it passed without one
# case passed: a program that exits at once passes as a test. Each line in which Wine reports a
# crash, here or while the start-up was measured, is one more.
tally() {
    local log=$1 suite result number status cases in_machine=0 crashes
    [ -f "$log" ] || die "the machine gave back no results"
    grep -E '^([0-9]+: )?\[  FAILED  \] .* \([0-9]+ ms\)$' "$log" || true
    failed=$((failed + $(grep -cE '^([0-9]+: )?\[  FAILED  \] .* \([0-9]+ ms\)$' "$log" || true)))
    for suite in "${expected[@]}"; do
        # "3/5 Test #7: NAME ......***Exception: SegFault  1.23 sec": the number, the status.
        result=$(awk -v suite="$suite" '$1 ~ /^[0-9]+\/[0-9]+$/ && $2 == "Test" && $4 == suite {
                n = $3; gsub(/[#:]/, "", n)
                sub(/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: [^ ]+ [. ]*/, ""); sub(/ +[0-9.]+ sec$/, "")
                print n, $0 }' "$log" | tail -n 1)
        if [ -z "$result" ]; then
            note "$suite did not run to its end"
            failed=$((failed + 1))
            continue
        fi
        read -r number status <<<"$result"
        # ctest's verbose output puts the test's number before each line of its output.
        cases=$(grep -cE "^$number: \[       OK \] " "$log" || true)
        passed=$((passed + cases))
        in_machine=$((in_machine + cases))
        if [ "$status" != Passed ]; then
            note "$suite: $status"
            failed=$((failed + 1))
        elif [ "$cases" = 0 ]; then
            note "$suite passed without a test case passed"
            failed=$((failed + 1))
        fi
    done
    if [ "$in_machine" = 0 ]; then
        note "no test case passed in the machine"
        failed=$((failed + 1))
    fi
    crashes=$(cat "$log" "$run_dir/bench/wine.log" 2>/dev/null |
        grep -E 'err:seh|Unhandled (page fault|exception|illegal instruction)|page fault on' || true)
    if [ -n "$crashes" ]; then
        note "Wine reports a crash:"
        head -20 <<<"$crashes"
        failed=$((failed + $(wc -l <<<"$crashes")))
    fi
}

# With --bench, the timer and the sample images of the Linux build, where the machine finds them.
# Built only when missing: that build is another preset's folder, which this run need not
# reconfigure.
bench_prepare() {
    local linux=${SPLASH_BENCH_BUILD:-build/default}
    local timer=$linux/bench/bench_window_timer
    if [ ! -x "$timer" ] || ! compgen -G "$linux/bin/SPLASH*.DAT" >/dev/null; then
        cmake --build "$linux" --target splash_samples bench_window_timer ||
            die "the timer and the sample images could not be built in $linux"
    fi
    [ -x "$timer" ] || die "$timer was not built (it needs libxdamage-dev)"
    mkdir -p "$run_dir/bench"
    cp "$timer" "$linux"/bin/SPLASH*.DAT "$run_dir/bench/"
}

# The start-up's figures: each program's fastest, median and slowest counted start, and the
# ratio of the medians. A start that painted no window, the uncounted one included, is a failure:
# the program did not show.
bench_report() {
    local times=$run_dir/bench/times kind values low mid high blank
    local -A medians
    if [ ! -s "$times" ]; then
        note "the machine measured no start-up"
        failed=$((failed + 1))
        return
    fi
    blank=$(awk '$3 == "none"' "$times" | wc -l)
    if [ "$blank" -gt 0 ]; then
        note "starts that painted no window: $blank"
        failed=$((failed + blank))
    fi
    echo
    echo "start-up in the machine, exec to first paint, ms (bare: a plain 32-bit window;"
    echo "small: the 32-bit splash-select.exe beside the sample images)"
    printf '%-6s %8s %8s %8s   %s\n' kind min median max "counted starts"
    for kind in bare small; do
        values=$(awk -v kind=$kind '$1 > 0 && $2 == kind && $3 != "none" { print $3 }' "$times" |
            sort -n)
        [ -n "$values" ] || continue
        read -r low mid high < <(awk '{ v[NR] = $1 } END {
            print v[1], (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[NR] }' \
            <<<"$values")
        medians[$kind]=$mid
        printf '%-6s %8s %8s %8s   %s\n' "$kind" "$low" "$mid" "$high" \
            "$(awk -v kind=$kind '$1 > 0 && $2 == kind { printf "%s ", $3 }' "$times")"
    done
    if [ -n "${medians[bare]:-}" ] && [ -n "${medians[small]:-}" ]; then
        awk -v a="${medians[small]}" -v b="${medians[bare]}" \
            'BEGIN { printf "ratio small / bare (medians): %.2fx\n", a / b }'
    fi
    echo
}

image_ready() {
    local file
    for file in recipe disk.img vmlinuz initrd.img; do
        [ -f "$vm/$file" ] || return 1
    done
    [ "$(cat "$vm/recipe")" = "$image_recipe" ]
}

main() {
    cd "$(dirname "$0")/.."
    source_dir=$PWD
    bench=0
    if [ "${1:-}" = --bench ]; then
        bench=1
        shift
    fi
    build=${1:-build/mingw-i686}
    as_root=""
    [ "$(id -u)" = 0 ] || as_root=sudo
    PATH=$PATH:/usr/sbin:/sbin
    local tool
    for tool in qemu-system-x86_64 debootstrap mke2fs ctest; do
        command -v "$tool" >/dev/null || die "$tool is missing (scripts/setup.sh --win32 --vm)"
    done

    [ -f "$build/CMakeCache.txt" ] || cmake --preset mingw-i686 -B "$build"
    cmake --build "$build"
    build=$(cd "$build" && pwd)
    vm=$build/vm
    run_dir=$vm/run
    case "$source_dir$build" in
        *[[:space:]]*) die "the machine cannot share a folder whose path has a space" ;;
    esac
    check_machine_types
    mapfile -t expected < <(ctest --test-dir "$build" -N -E "$not_in_machine" \
        ${SPLASH_VM_TESTS:+-R "$SPLASH_VM_TESTS"} | sed -n 's/^ *Test *#[0-9]*: //p')
    [ ${#expected[@]} -gt 0 ] || die "no suites to run"

    # An image counts only whole and made by this recipe: its disk (8 GB, if sparse) may have
    # been deleted, its recipe left behind.
    image_ready || make_image || die "the machine's image could not be made (logs in $vm)"
    rm -rf "$run_dir"
    mkdir -p "$run_dir"
    [ "$bench" = 0 ] || bench_prepare
    file_checks

    local start=$SECONDS
    note "running ${expected[*]} in the machine"
    boot run "$run_dir/console.log" "${SPLASH_VM_TIMEOUT:-2400}" ||
        die "the machine did not run the suites (logs in $run_dir)"
    note "the machine booted, ran the suites and stopped in $((SECONDS - start)) s"
    [ "$bench" = 0 ] || bench_report
    tally "$run_dir/tests.log"
    echo "$passed passed, $failed failed"
    [ "$failed" = 0 ]
}

# Each call ends the script on its own line: bash reads a script as it runs it, and the file may
# change meanwhile (the machine reads it too).
if [ "${1:-}" = --guest ]; then
    guest "$2"; exit
fi
main "$@"; exit
