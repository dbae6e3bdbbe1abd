#!/bin/sh
# manual_options_test.sh TESMO_CLI MAN_PAGE: every option that `tesmo-cli --help` lists is
# described in the man page, so that neither text drifts from the other.
set -eu
program=$1
manual=$(sed 's/\\-/-/g' "$2")  # roff writes a hyphen-minus as \-
options=$("$program" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p')
[ -n "$options" ] || { echo "no options found in --help"; exit 1; }
status=0
for option in $options; do
  if ! printf '%s\n' "$manual" | grep -Eq -- "^\.(B|BI|BR) .*$option( |\"|$)"; then
    echo "$option is listed by --help but not described in $2"
    status=1
  fi
done
exit "$status"
