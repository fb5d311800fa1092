#!/bin/sh
# Instructions per tick of the real clock, everything Qt does included (timer, event loop,
# update, paint, the transfer to an X server): pxclock runs under callgrind on its own virtual
# display, counting only once start-up is over, for a built-in face and a 1920 x 1080 one, on a
# screen of one device pixel a point and on one of two.
# Client CPU a tick without callgrind: cpu_ms of bench/whole_program.sh divided by its seconds.
# Usage: bench/whole_tick.sh [build folder] [seconds]
# SPDX-License-Identifier: MIT
set -eu
build=$(cd "${1:-$(dirname "$0")/../build}" && pwd)
seconds=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/lib.sh"
make_large_face "$work/face1920.bmp"
for ratio in 1 2; do
    for face in - "$work/face1920.bmp"; do
        prepare_home pxclock "$face"
        start_display
        QT_SCALE_FACTOR=$ratio valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$work/out.%p" \
            "$build/clock/pxclock" >/dev/null 2>&1 &
        clock=$!
        sleep 8
        callgrind_control -i on "$clock" >/dev/null
        sleep "$seconds"
        callgrind_control -d "$clock" >/dev/null
        kill "$clock" 2>/dev/null || true
        wait "$clock" 2>/dev/null || true
        total=0
        # The dump asked for is numbered; the one at exit holds only the shutdown.
        for out in "$work"/out.*.*; do
            n=$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
            total=$((total + ${n:-0}))
        done
        rm -f "$work"/out.*
        stop_display
        [ "$face" = - ] && name=built-in || name=1920x1080
        echo "${ratio}x, $name face: $((total / seconds)) instructions per tick, all threads"
    done
done
