#!/bin/sh
# Brings the catalogues up to date with the sources' user texts: new texts come in unfinished,
# texts the sources lost are dropped. With no arguments, every translations/*.ts; lupdate
# comes from LUPDATE or Qt's folder of tools.
# SPDX-License-Identifier: MIT
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
[ "$#" -gt 0 ] || set -- "$root"/translations/pxclock_*.ts
cd "$root"
for ts in "$@"; do
    "$lupdate" -silent -no-obsolete -I . -locations none -source-language en \
        clock controls dialogs face messages platform selectors settings widgets -ts "$ts"
done
