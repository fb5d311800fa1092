#!/bin/sh
# Instructions per tick of the real clock, everything Qt does included (timer, event loop,
# update, paint, the transfer to an X server): pxclock runs under callgrind on its own virtual
# display, counting only once start-up is over, for a built-in face and a 1920 x 1080 one.
# Client CPU a tick without callgrind: cpu_ms of bench/whole_program.sh divided by its seconds.
# Usage: bench/whole_tick.sh [build folder] [seconds]
set -eu
build=$(cd "${1:-$(dirname "$0")/../build}" && pwd)
seconds=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work/face1920.bmp" <<'PY'
import struct, sys
w, h = 1920, 1080
rows = b"".join(bytes(v for x in range(w) for v in ((x + y) & 255, (x * 2) & 255, (y * 2) & 255))
                for y in range(h))
head = b"BM" + struct.pack("<IHHI", 54 + len(rows), 0, 0, 54)
head += struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
open(sys.argv[1], "wb").write(head + rows)
PY
for face in - "$work/face1920.bmp"; do
    export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
    rm -rf "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
    mkdir -p "$XDG_CONFIG_HOME/pellarix" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    [ "$face" = - ] || printf '[Clock]\nBackground=%s\n' "$face" >"$XDG_CONFIG_HOME/pellarix/PX.INI"
    Xvfb -displayfd 3 -br -screen 0 2560x1600x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb=$!
    while [ ! -s "$work/display" ]; do sleep 0.05; done
    export DISPLAY=":$(cat "$work/display")"
    : >"$work/display"
    valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$work/out.%p" \
        "$build/clock/pxclock" >/dev/null 2>&1 &
    clock=$!
    sleep 8
    callgrind_control -i on "$clock" >/dev/null
    sleep "$seconds"
    callgrind_control -d "$clock" >/dev/null
    callgrind_control -k "$clock" >/dev/null 2>&1 || true
    wait "$clock" 2>/dev/null || true
    total=0
    for out in "$work"/out.*; do
        n=$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
        total=$((total + ${n:-0}))
    done
    rm -f "$work"/out.*
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    [ "$face" = - ] && name=built-in || name=1920x1080
    echo "$name face: $((total / seconds)) instructions per tick, all threads"
done
