#!/bin/sh
# runeward-tool monkey, the random-input tester.
#   monkey.sh TOOL WORK run SEED EVENTS [FLAGS]: the real game played by random input passes every
#       check and says how many events, sessions, games and saves it went through.
#   monkey.sh TOOL WORK planted: a fault the tester plants itself (an illegal half-move in the
#       game, a file outside data/, a finished game's record without its closing line, a fatal
#       error) is found and reported with the seed and the
#       event that repeat the run, with status 1.
set -e
tool=$1
work=$2
mode=$3
mkdir -p "$work"
case $mode in
run)
    seed=$4
    events=$5
    shift 5
    out="$work/run-$seed.txt"
    if ! "$tool" monkey --seed "$seed" --events "$events" --dir "$work" "$@" > "$out" 2>&1; then
        cat "$out"
        exit 1
    fi
    cat "$out"
    grep -q "^monkey: seed $seed: $events events in [0-9]* sessions .* saves checked" "$out"
    ;;
planted)
    for fault in illegal-move stray-file lost-closing fatal; do
        out="$work/planted-$fault.txt"
        # A lost closing line needs a game that ends: seed 2 ends one by event 117.
        seed=1
        [ $fault = lost-closing ] && seed=2
        status=0
        "$tool" monkey --seed $seed --events 300 --dir "$work" --plant $fault \
            > "$out" 2>&1 || status=$?
        cat "$out"
        if [ $status -ne 1 ]; then
            echo "the planted $fault gave status $status, not 1"
            exit 1
        fi
        grep -q "^monkey: FAILED at event [0-9]* of seed $seed: " "$out"
        grep -q "^monkey: repeat with: runeward-tool monkey --seed $seed --events [0-9]* " "$out"
    done
    grep -q "FAILED.*the game breaks the rules: half-move .* is not legal" "$work/planted-illegal-move.txt"
    grep -q "FAILED.*the file stray.txt was written outside data/" "$work/planted-stray-file.txt"
    grep -q "FAILED.*the game is over after [0-9]* half-moves but the working record has no closing line" \
        "$work/planted-lost-closing.txt"
    grep -q "FAILED.*fatal error: A fault planted by the tester." "$work/planted-fatal.txt"
    ;;
*)
    echo "usage: monkey.sh TOOL WORK run SEED EVENTS [FLAGS] | planted"
    exit 2
    ;;
esac
