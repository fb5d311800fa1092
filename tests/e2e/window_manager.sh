# The real clock under a window manager (openbox): a drag keeps the grabbed point under the
# pointer, fast or slow; a dialog and help belong to the clock and come above it; help opened from
# Preferences belongs to it, stays above it and closes with Escape; a new picture leaves the clock
# where it was; a second start while Preferences is minimised brings Preferences back, not the
# hidden clock.
# SPDX-License-Identifier: MIT
pxclock=$1
. "$(dirname "$0")/lib.sh"
start_display
start_openbox

faketime -f '@2026-12-22 03:00:00' "$pxclock" 2>"$work/clock.log" &
clock_pid=$!
window=$(wait_windows 1) || fail "no clock window appeared"
at() {
    [ "$(geometry "$window")" = "$1 100x120" ]
}
poll 50 at "53,50" || fail "window at $(geometry "$window")"

# Grabbed 47,10 inside the title bar; one long jump, then the rest of the way.
xdotool mousemove 100 60 mousedown 1 mousemove 150 92
sleep 0.2
xdotool mousemove 300 300
poll 50 at "253,290" || fail "fast drag: window at $(geometry "$window")"
xdotool mouseup 1
# Pixel by pixel.
xdotool mousemove 280 300 mousedown 1
for step in $(seq 40); do
    xdotool mousemove $((280 + step)) $((300 + step))
done
xdotool mouseup 1
poll 50 at "293,330" || fail "slow drag: window at $(geometry "$window")"

# The topmost window that the window manager stacks.
top_window() {
    last=""
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'); do
        last=$((id))
    done
    echo "$last"
}
owner_of() {
    echo $(($(xprop -id "$1" WM_TRANSIENT_FOR | awk '{print $NF}')))
}

xdotool windowactivate --sync "$window" key F2
dialog=$(wait_named 'About Pellarix Clock$' 50) || fail "F2 showed no About box"
[ "$(owner_of "$dialog")" -eq "$window" ] || fail "the About box does not belong to the clock"
[ "$(top_window)" -eq "$dialog" ] || fail "the About box is not on top"
xdotool windowactivate --sync "$dialog" key Escape

# Help from the clock belongs to it, so it stands above the clock that stays on top.
xdotool windowactivate --sync "$window" key F1
help=$(wait_named 'Pellarix Help$' 50) || fail "F1 showed no help window"
[ "$(owner_of "$help")" -eq "$window" ] || fail "help from the clock does not belong to it"
[ "$(top_window)" -eq "$help" ] || fail "help from the clock is below it"
xdotool windowactivate --sync "$help" key Escape
wait_gone 'Pellarix Help$' || fail "Escape did not close help"

xdotool mousemove 300 350 click 3
sleep 0.3
xdotool key Down Return
preferences=$(wait_named 'Preferences$' 50) || fail "the menu showed no Preferences"
xdotool windowactivate --sync "$preferences" key alt+h
help=$(wait_named 'Pellarix Help$' 50) || fail "Help in Preferences showed no help window"
[ "$(owner_of "$help")" -eq "$preferences" ] || fail "the help window does not belong to Preferences"
xdotool windowactivate --sync "$preferences"
[ "$(top_window)" -eq "$help" ] || fail "the help window went below Preferences"
xdotool windowactivate --sync "$help" key Escape
wait_gone 'Pellarix Help$' || fail "Escape did not close the help window"
first_named 'Preferences$' >/dev/null || fail "Preferences closed too"
xdotool windowactivate --sync "$preferences" key Escape
wait_windows 1 >/dev/null || fail "the clock did not come back after Preferences"

# A new picture chosen in Preferences, while the clock is hidden, leaves the clock where it was,
# in its window and in its settings.
convert -size 60x40 xc:red "$work/face.png"
xdotool mousemove 300 350 click 3
sleep 0.3
xdotool key Down Return
preferences=$(wait_named 'Preferences$' 50) || fail "the menu showed no Preferences"
corner=$(geometry "$preferences")
X=${corner%%,*}
corner=${corner#*,}
Y=${corner%% *}
# "Use Default Background" off, then Browse beside the picture's name.
xdotool mousemove $((X + 23)) $((Y + 328)) click 1 mousemove $((X + 352)) $((Y + 301)) click 1
selector=$(wait_named 'Select an Image$' 50) || fail "Browse showed no image selector"
xdotool windowactivate --sync "$selector" type "$work/face.png"
xdotool key Return
wait_gone 'Select an Image$' || fail "the image selector did not take the typed name"
xdotool windowactivate --sync "$preferences" key Return
new_face() {
    [ "$(geometry "$window")" = "293,330 60x60" ]
}
poll 50 new_face || fail "with the new picture the clock is at $(geometry "$window")"

xdotool mousemove 300 350 click 3
sleep 0.3
xdotool key Down Return
preferences=$(wait_named 'Preferences$' 50) || fail "the menu showed no Preferences"
xdotool windowminimize --sync "$preferences"
wm_state() {
    xprop -id "$1" WM_STATE | awk '/window state/ {print $3}'
}
[ "$(wm_state "$preferences")" = Iconic ] || fail "Preferences did not minimise"
timeout 10 "$pxclock" 2>"$work/second.log" || fail "second start failed: $(cat "$work/second.log")"
restored() {
    [ "$(wm_state "$preferences")" = Normal ] && [ "$(top_window)" -eq "$preferences" ]
}
poll 50 restored || fail "a second start left Preferences $(wm_state "$preferences")"
no_window_named 'Pellarix Clock$' || fail "a second start showed the clock behind Preferences"
xdotool windowactivate --sync "$preferences" key Escape
wait_windows 1 >/dev/null || fail "the clock did not come back after Preferences"

close_clock "$window"
grep -q '^WindowPos=293,330' "$XDG_CONFIG_HOME/pellarix/PX.INI" ||
    fail "the clock saved $(grep '^WindowPos' "$XDG_CONFIG_HOME/pellarix/PX.INI")"
echo "window manager: passed"
