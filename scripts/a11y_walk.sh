#!/usr/bin/env bash
# The accessibility walk (tests/a11y/walk.py): the desktop program of a build folder under Xvfb
# with openbox, on a D-Bus session of its own, walked over AT-SPI in English and Chinese.
# Usage: scripts/a11y_walk.sh [BUILD_DIR] [walk options]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
# Debian's own python3: it has the pyatspi module, which another python3 on PATH may lack.
# HB_A11Y_SCREEN: the virtual screen, e.g. 3840x2160x24 for a run at --scale 2.
exec xvfb-run -a -s "-screen 0 ${HB_A11Y_SCREEN:-1600x1200x24}" \
    dbus-run-session -- /usr/bin/python3 tests/a11y/walk.py --build "$build" "$@"
