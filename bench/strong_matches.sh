#!/bin/sh
# Remakes the strong search's match tables: against the strongest personality by the clock on
# each size, and against itself at a quarter of the time. Usage:
#   bench/strong_matches.sh TOOL OUT_DIR [GAMES] [MS_A_MOVE] [SIZES]
# The full tables: GAMES=100, MS_A_MOVE=1000, SIZES="7 9 11" (hours on a small machine).
set -eu
tool=$1
out=$2
games=${3:-20}
ms=${4:-200}
sizes=${5:-"7 9"}
mkdir -p "$out"
# One match on every size: the table's name, the seed of its openings, the second engine.
matches() {
    for n in $sizes; do
        nice -n 10 "$tool" match --size "$n" --games "$games" --seed "$2" --opening-plies 2 \
            --time-per-move "$ms" --out "$out/$1-$n" \
            --engine "$tool engine --strong --time" --engine "$3" > "$out/$1-$n.md"
    done
}
matches personality16 1 "$tool engine --personality 16 --time"
# Time odds 4:1: the strong search with the whole share against itself thinking in a quarter
# of it (--share-divisor 4); the match runner gives both engines the same clock.
matches odds 2 "$tool engine --strong --time --share-divisor 4"
