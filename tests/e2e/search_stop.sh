# Stop during a real drive-wide search in the file selector: the progress dialog appears, Stop
# asks whether to stop, Yes ends the walk at once, and the selector keeps the folder and the
# files found so far and takes the keyboard back. The fixture tree is a drive of its own through
# a mount table of the test.
# Each window tells a window manager only the functions and buttons it offers (Motif hints:
# flags, functions, decorations).
# SPDX-License-Identifier: MIT
probe=$1
. "$(dirname "$0")/lib.sh"
# A selector held stopped would outlive the test.
trap '[ -n "${clock_pid:-}" ] && kill -CONT "$clock_pid" 2>/dev/null; cleanup' EXIT
start_display

drive="$work/drive"
mkdir "$drive"
(cd "$drive" && seq -w 0 149 | sed 's/^/d/' | xargs mkdir &&
    ls | awk '{for (i = 0; i < 200; i++) printf "%s/f%03d.txt\n", $1, i}' | xargs touch)
total=30000
printf '1 0 8:1 / / rw - ext4 /dev/sda1 rw\n2 1 8:2 / %s rw - ext4 /dev/sda2 rw\n' "$drive" \
    >"$work/mountinfo"

"$probe" --mountinfo "$work/mountinfo" "$drive/d007" '*.txt' >"$work/probe.out" \
    2>"$work/probe.log" &
clock_pid=$!

selector=$(wait_named 'Select Alarm Sound$' 100) || fail "the selector did not open"
motif_hints() {
    xprop -id "$1" _MOTIF_WM_HINTS | sed 's/.*= //'
}
# Move, resize, maximise, close; border, resize frame, title, system menu, maximise button.
[ "$(motif_hints "$selector")" = "0x3, 0x36, 0x5e, 0x0, 0x0" ] ||
    fail "the selector's hints: $(motif_hints "$selector")"
xdotool windowfocus --sync "$selector" key alt+s

# Polled without pauses, so the walk is held while it is still under way; the click waits in
# the display's queue until the walk lets events run again.
progress=
for _ in $(seq 2000); do
    progress=$(windows_named 'File Search$' | head -n 1)
    [ -n "$progress" ] && break
done
[ -n "$progress" ] || fail "no progress dialog appeared"
kill -STOP "$clock_pid"
# Move only; border and title.
[ "$(motif_hints "$progress")" = "0x3, 0x4, 0xa, 0x0, 0x0" ] ||
    fail "the progress dialog's hints: $(motif_hints "$progress")"
clicked=yes
xdotool mousemove --window "$progress" 92 116 click 1 || clicked=
kill -CONT "$clock_pid"
[ -n "$clicked" ] || fail "Stop could not be clicked"

question=
for _ in $(seq 100); do
    question=$(windows_named 'File Search$' | grep -vx "$progress" | head -n 1 || true)
    [ -n "$question" ] && break
    sleep 0.1
done
[ -n "$question" ] || fail "Stop asked no question"
# Move and close; border, title and system menu.
[ "$(motif_hints "$question")" = "0x3, 0x24, 0x1a, 0x0, 0x0" ] ||
    fail "the question's hints: $(motif_hints "$question")"
xdotool windowfocus --sync "$question" key Return

poll 100 sh -c '! xdotool search --onlyvisible --name "^File Search$" >/dev/null 2>&1' ||
    fail "the progress dialog stayed after Yes"
# The selector takes the keyboard back from the progress dialog by itself, wherever the pointer.
xdotool mousemove 700 500 key Escape
poll 100 clock_ended || fail "Escape did not close the selector"
wait "$clock_pid" || fail "the selector ended with an error: $(cat "$work/probe.log")"
clock_pid=

grep -qx "directory=$drive" "$work/probe.out" ||
    fail "the search root was not kept: $(cat "$work/probe.out")"
listed=$(sed -n 's/^listed=//p' "$work/probe.out")
[ "$listed" -gt 0 ] && [ "$listed" -lt "$total" ] ||
    fail "a stopped search listed $listed of $total files"
echo "stopped after $listed of $total files"
