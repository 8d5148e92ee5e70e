#!/bin/sh
# The strong player in a real X window (the default mode): chosen by name for white in the
# settings, 7 x 7 at level 7 (20 s a move), a move of black's typed, then while he thinks the
# window goes on drawing ("thinking" blinks) and Force move (F7) makes him move at once: his
# half-move is in the record with the forced mark. Then quit from the options menu.
# Exits 77 (skipped) where no X server can be started.
# Usage: xvfb_strong.sh RUNEWARD RSYS_DIR WORK_DIR
set -u
game=$1
. "$(dirname "$0")/xvfb_session.sh"
session_begin "$game" "$2" "$3"
unset RUNEWARD_XVFB_CLASSIC

game_start_at_options "$game" || fail "no Runeward window appeared"
name="Mani Time-Reckoner"
key F3
wait_screen settings
type_white_player "$name"
wait_screen settings
# 7 x 7, and the level from 2 up to 7.
key F2
for level in 3 4 5 6 7; do
    key F4
done
shot settings.xwd || fail "no screenshot of the settings"
key F6
wait_screen options
board_size=7
key F2
wait_screen game
before=$(screen_sum)
key F8
wait_change "$before"
xdotool type --delay 100 "c7-c6"
key Return
wait_moves 1
# He thinks (up to 20 s): the window keeps drawing, and he has not moved yet.
before=$(screen_sum)
wait_change "$before"
[ "$(record_moves)" -eq 1 ] || fail "he moved before Force move"
shot thinking.xwd || fail "no screenshot while he thinks"
key F7
wait_moves 2
grep -q "$name" data/runeward.txt || fail "$name does not play the game"
sed -n '/^$/,$p' data/runeward.txt | grep -E '^ +[a-g][1-7]-[a-g][1-7] .* F \(' >/dev/null ||
    fail "his move has no forced mark: $(tail -n 2 data/runeward.txt)"
shot game.xwd || fail "no screenshot of the game"
key F3
wait_screen options
quit_from_options
for shot in settings thinking game; do
    colours=$(tail -c $((WIDTH * HEIGHT * 4)) $shot.xwd | od -An -tx4 -v -w4 | sort -u | wc -l)
    [ "$colours" -gt 8 ] || fail "the $shot screenshot looks blank ($colours colours)"
done
echo "chose $name, he thought with the window live, and Force move made him move"
