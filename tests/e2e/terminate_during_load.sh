# A termination signal while a start-up message is open, and while the image selector loads a
# picture over the Preferences dialog: the message or the load stops, every dialog ends, the
# clock saves its settings and the program ends at once, with no clock shown again in between.
# SPDX-License-Identifier: MIT
pxclock=$1
. "$(dirname "$0")/lib.sh"
start_display

# The message about a missing face picture, for each signal a logout or a kill sends.
mkdir -p "$XDG_CONFIG_HOME/pellarix"
for signal in TERM INT HUP; do
    printf '[Clock]\nBackground=%s/missing.png\nWindowPos=200,300\n' "$work" \
        >"$XDG_CONFIG_HOME/pellarix/PX.INI"
    "$pxclock" 2>"$work/clock.log" &
    clock_pid=$!
    wait_named 'Pellarix Clock' 300 >/dev/null || fail "SIG$signal: no start-up message appeared"
    # The clock's own window is not shown while its message is open.
    [ "$(xdotool search --onlyvisible --name . | wc -l)" -eq 1 ] || fail "SIG$signal: not a message"
    kill -"$signal" "$clock_pid"
    poll 50 clock_ended || fail "SIG$signal: the program went on with its start-up message open"
    wait "$clock_pid" || fail "SIG$signal: exit code $?: $(cat "$work/clock.log")"
    clock_pid=
    grep -q '^WindowPos=200,300' "$XDG_CONFIG_HOME/pellarix/PX.INI" &&
        grep -q '^AlarmTime=' "$XDG_CONFIG_HOME/pellarix/PX.INI" ||
        fail "SIG$signal: the settings were not saved: $(cat "$XDG_CONFIG_HOME/pellarix/PX.INI")"
done

pictures="$work/pictures"
mkdir "$pictures"
# A small face and a large picture that takes a while to read.
write_bmp "$pictures/FACE.BMP" 100 100
write_bmp "$pictures/BIG.BMP" 4000 3000
printf '[Clock]\nBackground=%s/FACE.BMP\n[File Browser]\nPreview=1\n' "$pictures" \
    >"$XDG_CONFIG_HOME/pellarix/PX.INI"

"$pxclock" 2>"$work/clock.log" &
clock_pid=$!
window=$(wait_windows 1) || fail "no clock window appeared"
open_image_selector "$window"
# From the name box back to the list, whose type-ahead makes the large picture current.
xdotool windowfocus --sync "$selector" key shift+Tab type BIG
kill -TERM "$clock_pid"
poll 50 clock_ended || fail "the program went on after SIGTERM"
wait "$clock_pid" || fail "SIGTERM: exit code $?: $(cat "$work/clock.log")"
clock_pid=
grep -q '^WindowPos=' "$XDG_CONFIG_HOME/pellarix/PX.INI" || fail "the clock's settings were not saved"
grep -q '^SplitPos=' "$XDG_CONFIG_HOME/pellarix/PX.INI" || fail "the selector's settings were not saved"
echo "terminate during a load: passed"
