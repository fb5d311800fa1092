#!/bin/sh
# The whole program beside xclock and a minimal Qt window, each alone on its own virtual
# display: time to the first painted pixels, memory after start, and CPU over 60 s of ticking
# (the program's and the X server's).
# Usage: bench/whole_program.sh [build folder] [seconds]
set -eu
build=$(cd "${1:-$(dirname "$0")/../build}" && pwd)
seconds=${2:-60}
command -v xclock >/dev/null || { echo "xclock is missing: apt-get install x11-apps"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# CPU time in nanoseconds, summed over all threads.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{sum += $1} END {printf "%.0f", sum}'; }
kb() { awk -v key="$2:" '$1 == key {print $2}' "/proc/$1/smaps_rollup"; }

printf '%-18s %8s %8s %8s %10s %10s %10s\n' program first_ms rss_kb pss_kb private_kb cpu_ms xcpu_ms
for program in "$build/clock/pxclock" "xclock -update 1" "$build/bench/minimal_qt_window"; do
    Xvfb -displayfd 3 -br -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb=$!
    while [ ! -s "$work/display" ]; do sleep 0.05; done
    export DISPLAY=":$(cat "$work/display")"
    : >"$work/display"
    rm -f "$work/first"
    "$build/bench/first_pixels" $program >"$work/first" 2>/dev/null &
    watcher=$!
    while [ ! -s "$work/first" ]; do sleep 0.05; done
    read -r first pid <"$work/first"
    sleep 2
    rss=$(kb "$pid" Rss)
    pss=$(kb "$pid" Pss)
    private=$(( $(kb "$pid" Private_Clean) + $(kb "$pid" Private_Dirty) ))
    cpu0=$(cpu_ns "$pid"); x0=$(cpu_ns "$xvfb")
    sleep "$seconds"
    cpu1=$(cpu_ns "$pid"); x1=$(cpu_ns "$xvfb")
    printf '%-18s %8s %8s %8s %10s %10s %10s\n' "$(basename "${program%% *}")" "$first" "$rss" "$pss" \
        "$private" $(( (cpu1 - cpu0) / 1000000 )) $(( (x1 - x0) / 1000000 ))
    kill "$pid" 2>/dev/null || true
    wait "$watcher" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
done
