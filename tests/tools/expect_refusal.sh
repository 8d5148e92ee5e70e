#!/bin/sh
# Runs a command that must refuse its input: it has to exit with the given status (not crash,
# not succeed) and print a line matching the given pattern on its error output. When it does
# not, this check says why on its own error output and exits 1.
# Usage: expect_refusal.sh STATUS PATTERN COMMAND [ARGUMENT...]
status_wanted=$1
pattern=$2
shift 2
errors=$(mktemp) || exit 1
trap 'rm -f "$errors"' EXIT
"$@" >/dev/null 2>"$errors"
status=$?
if [ "$status" -ne "$status_wanted" ]; then
    echo "expected exit status $status_wanted, got $status (above 128: killed by a signal)" >&2
    cat "$errors" >&2
    exit 1
fi
if ! grep -q -e "$pattern" "$errors"; then
    echo "the error output does not say \"$pattern\":" >&2
    cat "$errors" >&2
    exit 1
fi
exit 0
