#!/bin/sh
# Fails when a source under src/ includes a header of a subsystem that comes later in the list
# of subsystems (lowest first), or when a folder of src/ is missing from that list.
# Usage: check_include_direction.sh SOURCE_ROOT SUBSYSTEM...
root=$1
shift
status=0
rank() {
    i=0
    for s in $subsystems; do
        [ "$s" = "$1" ] && { echo $i; return; }
        i=$((i + 1))
    done
    echo -1
}
subsystems="$*"
for dir in "$root"/src/*/; do
    sub=$(basename "$dir")
    if [ "$(rank "$sub")" -lt 0 ]; then
        echo "src/$sub/ is not in the list of subsystems: $subsystems"
        status=1
    fi
done
for sub in $subsystems; do
    [ -d "$root/src/$sub" ] || continue
    own=$(rank "$sub")
    # Every quoted include that names a folder: FILE:LINE:FOLDER
    grep -rnoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' "$root/src/$sub" |
        sed -E 's#^([^:]*:[0-9]+):.*"([a-z_]+)/$#\1:\2#' > "${TMPDIR:-/tmp}/rw_includes.$$"
    while IFS=: read -r file line target; do
        to=$(rank "$target")
        if [ "$to" -gt "$own" ] || [ "$to" -lt 0 ]; then
            echo "${file#"$root"/}:$line: src/$sub/ includes $target/, which is not below it"
            status=1
        fi
    done < "${TMPDIR:-/tmp}/rw_includes.$$"
    rm -f "${TMPDIR:-/tmp}/rw_includes.$$"
done
[ $status -eq 0 ] && echo "Every include points down: $subsystems"
exit $status
