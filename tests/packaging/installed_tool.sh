#!/bin/sh
# The installed developer tool as another program starts it: by its installed path from an empty
# folder, its engine mode finds the game's data files and answers a move.
# Usage: installed_tool.sh ROOT WORK   (ROOT: the game installed there with prefix /usr)
set -u
root=$(cd "$1" && pwd) || exit 1
tool=$root/usr/games/runeward-tool
rm -rf "$2" && mkdir -p "$2" || exit 1
cd "$2" || exit 1
fail() {
    echo "installed tool: $*" >&2
    exit 1
}
[ -x "$tool" ] || fail "no installed tool at $tool"
rules='dim:7 esc:e surf:n atkf:y tfr:d ka:y ks:s cor: cenhe: start:/1tt1tt1/t2T2t/t2T2t/1TTKTT1/t2T2t/t2T2t/1tt1tt1/'
printf 'rules %s\nplay attackers\ngoodbye\n' "$rules" | timeout 60 "$tool" engine >answer.txt 2>errors.txt
status=$?
[ "$status" -eq 0 ] || fail "the engine ended with status $status: $(cat errors.txt)"
head -n 1 answer.txt | grep -qx hello || fail "the engine did not say hello: $(cat answer.txt)"
grep -Eq '^move [a-g][1-7]-[a-g][1-7]$' answer.txt || fail "no move in the answer: $(cat answer.txt)"
[ -z "$(ls -A)" ] || [ "$(ls -A)" = "$(printf 'answer.txt\nerrors.txt')" ] ||
    fail "the engine wrote into the folder it ran in: $(ls -A)"
echo "installed tool: the engine answered $(grep '^move' answer.txt)"
