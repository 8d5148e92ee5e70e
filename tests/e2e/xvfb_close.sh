#!/bin/sh
# Closing the real game's window in the middle of a half-move (the desktop's request: SIGTERM,
# which SDL turns into the same quit request as the close button): the game ends with status 0
# and keeps the game in data/closed-window.rwg; the next start continues it with "Resume game
# F4", and a window destroyed from outside after that (the program ends on the X error) loses
# nothing: the third start continues the game.
# Exits 77 (skipped) where no X server can be started.
# Usage: xvfb_close.sh RUNEWARD RSYS_DIR WORK_DIR
set -u
game=$1
game_tool=$(dirname "$1")/runeward-tool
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

# The next start: Resume game continues it. The kept file stays while the game goes on: the
# window destroyed from outside (as a desktop's force close does; the program ends on the X
# error, with nothing run at its end) loses nothing, and the game is kept again after every
# half-move, the computer's answer included. (The close may have come before or after the
# computer's first answer, so the test plays one more pair of half-moves and waits for the kept
# game to hold both.)
game_start_at_options "$game" || fail "no Runeward window appeared the second time"
[ -e data/closed-window.rwg ] || fail "the kept game went when it was taken up"
key F4
wait_screen game
shot resumed.xwd || fail "no screenshot"
wait_moves 2
# No white half-move can reach a4 or a3 (no white piece stands on their lines), so this move is
# legal whatever the computer answered.
before=$(screen_sum)
key F8
wait_change "$before"
xdotool type --delay 100 "a5-a3"
key Return
wait_moves 4
kept_half_moves() {
    "$game_tool" savegame data/closed-window.rwg 2>/dev/null | sed -n 's/^Half-moves: //p'
}
kept_with_the_answer() {
    [ "$(kept_half_moves)" = 4 ]
}
wait_for "the game kept after the computer's answer" kept_with_the_answer
xdotool windowkill "$window"
game_wait_end || fail "the game did not end when its window was destroyed"
[ -e data/closed-window.rwg ] || fail "the window destroyed from outside lost the kept game"

# The third start resumes the game with all four half-moves.
game_start_at_options "$game" || fail "no Runeward window appeared the third time"
key F4
wait_screen game
[ "$(record_moves)" -ge 4 ] || fail "the resumed game has $(record_moves) half-moves, not 4"
key F3
wait_screen options
quit_from_options
colours=$(tail -c $((WIDTH * HEIGHT * 4)) resumed.xwd | od -An -tx4 -v -w4 | sort -u | wc -l)
[ "$colours" -gt 8 ] || fail "the resumed game's screenshot looks blank ($colours colours)"
echo "closed in the middle of a half-move with status 0, kept and resumed the game; kept it"
echo "when its window was destroyed from outside after a Resume"
