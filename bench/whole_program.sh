#!/bin/sh
# The whole program beside xclock and a bare frameless Qt window, each alone on its own virtual
# display, run in interleaved rounds: time to the first pixels (the first X Damage report on the
# program's windows), memory after start, CPU over the ticking (the program's and the X
# server's), wake-ups a second (voluntary context switches of all the program's threads) and,
# in a separate traced stretch of 10 s, X requests a tick. Prints the median of each figure.
# Usage: bench/whole_program.sh [build folder] [seconds] [rounds]
set -eu
build=$(cd "${1:-$(dirname "$0")/../build}" && pwd)
seconds=${2:-60}
rounds=${3:-5}
here=$(cd "$(dirname "$0")" && pwd)
command -v xclock >/dev/null || { echo "xclock is missing: apt-get install x11-apps"; exit 1; }
command -v strace >/dev/null || { echo "strace is missing: apt-get install strace"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. "$here/lib.sh"
make_large_face "$work/face1920.bmp"

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{sum += $1} END {printf "%.0f", sum}'; }
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {sum += $2} END {print sum}'; }
kb() { awk -v key="$2:" '$1 == key {print $2}' "/proc/$1/smaps_rollup"; }

# One run: name, face picture (or -), command...
run() {
    name=$1
    prepare_home "$name" "$2"
    shift 2
    start_display
    read -r first pid <<EOT
$(timeout 20 "$build/bench/first_pixels" "$@" 2>/dev/null)
EOT
    sleep 2
    rss=$(kb "$pid" Rss)
    cpu0=$(cpu_ns "$pid"); x0=$(cpu_ns "$xvfb"); s0=$(switches "$pid")
    sleep "$seconds"
    cpu1=$(cpu_ns "$pid"); x1=$(cpu_ns "$xvfb"); s1=$(switches "$pid")
    timeout -s INT 10 strace -f -xx -s 1000000 -e trace=writev -p "$pid" -o "$work/trace" \
        2>/dev/null || true
    requests=$(python3 "$here/x_requests.py" <"$work/trace")
    echo "$first $rss $(( (cpu1 - cpu0) / 1000000 )) $(( (x1 - x0) / 1000000 ))" \
        "$(( (s1 - s0) * 100 / seconds ))" "$requests" >>"$work/$name"
    kill "$pid" 2>/dev/null || true
    stop_display
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

names="pxclock pxclock-1920x1080 bare-qt-window xclock"
for round in $(seq "$rounds"); do
    run pxclock - "$build/clock/pxclock"
    run pxclock-1920x1080 "$work/face1920.bmp" "$build/clock/pxclock"
    run bare-qt-window - "$build/bench/minimal_qt_window"
    run xclock - xclock -update 1
    echo "round $round of $rounds done" >&2
done

printf 'medians of %s rounds, %s s of ticking each\n' "$rounds" "$seconds"
printf '%-18s %9s %8s %8s %8s %9s %13s\n' program first_ms rss_kb cpu_ms xcpu_ms wakeups/s \
    x_req/tick
for name in $names; do
    printf '%-18s' "$name"
    for column in 1 2 3 4; do
        printf ' %8s' "$(cut -d' ' -f$column "$work/$name" | median)"
    done
    printf ' %9s' "$(cut -d' ' -f5 "$work/$name" | median | awk '{printf "%.2f", $1 / 100}')"
    printf ' %13s\n' "$(cut -d' ' -f6 "$work/$name" | median | awk '{printf "%.1f", $1 / 10}')"
done
