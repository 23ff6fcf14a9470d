#!/usr/bin/env bash
# The web page's figures (not part of the test run): the site's size, the time to a usable
# channel table, the repaint of a group switch and of a cell edit, and a read and a write
# through the WebSocket bridge to the paced simulator against the bytes' wire time.
#
#   bench/web_bench.sh [BUILD_DIR] [RUNS]      (after scripts/web.sh --build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
exec node web/test/bench.mjs --site build-web/site --programs "$build/dist/V700" --runs "$runs"
