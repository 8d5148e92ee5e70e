#!/bin/sh
# selfplay --save writes a saved game that savegame reads back: the same number of half-moves,
# the same result, the record and move list inside; a damaged copy is refused with status 1.
set -e
tool=$1
work=$2/savegame
rm -rf "$work"
mkdir -p "$work/data"
ln -s "$(dirname "$tool")/rsys" "$work/rsys"
cd "$work"
"$tool" selfplay --size 7 --level 2 --seed 3 --save data/game.rwg > moves.txt
played=$(grep -vc RESULT moves.txt)
result=$(sed -n 's/^RESULT //p' moves.txt)
"$tool" savegame data/game.rwg > summary.txt
cat summary.txt
grep -qx "Half-moves: $played" summary.txt
grep -qx "Rules: Runeward" summary.txt
case $result in
    white) grep -qx "Result: White Wins!" summary.txt ;;
    black) grep -qx "Result: Black Wins!" summary.txt ;;
    draw-*) grep -q "^Result: The game is a draw!" summary.txt ;;
    *) echo "unexpected result $result"; exit 1 ;;
esac
[ ! -e data/runeward.txt ] || { echo "the working record was left behind"; exit 1; }
"$tool" decode data/game.rwg plain.txt
grep -q "^Date (DMY): " plain.txt
grep -q "^BLACK: .* (Asgard)    WHITE: .* (Asgard)$" plain.txt
# The same file cut short is refused.
head -c 2000 plain.txt > cut.txt
"$tool" encode cut.txt data/cut.rwg
if "$tool" savegame data/cut.rwg > refused.txt; then
    echo "a damaged saved game was accepted"
    exit 1
fi
grep -q "is refused: line " refused.txt
cat refused.txt
