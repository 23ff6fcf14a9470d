#!/usr/bin/env bash
# Installs what is missing, builds, and starts the desktop program (extra arguments go to it).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build -j"$(nproc)"
exec build/dist/V700/hb7210 "$@"
