#!/bin/sh
# Installs the Debian 12 packages that pxclock needs to build, run and test, and the locales that
# the tests read dates in. Safe to run again: it installs only what is missing. --quiet says
# nothing when nothing is; --bench adds what only the benchmarks compare with (fd).
# SPDX-License-Identifier: MIT
set -eu
quiet=""
bench=""
for arg in "$@"; do
    case $arg in
    --quiet) quiet=--quiet ;;
    --bench) bench=yes ;;
    esac
done

PACKAGES="build-essential cmake qt6-base-dev qt6-multimedia-dev qt6-image-formats-plugins
qt6-qpa-plugins libbenchmark-dev clang fonts-liberation xvfb xdotool x11-utils
faketime imagemagick valgrind x11-apps libjpeg62-turbo-dev
gstreamer1.0-plugins-base gstreamer1.0-plugins-good sound-theme-freedesktop locales
libxcb1-dev libxcb-damage0-dev openbox"
# The catalogues of the user texts: lrelease and lupdate, and Qt's own German texts.
PACKAGES="$PACKAGES qt6-l10n-tools qt6-translations-l10n"
# The screen-reader test: a private session bus, the accessibility bus and its Python client.
PACKAGES="$PACKAGES dbus at-spi2-core python3-pyatspi"
# The tests of the install tree and of the Debian package.
PACKAGES="$PACKAGES desktop-file-utils appstream man-db strace fakeroot file lintian libglib2.0-bin"
[ -z "$bench" ] || PACKAGES="$PACKAGES fd-find"
LOCALES="en_US de_DE"

# Runs the command line $1 as root: directly, through sudo, or by printing it for the user.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        sh -c "$1"
    elif command -v sudo >/dev/null 2>&1; then
        sudo sh -c "$1"
    else
        echo "Run as root: $1"
        exit 1
    fi
}

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
if [ -n "$missing" ]; then
    echo "Missing packages:$missing"
    as_root "apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends$missing"
fi

for l in $LOCALES; do
    if ! locale -a 2>/dev/null | grep -qx "$l.utf8"; then
        echo "Making the locale $l.UTF-8"
        as_root "localedef -i $l -f UTF-8 $l.UTF-8"
        missing="$missing $l.UTF-8"
    fi
done

[ -n "$missing" ] || [ "$quiet" = --quiet ] || echo "All packages and locales are installed."
