#!/bin/sh
# The file list beside the system's tools, in the same run, best of three: a folder of 100,000
# files listed, sorted and shown with every detail column against `ls -l`, warm and (as root)
# cold with the page cache dropped before each run; a folder of 1,000,000 files against `ls -l`
# with the memory an entry takes; a tree search of a tree held in memory (a tmpfs of 200,000
# files in 2,000 folders) and of a folder (default /usr) with OnAddFile assigned against
# `find -type f`, and of the mask *.png against `find -iname '*.png'`. Each row of the list gives
# the longest time its event loop gave no turn (unanswered).
# Usage: bench/filelist.sh [build folder] [tree folder]
# SPDX-License-Identifier: MIT
set -eu
build=$(cd "${1:-$(dirname "$0")/../build}" && pwd)
tree=${2:-/usr}
lister="$build/bench/list_folder"
work=$(mktemp -d)
mounted=no
cleanup() {
    [ "$mounted" = no ] || umount "$work/mem" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$work/big" "$work/huge" "$work/mem" &&
    chmod 700 "$XDG_RUNTIME_DIR"
# $1 files named file0000000.txt and on, of five types, in $2.
make_folder() {
    python3 -c '
import os, sys
for i in range(int(sys.argv[1])):
    name = "file%07d.%s" % (i, ("txt", "bmp", "c", "exe", "dat")[i % 5])
    os.close(os.open(os.path.join(sys.argv[2], name), os.O_CREAT | os.O_WRONLY, 0o644))
' "$1" "$2"
}
make_folder 100000 "$work/big"
make_folder 1000000 "$work/huge"
if mount -t tmpfs none "$work/mem" 2>/dev/null; then
    mounted=yes
    mem="$work/mem"
else
    mem=$(mktemp -d /dev/shm/filelist.XXXXXX)
    trap 'cleanup; rm -rf "$mem"' EXIT
fi
python3 -c '
import os, sys
for d in range(2000):
    folder = os.path.join(sys.argv[1], "d%04d" % d)
    os.mkdir(folder)
    for f in range(100):
        os.close(os.open(os.path.join(folder, "f%03d.txt" % f), os.O_CREAT | os.O_WRONLY, 0o644))
' "$mem"

now_ms() { date +%s%N | awk '{printf "%.1f", $1 / 1000000}'; }
# Milliseconds of one run of a command, its output thrown away.
time_ms() {
    start=$(now_ms)
    "$@" >/dev/null 2>&1
    end=$(now_ms)
    awk -v a="$start" -v b="$end" 'BEGIN {printf "%.1f", b - a}'
}
drop_caches() { sync && echo 3 >/proc/sys/vm/drop_caches; }
best() { tr ' ' '\n' | grep . | sort -n | head -1; }
field() { awk -v key="$1" '{for (i = 1; i < NF; ++i) if ($i == key) print $(i + 1)}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2fx", a / b}'; }
row() { printf '%-40s %10s %8s %12s %10s\n' "$@"; }
peer_best() { (for i in 1 2 3; do time_ms "$@"; echo; done) | best; }
# Our best of three runs of the lister with $@, beside the peer's figure $peer.
ours() {
    runs=$(for i in 1 2 3; do "$lister" "$@" 2>/dev/null; done)
    ms=$(echo "$runs" | field ms | best)
    row "  file list" "$ms" "$(ratio "$ms" "$peer")" "$(echo "$runs" | field bytes_per_entry | best)" \
        "$(echo "$runs" | field unanswered_ms | sort -n | tail -1)"
}

row "" "ms" "ratio" "bytes/entry" "unanswered"
for folder in big huge; do
    row "$(ls -f "$work/$folder" | wc -l) entries, details, warm" "" "" "" ""
    ls -l "$work/$folder" >/dev/null
    peer=$(peer_best ls -l "$work/$folder")
    row "  ls -l" "$peer" "" "" ""
    ours "$work/$folder"
done
if drop_caches 2>/dev/null; then
    row "100,000 entries, details, cold" "" "" "" ""
    peer=$( (for i in 1 2 3; do drop_caches; time_ms ls -l "$work/big"; echo; done) | best)
    row "  ls -l" "$peer" "" "" ""
    runs=$(for i in 1 2 3; do drop_caches; "$lister" "$work/big" 2>/dev/null; done)
    ms=$(echo "$runs" | field ms | best)
    row "  file list" "$ms" "$(ratio "$ms" "$peer")" "-" "$(echo "$runs" | field unanswered_ms | sort -n | tail -1)"
else
    echo "cold runs need root to drop the page cache"
fi
for place in "$mem" "$tree"; do
    find "$place" -xdev -type f >/dev/null 2>&1 || true
    row "tree search of $place" "" "" "" ""
    peer=$(peer_best find "$place" -xdev -type f)
    row "  find -xdev -type f" "$peer" "" "" ""
    ours --tree "$place"
done
row "search of $tree for *.png" "" "" "" ""
peer=$(peer_best find "$tree" -xdev -type f -iname '*.png')
row "  find -iname '*.png'" "$peer" "" "" ""
ours --tree --mask '*.png' "$tree"
