#!/bin/sh
# Checks that a program carries the hardening of a Debian package, as lintian looks for it: a
# position-independent executable, full RELRO (a GNU_RELRO segment and bind now), the stack
# protector and fortified functions.
# Usage: hardening_check.sh PROGRAM
set -u
program=$1
fail() {
    echo "FAILED: $program: $*"
    exit 1
}
command -v readelf >/dev/null 2>&1 || fail "readelf is not installed"
[ -x "$program" ] || fail "no such program"
readelf -h "$program" | grep -q 'Type:[[:space:]]*DYN' || fail "not a position-independent executable"
readelf -lW "$program" | grep -q 'GNU_RELRO' || fail "no RELRO segment"
readelf -dW "$program" | grep -Eq '\(BIND_NOW\)|\(FLAGS_1\).*NOW' || fail "not bound now"
symbols=$(readelf --dyn-syms -W "$program")
echo "$symbols" | grep -q '__stack_chk_fail' || fail "no stack protector"
echo "$symbols" | grep -Eq '__[a-z]+_chk' || fail "no fortified function"
echo "$program: PIE, full RELRO, stack protector, fortified functions"
