#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build (all tests, the GUI
# ones offscreen), the sanitizer build of every test, GUI ones included, and the fuzz targets
# replaying their corpora. Warnings are errors in all three builds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

common=(-DHB_WERROR=ON)
# Rebuilds after a change reuse what did not change.
if command -v ccache >/dev/null; then
    common+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

echo "== build and test =="
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${common[@]}" >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== sanitizer build and test (AddressSanitizer + UndefinedBehaviorSanitizer) =="
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DHB_SANITIZE=ON -DHB_GUI=ON -DHB_BENCH=OFF \
    "${common[@]}" >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "== fuzz targets replay their corpora =="
if compgen -G "fuzz/*_fuzz.cpp" >/dev/null; then
    CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DHB_FUZZ=ON \
        -DHB_SANITIZE=ON -DHB_GUI=OFF -DHB_BENCH=OFF -DBUILD_TESTING=OFF "${common[@]}" >/dev/null
    cmake --build build-fuzz -j"$jobs"
    for target in build-fuzz/fuzz/*_fuzz; do
        name=$(basename "$target")
        corpus="fuzz/corpus/${name%_fuzz}"
        [[ -d $corpus ]] || continue
        echo "replaying $corpus"
        "$target" -runs=0 "$corpus"
    done
fi

# ---- The web page ------------------------------------------------------------------------
# The core as WebAssembly (build-wasm), the site (build-web/site), its scripts type-checked, and
# its tests in headless Chromium against the normal build's hb7210ctl and hb7210-sim.
echo "== web page: built, type-checked and tested in headless Chromium =="
web_started=$(date +%s)
scripts/web.sh --build
(cd web && npx tsc -p tsconfig.json && npx tsc -p tsconfig.sw.json)
node web/test/run.mjs --site build-web/site --programs build/dist/V700
echo "web page stage: $(($(date +%s) - web_started)) s"
# ------------------------------------------------------------------------------------------

echo "== Debian package: built in Release, checked, installed, run and removed =="
scripts/package_test.sh
