#!/usr/bin/env bash
# Builds the Debian package and tries it as a user would: lintian (which must report nothing) and
# the desktop validators on the package, then dpkg -i, both programs' usage and manual pages, the
# installed splash-select started from the path on a virtual X display against the installed
# sample images, OK pressed, and the settings file checked in the folder the build names
# (SPLASH_SETTINGS_DIR). The settings file and the package are removed afterwards.
# Usage: scripts/package-test.sh [preset]   (default: default; CI passes ci)
# Needs root: it installs the package and writes the settings folder (/etc by default). Run it on
# a machine where that is fine; it refuses to touch an installed splash-select or an existing
# settings file.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
preset=${1:-default}
build_dir=$root/build/$preset
package_name=splash-select

step() { echo "== $* ($SECONDS s)"; }
fail() {
    echo "package-test.sh: $*" >&2
    exit 1
}

[ "$(id -u)" -eq 0 ] ||
    fail "run it as root (it installs the package and writes the settings folder)"

step "setting up"
scripts/setup.sh --package
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"

step "packing"
rm -rf "$build_dir/package"
cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$build_dir/package" >/dev/null
shopt -s nullglob
debs=("$build_dir"/package/*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one package, found: ${debs[*]}"
deb=${debs[0]}
echo "$deb"
dpkg-deb --field "$deb" Package Version Depends

work=$(mktemp -d)
installed=""
settings_file=""
xvfb_pid=""
app_pid=""
cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    if [ -n "$settings_file" ]; then rm -f "$settings_file"; fi
    if [ -n "$installed" ]; then dpkg -r "$package_name" >/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

step "checking the package"
# Not even a warning or a note: lintian's report must be empty.
report=$(lintian --fail-on error,warning,info "$deb") || fail "lintian: $report"
[ -z "$report" ] || fail "lintian reports: $report"
dpkg-deb -x "$deb" "$work/tree"
for page in splash-select splash-lang splash-order; do
    [ -f "$work/tree/usr/share/man/man1/$page.1.gz" ] || fail "the package has no $page(1)"
done
desktop-file-validate "$work"/tree/usr/share/applications/*.desktop
appstreamcli validate --no-net "$work"/tree/usr/share/metainfo/*.metainfo.xml
appstreamcli validate-tree --no-net "$work/tree"

settings_dir=$(sed -n 's/^SPLASH_SETTINGS_DIR:[A-Z]*=//p' "$build_dir/CMakeCache.txt")
target=$settings_dir/Vantory.INI
if dpkg-query -W -f='${Status}' "$package_name" 2>/dev/null | grep -q "install ok installed"; then
    fail "$package_name is installed already; remove it first (dpkg -r $package_name)"
fi
[ -d "$settings_dir" ] || fail "the settings folder $settings_dir does not exist"
[ ! -e "$target" ] || fail "$target exists already; move it aside first"

step "installing"
installed=yes
dpkg -i "$deb" >/dev/null
# The menu's command, found on the path: the link the package put in /usr/bin.
program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' /usr/share/applications/splash-select.desktop)
[ "$(command -v "$program")" = /usr/bin/splash-select ] ||
    fail "the menu's command '$program' on the path is $(command -v "$program" || echo nothing)"

# The settings helper and its polkit action: root's alone to change, the action valid against
# polkit's DTD, asking for an administrator's password (kept a while) and naming the helper by
# the path it is installed at.
helper=/usr/lib/splash-select/splash-select-save
policy=/usr/share/polkit-1/actions/com.mordavel.splash_select.policy
for file in "$helper" "$policy"; do
    [ -f "$file" ] || fail "$file is not installed"
    [ "$(stat -c %U:%G "$file")" = root:root ] || fail "$file is owned by $(stat -c %U:%G "$file")"
    [ $((0$(stat -c %a "$file") & 022)) -eq 0 ] ||
        fail "$file may be written by others (mode $(stat -c %a "$file"))"
done
[ -x "$helper" ] || fail "$helper cannot be run"
xmllint --noout --dtdvalid /usr/share/polkit-1/policyconfig-1.dtd "$policy"
policy_value() { xmllint --xpath "string(//action[@id='com.mordavel.splash_select.save']/$1)" "$policy"; }
[ "$(policy_value "annotate[@key='org.freedesktop.policykit.exec.path']")" = "$helper" ] ||
    fail "the polkit action does not name $helper"
[ "$(policy_value defaults/allow_active)" = auth_admin_keep ] ||
    fail "the polkit action does not ask for an administrator's password"
policy_value "message[not(@xml:lang)]" | grep -q "$settings_dir/Vantory.INI" ||
    fail "the polkit action's message does not name the settings file"

# splash-lang from the path, through its link: a language file made and read back.
splash-lang make translations/example-fr.txt "$work/TAMBRELLO.LNG" >/dev/null
splash-lang show "$work/TAMBRELLO.LNG" | grep -q "^frmSelect,cmdOK,"
# splash-order from the path finds the images beside the installed program, as the window does:
# with no settings file yet, every sample image in name order.
[ "$(splash-order show)" = "$(cd /usr/lib/splash-select && ls SPLASH*.DAT | LC_ALL=C sort)" ] ||
    fail "splash-order show does not list the installed images"
# The programs' usage, from the path, with their manual pages beside them.
for program_name in splash-select splash-lang splash-order; do
    "$program_name" --help | grep -q "^usage: $program_name" || fail "$program_name --help"
    [ "$(man -w "$program_name")" = /usr/share/man/man1/$program_name.1.gz ] ||
        fail "man finds no $program_name(1)"
done

step "starting the installed program"
# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(cat "$work/display")"
export DISPLAY

# Started from another folder, so that only the link leads it to its images.
settings_file=$target
(cd "$work" && QT_QPA_PLATFORM=xcb exec "$program") >"$work/app.log" 2>&1 &
app_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Mordavel$' | head -n 1) ||
    fail "the window did not appear: $(cat "$work/app.log")"

# The first list has the focus, and Enter on a list is OK. There is no window manager, so the
# window is given the keyboard directly.
xdotool windowfocus --sync "$window"
xdotool key Return
status=0
timeout 20 tail --pid="$app_pid" -f /dev/null || fail "the program did not end after OK"
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$work/app.log")"

step "checking $target"
# No settings file before: OK writes every installed image once, in name order.
samples=("$work"/tree/usr/lib/splash-select/SPLASH*.DAT)
count=${#samples[@]}
[ "$count" -gt 0 ] || fail "the package holds no sample images"
expected="[Splash]"$'\r\n'"Initialized=1"$'\r\n'"NumImagesOnDisk=$count"$'\r\n'
for slot in $(seq "$count"); do
    expected+="Sequence$slot=$slot"$'\r\n'
done
expected+="Sequence$((count + 1))=0"$'\r\n'
if [ "$(cat "$target"; echo .)" != "$expected." ]; then
    echo "package-test.sh: $target is not as expected:" >&2
    od -c "$target" >&2
    exit 1
fi

step "the helper, run as root, writes what the program wrote"
written=$(cat "$target"; echo .)
rm -f "$target"
request="Initialized=1"$'\n'"NumImagesOnDisk=$count"$'\n'
for slot in $(seq "$count"); do
    request+="Sequence$slot=$slot"$'\n'
done
request+="Sequence$((count + 1))=0"$'\n'
printf %s "$request" | (cd "$work" && env -i "$helper") || fail "the helper did not save"
[ "$(cat "$target"; echo .)" = "$written" ] || fail "the helper wrote another file than the program"
if env -i "$helper" "$target" </dev/null 2>/dev/null; then
    fail "the helper took an argument"
fi

step "removing"
rm -f "$target"
settings_file=""
dpkg -r "$package_name" >/dev/null
installed=""
if [ -e /usr/lib/splash-select ] || [ -e /usr/bin/splash-select ]; then
    fail "removing the package left files behind"
fi
step "the package passed"
