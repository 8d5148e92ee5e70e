#!/bin/sh
# The game's own pointer in a real X window: drawn where the system pointer is while it is over
# the window, gone while the system pointer is outside (it would otherwise stay drawn where it
# left), and back when it returns.
# Exits 77 (skipped) where no X server can be started.
# Usage: xvfb_pointer.sh RUNEWARD RSYS_DIR WORK_DIR
set -u
game=$1
. "$(dirname "$0")/xvfb_session.sh"
session_begin "$game" "$2" "$3"

# The pointer's black tip at (x, y) and its white inside at (x + 1, y + 2), over the flat
# background of the options screen's lower left corner.
pointer_at() {
    [ "$(pixel "$1" "$2" "$3")" = 000000 ] && [ "$(pixel "$1" $(($2 + 1)) $(($3 + 2)))" = ffffff ]
}

game_start_at_options "$game" || fail "no Runeward window appeared"
background_shot() {
    shot "$1" || fail "no screenshot $1"
}
# Each step waits until the window shows what it checks (or fails at the deadline).
pointer_drawn_at() {
    background_shot "$1" && pointer_at "$1" "$2" "$3"
}
pointer_gone() {
    background_shot outside.xwd &&
        [ "$(pixel outside.xwd 60 430)" = "$background" ] &&
        [ "$(pixel outside.xwd 61 432)" = "$background" ]
}
xdotool mousemove $(at 60 430)
wait_for "the pointer where the system pointer is" pointer_drawn_at inside.xwd 60 430
background=$(pixel inside.xwd 50 450)

# Out of the window, past its lower right corner.
xdotool mousemove $((left + 640 * scale + 40)) $((top + 480 * scale + 40))
wait_for "the pointer gone from where it left" pointer_gone
[ "$(pixel outside.xwd 639 479)" != 000000 ] || fail "the pointer stays drawn at the corner"

# Back in, somewhere else.
xdotool mousemove $(at 80 440)
wait_for "the pointer once the system pointer is back" pointer_drawn_at back.xwd 80 440

quit_from_options
echo "the pointer went with the system pointer out of the window and came back with it"
