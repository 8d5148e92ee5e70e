# Shell functions for driving the real game in a real X window (sourced, not run):
#   session_begin GAME RSYS WORK
#                         empties WORK and works there: a game folder for GAME with RSYS, and
#                         Xvfb, stopped when the script ends; the script exits 77 (skipped) when
#                         no X server can be had
#   fail MESSAGE          says what failed and ends the script with status 1
#   xvfb_start            starts Xvfb on a display it chooses and exports DISPLAY; returns 77
#                         when no X server can be had
#   game_folder RSYS TOOL makes the current folder a place to run the game: rsys/ as links, with
#                         introduction pages of our own where the build has none yet
#   game_start GAME       starts the game (with --classic when RUNEWARD_XVFB_CLASSIC is set) and
#                         waits for its window (sets game_pid, window and
#                         the screen's place: left, top, scale)
#   game_start_at_options GAME
#                         game_start, then through the title sequence to the options menu
#   at X Y                a screen pixel as a desktop pixel
#   key KEY...            a key press to the game
#   square COL ROW        the centre of a square of the board (board_size squares a side, 13
#                         unless the script sets it)
#   drag C1 R1 C2 R2      a drag from one square to another
#   game_wait_end         waits (10 s at most) for the game to end; sets game_status
#   xvfb_stop             ends the game (if still running) and Xvfb

session_begin() {
    rm -rf "$3"
    mkdir -p "$3"
    cd "$3" || exit 1
    game_folder "$2" "$(dirname "$1")/runeward-tool" || exit 1
    xvfb_start || exit $?
    trap xvfb_stop EXIT
}

fail() {
    echo "FAILED: $*"
    exit 1
}

xvfb_start() {
    for tool in Xvfb xdotool xwd; do
        command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; return 77; }
    done
    # Xvfb chooses a free display itself and says which (tests may run side by side).
    rm -f display.txt
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>display.txt >xvfb.log 2>&1 &
    xvfb_pid=$!
    game_pid=
    for i in $(seq 1 50); do
        [ -s display.txt ] && break
        sleep 0.1
    done
    [ -s display.txt ] || { echo "skipped: Xvfb did not start"; cat xvfb.log; return 77; }
    display=":$(head -n 1 display.txt)"
    export DISPLAY="$display"
    for i in $(seq 1 50); do
        if xdotool getmouselocation >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.1
    done
    echo "skipped: Xvfb did not start"
    cat xvfb.log
    return 77
}

game_folder() {
    mkdir -p rsys
    for file in "$1"/*; do
        ln -sf "$file" rsys/
    done
    for k in 1 2 3; do
        if [ ! -e "rsys/skrintr$k.cod" ]; then
            printf 'Introduction page %s\n' "$k" >"intro$k.txt"
            "$2" encode "intro$k.txt" "rsys/skrintr$k.cod" || return 1
        fi
    done
}

game_start() {
    # The sanitizers' leak check would count the X libraries' own allocations.
    # RUNEWARD_XVFB_CLASSIC=1 plays the classic mode.
    ASAN_OPTIONS=detect_leaks=0 "$1" ${RUNEWARD_XVFB_CLASSIC:+--classic} >game.log 2>&1 &
    game_pid=$!
    window=$(timeout 20 xdotool search --sync --name '^Runeward$' | head -n 1)
    [ -n "$window" ] || return 1
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    scale=$((WIDTH / 640))
    [ "$scale" -ge 1 ] || scale=1
    left=$((X + (WIDTH - 640 * scale) / 2))
    top=$((Y + (HEIGHT - 480 * scale) / 2))
}

game_start_at_options() {
    game_start "$1" || return 1
    # Esc in the splash and on the first introduction page; "Contacting Asgard" takes about four
    # seconds and a half.
    sleep 1
    key Escape
    sleep 1.5
    key Escape
    sleep 6
}

at() {
    echo "$((left + $1 * scale)) $((top + $2 * scale))"
}

key() {
    xdotool key --clearmodifiers "$@"
    sleep 0.3
}

board_size=13

square() {
    s=$((380 / board_size))
    echo "$((24 + 2 + s * $1 + (s - 1) / 2)) $((30 + 2 + s * (board_size - 1 - $2) + (s - 1) / 2))"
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

game_wait_end() {
    game_status=
    for i in $(seq 1 100); do
        if ! kill -0 "$game_pid" 2>/dev/null; then
            wait "$game_pid"
            game_status=$?
            game_pid=
            return 0
        fi
        sleep 0.1
    done
    return 1
}

xvfb_stop() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
    [ -n "${xvfb_pid:-}" ] && wait "$xvfb_pid" 2>/dev/null
    return 0
}
