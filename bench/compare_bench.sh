#!/bin/bash
# Runs the bench of a given revision and of this working tree alternately, several times each,
# and prints the median of each figure and the ratio of the searched moves per second. Both
# must search the same tree: their "Nodes searched" lines must agree.
#   bench/compare_bench.sh [REVISION [RUNS]]     (default: main, 7 runs each)
set -u
. "$(dirname "$0")/revision.sh"
rev=${1:-main}
runs=${2:-7}

build_pair "$rev" || exit 1

# median: the middle of the numbers on standard input.
median() {
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

field() {
    sed -n "s/^$1: *\([0-9.]*\).*/\1/p" <<<"$2"
}

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
for i in $(seq 1 "$runs"); do
    for which in old new; do
        dir=$old
        [ $which = new ] && dir=$new
        out=$(cd "$dir" && ./runeward-tool bench 2>/dev/null) || { echo "$which bench failed" >&2; exit 1; }
        field "Nodes searched" "$out" >>"$results/$which.nodes"
        field "Time" "$out" >>"$results/$which.time"
        field "Nodes\/second" "$out" >>"$results/$which.nps"
        printf '%s run %d: %s nodes/second\n' "$which" "$i" "$(field "Nodes\/second" "$out")"
    done
done

if [ "$(sort -u "$results/old.nodes" "$results/new.nodes" | wc -l)" -ne 1 ]; then
    echo "the two searches differ: nodes searched $(sort -u "$results"/*.nodes | tr '\n' ' ')" >&2
    exit 1
fi
old_nps=$(median <"$results/old.nps")
new_nps=$(median <"$results/new.nps")
echo "Nodes searched: $(head -1 "$results/new.nodes") (both)"
echo "Revision $rev: median time $(median <"$results/old.time") s, $old_nps nodes/second"
echo "This tree:     median time $(median <"$results/new.time") s, $new_nps nodes/second"
awk -v a="$new_nps" -v b="$old_nps" 'BEGIN { printf "Ratio of the medians: %.2f\n", a / b }'
# Each run of this tree against the run of the revision just before it: the two share the
# machine's load of that moment.
paste "$results/new.nps" "$results/old.nps" | awk '{ print $1 / $2 }' >"$results/ratios"
printf 'Median of the run-by-run ratios: %.2f\n' "$(median <"$results/ratios")"
