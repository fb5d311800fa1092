# The installed program started from its install tree under a virtual display: the clock shows with
# its icon, the About box and the alarm message carry the icon too, the alarm's sound loads the
# module from the tree's lib/pxclock, and no file of the source or build folders is touched; under
# a German locale it finds its catalogue in the tree; then started from its menu entry.
# SPDX-License-Identifier: MIT
. "$(dirname "$0")/lib.sh"
need Xvfb xdotool xprop import convert strace faketime gio
install_tree
start_display

# The icon sizes a window carries, one "16x16" a line.
icon_sizes() {
    xprop -id "$1" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)):.*/\1x\2/p' | tr '\n' ' '
}
expected_icons="16x16 22x22 24x24 32x32 48x48 64x64 "

# A WAV of eight silent 8-bit samples for the alarm.
printf 'RIFF\054\000\000\000WAVEfmt \020\000\000\000\001\000\001\000\100\037\000\000\100\037\000\000\001\000\010\000data\010\000\000\000\200\200\200\200\200\200\200\200' \
    >"$work/alarm.wav"
mkdir -p "$XDG_CONFIG_HOME/pellarix"
printf '[Clock]\nAlarmStatus=1\nAlarmMessage=Installed\nAlarmTime=03:00:02\nAlarmSound=%s\n' \
    "$work/alarm.wav" >"$XDG_CONFIG_HOME/pellarix/PX.INI"

# Relative names would be looked up from the working folder: it must not be the build's.
cd "$work"
strace -f -qq -o "$work/trace" -e trace=%file \
    faketime -f '@2026-12-22 03:00:00' "$root/usr/bin/pxclock" 2>"$work/clock.log" &
clock_pid=$!
window=$(wait_windows 1) || fail "no clock window: $(cat "$work/clock.log")"
[ "$(geometry "$window")" = "53,50 100x120" ] || fail "window at $(geometry "$window")"
[ "$(icon_sizes "$window")" = "$expected_icons" ] || fail "clock window icons: $(icon_sizes "$window")"
# The built-in face's blue ground is on the screen.
face_shown() {
    import -window "$window" "$work/clock.png" &&
        convert "$work/clock.png" -format %c histogram:info:- | grep -q '#1C3CD0'
}
# The window maps before its first paint has reached the screen.
poll 30 face_shown || fail "no face on the screen"

alert=$(wait_named 'Alarm Clock: 03:00:02' 100) || fail "no alarm message: $(cat "$work/clock.log")"
[ "$(icon_sizes "$alert")" = "$expected_icons" ] || fail "alarm message icons: $(icon_sizes "$alert")"
xdotool windowfocus --sync "$alert" key Return
wait_gone 'Alarm Clock:' || fail "Enter did not close the alarm message"

xdotool windowfocus --sync "$window" key F2
about=$(wait_named 'About Pellarix Clock$' 50) || fail "F2 opened no About box"
[ "$(icon_sizes "$about")" = "$expected_icons" ] || fail "About box icons: $(icon_sizes "$about")"
xdotool windowfocus --sync "$about" key Return
wait_gone 'About Pellarix Clock$' || fail "Enter did not close the About box"

xdotool windowfocus --sync "$window" key F1
help=$(wait_named 'Pellarix Help$' 50) || fail "F1 opened no help"
[ "$(icon_sizes "$help")" = "$expected_icons" ] || fail "help window icons: $(icon_sizes "$help")"

close_clock "$window"

# Under a German locale the alarm speaks German, from the catalogue in the tree's share folder.
printf '[Clock]\nAlarmStatus=1\nAlarmMessage=Installiert\nAlarmTime=03:00:02\n' \
    >"$XDG_CONFIG_HOME/pellarix/PX.INI"
LC_ALL=de_DE.UTF-8 faketime -f '@2026-12-22 03:00:00' "$root/usr/bin/pxclock" 2>"$work/clock.log" &
clock_pid=$!
window=$(wait_windows 1) || fail "no German clock window: $(cat "$work/clock.log")"
alert=$(wait_named 'Wecker: 03:00:02' 100) || fail "no German alarm message: $(cat "$work/clock.log")"
xdotool windowfocus --sync "$alert" key Return
wait_gone 'Wecker:' || fail "Enter did not close the German alarm message"
close_clock "$window"

module="$root/usr/lib/pxclock/plugins/pxsound.so"
grep -qE "open(at)?\(.*\"$module\", [^)]*\) = [0-9]" "$work/trace" || fail "the sound module was not loaded"
for folder in "$source" "$build"; do
    touched=$(grep -F "\"$folder" "$work/trace" | head -n 5 || true)
    [ -z "$touched" ] || fail "the installed clock touched $folder: $touched"
done

# Started as a desktop's menu starts it, from its desktop entry with the installed programs in
# PATH; its window class names the entry, by which task bars find the entry's name and icon.
PATH="$root/usr/bin:$PATH" gio launch "$root/usr/share/applications/org.pellarix.pxclock.desktop" 2>"$work/gio.log" ||
    fail "gio launch: $(cat "$work/gio.log")"
window=$(wait_windows 1) || fail "the menu entry started no clock: $(cat "$work/gio.log")"
xprop -id "$window" WM_CLASS | grep -qF '"pxclock"' || fail "window class: $(xprop -id "$window" WM_CLASS)"
# A session's end reaches it as a termination signal, which closes it as its menu does.
pid=$(xdotool getwindowpid "$window") || fail "the clock's window names no process"
kill "$pid"
poll 50 no_window_named 'Pellarix Clock$' || fail "the clock started from the menu did not end"
echo "installed run: passed"
