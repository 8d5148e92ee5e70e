#!/bin/sh
# How much of a core the real game takes while it waits for the player: at the options menu, and
# on the game screen of a finished game (nothing left to search). Runs the game under Xvfb and
# reads its processor time from /proc over ten seconds each. Prints nothing but a note where no
# X server can be started.
# Usage: idle_cpu.sh RUNEWARD RSYS_DIR WORK_DIR
set -u
game=$1
rsys=$2
work=$3
tool=$(dirname "$game")/runeward-tool
. "$(dirname "$0")/../tests/e2e/xvfb_session.sh"

rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
game_folder "$rsys" "$tool" || exit 1
# A finished game to load: a short computer game on the smallest board.
mkdir -p data
"$tool" selfplay --size 5 --level 1 --save data/done.rwg >/dev/null || exit 1
if ! xvfb_start >/dev/null; then
    echo "idle CPU: skipped, no X server"
    exit 0
fi
trap xvfb_stop EXIT

ticks() {
    # utime + stime of the game, in clock ticks
    awk '{ print $14 + $15 }' "/proc/$game_pid/stat"
}
measure() {
    seconds=10
    before=$(ticks)
    sleep "$seconds"
    after=$(ticks)
    hz=$(getconf CLK_TCK)
    awk -v d=$((after - before)) -v hz="$hz" -v s="$seconds" -v what="$1" \
        'BEGIN { printf "idle CPU %s: %.2f %% of a core\n", what, 100 * d / hz / s }'
}

game_start "$game" || { echo "idle CPU: no window"; exit 1; }
sleep 1
key Escape
sleep 1.5
key Escape
sleep 6
measure "at the options menu"
key F7
sleep 0.5
for i in $(seq 1 12); do
    xdotool key BackSpace
done
xdotool type --delay 50 "done.rwg"
key Return
# A finished game shows its result again when it is loaded.
sleep 2
key Return
sleep 2
measure "on the game screen of a finished game"
key F3
sleep 1
key F9
sleep 1
key ctrl+y
game_wait_end
