#!/usr/bin/env bash
# Transfer timing: hb7210ctl reads and writes through the simulated radio on a line paced at
# 9600 baud, and the time is compared with the time the bytes need on the wire. Not part of
# the test run.
#
#   bench/transfer_bench.sh [BUILD_DIR] [RUNS]
#
# The session time is measured by the radio, from the first byte of "PROGRAM" on the line to
# the last byte of the answer to the end frame; the program's own share is what the session
# takes beyond the wire time (reacting to answers, building frames, the event loop). The wall
# time of the whole command (start-up, file handling) is shown beside it.
set -euo pipefail
build=${1:-build}
runs=${2:-3}
bin=$(cd "$build/dist/V700" && pwd)
work=$(mktemp -d)
sim_pid=
cleanup() {
    [[ -n $sim_pid ]] && kill "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/root/language"
cp "$build/dist/Version.ini" "$work/root/"
"$bin/hb7210-sim" --link "$work/radio" --pace --log 2>"$work/sim.log" &
sim_pid=$!
for _ in $(seq 100); do [[ -L $work/radio ]] && break; sleep 0.05; done

# Bytes on the wire, both directions, 10 bits each at 9600 baud.
#   read:  PROGRAM+ack 8, identify+answer 15, ack+ack 2, 120 x (4+69+1+1), end+ack 2 = 9027
#   write: 8 + 15 + 2, 477 x (4+16+1 + 1), end+ack 2 = 10521
wire_read=$(awk 'BEGIN { printf "%.3f", 9027 * 10 / 9600 }')
wire_write=$(awk 'BEGIN { printf "%.3f", 10521 * 10 / 9600 }')

ctl() { "$bin/hb7210ctl" --root "$work/root" "$@"; }
now() { date +%s.%N; }
last_session() { grep -o 'took [0-9.]*' "$work/sim.log" | tail -1 | cut -d' ' -f2; }

report() {  # name wire session wall
    awk -v n="$1" -v w="$2" -v s="$3" -v t="$4" 'BEGIN {
        printf "%-6s wire %6.3f s  session %6.3f s  own share %5.2f %%  (whole command %6.3f s)\n",
               n, w, s, (s - w) * 100 / w, t }'
}

echo "transfer through hb7210-sim --pace, $runs runs each"
for i in $(seq "$runs"); do
    t0=$(now)
    ctl read --port "$work/radio" -o "$work/read.dat" --yes >/dev/null
    t1=$(now)
    report read "$wire_read" "$(last_session)" "$(awk -v a="$t0" -v b="$t1" 'BEGIN{print b-a}')"
    t0=$(now)
    ctl write --port "$work/radio" "$work/read.dat" --yes >/dev/null
    t1=$(now)
    report write "$wire_write" "$(last_session)" "$(awk -v a="$t0" -v b="$t1" 'BEGIN{print b-a}')"
done
