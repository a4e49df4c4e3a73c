#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed programs from there.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for program in k417rp k417rp-cli k417rp-plot k417-sim k417-gen; do
  [ -x "$prefix/bin/$program" ] || { echo "missing $program"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/k417rp.desktop"
[ -s "$prefix/share/icons/hicolor/scalable/apps/k417rp.svg" ] || { echo "missing icon"; exit 1; }
home=$(mktemp -d -p "$prefix")
"$prefix/bin/k417-gen" main -o "$home/sample.txt" --records 50 >/dev/null
"$prefix/bin/k417rp-cli" --home "$home" info "$home/sample.txt" | grep -q "recordCount: 50"
# The installed command line finds its drawing helper beside it.
"$prefix/bin/k417rp-cli" --home "$home" plot "$home/sample.txt" --value 0 -o "$home/g.png"
[ -s "$home/g.png" ]
echo "installed and ran from $prefix"
