#!/usr/bin/env bash
# Writes docs/screenshot.png, the README's picture of the game: the real program on a
# private X server (the real-window tests' desktop), a game of a few moves with a
# capture, and the main window cut out of the screen, 564 x 389, with everything
# outside its outline transparent.
#
#     tools/screenshot.sh [path/to/dorvel [output.png]]
#
# The defaults are build/dorvel and docs/screenshot.png in the repository. It needs what
# the real-window tests need (./build.sh test installs it). The work is done by
# tools/screenshot.py, on the window tests' Python harness (tests/window), with
# Debian's Python, which has the packages that build.sh installs.
set -euo pipefail
exec /usr/bin/python3 "$(dirname "$0")/screenshot.py" "$@"
