#!/usr/bin/env bash
# Checks the installation of the build folder BUILD (default build/): installs
# it into a temporary prefix, moves the prefix elsewhere and hides the build's
# engine library, then runs the installed tarno: --version and the example
# group3d. Fails when the installed program needs anything of the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
lib="$build/libtarno.so"
[ -f "$lib" ] || { echo "check-install: no $lib; build first" >&2; exit 1; }
tmp=$(mktemp -d)
restore() {
  if [ -e "$lib.hidden" ]; then mv "$lib.hidden" "$lib"; fi
  rm -rf "$tmp"
}
trap restore EXIT
trap 'exit 130' INT TERM
cmake --install "$build" --prefix "$tmp/installed" >/dev/null
mv "$tmp/installed" "$tmp/moved"
mv "$lib" "$lib.hidden"
cp examples/group3d/group3d.inp "$tmp/"
tarno="$tmp/moved/bin/tarno"
(cd "$tmp" && env -u LD_LIBRARY_PATH "$tarno" --version && env -u LD_LIBRARY_PATH "$tarno" group3d.inp --quiet)
grep -q "ANALYSIS COMPLETED" "$tmp/group3d.run"
echo "check-install: the installed tarno, moved and without the build's library, ran group3d"
