#!/bin/sh
# Every catalogue is complete and up to date: lupdate run over the sources into a copy of it finds
# no text left untranslated, and nothing else to change (no text the sources no longer have).
# SPDX-License-Identifier: MIT
set -eu
root=$1
export LUPDATE="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}
for ts in "$root"/translations/pxclock_*.ts; do
    copy="$work/$(basename "$ts")"
    cp "$ts" "$copy"
    "$root/scripts/update-translations.sh" "$copy" >"$work/log" 2>&1 ||
        fail "lupdate failed: $(cat "$work/log")"
    if grep -n 'type="unfinished"\|type="vanished"\|type="obsolete"' "$copy" >"$work/left"; then
        fail "$(basename "$ts") is not complete (run scripts/update-translations.sh): $(cat "$work/left")"
    fi
    diff -u "$ts" "$copy" >"$work/diff" ||
        fail "$(basename "$ts") is not what lupdate makes of the sources: $(cat "$work/diff")"
done
echo "catalogues: passed"
