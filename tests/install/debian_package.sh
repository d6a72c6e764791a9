#!/usr/bin/env bash
# The Debian package, made by Debian's own tools (debian/: dpkg-buildpackage and
# debhelper), twice, from copies of the sources in two folders of different names and
# depths, at two times, under two umasks, locales and time zones: the packages are the
# same byte for byte. Then the one package: lintian (pedantic, informational tags too)
# finds nothing in it but one remark on Debian 13; its control fields; its files (the
# program in /usr/games, the copyright in Debian's machine-readable form, the changelog
# and the manual pages compressed at the maximum); the manual pages render without a
# warning, the metadata validates as installed, no build path is in any file, and the
# program unpacked from it starts up (off screen) and runs until it is stopped, without
# a word.
#
#     bash tests/install/debian_package.sh SOURCE-DIR

set -euo pipefail
source_dir=$(cd "$1" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/dorvel-deb.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failed=0

fail() { printf 'FAIL: %s\n' "$*" >&2; failed=1; }

. "$(dirname "$0")/appstream.sh"

# package_build DIR UMASK LOCALE TZ: copies the sources, without build folders or git's,
# into DIR/dorvel and makes the packages there; they land in DIR.
package_build() {
    local dir=$1 mask=$2 locale=$3 zone=$4
    mkdir -p "$dir/dorvel"
    tar -C "$source_dir" --exclude-vcs --exclude=./build --exclude='./build-*' --exclude='./obj-*' \
        --exclude=./debian/dorvel --exclude=./debian/.debhelper -cf - . | tar -C "$dir/dorvel" -xf -
    if ! (cd "$dir/dorvel" && umask "$mask" &&
          env -u LANGUAGE LC_ALL="$locale" TZ="$zone" dpkg-buildpackage -us -uc) >"$dir.log" 2>&1; then
        tail -n 40 "$dir.log" >&2
        echo "FAIL: the package build in $dir failed" >&2
        exit 1
    fi
    [ -f "$dir/dorvel_${version}_$arch.deb" ] && [ -f "$dir/dorvel-dbgsym_${version}_$arch.deb" ] ||
        { echo "FAIL: no dorvel and dorvel-dbgsym packages in $dir" >&2; ls "$dir" >&2; exit 1; }
}

version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)

# --- Reproducible ---

first=$scratch/one
second=$scratch/somewhere/else/two
package_build "$first" 022 C.UTF-8 UTC0
package_build "$second" 002 C XYZ-14
deb=$first/dorvel_${version}_$arch.deb
echo "package: $(basename "$deb")"
for name in dorvel dorvel-dbgsym; do
    one=$first/${name}_${version}_$arch.deb
    two=$second/${name}_${version}_$arch.deb
    if ! cmp "$one" "$two"; then
        # Which files differ, to start the search from.
        diff <(dpkg-deb -c "$one") <(dpkg-deb -c "$two") >&2 || true
        diff <(dpkg-deb --ctrl-tarfile "$one" | tar -xO ./md5sums) \
             <(dpkg-deb --ctrl-tarfile "$two" | tar -xO ./md5sums) >&2 || true
        fail "two builds of the same sources gave different $name packages"
    fi
done
dpkg-deb -I "$deb"

# --- lintian: nothing to say, pedantic and informational tags included ---

# One remark is accepted, on Debian 13 only: debian/control names the Standards-Version
# that Debian 12's lintian knows as the newest; a newer one would be a warning there
# (newer-standards-version), while Debian 13's lintian calls 4.6.2 out of date, as
# information. The package meets both versions of the policy.
accepted='^I: dorvel source: out-of-date-standards-version 4\.6\.2 '
status=0
report=$(lintian -I --pedantic --fail-on warning "$first/dorvel_${version}_$arch.changes" 2>&1) ||
    status=$?
report=$(grep -vFx 'running with root privileges is not recommended!' <<<"$report" |
         grep -Ev "$accepted" || true)
if [ "$status" -ne 0 ] || [ -n "$report" ]; then
    fail "lintian $(lintian --version):"$'\n'"$report"
fi

# --- Control fields ---

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = dorvel ] || fail "Package is \"$(field Package)\", not dorvel"
[ "$(field Section)" = games ] || fail "Section is \"$(field Section)\", not games"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
# The libraries the program links, found by dpkg-shlibdeps, and what it only loads or
# names: Qt's platform plugins and the fonts; and the Qt whose platform interface the
# Wayland move uses.
depends=$(field Depends | tr ',' '\n' | awk '{ print $1 }')
# Debian 13 renamed Qt's libraries for 64-bit time (libqt6core6t64); either name will do.
for package in libqt6core6 libqt6gui6 libqt6widgets6 libjpeg62-turbo libwayland-client0 libc6 \
               libstdc++6 qt6-qpa-plugins fonts-texgyre qt6-base-abi; do
    grep -Fxq -e "$package" -e "${package}t64" <<<"$depends" || fail "Depends lacks $package: $(field Depends)"
done

# --- Files ---

contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
icons=./usr/share/icons/hicolor
doc=./usr/share/doc/dorvel
expected=(
    ./usr/games/dorvel
    ./usr/share/applications/org.dorvel.Dorvel.desktop
    ./usr/share/metainfo/org.dorvel.Dorvel.metainfo.xml
    "$doc/copyright"
    "$doc/changelog.gz"
    ./usr/share/man/man6/dorvel.6.gz
    ./usr/share/man/pl/man6/dorvel.6.gz
)
for size in 32 48 64 128 256; do
    expected+=("$icons/${size}x${size}/apps/org.dorvel.Dorvel.png")
