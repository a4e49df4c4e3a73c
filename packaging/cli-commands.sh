#!/bin/sh
# Writes a help2man include file: a COMMANDS section with every command's own --help, so the
# manual page of k417rp-cli says what each command does, its options and its exit codes.
set -eu
cli=$1
echo "[COMMANDS]"
for command in $("$cli" --help | sed -n 's/^  \([a-z][a-z-]*\).*/\1/p' | sort -u); do
  echo ".SS $command"
  echo ".nf"
  # The usage line and the link options are the same for all; roff's escapes are doubled.
  "$cli" "$command" --help | sed -e '1d' -e '/^LINK OPTIONS/,$d' -e 's/\\/\\\\/g' \
    -e 's/^\./\\\&./' -e "s/^'/\\\\\&'/"
  echo ".fi"
done
