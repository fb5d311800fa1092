# The command line of the real program: help, version and mistakes without a display, and Qt's
# -display and -platform options that open the display Qt is told to.
# SPDX-License-Identifier: MIT
pxclock=$1
version=$2
date=$3
. "$(dirname "$0")/lib.sh"
unset DISPLAY

# Runs the program without a display; its exit code goes to $code, its output to out and err.
run() {
    set +e
    timeout 10 "$pxclock" "$@" >"$work/out" 2>"$work/err"
    code=$?
    set -e
}

for option in --help -h; do
    run "$option"
    [ "$code" -eq 0 ] || fail "$option: exit code $code"
    [ "$(head -n 1 "$work/out")" = "Usage: pxclock [OPTION]..." ] || fail "$option: $(cat "$work/out")"
    [ ! -s "$work/err" ] || fail "$option wrote to stderr: $(cat "$work/err")"
done

run --version
[ "$code" -eq 0 ] || fail "--version: exit code $code"
printf 'pxclock (Pellarix Clock) %s\nReleased %s\n' "$version" "$date" >"$work/expected"
cmp -s "$work/out" "$work/expected" || fail "--version printed: $(cat "$work/out")"

run --frobnicate
[ "$code" -eq 2 ] || fail "unknown option: exit code $code"
[ ! -s "$work/out" ] || fail "unknown option wrote to stdout: $(cat "$work/out")"
[ "$(cat "$work/err")" = "pxclock: unknown option '--frobnicate'; try 'pxclock --help' for more information" ] ||
    fail "unknown option: $(cat "$work/err")"

start_display
shown=$DISPLAY
for arguments in "-display $shown" "-platform xcb --display $shown"; do
    # The display of the option wins over a wrong or missing DISPLAY.
    for environment in "" ":97531"; do
        DISPLAY=$environment "$pxclock" $arguments 2>"$work/clock.log" &
        clock_pid=$!
        DISPLAY=$shown wait_windows 1 >/dev/null ||
            fail "$arguments with DISPLAY='$environment': no window: $(cat "$work/clock.log")"
        kill "$clock_pid"
        wait "$clock_pid" || fail "$arguments: exit code $?"
        clock_pid=
    done
done
echo "command line: passed"
