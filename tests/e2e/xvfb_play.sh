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

for tool in Xvfb xdotool xwd; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done

rm -rf "$work"
mkdir -p "$work/rsys"
for file in "$rsys"/*; do
    ln -s "$file" "$work/rsys/"
done
cd "$work" || exit 1
# Introduction pages of our own where the build has none yet.
tool=$(dirname "$game")/runeward-tool
for k in 1 2 3; do
    if [ ! -e "rsys/skrintr$k.cod" ]; then
        printf 'Introduction page %s\n' "$k" >"intro$k.txt"
        "$tool" encode "intro$k.txt" "rsys/skrintr$k.cod" || exit 1
    fi
done

# A display number nobody uses.
display=
for n in $(seq 91 140); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        display=":$n"
        break
    fi
done
[ -n "$display" ] || { echo "skipped: no free display number"; exit 77; }
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >xvfb.log 2>&1 &
xvfb=$!
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
}
trap cleanup EXIT
export DISPLAY="$display"
up=0
for i in $(seq 1 50); do
    if xdotool getmouselocation >/dev/null 2>&1; then
        up=1
        break
    fi
    sleep 0.1
done
[ "$up" = 1 ] || { echo "skipped: Xvfb did not start"; cat xvfb.log; exit 77; }

fail() {
    echo "FAILED: $*"
    exit 1
}

# The sanitizers' leak check would count the X libraries' own allocations.
ASAN_OPTIONS=detect_leaks=0 "$game" >game.log 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --name '^Runeward$' | head -n 1)
[ -n "$window" ] || fail "no Runeward window appeared"
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"

# Where the 640 x 480 screen lies in the window: integer scale, centred.
eval "$(xdotool getwindowgeometry --shell "$window")"
scale=$((WIDTH / 640))
[ "$scale" -ge 1 ] || scale=1
left=$((X + (WIDTH - 640 * scale) / 2))
top=$((Y + (HEIGHT - 480 * scale) / 2))
# Screen pixel -> desktop pixel.
at() {
    echo "$((left + $1 * scale)) $((top + $2 * scale))"
}
key() {
    xdotool key --clearmodifiers "$@"
    sleep 0.3
}
# The centre of a square of the 13 x 13 board: column, row (0-based, row 0 at the bottom).
square() {
    echo "$((24 + 2 + 29 * $1 + 14)) $((30 + 2 + 29 * (12 - $2) + 14))"
}
drag() {
    set -- $(square "$1" "$2") $(square "$3" "$4")
    xdotool mousemove $(at "$1" "$2")
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    xdotool mousemove $(at $((($1 + $3) / 2)) $((($2 + $4) / 2)))
    sleep 0.2
    xdotool mousemove $(at "$3" "$4")
    sleep 0.2
    xdotool mouseup 1
    sleep 0.3
}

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

status=
for i in $(seq 1 100); do
    if ! kill -0 "$game_pid" 2>/dev/null; then
        wait "$game_pid"
        status=$?
        break
    fi
    sleep 0.1
done
game_pid_was=$game_pid
game_pid=
[ -n "$status" ] || { kill "$game_pid_was"; fail "the game did not end after YES"; }
[ "$status" -eq 0 ] || { cat game.log; fail "the game ended with status $status"; }
[ ! -e data/runeward.txt ] || fail "the working record is still there"

# A blank window has a colour or two; the game screen has about a dozen. The window's pixels
# (32 bits each) end the file.
colours=$(tail -c $((WIDTH * HEIGHT * 4)) game.xwd | od -An -tx4 -v -w4 | sort -u | wc -l)
[ "$colours" -gt 8 ] || fail "the screenshot looks blank ($colours colours)"
echo "played and quit with status 0; the screenshot shows $colours colours"
