# The installed clock's login switch and its menu entry's two actions: Start at Login in the menu
# writes an autostart entry that runs the installed program and starts a clock, and takes it away
# again; the actions Set Alarm and Preferences open their dialogs in the running clock, and start
# a clock that opens them when none runs.
# SPDX-License-Identifier: MIT
. "$(dirname "$0")/lib.sh"
need Xvfb xdotool gio desktop-file-validate
install_tree
start_display
entry="$root/usr/share/applications/org.pellarix.pxclock.desktop"
autostart="$XDG_CONFIG_HOME/autostart/pxclock.desktop"
cd "$work"

# The command of desktop action $1 of the installed entry, run as a launcher runs it.
run_action() {
    command=$(sed -n "/^\[Desktop Action $1\]/,/^\[/s/^Exec=//p" "$entry")
    [ -n "$command" ] || fail "the desktop entry has no action $1"
    # shellcheck disable=SC2086 # the command is split into its words as a launcher splits it
    PATH="$root/usr/bin:$PATH" $command 2>>"$work/action.log"
}

# Chooses Start at Login in the menu of clock window $1, until the entry's presence is $2.
toggle_login() {
    for _ in $(seq 5); do
        xdotool mousemove --window "$1" 50 60 click 3
        sleep 0.3
        xdotool key l
        if [ "$2" = present ]; then poll 20 test -f "$autostart" && return 0
        else poll 20 test ! -e "$autostart" && return 0
        fi
    done
    fail "Start at Login left the autostart entry not $2"
}

"$root/usr/bin/pxclock" 2>"$work/clock.log" &
clock_pid=$!
window=$(wait_windows 1) || fail "no clock window: $(cat "$work/clock.log")"

toggle_login "$window" present
grep -qx "Exec=$root/usr/bin/pxclock" "$autostart" || fail "autostart entry: $(cat "$autostart")"
desktop-file-validate "$autostart" >"$work/validate" 2>&1 && [ ! -s "$work/validate" ] ||
    fail "desktop-file-validate: $(cat "$work/validate")"

# Handed to the running clock: the later start ends at once, the dialog opens in the first.
for action in "SetAlarm:Set Alarm" "Preferences:Preferences"; do
    run_action "${action%%:*}" || fail "action ${action%%:*} failed: $(cat "$work/action.log")"
    dialog=$(wait_named "${action#*:}\$" 100) || fail "action ${action%%:*} opened no dialog"
    [ "$(xdotool getwindowpid "$dialog")" = "$clock_pid" ] || fail "${action#*:} is not the running clock's"
    xdotool windowfocus --sync "$dialog" key Escape
    wait_gone "${action#*:}\$" || fail "Escape did not close ${action#*:}"
    window=$(wait_windows 1) || fail "the clock did not come back after ${action#*:}"
done
close_clock "$window"

# Started as a session's start starts it, from the autostart entry.
gio launch "$autostart" 2>"$work/gio.log" || fail "gio launch: $(cat "$work/gio.log")"
window=$(wait_windows 1) || fail "the autostart entry started no clock: $(cat "$work/gio.log")"
clock_pid=$(xdotool getwindowpid "$window")
toggle_login "$window" absent
kill "$clock_pid"
poll 50 no_window_named 'Pellarix Clock$' || fail "the clock did not end"
clock_pid=

# With no clock running, the action starts one that opens the dialog.
run_action SetAlarm &
clock_pid=$!
dialog=$(wait_named 'Set Alarm$' 100) || fail "Set Alarm started no clock with its dialog: $(cat "$work/action.log")"
xdotool windowfocus --sync "$dialog" key Escape
window=$(wait_windows 1) || fail "the clock did not show after Set Alarm"
close_clock "$window"
echo "login and actions: passed"
