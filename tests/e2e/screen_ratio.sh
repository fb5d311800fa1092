# The real clock on screens of 1.5 and 2 device pixels a point: a window of the scaled size whose
# face is drawn at the screen's pixels, not a 1x drawing doubled, and a close that still works.
# SPDX-License-Identifier: MIT
pxclock=$1
. "$(dirname "$0")/lib.sh"
start_display

for ratio in 1.5 2; do
    QT_SCALE_FACTOR=$ratio faketime -f '@2026-12-22 03:00:00' "$pxclock" 2>"$work/clock.log" &
    clock_pid=$!
    window=$(wait_windows 1) || fail "${ratio}x: no clock window appeared"
    size=$(geometry "$window" | cut -d' ' -f2)
    expected=$(awk -v r="$ratio" 'BEGIN { printf "%dx%d", 100 * r + 0.5, 120 * r + 0.5 }')
    [ "$size" = "$expected" ] || fail "${ratio}x: window of $size, not $expected"
    if [ "$ratio" = 2 ]; then
        # Below the title bar: sampled down to 1x and up again, a doubled drawing stays the same.
        import -window "$window" -crop 200x200+0+40 +repage "$work/face.png"
        convert "$work/face.png" -sample 50% -sample 200% "$work/doubled.png"
        differing=$(compare -metric AE "$work/face.png" "$work/doubled.png" null: 2>&1 || true)
        [ "${differing%%.*}" -gt 500 ] || fail "2x: the face is a doubled 1x drawing ($differing pixels differ)"
    fi
    press_close "$window" clock_ended || fail "${ratio}x: Ctrl+E did not close the clock"
    wait "$clock_pid" || fail "${ratio}x: exit code $?"
    clock_pid=
done
