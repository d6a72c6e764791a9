#!/usr/bin/env bash
# Sets up a fresh Debian 12 or 13 machine, builds Dorvel and either starts it or runs
# every test. The build kinds are CMake's presets (CMakePresets.json).
#   ./build.sh play   install what is missing, build, start the game
#   ./build.sh test   install what is missing, build, run the whole test suite; then
#                     again built with AddressSanitizer and UndefinedBehaviorSanitizer
#                     (build-asan), and fuzz the parsers and the engine's protocol
#                     for a minute each (build-fuzz)
#   ./build.sh suite [CTEST-OPTION...]
#                     install what is missing, build, run the plain suite only (what CI
#                     runs on Debian 13 too)
set -euo pipefail
cd "$(dirname "$0")"

# Names that exist on Debian 12 and 13 alike: libclang-rt-dev follows each release's
# clang, and apt finds Qt's libraries renamed for 64-bit time (libqt6core6t64) through
# the -dev packages.

# What building and playing need.
play_packages=(
  cmake g++ make pkgconf
  qt6-base-dev qt6-base-private-dev qt6-qpa-plugins qt6-wayland libgl-dev libjpeg-dev
  libxcb1-dev libx11-dev libxext-dev libwayland-dev wayland-protocols
  fonts-texgyre fonts-liberation2 fonts-dejavu-core
)

# What the tests and the benchmarks need besides.
test_packages=(
  libbenchmark-dev
  xvfb openbox xfwm4 dbus python3-pytest python3-pil python3-xlib
  x11-utils
  clang libclang-rt-dev
  desktop-file-utils appstream file man-db python3-debian
  build-essential dpkg-dev debhelper lintian
  weston
  sway wayvnc grim wtype python3
  gnome-shell dbus-daemon python3-gi
  at-spi2-core gir1.2-atspi-2.0 orca
  kwin-x11 kwin-wayland plasma-wayland-protocols
  qt6-gtk-platformtheme qt6ct
)
# KDE's platform theme and the Breeze style for Qt 6, which players of Plasma 6 get:
# Debian 12's are built for Qt 5 only, so they come from Debian 13 on.
debian_release=$(. /etc/os-release && echo "${VERSION_ID:-0}")
if [ "${debian_release%%.*}" -ge 13 ]; then
  test_packages+=(plasma-integration kde-style-breeze)
fi

# install_missing PACKAGE...: installs those of them that are not installed yet.
install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure_and_build PRESET [FOLDER]: configures and builds the preset in its folder
# (CMakePresets.json: of the same name unless given); the compiler's output goes to its
# build.log and is shown only if the build fails.
configure_and_build() {
  local dir=${2:-$1}
  echo "== building $dir (log: $dir/build.log)"
  mkdir -p "$dir"
  if ! { cmake --preset "$1" && cmake --build --preset "$1" -j"$(nproc)"; } >"$dir/build.log" 2>&1; then
    grep -E -B2 -A8 'error|Error' "$dir/build.log" | head -n 80 || tail -n 40 "$dir/build.log"
    echo "== building $dir FAILED (whole log: $dir/build.log)"
    return 1
  fi
  grep -E 'warning:' "$dir/build.log" || true
}

# run_preset PRESET [CTEST-OPTION...]: builds the preset and runs its tests.
run_preset() {
  local preset=$1
  shift
  configure_and_build "$preset" && ctest --preset "$preset" -j"$(nproc)" "$@"
}

case "${1:-}" in
  play)
    install_missing "${play_packages[@]}"
    # Only the game: no test, benchmark or art program.
    configure_and_build play build-play
    exec ./build-play/dorvel
    ;;
  suite)
    shift
    install_missing "${play_packages[@]}" "${test_packages[@]}"
    run_preset build "$@"
    ;;
  test)
    install_missing "${play_packages[@]}" "${test_packages[@]}"
    failed=()
    run_preset build || failed+=("tests")
    # The unit, widget and soak tests under the sanitizers, leaks included.
    echo "== the tests again, under AddressSanitizer and UndefinedBehaviorSanitizer"
    run_preset build-asan || failed+=("sanitizer tests")
    # The computer thinks on a worker thread while the windows play its moves.
    echo "== the unit and widget tests under ThreadSanitizer"
    run_preset build-tsan || failed+=("thread sanitizer tests")
    echo "== fuzzing the parsers"
    run_preset build-fuzz || failed+=("fuzzing")
    if [ ${#failed[@]} -gt 0 ]; then
      echo "== FAILED: ${failed[*]}"
      exit 1
    fi
    echo "== all passed"
    ;;
  *)
    echo "usage: $0 play|test|suite [CTEST-OPTION...]" >&2
    exit 2
    ;;
esac
