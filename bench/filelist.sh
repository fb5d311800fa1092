#!/bin/sh
# The file list beside the system's tools, in the same run: a folder of 100,000 files listed,
# sorted and shown with every detail column against `ls -l`, warm and (with --cold, as root)
# with the page cache dropped before each run; and a tree search of a folder (default /usr)
# with OnAddFile assigned against `find -xdev -type f`, warm, once for every file and once for
# the mask *.png against `find -iname '*.png'`. Times are the best of three.
# Usage: bench/filelist.sh [--cold] [build folder] [tree folder]
set -eu
cold=no
if [ "${1:-}" = --cold ]; then
    cold=yes
    shift
fi
build=$(cd "${1:-$(dirname "$0")/../build}" && pwd)
tree=${2:-/usr}
lister="$build/bench/list_folder"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$work/big" && chmod 700 "$XDG_RUNTIME_DIR"
python3 -c '
import os, sys
for i in range(100000):
    name = "file%06d.%s" % (i, ("txt", "bmp", "c", "exe", "dat")[i % 5])
    os.close(os.open(os.path.join(sys.argv[1], name), os.O_CREAT | os.O_WRONLY, 0o644))
' "$work/big"

now_ms() { date +%s%N | awk '{printf "%.1f", $1 / 1000000}'; }
# Milliseconds of one run of a command, its output thrown away.
time_ms() {
    start=$(now_ms)
    "$@" >/dev/null 2>&1
    end=$(now_ms)
    awk -v a="$start" -v b="$end" 'BEGIN {printf "%.1f", b - a}'
}
drop_caches() { sync && echo 3 >/proc/sys/vm/drop_caches; }
best() { tr ' ' '\n' | sort -n | head -1; }
field() { awk -v key="$1" '{for (i = 1; i < NF; ++i) if ($i == key) print $(i + 1)}'; }

ls_warm=$( (for i in 1 2 3; do time_ms ls -l "$work/big"; echo; done) | best)
list_runs=$(for i in 1 2 3; do "$lister" "$work/big" 2>/dev/null; done)
list_warm=$(echo "$list_runs" | field ms | best)
list_peak=$(echo "$list_runs" | field peak_growth_kb | best)
printf '%-34s %10s %10s\n' "100,000 files" "ms" "peak_kb"
printf '%-34s %10s %10s\n' "ls -l, warm" "$ls_warm" "-"
printf '%-34s %10s %10s\n' "file list with details, warm" "$list_warm" "$list_peak"
if [ "$cold" = yes ]; then
    if drop_caches 2>/dev/null; then
        ls_cold=$(time_ms ls -l "$work/big")
        drop_caches
        list_cold=$("$lister" "$work/big" 2>/dev/null | field ms)
        printf '%-34s %10s %10s\n' "ls -l, cold" "$ls_cold" "-"
        printf '%-34s %10s %10s\n' "file list with details, cold" "$list_cold" "-"
    else
        echo "cold runs need root to drop the page cache"
    fi
fi

find "$tree" -xdev -type f >/dev/null 2>&1 || true
find_warm=$( (for i in 1 2 3; do time_ms find "$tree" -xdev -type f; echo; done) | best)
search_runs=$(for i in 1 2 3; do "$lister" --tree "$tree" 2>/dev/null; done)
search_warm=$(echo "$search_runs" | field ms | best)
search_peak=$(echo "$search_runs" | field peak_growth_kb | best)
search_files=$(echo "$search_runs" | field entries | head -1)
printf '%-34s %10s %10s\n' "tree of $tree ($search_files entries)" "ms" "peak_kb"
printf '%-34s %10s %10s\n' "find -xdev -type f, warm" "$find_warm" "-"
printf '%-34s %10s %10s\n' "file list tree search, warm" "$search_warm" "$search_peak"
masked_find=$( (for i in 1 2 3; do time_ms find "$tree" -xdev -type f -iname '*.png'; echo; done) | best)
masked_runs=$(for i in 1 2 3; do "$lister" --tree --mask '*.png' "$tree" 2>/dev/null; done)
printf '%-34s %10s %10s\n' "find -iname '*.png', warm" "$masked_find" "-"
printf '%-34s %10s %10s\n' "file list search of *.png, warm" "$(echo "$masked_runs" | field ms | best)" \
    "$(echo "$masked_runs" | field peak_growth_kb | best)"
