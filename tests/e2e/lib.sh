# Shared steps of the end-to-end tests: a private virtual display and private settings folders.
# SPDX-License-Identifier: MIT
set -eu

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d)
export XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE
export LC_ALL=C

start_display() {
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
    # The number comes as the server starts listening; a client is sure of it once one is served.
    for _ in $(seq 100); do
        xprop -root >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    fail "Xvfb on $DISPLAY takes no connection: $(cat "$work/xvfb.log")"
}

cleanup() {
    [ -n "${clock_pid:-}" ] && kill "$clock_pid" 2>/dev/null || true
    # A server still ending would remove the socket and lock of the next test's server, which
    # may have taken the same number.
    if [ -n "${xvfb_pid:-}" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# Waits until exactly N windows named "Pellarix Clock" are mapped, and prints their ids; up to
# 30 s, which only a loaded machine needs.
wait_windows() {
    for _ in $(seq 300); do
        ids=$(xdotool search --onlyvisible --name '^Pellarix Clock$' 2>/dev/null || true)
        if [ "$(printf '%s' "$ids" | grep -c .)" -eq "$1" ]; then
            printf '%s\n' "$ids"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Runs the rest of the line every tenth of a second until it succeeds, at most $1 times.
poll() {
    tries=$1
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

clock_ended() {
    ! kill -0 "$clock_pid" 2>/dev/null
}

# Presses Ctrl+E in window $1 until $2 (a check run with the rest of the line) holds: a window
# just mapped may not take the first key yet.
press_close() {
    window_to_close=$1
    shift
    for _ in $(seq 5); do
        xdotool windowfocus --sync "$window_to_close" key ctrl+e 2>/dev/null || true
        poll 20 "$@" && return 0
    done
    return 1
}

# Closes the clock in window $1 with Ctrl+E and checks that it ended well.
close_clock() {
    press_close "$1" clock_ended || fail "Ctrl+E did not close the clock"
    wait "$clock_pid" || fail "the clock ended with an error: $(cat "$work/clock.log")"
    clock_pid=
}

geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x "," y " " w "x" h}'
}

# Prints the ids of the mapped windows whose title starts with $1.
windows_named() {
    xdotool search --onlyvisible --name "^$1" 2>/dev/null || true
}

# Prints the id of the first mapped window whose title starts with $1, or fails.
first_named() {
    windows_named "$1" | head -n 1 | grep .
}

# Waits up to $2 tenths of a second until a window whose title starts with $1 is mapped.
wait_named() {
    poll "$2" first_named "$1"
}

no_window_named() {
    [ -z "$(windows_named "$1")" ]
}

wait_gone() {
    poll 50 no_window_named "$1"
}

# Starts openbox on the display and waits until it manages it; it ends with the test.
start_openbox() {
    command -v openbox >/dev/null || fail "openbox is missing: run scripts/install-deps.sh"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    trap 'kill "$wm_pid" 2>/dev/null || true; cleanup' EXIT
    poll 50 wm_managing || fail "openbox did not start"
}

wm_managing() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Writes an uncompressed 24-bit BMP of our own, $2 by $3 pixels of one blue, to $1.
write_bmp() {
    python3 - "$@" <<'PY'
import struct, sys
path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
row = (width * 3 + 3) & ~3
with open(path, "wb") as out:
    out.write(b"BM" + struct.pack("<IHHI", 54 + row * height, 0, 0, 54))
    out.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, row * height, 0, 0, 0, 0))
    out.write((bytes([40, 90, 160]) * width + bytes(row - width * 3)) * height)
PY
}

# Opens Preferences from the clock in window $1, presses the keys that follow in it, and opens
# Browse beside the picture's name; sets $preferences and $selector to their windows.
open_image_selector() {
    xdotool mousemove --window "$1" 50 60 click 3
    sleep 0.5
    xdotool key p
    preferences=$(wait_named 'Preferences$' 100) || fail "the menu opened no Preferences dialog"
    shift
    if [ "$#" -gt 0 ]; then
        xdotool windowfocus --sync "$preferences" key "$@"
        sleep 0.3
    fi
    # The Browse button beside the picture's name.
    xdotool mousemove --window "$preferences" 352 301 click 1
    selector=$(wait_named 'Select an Image$' 100) || fail "Browse opened no image selector"
}
