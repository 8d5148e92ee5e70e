#!/bin/sh
# The commands that play a game into a working record (selfplay --save, record --read --save and
# tutorial) keep it in a folder of their own: the game's working record where they run
# (data/runeward.txt) is kept byte for byte, and data/ gets only the files asked for.
set -e
tool=$1
positions=$2
work=$3/working_record
rm -rf "$work"
mkdir -p "$work/data" "$work/tutorial"
ln -s "$(dirname "$tool")/rsys" "$work/rsys"
cd "$work"
printf 'The game in progress\r\n\n  1. d1-d2   (a line of its own)\nno line end' > data/runeward.txt
cp data/runeward.txt kept.txt
kept() {
    cmp data/runeward.txt kept.txt || { echo "$1 changed the game's working record"; exit 1; }
}
"$tool" selfplay --size 5 --level 1 --seed 2 --save data/game.rwg > /dev/null
kept "selfplay --save"
"$tool" record data/game.rwg > game.tafl
"$tool" record --read game.tafl --save data/back.rwg > /dev/null
kept "record --read --save"
"$tool" tutorial "$positions" tutorial > /dev/null
kept "tutorial"
[ -s tutorial/skrtut12.rwg ] || { echo "the tutorial's last position was not written"; exit 1; }
left=$(ls data | tr '\n' ' ')
[ "$left" = "back.rwg game.rwg runeward.txt " ] || { echo "data/ holds $left"; exit 1; }
echo "the game's working record was kept"
