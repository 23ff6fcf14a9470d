#!/usr/bin/env bash
# Transfer timing: hb7210ctl reads and writes through the simulated radio on a line paced at
# 9600 baud, and the time is compared with the time the bytes need on the wire. Not part of
# the test run.
#
#   bench/transfer_bench.sh [BUILD_DIR] [RUNS]
#
# The radio measures the session, from the first byte of "PROGRAM" on the line to the last byte
# of the answer to the end frame, and the PC's turns in it: from the last byte of each answer
# to the arrival of the next request. The PC's turns are the program's own share (reacting to
# an answer, building and sending the next frame, the event loop); the session's excess over
# the wire time also holds the simulator's own scheduling delays. The wall time and the CPU time
# (user + system) of the whole command, start-up and file handling included, are shown beside
# them; the CPU time does not depend on what else the machine is doing.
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
# From the radio's last session line: its length, the PC's turns in it, their number and the
# median turn in milliseconds.
last_session() {
    grep 'took' "$work/sim.log" | tail -1 |
        sed -E 's/.*took ([0-9.]+) s.*took ([0-9.]+) s in all over ([0-9]+) exchanges.*median ([0-9.]+) ms.*/\1 \2 \3 \4/'
}

report() {  # name wire "session pc-turns exchanges median-ms" "wall user sys"
    set -- "$1" "$2" $3 $4
    awk -v n="$1" -v w="$2" -v s="$3" -v pc="$4" -v x="$5" -v med="$6" -v t="$7" \
        -v cpu="$(($8 + $9))" 'BEGIN {
        typical = x * med / 1000
        printf "%-5s wire %6.3f s | session %6.3f s (+%4.2f %%) | PC turns %5.3f s (%4.2f %%), " \
               "at the median turn %5.3f s (%4.2f %%) | command %6.3f s, CPU %5.3f s (%4.2f %%)\n",
               n, w, s, (s - w) * 100 / w, pc, pc * 100 / w, typical, typical * 100 / w, t,
               cpu / 1000, cpu / 10 / w }'
}

# Runs hb7210ctl and prints "wall user sys": seconds, then milliseconds of CPU time.
timed_ctl() {
    local out
    out=$( { TIMEFORMAT='%R %U %S'; time ctl "$@" >/dev/null 2>>"$work/ctl.log"; } 2>&1 )
    awk '{ printf "%s %d %d", $1, $2 * 1000, $3 * 1000 }' <<<"$out"
}

echo "transfer through hb7210-sim --pace, $runs runs each (load average $(cut -d' ' -f1-3 /proc/loadavg))"
for _ in $(seq "$runs"); do
    times=$(timed_ctl read --port "$work/radio" -o "$work/read.dat" --yes)
    report read "$wire_read" "$(last_session)" "$times"
    times=$(timed_ctl write --port "$work/radio" "$work/read.dat" --yes)
    report write "$wire_write" "$(last_session)" "$times"
done
