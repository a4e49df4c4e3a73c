#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed programs from there; then
# makes the Debian package and has lintian look at it.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
demo_pid=""
cleanup() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null || true
  rm -rf "$prefix"
}
trap cleanup EXIT
fail() { echo "$*" >&2; exit 1; }
cmake --install "$build" --prefix "$prefix" >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
for program in k417rp k417rp-cli k417rp-plot k417-sim k417-gen; do
  [ -x "$prefix/bin/$program" ] || fail "missing $program"
  # Help and version answer without a display, and the manual page is made of the help.
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/$program" --help) ||
    fail "$program --help failed"
  grep -qi "usage: $program" <<<"$out" || fail "$program --help: no usage line"
  [ "$(env -u DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/$program" --version)" = "$program $version" ] ||
    fail "$program --version"
  page=$prefix/share/man/man1/$program.1.gz
  [ -s "$page" ] || fail "missing manual page of $program"
  # Read whole first: grep -q leaving a pipe early would fail the pipe (pipefail).
  text=$(zcat "$page" | sed 's/\\-/-/g')
  grep -q "usage: $program" <<<"$text" || fail "$program.1 is not its help"
done
# The command line's page holds every command's own help.
cli_page=$(zcat "$prefix/share/man/man1/k417rp-cli.1.gz")
for command in $("$prefix/bin/k417rp-cli" --help | sed -n 's/^  \([a-z][a-z-]*\).*/\1/p' | sort -u); do
  grep -q "^\.SS $command\$" <<<"$cli_page" ||
    fail "k417rp-cli.1 lacks $command"
done
desktop-file-validate "$prefix/share/applications/k417rp.desktop"
[ -s "$prefix/share/icons/hicolor/scalable/apps/k417rp.svg" ] || fail "missing icon"
for doc in README.md copyright changelog.gz; do
  [ -s "$prefix/share/doc/k417rp/$doc" ] || fail "missing share/doc/k417rp/$doc"
done
home=$(mktemp -d -p "$prefix")
"$prefix/bin/k417-gen" main -o "$home/sample.txt" --records 50 >/dev/null
info=$("$prefix/bin/k417rp-cli" --home "$home" info "$home/sample.txt")
grep -q "recordCount: 50" <<<"$info" || fail "info of the sample"
# The installed command line finds its drawing helper beside it.
"$prefix/bin/k417rp-cli" --home "$home" plot "$home/sample.txt" --value 0 -o "$home/g.png"
[ -s "$home/g.png" ]

# The installed program's demo: samples, the simulator beside it on loopback, the settings
# that point at it; the simulator answers, and ends with the program.
demo=$(mktemp -d -p "$prefix")
QT_QPA_PLATFORM=offscreen "$prefix/bin/k417rp" --home "$demo" --demo >"$demo/out" 2>&1 &
demo_pid=$!
# It says where the device is once everything is set up.
port=""
for _ in $(seq 300); do
  port=$(sed -n 's/^Device simulator k417-sim: 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$demo/out" 2>/dev/null || true)
  [ -n "$port" ] && break
  kill -0 "$demo_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$port" ] || { cat "$demo/out" >&2; fail "k417rp --demo did not say where the device is"; }
grep -q "^TCP/IP_port=$port" "$demo/K417-RP.cfg" || fail "k417rp --demo: settings not for its device"
for kind in main-archive main-archive-faults hourly-archive event-log authorization-log; do
  [ -s "$demo/samples/$kind.txt" ] || fail "k417rp --demo: no $kind sample"
done
[ -s "$demo/pictures/plant-A.png" ] || fail "k417rp --demo: no plant pictures"
"$prefix/bin/k417rp-cli" --home "$demo" --tcp "127.0.0.1:$port" --address 03 status >/dev/null ||
  fail "the demo's simulator does not answer"
sim=$(pgrep -P "$demo_pid" -f k417-sim || true)
[ -n "$sim" ] || fail "no simulator under the demo"
kill "$demo_pid"
wait "$demo_pid" 2>/dev/null || true
demo_pid=""
for _ in $(seq 50); do
  state=$(ps -o stat= -p "$sim" 2>/dev/null || true)
  { [ -z "$state" ] || [[ "$state" == Z* ]]; } && break
  sleep 0.1
done
{ [ -z "$state" ] || [[ "$state" == Z* ]]; } || fail "the simulator outlived the demo"

# The Debian package, as lintian sees it: no errors, no warnings.
packages=$(mktemp -d -p "$prefix")
(cd "$build" && cpack -G DEB -B "$packages" >/dev/null)
deb=$(ls "$packages"/k417rp_*.deb)
lintian --fail-on error,warning "$deb" 2>/dev/null || fail "lintian finds fault with $deb"
echo "installed and ran from $prefix; $(basename "$deb") lintian-clean"
