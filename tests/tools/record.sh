#!/bin/sh
# record writes self-play games of every board size as records; record --read --save turns each
# back into a saved game whose record is the same text (the same names, date, history, board
# and end) and which savegame reads with the same half-moves and result. Refusals exit 1 with
# the reason, usage errors 2, and a refused command leaves the files it would write alone.
set -e
tool=$1
work=$2/record
rm -rf "$work"
mkdir -p "$work/data"
ln -s "$(dirname "$tool")/rsys" "$work/rsys"
cd "$work"

fail() {
    echo "$*"
    exit 1
}

for game in "5 1 3 1001" "7 2 4 1001" "9 1 5 1001" "11 1 6 120" "13 1 7 60"; do
    set -- $game
    size=$1
    name=game$size
    "$tool" selfplay --size "$size" --level "$2" --seed "$3" --max-half-moves "$4" \
        --save "data/$name.rwg" > "$name.moves"
    played=$(grep -vc RESULT "$name.moves")
    "$tool" record "data/$name.rwg" --out "$name.tafl"
    "$tool" record "data/$name.rwg" > "$name.stdout"
    cmp "$name.tafl" "$name.stdout" || fail "$name: --out and standard output differ"
    grep -qx "\[variant:Runeward ${size}x$size\]" "$name.tafl" || fail "$name: no variant tag"
    grep -q "^\[date:[0-9]\{4\}\.[0-9][0-9]\.[0-9][0-9]\]$" "$name.tafl" || fail "$name: no date"
    grep -q "^\[rules:dim:$size .*\]$" "$name.tafl" || fail "$name: no rules tag"
    [ "$(grep '^\[' "$name.tafl" | tail -n 1 | cut -c 1-7)" = "[rules:" ] ||
        fail "$name: the rules tag is not the last tag"
    grep -q "^1\. [a-m][0-9]*-[a-m][0-9]* [a-m][0-9]*-" "$name.tafl" || fail "$name: no moves"
    case $(sed -n 's/^RESULT //p' "$name.moves") in
        white) result=-1 ;;
        black) result=1 ;;
        draw-*) result=0 ;;
        unfinished) result='?' ;;
    esac
    grep -qx "\[result:$result\]" "$name.tafl" || fail "$name: the result is not $result"

    "$tool" record --read "$name.tafl" --save "data/$name-back.rwg" > "$name.summary"
    grep -qx "Board size: $size" "$name.summary" || fail "$name: summary without the size"
    grep -qx "Half-moves: $played" "$name.summary" || fail "$name: summary without $played"
    "$tool" record "data/$name-back.rwg" > "$name-back.tafl"
    cmp "$name.tafl" "$name-back.tafl" || fail "$name: the record does not come back the same"
    "$tool" savegame "data/$name.rwg" | grep -E "^(Half-moves|To move|Result):" > "$name.a"
    "$tool" savegame "data/$name-back.rwg" | grep -E "^(Half-moves|To move|Result):" > "$name.b"
    cmp "$name.a" "$name.b" || fail "$name: savegame reads the two saved games differently"
    "$tool" savegame "data/$name-back.rwg" | grep -q "(Midgard)" ||
        fail "$name: the saved game is not one for players at the board"
done
# The tutorial's positions: games from positions set up, one of them finished.
for saved in rsys/skrtut*.rwg; do
    name=$(basename "$saved" .rwg)
    "$tool" record "$saved" > "$name.tafl"
    "$tool" record --read "$name.tafl" --save "data/$name.rwg" > /dev/null
    "$tool" record "data/$name.rwg" > "$name-back.tafl"
    cmp "$name.tafl" "$name-back.tafl" || fail "$name: the record does not come back the same"
done
grep -q "^\[position:/.*/\]$" skrtut05.tafl ||
    fail "a position set up is written without its position tag"
[ ! -e data/runeward.txt ] || fail "the working record was left behind"
cat game7.tafl game7.summary

# A record with an illegal move: refused with its number, nothing saved.
sed 's/^3\. \([a-m][0-9]*\)-[a-m][0-9]*/3. \1-\1/' game7.tafl > bad.tafl
if "$tool" record --read bad.tafl --save data/bad.rwg > out.txt 2> err.txt; then
    fail "a record with an illegal move was read"
fi
cat err.txt
grep -q "^bad.tafl is refused: move 3 (black): .* is not legal here$" err.txt ||
    fail "the refusal does not name the move"
[ ! -e data/bad.rwg ] || fail "a refused record was saved"

