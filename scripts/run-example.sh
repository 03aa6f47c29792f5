#!/usr/bin/env bash
# Builds the engine and runs the bundled example analysis; prints the end of
# its runtime file.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build
work=$(mktemp -d)
cp -r examples/group3d/. "$work/"
status=0
./build/tarno "$work" || status=$?
echo "---- end of the runtime file ($work/group3d.run)"
tail -n 12 "$work/group3d.run"
exit $status
