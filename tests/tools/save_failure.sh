#!/bin/sh
# selfplay --save ends with status 1 when its save fails, and the file it was to replace stays
# as it was: a full device, and a write past the file-size limit.
tool=$1
work=$2/save_failure
rm -rf "$work"
mkdir -p "$work/data"
ln -s "$(dirname "$tool")/rsys" "$work/rsys"
cd "$work" || exit 1
if "$tool" selfplay --size 5 --level 1 --seed 2 --save /dev/full > /dev/null 2> err.txt; then
    echo "a save to /dev/full was reported as done"
    exit 1
fi
grep -q "cannot save the game to /dev/full" err.txt || { cat err.txt; exit 1; }
[ -c /dev/full ] || { echo "/dev/full was replaced"; exit 1; }
echo "the old game" > data/game.rwg
if (trap '' XFSZ; ulimit -f 1; exec "$tool" selfplay --size 7 --level 2 --seed 3 \
        --save data/game.rwg > /dev/null 2> err.txt); then
    echo "a save past the file-size limit was reported as done"
    exit 1
fi
[ "$(cat data/game.rwg)" = "the old game" ] || { echo "the old game was lost"; exit 1; }
echo "failed saves are reported and keep the old file"
