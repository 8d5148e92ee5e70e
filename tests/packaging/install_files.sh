#!/bin/sh
# Installs the build with DESTDIR into ROOT (prefix /usr, as the Debian package has it) and
# checks that it put exactly the expected files there, with the modes a package wants: the
# programs executable, every other file readable and not executable.
# Usage: install_files.sh CMAKE BUILD_DIR ROOT LIST RSYS_NAMES
set -u
cmake=$1 build=$2 root=$3 list=$4 rsys_names=$5
. "$(dirname "$0")/expected_list.sh"
rm -rf "$root"
DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$root.log" 2>&1 ||
    { cat "$root.log"; echo "FAILED: cmake --install"; exit 1; }
[ -s "$rsys_names" ] || { echo "FAILED: no list of the data files in $rsys_names"; exit 1; }
expected_files "$list" "$rsys_names" >"$root.expected"
(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$root.installed"
if ! cmp -s "$root.expected" "$root.installed"; then
    echo "FAILED: the installed files differ from the list (< expected, > installed):"
    diff "$root.expected" "$root.installed"
    exit 1
fi
status=0
while read -r file; do
    mode=$(stat -c %a "$root/$file")
    case $file in
        usr/games/*) want=755 ;;
        *) want=644 ;;
    esac
    [ "$mode" = "$want" ] || { echo "FAILED: $file has mode $mode, not $want"; status=1; }
done <"$root.installed"
[ "$status" -eq 0 ] && echo "installed exactly the $(wc -l <"$root.installed") expected files"
exit $status
