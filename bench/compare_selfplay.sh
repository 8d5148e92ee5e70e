#!/bin/bash
# Plays the same computer-against-computer games with a given revision and with this working
# tree and compares their move lists line by line: a change that only makes the search faster
# must leave every move, score and expected line as it was. 60 games: every board size, levels
# 1 to 4, with the personalities' own profiles, with noisy profiles and with extreme ones.
#   bench/compare_selfplay.sh [REVISION]     (default: main)
set -u
. "$(dirname "$0")/revision.sh"
rev=${1:-main}

build_pair "$rev" || exit 1

# Profiles u0 ... u16. Noisy ones draw a random term at every evaluation; extreme ones use the
# ends of the number range so that the sums are clamped.
noisy_black="20 24 30 4 6 6 1 1 3 4 6 40 0 5 -5 9 0"
noisy_white="15 30 18 9 2 11 3 0 -2 7 12 3 1 2 3 4 5"
extreme_black="32767 -32768 32767 -32768 32767 32767 -32768 32767 -32768 32767 -32768 0 32767 -32768 32767 -32768 32767"
extreme_white="-32768 32767 -32768 32767 -32768 -32768 32767 -32768 32767 -32768 32767 32767 -32768 32767 -32768 32767 -32768"

# Half-moves per game: levels 1 and 2 play whole games, levels 3 and 4 an opening and a middle
# game, shorter on the larger boards where each move takes longer.
half_moves() {
    case $2 in
        1 | 2) echo 1001 ;;
        3) if [ "$1" -le 9 ]; then echo 60; else echo 30; fi ;;
        *) if [ "$1" -le 7 ]; then echo 30; elif [ "$1" -le 9 ]; then echo 16; else echo 8; fi ;;
    esac
}

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

# Both play with this tree's cast: a revision from before a change of the personalities'
# strategy numbers would otherwise search other profiles. The revision's tool runs in a folder
# of its own whose rsys/ holds this tree's strategy file.
mkdir -p "$results/old/rsys"
ln -s "$old/runeward-tool" "$results/old/runeward-tool"
cp "$new/rsys/skrstrat.cod" "$results/old/rsys/"
old=$results/old
passed=0
failed=0
game=0
for size in 5 7 9 11 13; do
    for level in 1 2 3 4; do
        for kind in personalities noisy extreme; do
            game=$((game + 1))
            args=(selfplay --size "$size" --level "$level" --seed "$game"
                  --max-half-moves "$(half_moves "$size" "$level")")
            case $kind in
                noisy) args+=(--black-profile "$noisy_black" --white-profile "$noisy_white") ;;
                extreme) args+=(--black-profile "$extreme_black" --white-profile "$extreme_white") ;;
            esac
            (cd "$old" && ./runeward-tool "${args[@]}") >"$results/old.txt" 2>&1
            (cd "$new" && ./runeward-tool "${args[@]}") >"$results/new.txt" 2>&1
            moves=$(grep -vc '^RESULT' "$results/new.txt")
            if cmp -s "$results/old.txt" "$results/new.txt"; then
                passed=$((passed + 1))
                echo "game $game: size $size level $level $kind: same ($moves half-moves, $(tail -1 "$results/new.txt"))"
            else
                failed=$((failed + 1))
                echo "game $game: size $size level $level $kind: DIFFERENT"
                diff "$results/old.txt" "$results/new.txt" | head -5
            fi
        done
    done
done
echo "selfplay: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
