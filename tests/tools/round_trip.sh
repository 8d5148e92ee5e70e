#!/bin/sh
# encode then decode gives every file back byte for byte, and the coded form differs.
set -e
tool=$1
work=$2/round_trip
mkdir -p "$work"
head -c 4096 /dev/urandom > "$work/random.bin"
printf '' > "$work/empty.txt"
printf 'Name\n1 2 3\r\n' > "$work/text.txt"
for f in random.bin empty.txt text.txt; do
    "$tool" encode "$work/$f" "$work/$f.cod"
    "$tool" decode "$work/$f.cod" "$work/$f.back"
    cmp "$work/$f" "$work/$f.back"
    if [ -s "$work/$f" ] && cmp -s "$work/$f" "$work/$f.cod"; then
        echo "$f: the coded form equals the plain one"
        exit 1
    fi
done
if "$tool" decode "$work/missing" "$work/out" 2>/dev/null; then
    echo "decoding a missing file succeeded"
    exit 1
fi
echo "round trip ok"
