#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo pass their validators, with nothing to
# remark but the one remark each AppStream version makes (appstream.sh), speak English and Polish, and name the program by its full path and the
# licence; an entry written for an install prefix with a blank and a % in it is valid
# too, and names the program there.
#
#     bash tests/install/metadata.sh DESKTOP-FILE METAINFO-FILE SOURCE-DIR

set -euo pipefail
desktop=$1
metainfo=$2
source_dir=$3
failed=0

fail() { printf 'FAIL: %s\n' "$*" >&2; failed=1; }

# desktop-file-validate exits 0 on mere warnings and hints, but prints them.
if ! report=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$report" ]; then
    fail "desktop-file-validate $desktop:"$'\n'"$report"
fi

. "$(dirname "$0")/appstream.sh"
if ! report=$(appstream_remarks validate "$metainfo"); then
    fail "appstreamcli validate $metainfo:"$'\n'"$report"
fi

for key in 'Name' 'Name\[pl\]' 'Comment' 'Comment\[pl\]'; do
    grep -Eq "^$key=." "$desktop" || fail "the desktop entry has no ${key//\\/} line"
done
grep -q '<summary xml:lang="pl">' "$metainfo" || fail "the metainfo has no Polish summary"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
    fail "the metainfo does not name the licence, GPL-3.0-or-later"
# The menu starts the program by its full path, whatever the session's PATH holds.
grep -Eq '^Exec=/' "$desktop" || fail "the desktop entry's Exec is not a full path"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
odd="$scratch/odd.desktop"
cmake -DENTRY_IN="$source_dir/dist/org.dorvel.Dorvel.desktop.in" -DENTRY_OUT="$odd" -DBINDIR=games \
    "-DCMAKE_INSTALL_PREFIX=/opt/a b%c" -P "$source_dir/dist/DesktopEntry.cmake"
if ! report=$(desktop-file-validate "$odd" 2>&1) || [ -n "$report" ]; then
    fail "desktop-file-validate, prefix \"/opt/a b%c\":"$'\n'"$report"
fi
grep -Fxq 'Exec="/opt/a b%%c/games/dorvel"' "$odd" ||
    fail "prefix \"/opt/a b%c\": $(grep '^Exec=' "$odd"), expected Exec=\"/opt/a b%%c/games/dorvel\""
grep -Fxq 'TryExec=/opt/a b%c/games/dorvel' "$odd" ||
    fail "prefix \"/opt/a b%c\": $(grep '^TryExec=' "$odd"), expected TryExec=/opt/a b%c/games/dorvel"

[ "$failed" -eq 0 ] && echo "desktop entry and metainfo valid"
exit "$failed"
