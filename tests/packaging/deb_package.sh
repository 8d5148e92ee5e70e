#!/bin/sh
# Makes the Debian package of the build with CPack, as `make package` does, and checks it: its
# name runeward_VERSION_ARCH.deb, the version, the run-time dependencies found for the game
# (SDL2, libpng), exactly the expected files, and lintian's verdict: no error (its warnings and
# notes are printed).
# Usage: deb_package.sh CPACK BUILD_DIR WORK VERSION LIST RSYS_NAMES
set -u
cpack=$1 build=$2 work=$3 version=$4 list=$5 rsys_names=$6
. "$(dirname "$0")/expected_list.sh"
fail() {
    echo "FAILED: $*"
    exit 1
}
for tool in "$cpack" dpkg-deb dpkg-shlibdeps lintian; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed (make deps installs it)"
done
rm -rf "$work"
mkdir -p "$work"
# gzip rather than the package's xz: the same package, made in a third of the time.
(cd "$build" && "$cpack" -G DEB -B "$work" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip) >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
arch=$(dpkg --print-architecture)
deb=$work/runeward_${version}_$arch.deb
[ -f "$deb" ] || { ls "$work"; fail "no package $deb"; }

field() {
    dpkg-deb -f "$deb" "$1"
}
[ "$(field Package)" = runeward ] || fail "the package is called $(field Package)"
[ "$(field Version)" = "$version" ] || fail "the package's version is $(field Version), not $version"
depends=$(field Depends)
echo "Depends: $depends"
for library in libsdl2 libpng; do
    echo "$depends" | grep -q "$library" || fail "the package does not depend on $library"
done

expected_files "$list" "$rsys_names" >"$work/expected"
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | LC_ALL=C sort >"$work/contents"
cmp -s "$work/expected" "$work/contents" ||
    { diff "$work/expected" "$work/contents"; fail "the package's files differ from the list"; }

# lintian says everything it finds; only errors fail.
lintian --fail-on error --display-info "$deb" >"$work/lintian.txt" 2>&1
status=$?
cat "$work/lintian.txt"
[ "$status" -eq 0 ] || fail "lintian found errors"
echo "$(basename "$deb"): $(wc -l <"$work/contents") files, lintian: $(grep -c '^E:' "$work/lintian.txt") errors, $(grep -c '^W:' "$work/lintian.txt") warnings"
