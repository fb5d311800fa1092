# A face picture whose name holds a line feed and a carriage return, chosen in the image selector:
# the settings file keeps the name on its own line without a new section or key, and the next
# start shows that picture again.
pxclock=$1
. "$(dirname "$0")/lib.sh"
start_display

pictures="$work/pictures"
mkdir "$pictures"
odd=$(printf '%s/face\n[Injected]\rStyle=2.bmp' "$pictures")
# Uncompressed BMPs of our own: a plain face to start from and the one with the odd name.
python3 - "$pictures/PLAIN.BMP" "$odd" <<'PY'
import struct, sys
def bmp(path, width, height):
    row = (width * 3 + 3) & ~3
    with open(path, "wb") as out:
        out.write(b"BM" + struct.pack("<IHHI", 54 + row * height, 0, 0, 54))
        out.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, row * height, 0, 0, 0, 0))
        out.write((bytes([40, 90, 160]) * width + bytes(row - width * 3)) * height)
bmp(sys.argv[1], 80, 50)
bmp(sys.argv[2], 60, 40)
PY
settings="$XDG_CONFIG_HOME/pellarix/PX.INI"
mkdir -p "$XDG_CONFIG_HOME/pellarix"
printf '[Clock]\nBackground=%s/PLAIN.BMP\nStyle=0\n' "$pictures" >"$settings"

"$pxclock" 2>"$work/clock.log" &
clock_pid=$!
window=$(wait_windows 1) || fail "no clock window appeared"
xdotool mousemove --window "$window" 40 40 click 3
sleep 0.5
xdotool key p
preferences=$(wait_named 'Preferences' 100) || fail "the menu opened no Preferences dialog"
# The Browse button beside the picture's name.
xdotool mousemove --window "$preferences" 352 301 click 1
selector=$(wait_named 'Select an Image' 100) || fail "Browse opened no image selector"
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
