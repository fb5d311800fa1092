# The installed desktop entry, AppStream entry and manual page pass the freedesktop, AppStream and
# man tools without a warning.
# SPDX-License-Identifier: MIT
. "$(dirname "$0")/lib.sh"
need desktop-file-validate appstreamcli man
install_tree
share="$root/usr/share"

desktop-file-validate "$share/applications/org.pellarix.pxclock.desktop" >"$work/desktop" 2>&1 ||
    fail "desktop-file-validate: $(cat "$work/desktop")"
[ ! -s "$work/desktop" ] || fail "desktop-file-validate: $(cat "$work/desktop")"
grep -qx 'Exec=pxclock' "$share/applications/org.pellarix.pxclock.desktop" || fail "the desktop entry runs another command"
grep -qx 'Icon=pxclock' "$share/applications/org.pellarix.pxclock.desktop" || fail "the desktop entry shows another icon"

appstreamcli validate --no-net --pedantic "$share/metainfo/org.pellarix.pxclock.metainfo.xml" >"$work/appstream" 2>&1 ||
    fail "appstreamcli: $(cat "$work/appstream")"

MANWIDTH=80 man --warnings -l "$share/man/man1/pxclock.1.gz" >"$work/man" 2>"$work/man.warnings" ||
    fail "man failed: $(cat "$work/man.warnings")"
[ ! -s "$work/man.warnings" ] || fail "man warned: $(cat "$work/man.warnings")"
grep -q '^NAME' "$work/man" || fail "the manual page has no NAME section"
# The software centre finds the menu entry by the component's id, and the licences it shows.
metainfo="$share/metainfo/org.pellarix.pxclock.metainfo.xml"
id=$(sed -n 's|^ *<id>\(.*\)</id>$|\1|p' "$metainfo")
[ -f "$share/applications/$id.desktop" ] || fail "no desktop entry named after the component id $id"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the launchable is not $id.desktop"
grep -qF '<project_license>MIT</project_license>' "$metainfo" || fail "the project licence is not MIT"
grep -qF '<metadata_license>FSFAP</metadata_license>' "$metainfo" || fail "the metadata licence is not FSFAP"
echo "validators: passed"
