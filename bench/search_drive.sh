#!/bin/sh
# The drive-wide search of a folder's file system through the file selector, with its progress
# dialog on a virtual display, beside find and fd over the same file system in the same run, all
# warm (each runs once before it is timed), best of three. The selector leaves out files in
# hidden folders and takes a link to a file for a file, so find is given the same rules too
# (-xtype f), once also reading each file's size and time as the list does, and the selector's
# list is compared with that find's.
# Usage: bench/search_drive.sh [build folder] [folder]   (fd: scripts/install-deps.sh --bench)
# SPDX-License-Identifier: MIT
set -eu
build=$(cd "${1:-$(dirname "$0")/../build}" && pwd)
folder=${2:-/}
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
while [ ! -s "$work/display" ]; do sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
root=$(df --output=target "$folder" | tail -n 1)

now_ms() { date +%s%N | awk '{printf "%.0f", $1 / 1000000}'; }
# The best of three runs of a command that prints one line a file: "files ms".
timed() {
    "$@" >/dev/null 2>&1 || true
    for i in 1 2 3; do
        start=$(now_ms)
        count=$("$@" 2>/dev/null | wc -l)
        echo "$count $(( $(now_ms) - start ))"
    done | sort -n -k2 | head -1
}
row() { printf '%-34s %9s %8s %8s %s\n' "$@"; }

ours=$(for i in 1 2 3 4; do "$build/bench/search_drive" "$folder" "$work/ours.txt" 2>/dev/null; done |
    tail -3 | sort -n -k4 | head -1)
# "N files in M ms, unanswered at most U ms"
our_files=$(echo "$ours" | awk '{print $1}')
our_ms=$(echo "$ours" | awk '{print $4}')
unanswered=$(echo "$ours" | awk '{print $(NF - 1)}')
row "search of $root" "files" "ms" "ours/it" ""
row "selector (Search Entire Drive)" "$our_files" "$our_ms" "" "window unanswered at most $unanswered ms"
peer() {
    label=$1
    shift
    set -- $(timed "$@")
    row "$label" "$1" "$2" "$(awk -v a="$our_ms" -v b="$2" 'BEGIN {printf "%.2fx", a / b}')" ""
}
peer "find -xdev -type f" find "$root" -xdev -type f
if command -v fdfind >/dev/null; then
    peer "fd -uu --one-file-system -t f" fdfind -uu --one-file-system --type f . "$root"
else
    row "fd: not installed" "" "" "" "(scripts/install-deps.sh --bench)"
fi
peer "find, hidden left out, -xtype f" find "$root" -xdev -name '.*' -prune -o -xtype f -print
peer "find, same, with size and time" \
    find "$root" -xdev -name '.*' -prune -o -xtype f -printf '%s %T@ %p\n'
find "$root" -xdev -name '.*' -prune -o -xtype f -print 2>/dev/null | sort >"$work/find.txt"
sort -o "$work/ours.txt" "$work/ours.txt"
if cmp -s "$work/ours.txt" "$work/find.txt"; then
    echo "the selector listed the same files as find with hidden folders left out"
else
    # Files written or removed between the runs differ too, on a live system.
    diff "$work/ours.txt" "$work/find.txt" >"$work/diff.txt" || true
    echo "lists differ: $(grep -c '^<' "$work/diff.txt") names the selector only, $(grep -c '^>' \
        "$work/diff.txt") find only; the first:"
    grep '^[<>]' "$work/diff.txt" | head -5
fi