# A saved game that cannot be written, and one asked for away from the game's data.
status=0
"$tool" record --read game7.tafl --save no-such-folder/x.rwg > /dev/null 2> err.txt || status=$?
[ "$status" = 1 ] && grep -q "^cannot save the game to no-such-folder/x.rwg$" err.txt ||
    fail "a saved game that cannot be written gave status $status"
[ ! -e data/runeward.txt ] || fail "the working record was left behind"
mkdir -p elsewhere
status=0
(cd elsewhere && "$tool" record --read ../game7.tafl --save x.rwg > /dev/null 2> ../err.txt) ||
    status=$?
[ "$status" = 1 ] && grep -q "^--save needs the game's rsys/skrstrat.cod in this folder" err.txt ||
    fail "--save without the game's data gave status $status"
[ ! -e elsewhere/x.rwg ] || fail "a saved game was written without the game's data"

# A damaged saved game is refused and the --out file kept as it was.
echo "kept" > kept.tafl
head -c 300 data/game7.rwg > data/cut.rwg
status=0
"$tool" record data/cut.rwg --out kept.tafl 2> err.txt || status=$?
[ "$status" = 1 ] || fail "a damaged saved game gave status $status"
grep -q "^data/cut.rwg is refused: " err.txt || fail "no reason for the damaged saved game"
[ "$(cat kept.tafl)" = kept ] || fail "the --out file was changed"
status=0
"$tool" record data/game7.rwg --out no-such-folder/x.tafl 2> err.txt || status=$?
[ "$status" = 1 ] && grep -q "^cannot write no-such-folder/x.tafl$" err.txt ||
    fail "a record that cannot be written gave status $status"
status=0
"$tool" record --read no-such-file.tafl 2> err.txt || status=$?
[ "$status" = 1 ] && grep -q "^cannot read no-such-file.tafl$" err.txt ||
    fail "a missing record gave status $status"

# The game's working record in the folder the tool runs in is never touched.
echo "the game's own working record" > data/runeward.txt
cp data/runeward.txt kept-record.txt
"$tool" record --read game7.tafl --save data/again.rwg > /dev/null
cmp data/runeward.txt kept-record.txt || fail "record --save changed the game's working record"
rm data/runeward.txt

# Records as another tafl program writes them: the rules as a tag, starti:, comments after each
# turn, piece letters and notes, the king among the captures, a resignation, variations.
fixtures=$(dirname "$0")/../game/tafl
for fixture in club-night king-taken resigned variations; do
    "$tool" record --read "$fixtures/$fixture.tafl" --save "data/$fixture.rwg" > "$fixture.summary" ||
        fail "$fixture.tafl was refused"
    "$tool" record "data/$fixture.rwg" > "$fixture-back.tafl"
done
grep -qx "Half-moves: 8" club-night.summary || fail "club-night: not 8 half-moves"
grep -qx "Result: black won: the king was captured" king-taken.summary ||
    fail "king-taken: the king's capture was not read"
grep -q "^1\. b1-b4++$" king-taken-back.tafl || fail "king-taken: the capture is not written back"
grep -qx "4\. b3-b2 Ke4-d4" club-night-back.tafl || fail "club-night: no K before the king's move"
# A result the rules did not give (here a resignation) is kept in the saved game.
grep -qx "\[result:-1\]" resigned-back.tafl || fail "resigned: the result was lost"
grep -qx "\[termination:Astrid resigned\]" resigned-back.tafl ||
    fail "resigned: the termination was lost"
grep -qx "Half-moves: 5" variations.summary || fail "variations: the main line is not 5 half-moves"

# A record of another rule set is read and checked by its rules string (Brandubh: the king
# escapes at a corner) and saved as a game of that rule set, which savegame names and which gives
# the same record back; rules the game does not offer by name are not saved, and the file named
# is left alone.
"$tool" record --read "$fixtures/brandubh-corner.tafl" --save data/brandubh.rwg > brandubh.summary ||
    fail "brandubh-corner.tafl was refused"
grep -qx "Rules: Brandubh 7x7" brandubh.summary || fail "brandubh: the rule set is not named"
grep -qx "Result: white won: the king escaped" brandubh.summary || fail "brandubh: no escape"
grep -qx "Half-moves: 24" brandubh.summary || fail "brandubh: not 24 half-moves"
"$tool" savegame data/brandubh.rwg > brandubh.saved
grep -qx "Rules: Brandubh" brandubh.saved || fail "brandubh: savegame does not name the rule set"
grep -qx "Half-moves: 24" brandubh.saved || fail "brandubh: the saved game has not 24 half-moves"
grep -qx "Result: White Wins!" brandubh.saved || fail "brandubh: the saved game has not ended"
"$tool" record data/brandubh.rwg > brandubh-back.tafl
grep -qx "\[rules:$(sed -n 's/^\[rules:\(.*\)\]$/\1/p' "$fixtures/brandubh-corner.tafl")\]" \
    brandubh-back.tafl || fail "brandubh: the rules are not written back"
