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
#   game_wait_end         waits for the game to end; sets game_status
#   xvfb_stop             ends the game (if still running) and Xvfb
#
# Nothing here sleeps for a fixed time to let the game get somewhere: each step waits for what it
# needs to see (a screen's pixels, a line in a file, the game's end), polling until a generous
# deadline (wait_seconds, 90 unless the script sets it), so that a busy machine only slows the
# test down. Keys sent to a screen wait for that screen first: some screens throw away keys
# typed before they are up.
#   wait_for WHAT CMD...  polls CMD until it succeeds; fails with "WHAT did not come" at the
#                         deadline
#   shot FILE             the window's picture (xwd)
#   pixel FILE X Y        a screen pixel of a shot as rrggbb
#   screen_is NAME        whether the window shows the screen NAME (splash, intro, options,
#                         settings, game, tutorial, quit), from a few of its pixels
#   wait_screen NAME      waits for the screen NAME
#   screen_sum            a checksum of the window's pixels
#   wait_change SUM       waits until the window's pixels differ from the checksum SUM
#   record_moves          the number of half-move lines in the working record ($record, else
#                         data/runeward.txt)
#   wait_moves N          waits until the working record holds N half-moves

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
    # A busy machine may take a while: up to 30 s.
    for i in $(seq 1 300); do
        [ -s display.txt ] && break
        sleep 0.1
    done
    [ -s display.txt ] || { echo "skipped: Xvfb did not start"; cat xvfb.log; return 77; }
    display=":$(head -n 1 display.txt)"
    export DISPLAY="$display"
    for i in $(seq 1 300); do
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
    window=$(timeout "$wait_seconds" xdotool search --sync --name '^Runeward$' | head -n 1)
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
    # Esc once the splash has begun (keys typed before it are thrown away) and on the first
    # introduction page; "Contacting Asgard" then leads to the options menu.
    wait_screen splash
    key Escape
    wait_screen intro
    key Escape
    wait_screen options
}

wait_seconds=90

wait_for() {
    what=$1
    shift
    deadline=$(($(date +%s) + wait_seconds))
    until "$@"; do
        [ "$(date +%s)" -lt "$deadline" ] || fail "$what did not come within $wait_seconds s"
        sleep 0.2
    done
}

shot() {
    xwd -id "$window" -silent -out "$1"
}

# The window's pixels are the last WIDTH * HEIGHT * 4 bytes of a shot (32 bits each).
pixel() {
    size=$(wc -c <"$1")
    offset=$((size - WIDTH * HEIGHT * 4 + ((($3 * scale) * WIDTH) + $2 * scale) * 4))
    od -An -tx4 -j "$offset" -N4 "$1" | tr -d ' ' | cut -c3-
}

# The screens by a few pixels each (x y rrggbb) that together tell them from the game's other
# screens: flat places of their frames and pictures.
screen_pixels() {
    case $1 in
    options) echo "608 448 df6108  560 220 ffffff  580 372 aeaeae" ;;
    settings) echo "68 144 595986  300 80 df6108  392 100 595986" ;;
    game) echo "420 80 df6108  472 236 6565a2  628 148 df6108" ;;
    tutorial) echo "616 84 6565a2  624 200 df6108  448 84 6565a2" ;;
    quit) echo "600 144 df6108  560 252 df6108  520 168 df6108" ;;
    intro) echo "616 436 df6108  540 220 595986  572 296 595986" ;;
    esac
}

screen_is() {
    shot screen.xwd 2>/dev/null || return 1
    if [ "$1" = splash ]; then
        # The title's letters coming up red out of black.
        colour=$(pixel screen.xwd 104 30)
        red=$((0x$(echo "$colour" | cut -c1-2)))
        green=$((0x$(echo "$colour" | cut -c3-4)))
        [ "$red" -ge 64 ] && [ "$green" -lt 32 ]
        return
    fi
    set -- $(screen_pixels "$1")
    while [ $# -ge 3 ]; do
        [ "$(pixel screen.xwd "$1" "$2")" = "$3" ] || return 1
        shift 3
    done
    return 0
}

wait_screen() {
    wait_for "the $1 screen" screen_is "$1"
}

screen_sum() {
    shot screen.xwd 2>/dev/null || return 1
    tail -c $((WIDTH * HEIGHT * 4)) screen.xwd | cksum
}

screen_differs() {
    [ "$(screen_sum)" != "$1" ]
}

wait_change() {
    wait_for "a change of the screen" screen_differs "$1"
}

record_moves() {
    # Move lines follow the header's empty line; closing lines begin with a capital, and
    # continuation lines with ten spaces.
    awk 'started && NF && substr($0, 1, 10) != "          " && $0 !~ /^[A-Z]/ { n++ }
         !NF { started = 1 }
         END { print n + 0 }' "${record:-data/runeward.txt}" 2>/dev/null
}

record_has_moves() {
    [ "$(record_moves)" -ge "$1" ]
}

wait_moves() {
    wait_for "half-move $1 in the working record" record_has_moves "$1"
}

at() {
    echo "$((left + $1 * scale)) $((top + $2 * scale))"
}

key() {
    xdotool key --clearmodifiers "$@"
}

board_size=13

square() {
    s=$((380 / board_size))
    echo "$((24 + 2 + s * $1 + (s - 1) / 2)) $((30 + 2 + s * (board_size - 1 - $2) + (s - 1) / 2))"
}

# The game reads where the pointer is and whether its button is down when it looks, not the
# events one by one: each step of the drag waits until the game has drawn what it saw (its
# pointer moved, the piece taken up) before the next.
drag() {
    set -- $(square "$1" "$2") $(square "$3" "$4")
    pointer_step mousemove $(at "$1" "$2")
    pointer_step mousedown 1
    pointer_step mousemove $(at $((($1 + $3) / 2)) $((($2 + $4) / 2)))
    pointer_step mousemove $(at "$3" "$4")
    xdotool mouseup 1
}

pointer_step() {
    before=$(screen_sum)
    xdotool "$@"
    wait_change "$before"
}

game_wait_end() {
    game_status=
    deadline=$(($(date +%s) + wait_seconds))
    while kill -0 "$game_pid" 2>/dev/null; do
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 0.2
    done
    wait "$game_pid"
    game_status=$?
    game_pid=
    return 0
}

# From the options menu: Quit (F9) and YES; the game must end, with status 0.
quit_from_options() {
    key F9
    wait_screen quit
    key ctrl+y
    game_wait_end || fail "the game did not end after YES"
    [ "$game_status" -eq 0 ] || { cat game.log; fail "the game ended with status $game_status"; }
}

# On the settings screen: white's Asgard player (F11) typed over the name in the box.
type_white_player() {
    before=$(screen_sum)
    key F11
    wait_change "$before"
    xdotool key --clearmodifiers --repeat 25 --delay 20 BackSpace
    xdotool type --delay 60 "$1"
    key Return
}

xvfb_stop() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
    [ -n "${xvfb_pid:-}" ] && wait "$xvfb_pid" 2>/dev/null
    return 0
}
