# The image selector opened from Preferences of the real clock under a window manager (openbox):
# with no picture set it starts in the user's pictures folder; a folder typed as the file name is
# opened and a mask sets the list's mask, where neither is returned as the chosen file; and a
# saved split larger than the dialog opens as the client area less the splitter.
# SPDX-License-Identifier: MIT
pxclock=$1
. "$(dirname "$0")/lib.sh"
start_display
start_openbox

# The desktop names its pictures folder in user-dirs.dirs, as xdg-user-dirs writes it.
pictures="$work/Bilder"
mkdir -p "$pictures/Faces"
printf 'XDG_PICTURES_DIR="%s"\n' "$pictures" >"$XDG_CONFIG_HOME/user-dirs.dirs"
write_bmp "$pictures/Faces/FACE.BMP" 60 60
mkdir -p "$XDG_CONFIG_HOME/pellarix"
printf '[File Browser]\nPreview=1\nSplitPos=5000\n' >"$XDG_CONFIG_HOME/pellarix/PX.INI"

"$pxclock" 2>"$work/clock.log" &
clock_pid=$!
window=$(wait_windows 1) || fail "no clock window appeared"
# Alt+B clears "Use Default Background", which enables Browse beside the picture's name.
open_image_selector "$window" alt+b

# The File Name box has the focus: a folder, a mask, then a file in that folder.
for typed in Faces '*.BMP' FACE.BMP; do
    sleep 0.3
    xdotool windowfocus --sync "$selector" type "$typed"
    xdotool key Return
done
wait_gone '^Select an Image$' || fail "the selector stayed open after a file was chosen"
xdotool windowfocus --sync "$preferences" key Return
wait_gone '^Preferences$' || fail "Preferences stayed open after OK"
close_clock "$window"

settings="$XDG_CONFIG_HOME/pellarix/PX.INI"
grep -qxF "Background=$pictures/Faces/FACE.BMP" "$settings" ||
    fail "the face chosen is not the file in the folder typed: $(grep '^Background=' "$settings")"
# The standard frame is 528 pixels wide: half of it would be about 260.
split=$(sed -n 's/^SplitPos=//p' "$settings")
[ "${split:-0}" -gt 480 ] || fail "a split larger than the dialog opened at $split"
echo "image selector: passed (split $split)"