grep -qx "12\. b1-b7 Ka2-a1--" brandubh-back.tafl || fail "brandubh: the escape is not written back"
sed 's/ks:w/ks:s/' "$fixtures/brandubh-corner.tafl" > strong-king.tafl
echo "a file of its own" > data/strong-king.rwg
status=0
"$tool" record --read strong-king.tafl --save data/strong-king.rwg > /dev/null 2> err.txt ||
    status=$?
[ "$status" = 1 ] && grep -q "is a game of Brandub 7x7, not a rule set the game offers: not saved" \
    err.txt || fail "a record of rules the game does not offer gave status $status: $(cat err.txt)"
[ "$(cat data/strong-king.rwg)" = "a file of its own" ] || fail "a refused save wrote its file"

# A forfeit as the match referee records it: an engine that plays from an empty corner loses by
# an illegal move, and the referee's termination (which quotes the position) is longer than a
# line of the saved game's record. Its result survives the saved game, and its termination comes
# back cut to fit.
cat > corner-engine.sh <<'ENGINE'
#!/bin/sh
echo hello
while read -r line; do
    case $line in
        play*) echo "move a1-a2" ;;
        goodbye*) exit 0 ;;
    esac
done
ENGINE
chmod +x corner-engine.sh
"$tool" match --size 7 --games 1 --opening-plies 0 --engine ./corner-engine.sh \
    --engine ./corner-engine.sh --out forfeit > /dev/null
termination=$(sed -n 's/^\[termination:\(.*\)\]$/\1/p' forfeit/game-001.tafl)
case $termination in
    "engine 1 (attackers) played a1-a2, which the rules do not allow in the position /"*) ;;
    *) fail "the referee's termination is \"$termination\"" ;;
esac
[ "${#termination}" -gt 58 ] || fail "the referee's termination fits a record line"
grep -qx "\[result:-1\]" forfeit/game-001.tafl || fail "the forfeit is not a defenders' win"
"$tool" record --read forfeit/game-001.tafl --save data/forfeit.rwg > forfeit.summary
"$tool" record data/forfeit.rwg > forfeit-back.tafl
grep -qx "\[result:-1\]" forfeit-back.tafl || fail "forfeit: the result was lost"
back=$(sed -n 's/^\[termination:\(.*\)\]$/\1/p' forfeit-back.tafl)
[ "${#back}" = 58 ] && [ "${back%...}" != "$back" ] ||
    fail "forfeit: the termination came back as \"$back\""
case $termination in
    "${back%...}"*) ;;
    *) fail "forfeit: \"$back\" is not the start of the referee's termination" ;;
esac
"$tool" decode data/forfeit.rwg forfeit.txt
grep -qx "Decided: white won ($back)" forfeit.txt || fail "forfeit: no whole decided line"
[ "$(grep -c "Decided: white won" forfeit.txt)" = 1 ] || fail "forfeit: decided line twice"

# A file is never written over the one it is read from, under whatever name.
cp game7.tafl same.tafl
ln -f same.tafl same-link.tafl
for args in "--read same.tafl --save ./same.tafl" "--read same.tafl --save same-link.tafl" \
    "data/game7.rwg --out data/game7.rwg" "data/game7.rwg --out ./data/../data/game7.rwg"; do
    cp data/game7.rwg game7-before.rwg
    status=0
    # shellcheck disable=SC2086
    "$tool" record $args > /dev/null 2> err.txt || status=$?
    [ "$status" = 2 ] || fail "record $args gave status $status"
    grep -q "would write over the .* it reads$" err.txt || fail "record $args: no reason given"
    cmp same.tafl game7.tafl || fail "record $args changed the record"
    cmp data/game7.rwg game7-before.rwg || fail "record $args changed the saved game"
done

# Usage errors.
for args in "" "--read" "data/game7.rwg --save x.rwg" "--read game7.tafl --out x.tafl" \
    "data/game7.rwg data/game5.rwg" "--read game7.tafl --save game7.tafl" "--frobnicate x"; do
    status=0
    # shellcheck disable=SC2086
    "$tool" record $args > /dev/null 2> err.txt || status=$?
    [ "$status" = 2 ] || fail "record $args gave status $status"
    grep -q "^usage: runeward-tool record " err.txt || fail "record $args: no usage line"
done
echo "record ok"
