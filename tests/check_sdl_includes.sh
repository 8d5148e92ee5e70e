#!/bin/sh
# Fails when a source file outside src/platform/ includes an SDL header.
root=${1:-.}
hits=$(grep -rnE '#[[:space:]]*include[[:space:]]*[<"](SDL2?/)?SDL[^>"]*[>"]' \
    "$root/src" "$root/tools" "$root/tests" 2>/dev/null | grep -v "^$root/src/platform/")
if [ -n "$hits" ]; then
    echo "SDL included outside src/platform/:"
    echo "$hits"
    exit 1
fi
echo "SDL is included only in src/platform/"
