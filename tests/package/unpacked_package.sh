#!/usr/bin/env bash
# The Debian package of a build, unpacked into a temporary root, runs on its own: its check-content
# and shot read the installed resources (not the source tree's, which the log and the report
# name), its picture is the build tree's, its window host and network libraries load, and it
# carries the desktop entry, the icons and the dependencies the app needs.
# Usage: unpacked_package.sh BUILD_DIR VERSION SOURCE_RESOURCES_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
sources=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/lentcal-package-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; exit 1; }
deb="$work/out/lentcal_${version}_amd64.deb"
[ -f "$deb" ] || { ls "$work/out" >&2; echo "FAIL: no $(basename "$deb")" >&2; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6core6 libqt6gui6 libqt6network6 libqt6widgets6 libsqlite3-0 \
    fonts-roboto-unhinted fonts-urw-base35; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
[ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ] || fail "not an amd64 package"

root="$work/root"
dpkg-deb -x "$deb" "$root"
usr="$root/usr"
resources="$usr/share/lentcal"
for file in bin/lentcal lib/lentcal/liblentcal-window.so lib/lentcal/liblentcal-network.so \
    share/lentcal/content/content.xml \
    share/lentcal/fonts/Roboto-Regular.ttf; do
    [ -e "$usr/$file" ] || fail "no usr/$file in the package"
done
desktop-file-validate "$usr/share/applications/lentcal.desktop" || fail "desktop entry"
grep -qx 'Icon=lentcal' "$usr/share/applications/lentcal.desktop" || fail "desktop entry's icon"
for size in 64 256; do
    icon="$usr/share/icons/hicolor/${size}x${size}/apps/lentcal.png"
    file -b "$icon" | grep -q "PNG image data, $size x $size" || fail "icon $icon: $(file -b "$icon")"
done

# From a folder of its own, with no resources named: only the executable's place says where.
mkdir "$work/here"
cd "$work/here"
run() { env -u LENTCAL_RESOURCES "$usr/bin/lentcal" "$@"; }

report=$(run check-content) || fail "check-content in the unpacked root: $report"
grep -Eqx "check-content: [0-9]+ day pages in $resources, no problems" <<<"$report" ||
    fail "check-content did not read $resources: $report"

session=(--now 2018-02-20T09:00 --push-base http://127.0.0.1:9/)
printf 'expect log resources: %s (installed)\n' "$resources" >installed.drive
run shot "${session[@]}" --script installed.drive -o installed.png 2>shot.log ||
    fail "shot in the unpacked root: $(cat shot.log)"
"$build/lentcal" shot "${session[@]}" --resources "$sources" -o built.png 2>/dev/null ||
    fail "shot from the build tree"
cmp -s installed.png built.png || fail "the unpacked root's home screen differs from the build's"
# Its requests went through the installed network library (to a port where nothing answers).
if grep -q "cannot load the network library" shot.log; then fail "network library: $(cat shot.log)"; fi
grep -q "applicationOpen request failed" shot.log || fail "no request sent: $(cat shot.log)"

# The window opens (offscreen): its library is found in the installed lib/lentcal/.
QT_QPA_PLATFORM=offscreen run "${session[@]}" --screenshot window.png --screenshot-after 300 \
    2>window.log || fail "window in the unpacked root: $(cat window.log)"
file -b window.png | grep -q "PNG image data" || fail "window picture: $(cat window.log)"

[ $failures -eq 0 ] || exit 1
echo "unpacked $(basename "$deb"): check-content, shot and the window read $resources"
