#!/bin/sh
# Installs the Debian 12 packages that pxclock needs to build, run and test.
# Safe to run again: it installs only what is missing.
set -eu

PACKAGES="build-essential cmake qt6-base-dev qt6-multimedia-dev qt6-image-formats-plugins
qt6-qpa-plugins libbenchmark-dev clang fonts-liberation xvfb xdotool x11-utils
faketime imagemagick valgrind x11-apps libjpeg62-turbo-dev libxcb-damage0-dev strace"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -z "$missing" ]; then
    echo "All packages are installed."
    exit 0
fi

echo "Missing packages:$missing"
if [ "$(id -u)" -eq 0 ]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
elif command -v sudo >/dev/null 2>&1; then
    sudo apt-get update
    sudo DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
else
    echo "Run as root: apt-get install -y$missing"
    exit 1
fi
