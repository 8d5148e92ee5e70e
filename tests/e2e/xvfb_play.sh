#!/bin/sh
# The real game in a real X window: starts Xvfb, runs runeward in a folder of its own and plays
# it with xdotool keys and mouse drags from the title sequence through the settings menu
# (another personality for white, the 11 x 11 board), a few moves, a few tutorial pages, to quit.
# Checks that the game ends with status 0, that the game had the chosen player and size, and that
# screenshots of the settings, game and tutorial screens are not blank.
# Exits 77 (skipped) where no X server can be started.
# Usage: xvfb_play.sh RUNEWARD RSYS_DIR WORK_DIR
set -u
game=$1
. "$(dirname "$0")/xvfb_session.sh"
session_begin "$game" "$2" "$3"

game_start_at_options "$game" || fail "no Runeward window appeared"
# The settings menu: white's personality chosen by name (the sixth of the cast), the board
# size twice round to 11 x 11, and Accept.
"$(dirname "$game")/runeward-tool" decode rsys/skrstrat.cod cast.txt || fail "no cast"
name=$(sed -n 11p cast.txt | tr -d '\r')
[ -n "$name" ] || fail "no name in the cast"
key F3
wait_screen settings
type_white_player "$name"
key F2
key F2
shot settings.xwd || fail "no screenshot of the settings"
key F6
wait_screen options
# A new game on 11 x 11: "You" with black. A typed move, then one by drag; the computer
# answers each.
board_size=11
key F2
wait_screen game
before=$(screen_sum)
key F8
wait_change "$before"
xdotool type --delay 100 "a4-c4"
key Return
wait_moves 2
drag 10 3 8 3
wait_moves 4
shot game.xwd || fail "no screenshot"
grep -q "Board Size: 11" data/runeward.txt || fail "the game is not 11 x 11"
grep -q "$name" data/runeward.txt || fail "$name does not play the game"
# Back to the options menu and into the tutorial: the first pages, then the strategy.
key F3
wait_screen options
key F5
wait_screen tutorial
for page in 1 2 3 4 strategy; do
    before=$(screen_sum)
    if [ "$page" = strategy ]; then key F3; else key F4; fi
    wait_change "$before"
done
wait_screen tutorial
shot tutorial.xwd || fail "no screenshot of the tutorial"
key F6
wait_screen options
# Quit from the options menu, and YES.
quit_from_options
[ ! -e data/runeward.txt ] || fail "the working record is still there"

# A blank window has a colour or two; the game's screens have about a dozen. The window's pixels
# (32 bits each) end the file.
for shot in settings game tutorial; do
    colours=$(tail -c $((WIDTH * HEIGHT * 4)) $shot.xwd | od -An -tx4 -v -w4 | sort -u | wc -l)
    [ "$colours" -gt 8 ] || fail "the $shot screenshot looks blank ($colours colours)"
    echo "$shot: $colours colours"
done
echo "set up, played, read the tutorial and quit with status 0 ($name on 11 x 11)"
