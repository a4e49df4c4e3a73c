#!/bin/sh
# Writes a help2man include file for a program: its --help as the DESCRIPTION, line for line
# (help2man would run the option lists together), and with --commands a COMMANDS section of
# every command's own --help, so the manual page of k417rp-cli says what each command does,
# its options and its exit codes.
set -eu
program=$1
commands=${2:-}
# roff: backslashes doubled, a line starting with '.' or "'" is text.
verbatim() {
  sed -e 's/\\/\\\\/g' -e 's/^\./\\\&./' -e "s/^'/\\\\\&'/"
}
echo "[=DESCRIPTION]"
echo ".nf"
"$program" --help | verbatim
echo ".fi"
[ "$commands" = "--commands" ] || exit 0
echo "[COMMANDS]"
for command in $("$program" --help | sed -n 's/^  \([a-z][a-z-]*\).*/\1/p' | sort -u); do
  echo ".SS $command"
  echo ".nf"
  # The usage line and the link options are the same for all.
  "$program" "$command" --help | sed -e '1d' -e '/^LINK OPTIONS/,$d' | verbatim
  echo ".fi"
done
