#!/bin/sh
# terminal_exit_test.sh SCRIPT TESMO_CLI: on a terminal (a pseudo-terminal that script makes),
# the first prompt says how to leave and a line "exit" ends the input: the 1/0= after it is not
# typed, so the program ends with status 0 having printed 5. for 2+3=.
set -u
script=$1
program=$2
out=$(printf '2+3=\nexit\n1/0=\n' | timeout 60 "$script" -qec "$program" /dev/null)
status=$?
printf '%s\n' "$out"
[ "$status" -eq 0 ] || { echo "exit status $status, expected 0"; exit 1; }
printf '%s\n' "$out" | grep -q 'exit or quit leaves' || { echo "no hint on how to leave"; exit 1; }
# The terminal echoes the lines as they are written, before or after a prompt, so the 5. is
# looked for anywhere; the 1/0= after "exit" would have shown its error and ended with status 1.
printf '%s\n' "$out" | grep -q '5\.' || { echo "2+3= did not print 5."; exit 1; }
if printf '%s\n' "$out" | grep -q '除数不能为零'; then echo "the line after exit was typed"; exit 1; fi
