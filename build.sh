#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds Dorvel and either starts it or runs every test.
#   ./build.sh play   install what is missing, build, start the game
#   ./build.sh test   install what is missing, build, run the whole test suite; then
#                     again built with AddressSanitizer and UndefinedBehaviorSanitizer
#                     (build-asan), and fuzz the parsers for a minute each (build-fuzz)
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  cmake g++ make pkgconf
  qt6-base-dev libgl-dev libjpeg-dev libxcb1-dev libbenchmark-dev
  fonts-texgyre fonts-liberation2 fonts-dejavu-core
  xvfb openbox xfwm4 dbus python3-pytest python3-pil python3-xlib
  x11-utils imagemagick libx11-dev libxext-dev
  clang libclang-rt-14-dev
  desktop-file-utils appstream dpkg-dev file lintian man-db python3-debian
  weston qt6-wayland
  sway wayvnc grim wtype python3
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure_and_build DIR [CMAKE_OPTION...]: configures DIR and builds every target in
# it, or those named by BUILD_TARGETS; the compiler's output goes to DIR/build.log and
# is shown only if the build fails.
configure_and_build() {
  local dir=$1
  shift
  local targets=()
  for t in ${BUILD_TARGETS:-}; do targets+=(--target "$t"); done
  echo "== building $dir (log: $dir/build.log)"
  mkdir -p "$dir"
  if ! { cmake -S . -B "$dir" "$@" && cmake --build "$dir" -j"$(nproc)" "${targets[@]}"; } >"$dir/build.log" 2>&1; then
    grep -E -B2 -A8 'error|Error' "$dir/build.log" | head -n 80 || tail -n 40 "$dir/build.log"
    echo "== building $dir FAILED (whole log: $dir/build.log)"
    return 1
  fi
  grep -E 'warning:' "$dir/build.log" || true
}

build() {
  configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
}

# The unit, widget and soak tests under the sanitizers, leaks included. The real-window
# and install tests run in the plain build only: under the sanitizers they would
# repeat the same code, slowly. -O1, as the sanitizers advise: the tests run four
# times faster than at -O0, and the build is no slower.
sanitized_tests() {
  configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DDORVEL_SANITIZE=ON &&
    ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -LE 'window|install'
}

fuzz_tests() {
  CC=clang CXX=clang++ BUILD_TARGETS="fuzz_region fuzz_jpeg" \
    configure_and_build build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDORVEL_FUZZ=ON &&
    ctest --test-dir build-fuzz --output-on-failure -j"$(nproc)" -L fuzz
}

case "${1:-}" in
  play)
    install_missing
    build
    exec ./build/dorvel
    ;;
  test)
    install_missing
    failed=()
    build && ctest --test-dir build --output-on-failure -j"$(nproc)" || failed+=("tests")
    echo "== the tests again, under AddressSanitizer and UndefinedBehaviorSanitizer"
    sanitized_tests || failed+=("sanitizer tests")
    echo "== fuzzing the parsers"
    fuzz_tests || failed+=("fuzzing")
    if [ ${#failed[@]} -gt 0 ]; then
      echo "== FAILED: ${failed[*]}"
      exit 1
    fi
    echo "== all passed"
    ;;
  *)
    echo "usage: $0 play|test" >&2
    exit 2
    ;;
esac
