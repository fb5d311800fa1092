#!/bin/sh
# Installs what is missing, builds pxclock and runs it. Without a display it shows the clock on
# a virtual display until it has painted, saves a screenshot and says where.
# SPDX-License-Identifier: MIT
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

"$root/scripts/install-deps.sh" --quiet
mkdir -p "$root/out"
log="$root/out/build.log"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
    cmake --build "$build" --target pxclock -j"$(nproc)"; } >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$build/clock/pxclock"
fi

screenshot="$root/out/pxclock-screenshot.png"
# The virtual display's session gets a runtime folder of its own, as a login would give it.
session=$(mktemp -d)
trap 'kill ${clock:-} ${xvfb:-} 2>/dev/null || true; rm -rf "$session"' EXIT
XDG_RUNTIME_DIR="$session/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$session/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$session/display" ] && break
    sleep 0.05
done
DISPLAY=":$(cat "$session/display")"
export DISPLAY
"$build/clock/pxclock" &
clock=$!
for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Pellarix Clock$' >/dev/null 2>&1 && break
    sleep 0.05
done
# One tick, so that the face shows the hands at the current time.
sleep 1
import -window root "$screenshot"
kill "$clock" 2>/dev/null || true
wait "$clock" 2>/dev/null || true
echo "No display here: the clock ran on a virtual display; screenshot saved to $screenshot"
