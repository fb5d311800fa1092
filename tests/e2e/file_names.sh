# A face picture whose name holds a line feed and a carriage return, chosen in the image selector:
# the settings file keeps the name on its own line without a new section or key, and the next
# start shows that picture again.
# SPDX-License-Identifier: MIT
pxclock=$1
. "$(dirname "$0")/lib.sh"
start_display

pictures="$work/pictures"
mkdir "$pictures"
odd=$(printf '%s/face\n[Injected]\rStyle=2.bmp' "$pictures")
# A plain face to start from and the one with the odd name.
write_bmp "$pictures/PLAIN.BMP" 80 50
write_bmp "$odd" 60 40
settings="$XDG_CONFIG_HOME/pellarix/PX.INI"
mkdir -p "$XDG_CONFIG_HOME/pellarix"
printf '[Clock]\nBackground=%s/PLAIN.BMP\nStyle=0\n' "$pictures" >"$settings"

"$pxclock" 2>"$work/clock.log" &
clock_pid=$!
window=$(wait_windows 1) || fail "no clock window appeared"
open_image_selector "$window"
# From the name box back to the list, whose type-ahead makes the odd name current.
xdotool windowfocus --sync "$selector" key shift+Tab type face
xdotool key Return
wait_gone 'Select an Image' || fail "the list's Return chose no picture"
xdotool windowfocus --sync "$preferences" key Return
wait_gone 'Preferences' || fail "Preferences did not close with OK"
close_clock "$window"

expected=$(printf "Background='%s/face\\\\x0A[Injected]\\\\x0DStyle=2.bmp'" "$pictures")
grep -qxF "$expected" "$settings" || fail "the name was written as: $(grep -a Background "$settings")"
! grep -q '^\[Injected\]' "$settings" || fail "the name started a section"
[ "$(grep -c '^Style=' "$settings")" -eq 1 ] && grep -qx 'Style=0' "$settings" ||
    fail "the name added a key: $(cat "$settings")"

# The next start reads the name back and shows that picture: 60 x 40 under the title bar.
"$pxclock" 2>"$work/clock.log" &
clock_pid=$!
window=$(wait_windows 1) || fail "no clock window at the restart"
sized() {
    [ "$(geometry "$window" | cut -d' ' -f2)" = 60x60 ]
}
poll 50 sized || fail "after the restart the clock is $(geometry "$window"): $(cat "$work/clock.log")"
close_clock "$window"
echo "file names: passed"
