#!/bin/sh
# The whole program beside xclock and a bare frameless Qt window, each alone on its own virtual
# display, run in interleaved rounds: time to the first pixels (the first X Damage report on the
# program's windows), memory after start, CPU over the ticking (the program's and the X
# server's), wake-ups a second (voluntary context switches of all the program's threads) and,
# in a separate traced stretch of 10 s, X requests a tick. Prints the median of each figure, and
# the time to decode the large face alone (the same read in a program of its own), which the
# clock with that face spends on top of its start. Then, once each: the files opened before the
# first pixels (strace, up to the first X Damage report) and the instructions spent before the
# first picture reaches the window (callgrind, up to Qt's first backing store flush; none for
# xclock, which draws without Qt). With a list folder, the files opened are listed there.
# Usage: bench/whole_program.sh [build folder] [seconds] [rounds] [list folder]
# SPDX-License-Identifier: MIT
set -eu
build=$(cd "${1:-$(dirname "$0")/../build}" && pwd)
seconds=${2:-60}
rounds=${3:-5}
lists=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
command -v xclock >/dev/null || { echo "xclock is missing: apt-get install x11-apps"; exit 1; }
command -v strace >/dev/null || { echo "strace is missing: apt-get install strace"; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is missing: apt-get install valgrind"; exit 1; }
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
    read -r first pid _ <<EOT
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

# The files one program opens before its first pixels: name, face picture (or -), command...
opened() {
    name=$1
    prepare_home "$name" "$2"
    shift 2
    start_display
    read -r _ pid wall <<EOT
$(timeout 60 "$build/bench/first_pixels" strace -f -ttt -e trace=open,openat,openat2 \
    -o "$work/opened" "$@" 2>/dev/null)
EOT
    sleep 1
    kill "$pid" 2>/dev/null || true
    sleep 0.5
    stop_display
    awk -v until="$wall" '$2 + 0 <= until + 0 && !/= -1 / && /open/ {
        sub(/^[^"]*"/, ""); sub(/".*/, ""); print }' "$work/opened" >"$work/opened-$name"
    [ -z "$lists" ] || cp "$work/opened-$name" "$lists/opened-$name.txt"
    wc -l <"$work/opened-$name" >"$work/files-$name"
}

# The instructions one program spends up to its first backing store flush.
instructions() {
    name=$1
    prepare_home "$name" "$2"
    shift 2
    start_display
    valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.%p" \
        --dump-before='QBackingStore::flush*' "$@" >/dev/null 2>&1 &
    grind=$!
    tries=0
    while [ ! -s "$work/callgrind.$grind.1" ] && [ "$tries" -lt 1200 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    sleep 0.5
    kill "$grind" 2>/dev/null || true
    wait "$grind" 2>/dev/null || true
    stop_display
    awk '/^summary:/ {print $2}' "$work/callgrind.$grind.1" >"$work/instructions-$name"
    rm -f "$work"/callgrind.*
}

# The large face decoded alone, in milliseconds; one figure per round.
decode_alone() {
    "$build/bench/decode_face" "$work/face1920.bmp" >>"$work/decode"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

names="pxclock pxclock-1920x1080 bare-qt-window bare-qt-window-1920x1080 xclock"
for round in $(seq "$rounds"); do
    run pxclock - "$build/clock/pxclock"
    run pxclock-1920x1080 "$work/face1920.bmp" "$build/clock/pxclock"
    run bare-qt-window - "$build/bench/minimal_qt_window"
    run bare-qt-window-1920x1080 - "$build/bench/minimal_qt_window" 1920 1080
    run xclock - xclock -update 1
    decode_alone
    echo "round $round of $rounds done" >&2
done
opened pxclock - "$build/clock/pxclock"
opened pxclock-1920x1080 "$work/face1920.bmp" "$build/clock/pxclock"
opened bare-qt-window - "$build/bench/minimal_qt_window"
opened bare-qt-window-1920x1080 - "$build/bench/minimal_qt_window" 1920 1080
opened xclock - xclock -update 1
instructions pxclock - "$build/clock/pxclock"
instructions pxclock-1920x1080 "$work/face1920.bmp" "$build/clock/pxclock"
instructions bare-qt-window - "$build/bench/minimal_qt_window"
instructions bare-qt-window-1920x1080 - "$build/bench/minimal_qt_window" 1920 1080
echo - >"$work/instructions-xclock"

printf 'medians of %s rounds, %s s of ticking each\n' "$rounds" "$seconds"
printf '%-18s %9s %8s %8s %8s %9s %13s %6s %12s\n' program first_ms rss_kb cpu_ms xcpu_ms \
    wakeups/s x_req/tick files instructions
for name in $names; do
    printf '%-18s' "$name"
    for column in 1 2 3 4; do
        printf ' %8s' "$(cut -d' ' -f$column "$work/$name" | median)"
    done
    printf ' %9s' "$(cut -d' ' -f5 "$work/$name" | median | awk '{printf "%.2f", $1 / 100}')"
    printf ' %13s' "$(cut -d' ' -f6 "$work/$name" | median | awk '{printf "%.1f", $1 / 10}')"
    printf ' %6s %12s\n' "$(cat "$work/files-$name")" "$(cat "$work/instructions-$name")"
done
decode=$(median <"$work/decode")
first=$(cut -d' ' -f1 "$work/pxclock" | median)
large=$(cut -d' ' -f1 "$work/pxclock-1920x1080" | median)
bare=$(cut -d' ' -f1 "$work/bare-qt-window" | median)
bare_large=$(cut -d' ' -f1 "$work/bare-qt-window-1920x1080" | median)
printf 'the 1920x1080 face decoded alone: %s ms\n' "$decode"
# A window of the picture's size puts 8 MB of pixels to the X server before its first pixels show;
# the bare window of that size pays it too.
awk -v first="$first" -v large="$large" -v decode="$decode" -v bare="$bare" \
    -v bare_large="$bare_large" 'BEGIN {
    printf "first pixels against the bare window: %.2fx with the built-in face;", first / bare
    printf " with the 1920x1080 face less its decoding %.2fx, against a bare window of its size %.2fx\n",
        (large - decode) / bare, (large - decode) / bare_large }'
