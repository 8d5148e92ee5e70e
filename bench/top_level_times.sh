#!/bin/bash
# What a player waits at the top thinking level of each board size: the first two computer
# moves from the initial layout (self-play with the bench's two fixed profiles, so that both
# search the same tree whatever their cast), with a given revision and with this working tree,
# as processor seconds of each run. The two must play the same moves.
#   bench/top_level_times.sh [REVISION]     (default: main)
set -u
. "$(dirname "$0")/revision.sh"
rev=${1:-main}

build_pair "$rev" || exit 1

black="20 24 30 4 6 6 1 1 0 4 6 0 0 0 0 0 0"
white="22 20 25 6 4 8 2 1 3 3 8 0 0 0 0 0 0"
games=$(mktemp -d)
trap 'rm -rf "$games"' EXIT

# seconds DIR SIZE LEVEL OUT: the processor time of one run, in seconds; the game into OUT.
seconds() {
    (cd "$1" && TIMEFORMAT=%U && { time ./runeward-tool selfplay --size "$2" --level "$3" \
        --black-profile "$black" --white-profile "$white" --max-half-moves 2 >"$4"; } 2>&1)
}

printf '%-8s %-6s %12s %12s %7s\n' board level "$rev" "this tree" ratio
for pair in "5 8" "7 7" "9 6" "11 5" "13 4"; do
    set -- $pair
    before=$(seconds "$old" "$1" "$2" "$games/old") || { echo "the run of $rev failed" >&2; exit 1; }
    after=$(seconds "$new" "$1" "$2" "$games/new") || { echo "the run of this tree failed" >&2; exit 1; }
    cmp -s "$games/old" "$games/new" || { echo "$1 x $1: the two played differently" >&2; exit 1; }
    printf '%-8s %-6s %11.1fs %11.1fs %7.2f\n' "$1 x $1" "$2" "$before" "$after" \
        "$(awk -v a="$before" -v b="$after" 'BEGIN { print a / b }')"
done
