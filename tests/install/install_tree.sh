# The install tree, under DESTDIR and under a prefix of its own: every file in its place and no
# other, icons of their sizes, one version and release date throughout, and nothing that names the
# source or build folders.
# SPDX-License-Identifier: MIT
. "$(dirname "$0")/lib.sh"
need identify
install_tree

expected_files >"$work/expected"
files_under "$root" >"$work/installed"
diff "$work/expected" "$work/installed" >"$work/diff" || fail "installed files differ: $(cat "$work/diff")"
[ -x "$root/usr/bin/pxclock" ] || fail "bin/pxclock is not executable"

# A prefix of its own, without DESTDIR, gets the same tree.
"$cmake" --install "$build" --prefix "$work/prefix" >"$work/prefix.log" 2>&1 ||
    fail "install into a prefix failed: $(cat "$work/prefix.log")"
expected_files | sed 's|^usr/||' >"$work/expected"
files_under "$work/prefix" >"$work/installed"
diff "$work/expected" "$work/installed" >"$work/diff" || fail "files under the prefix differ: $(cat "$work/diff")"

for size in 16 22 24 32 48 64 128 256; do
    found=$(identify -format '%wx%h %[channels]' "$root/usr/share/icons/hicolor/${size}x$size/apps/pxclock.png")
    [ "$found" = "${size}x$size srgba" ] || fail "${size}x$size icon is $found"
done
grep -q '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256"' \
    "$root/usr/share/icons/hicolor/scalable/apps/pxclock.svg" || fail "the SVG icon has no 256-unit square"

# Paths into the tree the program was built from, in any installed file, strings or RUNPATH.
for folder in "$source" "$build"; do
    named=$(grep -rlF "$folder" "$root" || true)
    [ -z "$named" ] || fail "installed files name $folder: $named"
done

# The version and release date the program prints are those of the AppStream release and the
# manual page.
env -u DISPLAY "$root/usr/bin/pxclock" --version >"$work/version" || fail "--version failed"
version=$(sed -n '1s/^pxclock (Pellarix Clock) //p' "$work/version")
date=$(date -d "$(sed -n '2s/^Released //p' "$work/version")" +%F) || fail "no release date: $(cat "$work/version")"
grep -qF "<release version=\"$version\" date=\"$date\"/>" "$root/usr/share/metainfo/org.pellarix.pxclock.metainfo.xml" ||
    fail "the AppStream release is not $version of $date"
zcat "$root/usr/share/man/man1/pxclock.1.gz" |
    grep -qxF ".TH PXCLOCK 1 \"$date\" \"pxclock $version\" \"User Commands\"" ||
    fail "the manual page is not of $version of $date"
echo "install tree: passed"
