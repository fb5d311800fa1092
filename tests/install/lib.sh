# Shared steps of the install tests: tools that skip the test when missing, and an install of the
# build into a private root with the prefix /usr, stripped, as the package has it.
# SPDX-License-Identifier: MIT
cmake=$1
build=$2
source=$3
. "$(dirname "$0")/../e2e/lib.sh"

# Ends the test as skipped (CTest's code 77) with the reason when a tool it needs is missing.
need() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done
}

install_tree() {
    root="$work/root"
    DESTDIR="$root" "$cmake" --install "$build" --prefix /usr --strip >"$work/install.log" 2>&1 ||
        fail "install failed: $(cat "$work/install.log")"
}

# Every file that is installed, relative to the root, sorted.
expected_files() {
    {
        echo usr/bin/pxclock
        echo usr/lib/pxclock/plugins/pxsound.so
        echo usr/share/applications/org.pellarix.pxclock.desktop
        for size in 16 22 24 32 48 64 128 256; do
            echo "usr/share/icons/hicolor/${size}x$size/apps/pxclock.png"
        done
        echo usr/share/icons/hicolor/scalable/apps/pxclock.svg
        echo usr/share/man/man1/pxclock.1.gz
        echo usr/share/metainfo/org.pellarix.pxclock.metainfo.xml
        echo usr/share/pxclock/translations/pxclock_de.qm
    } | LC_ALL=C sort
}

# The files under a folder, relative to it, sorted.
files_under() {
    (cd "$1" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
}