done
for file in "${expected[@]}"; do
    grep -Fxq "$file" <<<"$contents" || fail "the package lacks $file"
done
grep -q '^\./usr/bin/' <<<"$contents" && fail "the package has files in /usr/bin, not /usr/games"

# --- Unpacked ---

root="$scratch/root"
dpkg-deb -x "$deb" "$root"

# The changelog and the manual pages: gzip at its highest level, with neither the file's
# name nor a time in the header.
for file in "$doc/changelog.gz" ./usr/share/man/man6/dorvel.6.gz ./usr/share/man/pl/man6/dorvel.6.gz; do
    path="$root/${file#./}"
    [ -f "$path" ] || continue
    kind=$(file -b "$path")
    gzip -t "$path" && grep -q '^gzip compressed data, max compression, from Unix' <<<"$kind" ||
        fail "$file is not compressed as Debian wants it: $kind"
done
zcat "$root/${doc#./}/changelog.gz" | head -n 1 | grep -Eq '^dorvel \([0-9.]+\) ' ||
    fail "the changelog does not start with an entry for dorvel"

# The copyright file parses as Debian's machine-readable format, and every Files
# paragraph's licence has its text, in the paragraph or in a License paragraph.
if ! report=$(/usr/bin/python3 - "$root/${doc#./}/copyright" 2>&1 <<'EOF'
import sys
from debian.copyright import Copyright, FilesParagraph, LicenseParagraph

with open(sys.argv[1], encoding="utf-8") as stream:
    copyright = Copyright(stream, strict=True)
texts = {p.license.synopsis for p in copyright.all_license_paragraphs()}
files = list(copyright.all_files_paragraphs())
assert files, "no Files paragraph"
assert any(p.files == ("*",) for p in files), "no Files paragraph for *"
for p in files:
    assert p.copyright, f"Files {' '.join(p.files)}: no Copyright"
    licence = p.license
    assert licence.synopsis, f"Files {' '.join(p.files)}: no License"
    assert licence.text or licence.synopsis in texts, \
        f"Files {' '.join(p.files)}: licence {licence.synopsis} has no text"
EOF
); then
    fail "the copyright file:"$'\n'"$report"
fi
grep -q '/usr/share/common-licenses/GPL-3' "$root/${doc#./}/copyright" ||
    fail "the copyright file does not point to /usr/share/common-licenses/GPL-3"

# The manual pages render at 80 columns without a single warning, and name the program.
for page in ./usr/share/man/man6/dorvel.6.gz ./usr/share/man/pl/man6/dorvel.6.gz; do
    path="$root/${page#./}"
    [ -f "$path" ] || continue
    if ! warnings=$(MANWIDTH=80 man --warnings -l "$path" 2>&1 >"$scratch/page.txt") ||
       [ -n "$warnings" ]; then
        fail "man --warnings -l $page:"$'\n'"$warnings"
    fi
    grep -Eq '^ +dorvel +- ' "$scratch/page.txt" || fail "$page does not name dorvel"
done

# Each icon is drawn at the size its folder names, and the desktop entry names it.
for size in 32 48 64 128 256; do
    png="$root/${icons#./}/${size}x${size}/apps/org.dorvel.Dorvel.png"
    [ -f "$png" ] || continue
    file -b "$png" | grep -q "PNG image data, $size x $size," || fail "$png is $(file -b "$png")"
done
entry="$root/usr/share/applications/org.dorvel.Dorvel.desktop"
icon=$(sed -n 's/^Icon=//p' "$entry")
[ "$icon" = org.dorvel.Dorvel ] || fail "the desktop entry names the icon \"$icon\""
# The menu starts the program by its full path, whatever PATH holds.
for key in Exec TryExec; do
    value=$(sed -n "s/^$key=//p" "$entry")
    [ "$value" = /usr/games/dorvel ] || fail "the desktop entry's $key is \"$value\", not /usr/games/dorvel"
done
if ! report=$(desktop-file-validate "$entry" 2>&1) || [ -n "$report" ]; then
    fail "desktop-file-validate, as installed:"$'\n'"$report"
fi
# The metainfo, the desktop entry it launches and the icons, as a software centre reads
# them from the installed tree.
if ! report=$(appstream_remarks validate-tree "$root"); then
    fail "appstreamcli validate-tree:"$'\n'"$report"
fi

# No file names the folders it was built in (the program's debug info and __FILE__,
# the resource compiler's output, the configured files).
if built_in=$(grep -rlF -e "$scratch" -e "$source_dir" "$root"); then
    fail "files that name a build or source folder:"$'\n'"$built_in"
fi

# The unpacked program starts and keeps running until it is stopped (timeout's 124).
# The offscreen platform cannot cut a window to an outline, and Qt says so, once for
# the main window: that line alone is allowed.
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
    timeout 3 "$root/usr/games/dorvel" >"$scratch/out" 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "the unpacked program ended with status $status before it was stopped"
printed=$(grep -vFx 'This plugin does not support setting window masks' "$scratch/out" || true)
[ -z "$printed" ] || fail "the unpacked program printed:"$'\n'"$printed"

[ "$failed" -eq 0 ] && echo "package checked"
exit "$failed"
