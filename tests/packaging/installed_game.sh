#!/bin/sh
# The installed game as a player meets it: started by its installed path from an empty folder,
# with HOME and XDG_DATA_HOME in a scratch folder, under Xvfb and driven by xdotool. It shows
# its options menu, plays a half-move against the computer, saves the game with the name the
# file dialog proposes (in the player's data folder), starts another game, loads the saved one
# back and quits, in the classic mode its settings file asks for (the additions have Xvfb tests
# of their own). Checks that the save and the record went into the player's data folder, that
# quitting kept the game there, that nothing was written into the folder it started in or into
# the installed tree, and that the command line answers --version, --help and an unknown option.
# Exits 77 (skipped) where no X server can be started.
# Usage: installed_game.sh ROOT WORK   (ROOT: the game installed there with prefix /usr)
set -u
root=$(cd "$1" && pwd) || exit 1
game=$root/usr/games/runeward
. "$(dirname "$0")/../e2e/xvfb_session.sh"
rm -rf "$2"
mkdir -p "$2" || exit 1
work=$(cd "$2" && pwd)
cd "$work" || exit 1
# The player's folders in a short scratch folder: the file dialog takes paths of up to 79
# characters, and the proposed name is the whole path of the save in the player's data folder.
scratch=$(mktemp -d /tmp/runeward-player.XXXXXX) || exit 1
finish() {
    xvfb_stop
    rm -rf "$scratch"
}
game_pid=
trap finish EXIT
mkdir -p "$scratch/start" "$scratch/home" "$scratch/xdg" || exit 1
player=$scratch/xdg/runeward
record=$player/runeward.txt
# The player's settings file chooses the classic mode.
mkdir -p "$player" && printf '# mine\nclassic=1\n' >"$player/settings.txt" || exit 1
[ -x "$game" ] || fail "no installed game at $game"

# The command line, from the empty folder.
version=$(cd "$scratch/start" && "$game" --version) || fail "--version ended with status $?"
echo "$version" | grep -Eq '^Runeward [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version printed '$version'"
(cd "$scratch/start" && "$game" --help) | grep -q '^Usage: runeward' || fail "--help shows no usage"
(cd "$scratch/start" && "$game" --fullscreen >/dev/null 2>"$work/unknown.txt")
status=$?
[ "$status" -eq 2 ] || fail "an unknown option ended with status $status, not 2"
grep -q '^Usage: runeward' unknown.txt || fail "an unknown option is refused without the usage"

# What the installed tree holds, to see afterwards that the game wrote nothing there.
listing() {
    find "$root" -exec stat -c '%n %s %Y' {} + | sort
}
listing >installed-before.txt

xvfb_start || exit $?
# The game as the desktop starts it: by its path, in a folder of the player's, with nothing of
# the game in it.
cat >start-game.sh <<EOS
#!/bin/sh
cd "$scratch/start" && exec "$game"
EOS
chmod +x start-game.sh
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/xdg"

# Polls until the command given succeeds (the session's deadline: the machine may be busy).
wait_until() {
    wait_for "$*" "$@"
}
has_text() {
    grep -q "$1" "$2" 2>/dev/null
}
lacks_text() {
    [ -f "$2" ] && ! grep -q "$1" "$2"
}

game_start_at_options "$work/start-game.sh" || fail "no Runeward window appeared"
xwd -id "$window" -silent -out options.xwd || fail "no screenshot of the options menu"
colours=$(tail -c $((WIDTH * HEIGHT * 4)) options.xwd | od -An -tx4 -v -w4 | sort -u | wc -l)
[ "$colours" -gt 8 ] || fail "the options menu looks blank ($colours colours)"

# A new game: one typed half-move, and the computer's answer.
key F2
wait_screen game
wait_until test -f "$record" || fail "the record is not in the player's data folder"
before=$(screen_sum)
key F8
wait_change "$before"
xdotool type --delay 100 "a4-c4"
key Return
wait_moves 2
grep -q 'a4-c4' "$record" || fail "the record has no a4-c4"
cp "$record" record-saved.txt

# Each key goes to the screen or question it is for once that is up: the options menu throws
# away keys typed before it.
key_and_wait() {
    before=$(screen_sum)
    key "$1"
    wait_change "$before"
}

# The options menu, Save game (F6): the dialog proposes the player's data folder.
key F3
wait_screen options
key_and_wait F6
key Return
wait_until test -f "$player/runeward.rwg" || fail "the game was not saved as $player/runeward.rwg"

# Another game, then Load saved game (F7) with the proposed name, over it.
wait_screen options
key_and_wait F2
key ctrl+y
wait_until lacks_text a4-c4 "$record" || fail "the new game's record still has a4-c4"
wait_screen game
key F3
wait_screen options
key_and_wait F7
key_and_wait Return
key ctrl+y
wait_until has_text a4-c4 "$record" || fail "the loaded game's record has no a4-c4"

# Quit from the options menu: the game in progress is kept in the player's data folder.
wait_screen game
key F3
wait_screen options
quit_from_options
[ -f "$player/closed-window.rwg" ] || fail "quitting did not keep the game in $player"
[ ! -e "$record" ] || fail "the working record is still there"

# Nothing anywhere else: the start folder empty, the home folder empty
# (XDG_DATA_HOME names the data folder), the installed tree as it was.
left=$(cd "$scratch/start" && find . -mindepth 1)
[ -z "$left" ] || fail "the game wrote into the folder it started in: $left"
left=$(cd "$scratch/home" && find . -mindepth 1)
[ -z "$left" ] || fail "the game wrote into the home folder: $left"
listing >installed-after.txt
cmp -s installed-before.txt installed-after.txt ||
    { diff installed-before.txt installed-after.txt; fail "the installed tree changed"; }
echo "$version: options menu, save into $player, load, quit with the game kept there"
