#!/bin/sh
# runeward-tool --help and help print the usage of every command and exit 0; every command that
# help lists, with --help among its arguments, prints its own usage, exits 0 and does nothing
# else (no file is written). Without a command, or with one it does not know, the usage goes to
# the error output with status 2.
tool=$1
work=$2/help
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1

fail() {
    echo "$*"
    exit 1
}

for asked in "--help" "help"; do
    "$tool" $asked > out.txt 2> err.txt || fail "runeward-tool $asked gave status $?"
    [ ! -s err.txt ] || fail "runeward-tool $asked wrote an error: $(cat err.txt)"
    grep -q "^usage: runeward-tool COMMAND" out.txt || fail "runeward-tool $asked: no usage"
done
commands=$(sed -n 's/^  \([a-z-]*\).*/\1/p' out.txt)
[ "$(echo "$commands" | wc -l)" -gt 20 ] || fail "help lists only: $commands"
for name in $commands; do
    # After other arguments too (a few commands, each run costs a start of the tool).
    case $name in
        match | record | selfplay) more="--size 7 --help|--frobnicate x --help" ;;
        *) more="" ;;
    esac
    IFS='|'
    set -- --help $more
    unset IFS
    for args in "$@"; do
        # shellcheck disable=SC2086
        "$tool" "$name" $args > out.txt 2> err.txt || fail "$name $args gave status $?"
        [ ! -s err.txt ] || fail "$name $args wrote an error: $(cat err.txt)"
        grep -q "^usage: runeward-tool $name " out.txt || fail "$name $args: no usage line"
        [ "$(wc -l < out.txt)" = 1 ] || fail "$name $args printed more than its usage"
    done
done
left=$(ls -A | grep -v -x -e out.txt -e err.txt)
[ -z "$left" ] || fail "--help left files behind: $left"

for args in "" "frobnicate" "frobnicate --help"; do
    status=0
    # shellcheck disable=SC2086
    "$tool" $args > out.txt 2> err.txt || status=$?
    [ "$status" = 2 ] || fail "runeward-tool $args gave status $status"
    grep -q "^usage: runeward-tool COMMAND" err.txt || fail "runeward-tool $args: no usage"
done
echo "the usage is given for $(echo "$commands" | wc -w) commands"
