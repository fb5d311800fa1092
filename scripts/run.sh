#!/bin/sh
# Installs what is missing, builds pxclock and runs it. Without a display it shows the clock on
# a virtual display for a few seconds, saves a screenshot and says where.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target pxclock -j"$(nproc)"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$build/clock/pxclock"
fi

screenshot="$root/out/pxclock-screenshot.png"
mkdir -p "$root/out"
displayfile=$(mktemp)
Xvfb -displayfd 1 -screen 0 640x480x24 -nolisten tcp >"$displayfile" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$displayfile"' EXIT
for _ in $(seq 50); do
    [ -s "$displayfile" ] && break
    sleep 0.1
done
DISPLAY=":$(cat "$displayfile")"
export DISPLAY
"$build/clock/pxclock" &
clock=$!
sleep 3
import -window root "$screenshot"
kill "$clock" 2>/dev/null || true
wait "$clock" 2>/dev/null || true
echo "No display here: the clock ran on a virtual display; screenshot saved to $screenshot"
