#!/bin/sh
# The real game in a real X window: starts Xvfb, runs runeward in a folder of its own and plays
# it with xdotool keys and mouse drags from the title sequence through a few moves to quit.
# Checks that the game ends with status 0 and that a screenshot of the game screen is not blank.
# Exits 77 (skipped) where no X server can be started.
# Usage: xvfb_play.sh RUNEWARD RSYS_DIR WORK_DIR
set -u
game=$1
rsys=$2
work=$3
. "$(dirname "$0")/xvfb_session.sh"

rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
game_folder "$rsys" "$(dirname "$game")/runeward-tool" || exit 1
xvfb_start || exit $?
trap xvfb_stop EXIT

fail() {
    echo "FAILED: $*"
    exit 1
}

game_start "$game" || fail "no Runeward window appeared"
# Title sequence: Esc in the splash and on the first introduction page; "Contacting Asgard"
# takes about four seconds and a half.
sleep 1
key Escape
sleep 1.5
key Escape
sleep 6
# A new game: "You" with black. A typed move, then one by drag; the computer answers each.
key F2
sleep 2
key F8
xdotool type --delay 100 "a4-c4"
key Return
sleep 6
drag 12 3 10 3
sleep 6
xwd -id "$window" -silent -out game.xwd || fail "no screenshot"
# Back to the options menu, quit, and YES.
key F3
sleep 1
key F9
sleep 1
key ctrl+y

game_wait_end || fail "the game did not end after YES"
[ "$game_status" -eq 0 ] || { cat game.log; fail "the game ended with status $game_status"; }
[ ! -e data/runeward.txt ] || fail "the working record is still there"

# A blank window has a colour or two; the game screen has about a dozen. The window's pixels
# (32 bits each) end the file.
colours=$(tail -c $((WIDTH * HEIGHT * 4)) game.xwd | od -An -tx4 -v -w4 | sort -u | wc -l)
[ "$colours" -gt 8 ] || fail "the screenshot looks blank ($colours colours)"
echo "played and quit with status 0; the screenshot shows $colours colours"
