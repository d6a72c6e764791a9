#!/usr/bin/env bash
# The Debian package, made with CPack from the build tree as `cpack -G DEB` makes it:
# its control fields, its files, the metadata as installed, and the program unpacked
# from it starting up (off screen) and running until it is stopped, without a word.
#
#     bash tests/install/debian_package.sh BUILD-DIR

set -euo pipefail
build=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/dorvel-deb.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failed=0

fail() { printf 'FAIL: %s\n' "$*" >&2; failed=1; }

# CPack installs the build tree as it is (building what is out of date first) into a
# staging folder of its own: all of it under the scratch folder.
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    echo "FAIL: cpack could not make the package" >&2
    exit 1
fi
debs=("$scratch"/dorvel_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single dorvel_*.deb in $scratch" >&2; exit 1; }
deb=${debs[0]}
echo "package: $(basename "$deb")"
dpkg-deb -I "$deb"

# --- Control fields ---

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = dorvel ] || fail "Package is \"$(field Package)\", not dorvel"
[ "$(field Section)" = games ] || fail "Section is \"$(field Section)\", not games"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
# The libraries the program links, found by dpkg-shlibdeps, and what it only loads or
# names: Qt's platform plugins and the fonts.
depends=$(field Depends | tr ',' '\n' | awk '{ print $1 }')
for package in libqt6core6 libqt6gui6 libqt6widgets6 libjpeg62-turbo libc6 libstdc++6 \
               qt6-qpa-plugins fonts-texgyre; do
    grep -Fxq "$package" <<<"$depends" || fail "Depends lacks $package: $(field Depends)"
done

# --- Files ---

contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
icons=./usr/share/icons/hicolor
expected=(
    ./usr/bin/dorvel
    ./usr/share/applications/org.dorvel.Dorvel.desktop
    ./usr/share/metainfo/org.dorvel.Dorvel.metainfo.xml
)
for size in 32 48 64 128 256; do
    expected+=("$icons/${size}x${size}/apps/org.dorvel.Dorvel.png")
done
for file in "${expected[@]}"; do
    grep -Fxq "$file" <<<"$contents" || fail "the package lacks $file"
done

# --- Unpacked ---

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
# Each icon is drawn at the size its folder names, and the desktop entry names it.
for size in 32 48 64 128 256; do
    png="$root/${icons#./}/${size}x${size}/apps/org.dorvel.Dorvel.png"
    [ -f "$png" ] || continue
    file -b "$png" | grep -q "PNG image data, $size x $size," || fail "$png is $(file -b "$png")"
done
icon=$(sed -n 's/^Icon=//p' "$root/usr/share/applications/org.dorvel.Dorvel.desktop")
[ "$icon" = org.dorvel.Dorvel ] || fail "the desktop entry names the icon \"$icon\""
# The metainfo, the desktop entry it launches and the icons, as a software centre reads
# them from the installed tree.
if ! report=$(appstreamcli validate-tree --no-net --strict "$root" 2>&1); then
    fail "appstreamcli validate-tree:"$'\n'"$report"
fi

# The unpacked program starts and keeps running until it is stopped (timeout's 124).
# The offscreen platform cannot cut a window to an outline, and Qt says so, once for
# the main window: that line alone is allowed.
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
    timeout 3 "$root/usr/bin/dorvel" >"$scratch/out" 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "the unpacked program ended with status $status before it was stopped"
printed=$(grep -vFx 'This plugin does not support setting window masks' "$scratch/out" || true)
[ -z "$printed" ] || fail "the unpacked program printed:"$'\n'"$printed"

[ "$failed" -eq 0 ] && echo "package checked"
exit "$failed"
