#!/bin/sh
# Closing the real game's window in the middle of a half-move (the desktop's request: SIGTERM,
# which SDL turns into the same quit request as the close button): the game ends with status 0
# and keeps the game in data/closed-window.rwg; the next start continues it with "Resume game
# F4".
# Exits 77 (skipped) where no X server can be started.
# Usage: xvfb_close.sh RUNEWARD RSYS_DIR WORK_DIR
set -u
game=$1
. "$(dirname "$0")/xvfb_session.sh"
session_begin "$game" "$2" "$3"

# A new game and one typed move; while the move is shown on the board, before the computer has
# answered, the session asks the game to end.
game_start_at_options "$game" || fail "no Runeward window appeared"
key F2
wait_screen game
before=$(screen_sum)
key F8
wait_change "$before"
xdotool type --delay 100 "a4-c4"
key Return
wait_moves 1
kill -TERM "$game_pid"
game_wait_end || fail "the game did not end when asked to close"
[ "$game_status" -eq 0 ] || { cat game.log; fail "the game ended with status $game_status"; }
[ -e data/closed-window.rwg ] || fail "the game in progress was not kept"
[ ! -e data/runeward.txt ] || fail "the working record is still there"

# The next start: Resume game continues it, and the kept file is gone.
game_start_at_options "$game" || fail "no Runeward window appeared the second time"
[ ! -e data/closed-window.rwg ] || fail "the kept game was not taken up"
key F4
wait_screen game
shot resumed.xwd || fail "no screenshot"
key F3
wait_screen options
quit_from_options
colours=$(tail -c $((WIDTH * HEIGHT * 4)) resumed.xwd | od -An -tx4 -v -w4 | sort -u | wc -l)
[ "$colours" -gt 8 ] || fail "the resumed game's screenshot looks blank ($colours colours)"
echo "closed in the middle of a half-move with status 0, kept and resumed the game"
