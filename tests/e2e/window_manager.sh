# The real clock under a window manager (openbox): a drag keeps the grabbed point under the
# pointer, fast or slow, and a dialog belongs to the clock and comes above it.
pxclock=$1
. "$(dirname "$0")/lib.sh"
start_display
command -v openbox >/dev/null || fail "openbox is missing: run scripts/install-deps.sh"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
trap 'kill "$wm_pid" 2>/dev/null || true; cleanup' EXIT
wm_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
poll 50 wm_ready || fail "openbox did not start"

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

xdotool windowactivate --sync "$window" key F2
about() {
    xdotool search --onlyvisible --name '^About Pellarix Clock$' 2>/dev/null | head -1
}
about_shown() {
    [ -n "$(about)" ]
}
poll 50 about_shown || true
dialog=$(about)
[ -n "$dialog" ] || fail "F2 showed no About box"
owner=$(xprop -id "$dialog" WM_TRANSIENT_FOR | awk '{print $NF}')
[ "$((owner))" -eq "$window" ] || fail "the About box belongs to $owner, not to the clock $window"
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
last=""
for id in $stacking; do last=$((id)); done
[ "$last" -eq "$dialog" ] || fail "the About box is not on top: $stacking"
xdotool windowactivate --sync "$dialog" key Escape

close_clock "$window"
echo "window manager: passed"
