#!/bin/sh
# The drive-wide search of a folder's file system through the file selector, with its progress
# dialog on a virtual display, beside find over the same file system; both warm (each runs once
# before it is timed). Files in hidden folders are not listed by the selector, so find is given
# the same rule on a second line, and on a third also reads each file's size and time, as the
# list does.
# Usage: bench/search_drive.sh [build folder] [folder]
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

ms() { echo $(( $(date +%s%N) / 1000000 )); }
timed_find() {
    start=$(ms)
    count=$("$@" 2>/dev/null | wc -l)
    echo "$count files in $(( $(ms) - start )) ms"
}

"$build/bench/search_drive" "$folder" >/dev/null 2>&1
printf '%-32s %s\n' "selector (search of $root)" "$("$build/bench/search_drive" "$folder" 2>/dev/null)"
find "$root" -xdev -type f >/dev/null 2>&1 || true
printf '%-32s %s\n' "find -xdev -type f" "$(timed_find find "$root" -xdev -type f)"
printf '%-32s %s\n' "find, hidden folders left out" \
    "$(timed_find find "$root" -xdev -name '.*' -prune -o -type f -print)"
printf '%-32s %s\n' "find, same, with size and time" \
    "$(timed_find find "$root" -xdev -name '.*' -prune -o -type f -printf '%s %T@\n')"
