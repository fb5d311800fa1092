# The daily alarm in the real clock: its message at the alarm time, closed with Enter; Set Alarm
# hides the clock and brings it back; a restart later the same day rings no more.
# SPDX-License-Identifier: MIT
pxclock=$1
. "$(dirname "$0")/lib.sh"
start_display

mkdir -p "$XDG_CONFIG_HOME/pellarix"
printf '[Clock]\nAlarmStatus=1\nAlarmMessage=Tea is ready\nAlarmTime=03:00:03\n' \
    >"$XDG_CONFIG_HOME/pellarix/PX.INI"

faketime -f '@2026-12-22 03:00:00' "$pxclock" 2>"$work/clock.log" &
clock_pid=$!
window=$(wait_windows 1) || fail "no clock window appeared"

alert=$(wait_named 'Alarm Clock: 03:00:03' 100) || fail "no alarm message appeared"
xdotool windowfocus --sync "$alert" key Return
wait_gone 'Alarm Clock:' || fail "Enter did not close the alarm message"
kill -0 "$clock_pid" || fail "the clock ended with the message"

# The clock hides while the dialog is open and comes back after it, still running.
xdotool windowfocus --sync "$window" key ctrl+a
dialog=$(wait_named 'Set Alarm' 50) || fail "Ctrl+A opened no alarm dialog"
[ -z "$(windows_named 'Pellarix Clock$')" ] || fail "the clock stayed on the screen"
xdotool windowfocus --sync "$dialog" key Escape
wait_gone 'Set Alarm' || fail "Escape did not close the alarm dialog"
window=$(wait_windows 1) || fail "the clock did not come back"
kill -0 "$clock_pid" || fail "the clock ended with the dialog"

close_clock "$window"
grep -qx 'AlarmTriggeredOn=12/22/26' "$XDG_CONFIG_HOME/pellarix/PX.INI" ||
    fail "the day of the alarm was not written: $(cat "$XDG_CONFIG_HOME/pellarix/PX.INI")"

faketime -f '@2026-12-22 05:00:00' "$pxclock" 2>"$work/clock.log" &
clock_pid=$!
window=$(wait_windows 1) || fail "no clock window appeared after the restart"
wait_named 'Alarm Clock:' 30 >/dev/null && fail "the alarm went off again after the restart"
close_clock "$window"
echo "alarm: passed"
