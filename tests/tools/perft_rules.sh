#!/bin/sh
# runeward-tool perft --rules counts every rule set's move sequences as the committed fixture
# has them (tests/rules/rule_set_perft_expected.txt, "name depth count"), by the rule set's name
# and by its rules string; our own rules by name on each size as the game counts them
# (tests/rules/perft_expected.txt, "size depth count", to depth 3).
tool=$1
rule_sets=$2
ours=$3
failed=0
check() {
    expected=$1
    shift
    got=$("$tool" perft "$@" 2>&1)
    if [ "$got" != "$expected" ]; then
        echo "perft $*: $got, expected $expected"
        failed=1
    fi
}
lines=0
while read -r name depth count; do
    case $name in '#'* | '') continue ;; esac
    check "$count" --rules "$name" --depth "$depth"
    lines=$((lines + 1))
done < "$rule_sets"
[ "$lines" -gt 0 ] || { echo "no counts read from $rule_sets"; exit 1; }
# The rules string of a rule set counts as its name does (Brandubh's, as other programs write it).
check 960 --rules "dim:7 name:Brandub surf:n atkf:y ks:w cenh: cenhe: start:/3t3/3t3/3T3/ttTKTtt/3T3/3t3/3t3/" --depth 2
while read -r size depth count; do
    case $size in '#'* | '') continue ;; esac
    [ "$depth" -le 3 ] && check "$count" --rules Runeward --size "$size" --depth "$depth"
done < "$ours"
[ "$failed" -eq 0 ] && echo "every rule set counts as its fixture says"
exit $failed
