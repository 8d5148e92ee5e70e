#!/bin/bash
# runeward-tool match refuses arguments it cannot play with: status 2 and a message that says
# what is wrong, before any engine starts.
tool=$1
work=$2/match_arguments
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
failed=0
check() {
    local expected=$1
    shift
    "$tool" match "$@" > out.txt 2> err.txt
    local status=$?
    if [ "$status" -ne 2 ] || ! grep -qF -- "$expected" err.txt; then
        echo "match $*: status $status, said: $(cat err.txt); expected: $expected"
        failed=1
    fi
}
e=(--engine "x engine" --engine "y engine")
check 'match needs two --engine "COMMAND ...", not 1' --engine "x" --out d
check 'match needs two --engine "COMMAND ...", not 3' "${e[@]}" --engine z --out d
check 'match needs --out DIR' "${e[@]}"
check '"--game" is not an option of match' "${e[@]}" --game 3 --out d
check '--out needs a value' "${e[@]}" --out
check '--size must be 5, 7, 9, 11 or 13' "${e[@]}" --size 8 --out d
check '--games must be 1 ... 9999' "${e[@]}" --games 0 --out d
check '--games needs a number, not "ten"' "${e[@]}" --games ten --out d
check '--seed takes a number from 0 to 4294967295' "${e[@]}" --seed -1 --out d
check '--opening-plies must be 0 ... 100' "${e[@]}" --opening-plies 101 --out d
check '--time-per-move takes milliseconds from 0' "${e[@]}" --time-per-move -5 --out d
check '--move-limit takes seconds from 1' "${e[@]}" --move-limit 0 --out d
check '--move-limit is for moves not timed' "${e[@]}" --time-per-move 500 --move-limit 9 --out d
check 'match takes at most two --name NAME' "${e[@]}" --name a --name b --name c --out d
check 'match --rules: no rule set is named "Hnefa"' "${e[@]}" --rules Hnefa --out d
check 'match --rules: the rules entry nj:y allows jumps' "${e[@]}" --out d \
    --rules "dim:7 nj:y start:/3t3/3t3/3T3/ttTKTtt/3T3/3t3/3t3/"
check 'match: --size goes with our own rules' "${e[@]}" --rules copenhagen --size 11 --out d
check 'match --rules: our own rules are played from their own layout' "${e[@]}" --out d \
    --rules "dim:7 esc:e surf:n atkf:y cor: cenhe: start:/1tt1tt1/t2T2t/t2T2t/1TTKTT1/t2T2t/7/7/"
[ -e d ] && { echo "a refused match made its folder"; failed=1; }
[ "$failed" -eq 0 ] && echo "every bad argument is refused with its reason"
exit $failed
