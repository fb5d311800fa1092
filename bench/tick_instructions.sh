#!/bin/sh
# Instructions per tick under callgrind, for the built-in picture size and a full-screen one.
# Usage: bench/tick_instructions.sh [build folder]
# SPDX-License-Identifier: MIT
set -eu
build=${1:-$(dirname "$0")/../build}
ticks=200
for case in "100 100 0 analog" "100 100 1 digital" "1920 1080 0 analog" "1920 1080 1 digital"; do
    set -- $case
    out=$(mktemp)
    valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect='RunTicks*' \
        "$build/bench/tick_instructions" "$1" "$2" "$3" "$ticks" >/dev/null 2>&1
    total=$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
    rm -f "$out"
    echo "$1x$2 $4: $((total / ticks)) instructions per tick"
done
