#!/usr/bin/env bash
# Radio after radio: the time per radio of hb7210ctl write --repeat against one single write
# (and with --verify against a single write with --verify), through the simulated radio on a
# line paced at 9600 baud. Not part of the test run.
#
#   bench/series_bench.sh [BUILD_DIR] [RADIOS] [RUNS]
#
# The series plays RADIOS radios one after another, each leaving the line once its write (and
# check) is over, with the shortest pause the simulator has between two radios: one "PROGRAM"
# nobody answers. The log gives each radio's own seconds, from its answer to its line; the rest
# of the series' time is polling between radios (noticing that a radio left and that the next
# one answers) and the command's start-up. Per radio that polling share should stay under 1 s.
set -euo pipefail
build=${1:-build}
radios=${2:-5}
runs=${3:-3}
bin=$(cd "$build/dist/V700" && pwd)
work=$(mktemp -d)
sim_pid=
stop_sim() {
    if [[ -n $sim_pid ]]; then
        kill "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
    fi
    sim_pid=
}
cleanup() {
    stop_sim
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/root/language"
cp "$build/dist/Version.ini" "$work/root/"
# Backups go to the work folder, not the user's.
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config

ctl() { "$bin/hb7210ctl" --root "$work/root" "$@"; }
ctl new -o "$work/plan.dat" >/dev/null

# Starts the simulator with these options on a fresh link.
start_sim() {
    stop_sim
    rm -f "$work/radio"
    "$bin/hb7210-sim" --link "$work/radio" --pace "$@" 2>/dev/null &
    sim_pid=$!
    for _ in $(seq 100); do [[ -L $work/radio ]] && break; sleep 0.05; done
}

# The wall time of a command in seconds.
wall() {
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>>"$work/ctl.log"
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
}

# The sum of the radios' own seconds in a series log (the seventh column).
radio_seconds() {
    awk -F, 'NR > 1 { s += $7 } END { printf "%.3f", s }' "$1"
}

single() {  # name [--verify]
    local name=$1 total=0 t
    shift
    start_sim
    for _ in $(seq "$runs"); do
        t=$(wall ctl write --port "$work/radio" "$work/plan.dat" --yes "$@")
        total=$(awk -v a="$total" -v b="$t" 'BEGIN { print a + b }')
    done
    stop_sim
    awk -v n="$name" -v s="$total" -v r="$runs" \
        'BEGIN { printf "%-22s %6.3f s per write (mean of %d)\n", n, s / r, r }'
    single_time=$(awk -v s="$total" -v r="$runs" 'BEGIN { printf "%.3f", s / r }')
}

series() {  # name single-time identifications-per-radio [--verify]
    local name=$1 single=$2 idents=$3
    shift 3
    local radio_args=() i
    for i in $(seq "$radios"); do radio_args+=(--radio "SN-$i"); done
    for run in $(seq "$runs"); do
        start_sim --leave-after "$idents" --pause 1 "${radio_args[@]}"
        local log=$work/series-$name-$run.csv
        local t
        t=$(wall ctl write "$work/plan.dat" --port "$work/radio" --yes --repeat \
            --count "$radios" --log "$log" "$@")
        stop_sim
        local own done_radios
        own=$(radio_seconds "$log")
        done_radios=$(grep -c ',done,' "$log" || true)
        awk -v n="$name" -v t="$t" -v own="$own" -v k="$radios" -v d="$done_radios" \
            -v single="$single" 'BEGIN {
            per = t / k; poll = (t - own) / k
            printf "%-22s %d radios (%d done) in %6.3f s: %6.3f s per radio = %5.1f %% of a " \
                   "single write; the radio itself %6.3f s, polling and start-up %5.3f s " \
                   "(%4.1f %%)\n", n, k, d, t, per, per * 100 / single, own / k, poll,
                   poll * 100 / per }'
    done
}

echo "series through hb7210-sim --pace, $radios radios, $runs runs" \
     "(load average $(cut -d' ' -f1-3 /proc/loadavg))"
single "write" && write_time=$single_time
single "write --verify" --verify && verify_time=$single_time
# Each radio answers the poll that finds it and the write (and the check's read) before it leaves.
series "write --repeat" "$write_time" 2
series "write --repeat --verify" "$verify_time" 3 --verify
