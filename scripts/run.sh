#!/usr/bin/env bash
# Installs what is missing, builds, and starts the desktop program (extra arguments go to it).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# The build that scripts/test.sh makes and tests, when it is there.
cmake -S . -B build -DBUILD_TESTING=OFF >/dev/null
cmake --build build -j"$(nproc)"
exec build/dist/V700/hb7210 "$@"
