#!/usr/bin/env bash
# Builds the engine and tarno (no test, no benchmark) and runs the bundled
# example analysis, a 3 x 3 group of steel pipe piles (corner piles battered)
# in layered soft clay over a stiff base under two load cases and one
# combination; prints where its reports are, its case status file and the end
# of its runtime file.
set -euo pipefail
cd "$(dirname "$0")/.."
# Only the engine and tarno: the tests and benchmarks are built by the test
# command.
TARGETS=tarno bash scripts/build.sh build
work=$(mktemp -d)
cp examples/group3x3/Names.dat examples/group3x3/group3x3.inp "$work/"
status=0
./build/tarno "$work" --quiet || status=$?
echo "---- reports of the example in $work:"
echo "  group3x3.out  results (TABLE L: loads and displacements of the pile cap; TABLE M: piles)"
echo "  group3x3.sum  summary"
echo "  group3x3.ech  input echo"
echo "  group3x3.sta  case status file"
echo "  group3x3.run  runtime log"
echo "---- TABLE L of load case 1 ($work/group3x3.out)"
sed -n '/\* TABLE L \*/,/NUMBER OF GLOBAL/p' "$work/group3x3.out" | head -n 24
echo "---- case status file ($work/group3x3.sta)"
cat "$work/group3x3.sta"
echo "---- end of the runtime file ($work/group3x3.run)"
tail -n 12 "$work/group3x3.run"
exit $status
