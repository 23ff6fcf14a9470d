#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, stage by stage:
#   build     the normal build, made with Debian's build flags as the package is: every test,
#             the GUI ones offscreen
#   sanitize  every test again, GUI ones included, built with AddressSanitizer and
#             UndefinedBehaviorSanitizer
#   a11y      the accessibility walk: every window and dialog of the normal build over AT-SPI,
#             in English and Chinese (scripts/a11y_walk.sh)
#   fuzz      the fuzz targets (clang), built alone, replay their corpora
#   web       the core as WebAssembly and the web page, type-checked and tested in headless
#             Chromium against the build's hb7210ctl and hb7210-sim
#   package   the Debian package, packed from the normal build, checked, installed and removed
# Warnings are errors in every build. Each stage says how long it took when it ends.
#
#   scripts/test.sh              every stage
#   scripts/test.sh STAGE...     only these, in this order (the package stage packs the build
#                                of the build stage, and builds it when needed)
#
# A new stage is a function stage_NAME that begins with `about` and its name in `all_stages`.
set -euo pipefail
cd "$(dirname "$0")/.."

all_stages=(build a11y web sanitize fuzz package)

# The heading of the running stage.
about() {
    echo "== $stage: $* =="
}

# Processor seconds that the finished commands of this script have used so far (user and
# system time of its children, from /proc): unlike the time on the clock, it does not grow when
# other work shares the machine.
cpu_seconds() {
    local stat
    read -ra stat </proc/$$/stat
    echo $(((stat[15] + stat[16]) / $(getconf CLK_TCK)))
}

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
common=(-DHB_WERROR=ON)
# Rebuilds after a change reuse what did not change.
if command -v ccache >/dev/null; then
    common+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# The build of the build stage, which the package stage packs as well.
configure_build() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DHB_DEBIAN_FLAGS=ON -DBUILD_TESTING=ON \
        "${common[@]}" >/dev/null
}

stage_build() {
    about "build and test"
    configure_build
    cmake --build build -j"$jobs"
    ctest --test-dir build --output-on-failure -j"$jobs"
}

stage_a11y() {
    about "accessibility walk: every window and dialog over AT-SPI, in English and Chinese"
    # Names of every control, Tab order and focus, as a screen reader and the keyboard meet them;
    # the program of the normal build under Xvfb with openbox, on a D-Bus session of its own.
    configure_build
    cmake --build build -j"$jobs" --target hb7210
    # With the task by keys alone: read, edit three cells, copy two rows to another group, save.
    scripts/a11y_walk.sh build --keys
}

stage_sanitize() {
    about "sanitizer build and test (AddressSanitizer + UndefinedBehaviorSanitizer)"
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DHB_SANITIZE=ON -DHB_GUI=ON -DHB_BENCH=OFF \
        -DBUILD_TESTING=ON "${common[@]}" >/dev/null
    # The tests and the programs they start; nothing else runs here.
    cmake --build build-asan -j"$jobs" --target hb_tests
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir build-asan --output-on-failure -j"$jobs"
}

stage_fuzz() {
    about "fuzz targets replay their corpora"
    compgen -G "fuzz/*_fuzz.cpp" >/dev/null || return 0
    CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DHB_FUZZ=ON \
        -DHB_SANITIZE=ON -DHB_GUI=OFF -DHB_BENCH=OFF -DBUILD_TESTING=OFF "${common[@]}" >/dev/null
    # The fuzz targets and the core they link, not the programs.
    cmake --build build-fuzz -j"$jobs" --target hb_fuzzers
    for target in build-fuzz/fuzz/*_fuzz; do
        name=$(basename "$target")
        corpus="fuzz/corpus/${name%_fuzz}"
        [[ -d $corpus ]] || continue
        echo "replaying $corpus"
        "$target" -runs=0 "$corpus"
    done
}

stage_package() {
    about "Debian package: packed from the build, checked, installed, run and removed"
    configure_build
    scripts/package_test.sh --reuse build
}

# The core as WebAssembly (build-wasm), the site (build-web/site), its scripts type-checked, and
# its tests in headless Chromium against the build stage's hb7210ctl and hb7210-sim (built here
# when the build stage has not run).
stage_web() {
    about "web page: built, type-checked and tested in headless Chromium"
    configure_build
    cmake --build build -j"$jobs" --target hb7210ctl hb7210-sim
    scripts/web.sh --build
    (cd web && npx tsc -p tsconfig.json && npx tsc -p tsconfig.sw.json)
    node web/test/run.mjs --site build-web/site --programs build/dist/V700
}

stages=("${all_stages[@]}")
(($# == 0)) || stages=("$@")
for stage in "${stages[@]}"; do
    declare -F "stage_$stage" >/dev/null ||
        { echo "no stage \"$stage\"; the stages are: ${all_stages[*]}" >&2; exit 2; }
done

scripts/deps.sh
run_start=$SECONDS
run_cpu=$(cpu_seconds)
for stage in "${stages[@]}"; do
    start=$SECONDS
    cpu=$(cpu_seconds)
    "stage_$stage"
    echo "== $stage: passed in $((SECONDS - start)) s, $(($(cpu_seconds) - cpu)) s of processor time =="
done
echo "== all stages (${stages[*]}) passed in $((SECONDS - run_start)) s," \
    "$(($(cpu_seconds) - run_cpu)) s of processor time =="
