# Shared steps of the end-to-end tests: a private virtual display and private settings folders.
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
