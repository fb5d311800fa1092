# Shared by the whole-program benchmarks: a large face picture, a settings home and a virtual
# display of a program's own. Source it after setting work to a scratch folder.
# SPDX-License-Identifier: MIT

# A 1920 x 1080 BMP of our own making at $1.
make_large_face() {
    python3 - "$1" <<'PY'
import struct, sys
w, h = 1920, 1080
rows = b"".join(bytes(v for x in range(w) for v in ((x + y) & 255, (x * 2) & 255, (y * 2) & 255))
                for y in range(h))
head = b"BM" + struct.pack("<IHHI", 54 + len(rows), 0, 0, 54)
head += struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
open(sys.argv[1], "wb").write(head + rows)
PY
}

# Fresh settings and runtime folders named $1, with the face picture $2 unless it is "-".
prepare_home() {
    export XDG_CONFIG_HOME="$work/config-$1" XDG_RUNTIME_DIR="$work/runtime-$1"
    rm -rf "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
    mkdir -p "$XDG_CONFIG_HOME/pellarix" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    [ "$2" = - ] || printf '[Clock]\nBackground=%s\n' "$2" >"$XDG_CONFIG_HOME/pellarix/PX.INI"
}

# Starts an Xvfb of its own and points DISPLAY at it; its process id is in xvfb.
start_display() {
    Xvfb -displayfd 3 -br -screen 0 2560x1600x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb=$!
    while [ ! -s "$work/display" ]; do sleep 0.05; done
    export DISPLAY=":$(cat "$work/display")"
    : >"$work/display"
    # A program run under faketime elsewhere can leave the font cache looking stale; the next
    # program to start would rebuild it inside the figure.
    fc-match sans >/dev/null 2>&1 || true
}

stop_display() {
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
}
