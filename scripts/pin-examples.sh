#!/usr/bin/env bash
# Rewrites the expected files of the example analyses (examples/<name>/expected/)
# from a run of the current build: every non-empty report and working file the
# run leaves. Use it only for a deliberate, explained change of the reports, and
# review the diff of the expected files before committing it; the numbers must
# still pass the checks written in expected/CHECKED.md. Usage:
#   bash scripts/pin-examples.sh [EXAMPLE...]     (default: every example)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build
host=$PWD/build/tarno
examples=("$@")
[ ${#examples[@]} -gt 0 ] || examples=($(cd examples && ls -d */ | tr -d /))
for ex in "${examples[@]}"; do
  src=examples/$ex
  [ -f "$src/Names.dat" ] || { echo "pin-examples: $src has no Names.dat" >&2; exit 1; }
  work=$(mktemp -d)
  find "$src" -maxdepth 1 -type f -exec cp {} "$work/" \;
  inputs=$(cd "$src" && find . -maxdepth 1 -type f -printf '%f\n')
  OMP_NUM_THREADS=1 "$host" "$work" --quiet || { echo "pin-examples: $ex ended with status $?" >&2; exit 1; }
  mkdir -p "$src/expected"
  find "$src/expected" -maxdepth 1 -type f ! -name CHECKED.md -delete
  for f in "$work"/*; do
    name=$(basename "$f")
    [ -s "$f" ] || continue
    grep -qxF "$name" <<<"$inputs" && continue
    cp "$f" "$src/expected/$name"
  done
  rm -rf "$work"
  echo "pin-examples: $src/expected rewritten ($(ls "$src/expected" | grep -vc CHECKED.md) files)"
done
