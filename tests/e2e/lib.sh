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
}

cleanup() {
    [ -n "${clock_pid:-}" ] && kill "$clock_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Waits until exactly N windows named "Pellarix Clock" are mapped, and prints their ids.
wait_windows() {
    for _ in $(seq 100); do
        ids=$(xdotool search --onlyvisible --name '^Pellarix Clock$' 2>/dev/null || true)
        if [ "$(printf '%s' "$ids" | grep -c .)" -eq "$1" ]; then
            printf '%s\n' "$ids"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x "," y " " w "x" h}'
}

# Prints the ids of the mapped windows whose title starts with $1.
windows_named() {
    xdotool search --onlyvisible --name "^$1" 2>/dev/null || true
}

# Waits up to $2 tenths of a second until a window whose title starts with $1 is mapped.
wait_named() {
    for _ in $(seq "$2"); do
        ids=$(windows_named "$1")
        if [ -n "$ids" ]; then
            printf '%s\n' "$ids" | head -n 1
            return 0
        fi
        sleep 0.1
    done
    return 1
}

wait_gone() {
    for _ in $(seq 50); do
        [ -z "$(windows_named "$1")" ] && return 0
        sleep 0.1
    done
    return 1
}
