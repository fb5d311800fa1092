# Snooze in the real clock: Alt+S on the alarm's message rings it again a minute later, message
# and sound, also in a clock killed in between and started again; a weekday alarm keeps silent on
# another day. Time runs thirty times fast, so a minute passes in two seconds; the checks of the
# times it keeps allow for a loaded machine, on which a second is half a minute.
# SPDX-License-Identifier: MIT
pxclock=$1
. "$(dirname "$0")/lib.sh"
start_display
settings="$XDG_CONFIG_HOME/pellarix/PX.INI"
mkdir -p "$XDG_CONFIG_HOME/pellarix"

# 22 December 2026 is a Tuesday: an alarm for the weekend keeps silent.
printf '[Clock]\nAlarmStatus=1\nAlarmMessage=Get up\nAlarmTime=03:00:03\nAlarmDays=Sat,Sun\n' >"$settings"
faketime -f '@2026-12-22 03:00:00' "$pxclock" 2>"$work/clock.log" &
clock_pid=$!
window=$(wait_windows 1) || fail "no clock window appeared"
wait_named 'Alarm Clock:' 60 >/dev/null && fail "the weekend alarm rang on a Tuesday"
close_clock "$window"

printf '[Clock]\nAlarmStatus=1\nAlarmMessage=Get up\nAlarmTime=03:00:03\nAlarmDays=Tue\nSnoozeMinutes=1\n' >"$settings"
faketime -f '@2026-12-22 03:00:00 x30' "$pxclock" 2>"$work/clock.log" &
clock_pid=$!
window=$(wait_windows 1) || fail "no clock window appeared"
alert=$(wait_named 'Alarm Clock: 03:00:03' 100) || fail "no alarm message appeared"
xdotool windowfocus --sync "$alert" key alt+s
wait_gone 'Alarm Clock:' || fail "Alt+S did not close the alarm message"
grep -q '^SnoozedUntil=2026-12-22T03:0[1-9]:' "$settings" || fail "the snooze was not kept: $(cat "$settings")"
alert=$(wait_named 'Alarm Clock: 03:00:03' 100) || fail "the snoozed alarm did not ring again"
xdotool windowfocus --sync "$alert" key alt+s
wait_gone 'Alarm Clock:' || fail "Alt+S did not close the second message"

# Killed: only what was written at the ring is left.
kill -9 "$clock_pid"
wait "$clock_pid" 2>/dev/null || true
grep -q '^SnoozedUntil=2026-12-22T0[34]:' "$settings" || fail "the second snooze was not kept: $(cat "$settings")"
faketime -f '@2026-12-22 05:00:00' "$pxclock" 2>"$work/clock.log" &
clock_pid=$!
window=$(wait_windows 1) || fail "no clock window appeared after the restart"
alert=$(wait_named 'Alarm Clock: 03:00:03' 100) || fail "the snooze did not ring after the restart"
xdotool windowfocus --sync "$alert" key Return
wait_gone 'Alarm Clock:' || fail "Enter did not close the message"
grep -qx 'SnoozedUntil=' "$settings" || fail "OK left a snooze: $(cat "$settings")"
wait_named 'Alarm Clock:' 30 >/dev/null && fail "the alarm rang again after OK"
close_clock "$window"
echo "snooze: passed"
