# The real clock as a new user meets it: one window of the right size and place that ticks,
# a second start that ends and leaves one window, dragging, a dialog that belongs to the clock and
# opens above it, and Ctrl+E that closes it; without a window manager the keyboard comes to the
# clock at its start and back to it after a dialog, wherever the pointer is.
# SPDX-License-Identifier: MIT
pxclock=$1
. "$(dirname "$0")/lib.sh"
start_display

faketime -f '@2026-12-22 03:00:00' "$pxclock" 2>"$work/clock.log" &
clock_pid=$!
window=$(wait_windows 1) || fail "no clock window appeared"
[ "$(geometry "$window")" = "53,50 100x120" ] || fail "window at $(geometry "$window")"

ticked() {
    import -window "$window" "$work/second.png"
    ! cmp -s "$work/first.png" "$work/second.png"
}
import -window "$window" "$work/first.png"
poll 30 ticked || fail "the clock did not tick"

started=$(date +%s)
timeout 10 "$pxclock" 2>"$work/second.log" || fail "second start failed: $(cat "$work/second.log")"
[ $(($(date +%s) - started)) -le 5 ] || fail "second start took too long"
wait_windows 1 >/dev/null || fail "a second window stayed"
kill -0 "$clock_pid" || fail "the first clock ended"

# Without a window manager the window follows the mouse by itself.
xdotool mousemove 60 100 mousedown 1 mousemove 80 120 mousemove 160 200 mouseup 1
dragged() {
    [ "$(geometry "$window")" = "153,150 100x120" ]
}
poll 50 dragged || fail "dragged window at $(geometry "$window")"

# Without a window manager too, the About box belongs to the clock and lies above it.
xdotool windowfocus --sync "$window" key F2
about() {
    xdotool search --onlyvisible --name '^About Pellarix Clock$' 2>/dev/null | head -1
}
about_shown() {
    [ -n "$(about)" ]
}
poll 50 about_shown || fail "F2 showed no About box"
dialog=$(about)
owner=$(xprop -id "$dialog" WM_TRANSIENT_FOR | awk '{print $NF}')
[ "$((owner))" -eq "$window" ] || fail "the About box belongs to $owner, not to the clock"
# The root's children from the top down: the dialog comes before the clock.
order=$(xwininfo -root -children | awk '/^ +0x/ {print $1}' | while read -r id; do
    [ "$((id))" -eq "$dialog" ] && echo dialog
    [ "$((id))" -eq "$window" ] && echo clock
done | tr '\n' ' ')
[ "$order" = "dialog clock " ] || fail "stacking from the top: $order"
xdotool windowfocus --sync "$dialog" key Escape
about_gone() {
    ! about_shown
}
poll 50 about_gone || fail "Escape left the About box open"

# The pointer away from the clock, where without a window manager the keyboard would follow it.
xdotool mousemove 700 500
xdotool key ctrl+a
alarm=$(wait_named 'Set Alarm' 50) || fail "Ctrl+A showed no alarm dialog"
xdotool key Escape
wait_gone 'Set Alarm' || fail "Escape left the alarm dialog open"
wait_windows 1 >/dev/null || fail "the clock did not come back after the alarm dialog"
xdotool key ctrl+e
poll 50 clock_ended || fail "after a dialog the clock did not take the keyboard back"
wait "$clock_pid" || fail "the clock ended with an error: $(cat "$work/clock.log")"

"$pxclock" 2>"$work/clock.log" &
clock_pid=$!
wait_windows 1 >/dev/null || fail "no clock window at the second start"
xdotool key ctrl+e
poll 50 clock_ended || fail "a clock just started did not take the keyboard"
wait "$clock_pid" || fail "the clock ended with an error: $(cat "$work/clock.log")"

# A termination signal closes the clock as its menu does: settings saved, exit code 0.
rm -f "$XDG_CONFIG_HOME/pellarix/PX.INI"
"$pxclock" 2>"$work/term.log" &
clock_pid=$!
wait_windows 1 >/dev/null || fail "no clock window for the termination test"
kill -TERM "$clock_pid"
wait "$clock_pid" || fail "SIGTERM: exit code $?: $(cat "$work/term.log")"
clock_pid=
grep -q '^WindowPos=' "$XDG_CONFIG_HOME/pellarix/PX.INI" || fail "SIGTERM did not save the settings"
echo "clock window: passed"
