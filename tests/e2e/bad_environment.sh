# Starting without a display, without a runtime folder or with an unwritable one.
# SPDX-License-Identifier: MIT
pxclock=$1
. "$(dirname "$0")/lib.sh"

# A hang is the fault looked for; the time allowed only has to outlast a loaded machine.
set +e
DISPLAY= timeout 60 "$pxclock" >"$work/out" 2>"$work/err"
code=$?
set -e
[ "$code" -eq 1 ] || fail "no display: exit code $code"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "no display: stderr was: $(cat "$work/err")"

DISPLAY=:97531 timeout 60 "$pxclock" >"$work/out" 2>"$work/err" && fail "unreachable display started"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "unreachable display: stderr was: $(cat "$work/err")"

start_display
for runtime in none unwritable; do
    if [ "$runtime" = none ]; then
        unset XDG_RUNTIME_DIR
    else
        # Root may write anywhere it has mode bits against it; a proc folder refuses anyone.
        if [ "$(id -u)" -eq 0 ]; then
            XDG_RUNTIME_DIR=/proc/self/fdinfo
        else
            XDG_RUNTIME_DIR="$work/locked"
            mkdir -p "$XDG_RUNTIME_DIR"
            chmod 500 "$XDG_RUNTIME_DIR"
        fi
        export XDG_RUNTIME_DIR
    fi
    "$pxclock" 2>"$work/$runtime.log" &
    clock_pid=$!
    window=$(wait_windows 1) || fail "$runtime runtime folder: no window: $(cat "$work/$runtime.log")"
    press_close "$window" clock_ended || fail "$runtime runtime folder: Ctrl+E did not close the clock"
    wait "$clock_pid" || fail "$runtime runtime folder: exit code $?"
    clock_pid=
done
echo "bad environment: passed"
