# The Debian package: made by CPack with dependencies computed from the libraries, no maintainer
# scripts, the files of the install tree and those Debian asks of a package, no error or warning
# from lintian, and an install into a throwaway root (judged against this machine's installed
# packages) that dpkg completes and removes without error.
# SPDX-License-Identifier: MIT
cpack=$4
. "$(dirname "$0")/lib.sh"
need dpkg dpkg-deb dpkg-shlibdeps lintian
[ "$(id -u)" -eq 0 ] || need fakeroot
install_tree

"$cpack" -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
set -- "$work/package"/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "cpack made no single package: $*"
deb=$1
env -u DISPLAY "$root/usr/bin/pxclock" --version >"$work/version"
version=$(sed -n '1s/^pxclock (Pellarix Clock) //p' "$work/version")
released=$(sed -n '2s/^Released //p' "$work/version")
[ "$(basename "$deb")" = "pxclock_${version}-1_$(dpkg --print-architecture).deb" ] ||
    fail "package named $(basename "$deb")"

dpkg-deb --info "$deb" >"$work/info"
depends=$(dpkg-deb --field "$deb" Depends)
# From the program's own libraries and from the sound module's.
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6; do
    printf '%s\n' "$depends" | grep -qE "(^|, )$library \(>= [^)]+\)" ||
        fail "Depends lacks $library: $depends"
done
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep . | LC_ALL=C sort | tr '\n' ' ')
[ "$control" = "control md5sums " ] || fail "control members: $control"

dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./||' | LC_ALL=C sort >"$work/packed"
doc=usr/share/doc/pxclock
{
    expected_files
    printf '%s\n' "$doc/changelog.Debian.gz" "$doc/copyright" usr/share/lintian/overrides/pxclock
} | LC_ALL=C sort >"$work/expected"
diff "$work/expected" "$work/packed" >"$work/diff" || fail "packed files differ: $(cat "$work/diff")"
dpkg-deb -x "$deb" "$work/unpacked"
# The changelog is of this version, released on the program's release date.
zcat "$work/unpacked/$doc/changelog.Debian.gz" >"$work/changelog"
[ "$(head -n 1 "$work/changelog")" = "pxclock ($version-1) unstable; urgency=medium" ] ||
    fail "changelog of another version: $(cat "$work/changelog")"
tail -n 1 "$work/changelog" | grep -qF "  $(date -u -R -d "$released")" ||
    fail "changelog of another day than $released: $(cat "$work/changelog")"
rm -r "$work/unpacked/usr/share/doc" "$work/unpacked/usr/share/lintian"
diff -r "$root" "$work/unpacked" >"$work/diff" || fail "packed files differ from the install tree: $(cat "$work/diff")"

# Built with Debian's hardening flags: lintian, which notes its info tags too, notes none
# missing, and the binaries bind at once behind read-only relocations.
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian" 2>&1 || fail "lintian: $(cat "$work/lintian")"
! grep -F 'hardening-' "$work/lintian" || fail "lintian on hardening: $(grep -F 'hardening-' "$work/lintian")"
for binary in usr/bin/pxclock usr/lib/pxclock/plugins/pxsound.so; do
    readelf -d -l "$root/$binary" >"$work/elf"
    grep -q 'GNU_RELRO' "$work/elf" && grep -qE 'BIND_NOW|FLAGS.*NOW' "$work/elf" ||
        fail "$binary lacks full RELRO: $(cat "$work/elf")"
done

throwaway="$work/throwaway"
mkdir -p "$throwaway/var/lib/dpkg/info" "$throwaway/var/lib/dpkg/updates"
cp /var/lib/dpkg/status "$throwaway/var/lib/dpkg/status"
: >"$throwaway/var/lib/dpkg/available"
as_root=
[ "$(id -u)" -eq 0 ] || as_root=fakeroot
# dpkg wants ldconfig and start-stop-daemon in PATH, which a user's PATH may leave out.
PATH="$PATH:/usr/sbin:/sbin"
$as_root dpkg --root="$throwaway" --log=/dev/null -i "$deb" >"$work/dpkg.log" 2>&1 ||
    fail "dpkg -i failed: $(cat "$work/dpkg.log")"
dpkg --root="$throwaway" -s pxclock | grep -qx 'Status: install ok installed' || fail "pxclock is not installed"
env -u DISPLAY "$throwaway/usr/bin/pxclock" --version >/dev/null || fail "the packaged clock does not run"
$as_root dpkg --root="$throwaway" --log=/dev/null -r pxclock >"$work/dpkg.log" 2>&1 ||
    fail "dpkg -r failed: $(cat "$work/dpkg.log")"
[ ! -e "$throwaway/usr/bin/pxclock" ] || fail "dpkg -r left the program"
echo "debian package: passed"
