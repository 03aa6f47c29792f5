#!/usr/bin/env bash
# Runs the whole test program of a build (DIR, default build/) in one
# process, in shuffled order, twice at the same time: under a fixed seed,
# and under a seed that changes from commit to commit (from the commit hash;
# outside a git work tree, from a checksum of the sources, so it changes
# with the code all the same). TARNO_SHUFFLE_SEED=N replaces the second seed.
# Every test starts from a fresh state (tests/fresh_state.h), so no order
# may fail; both seeds are printed with the command that replays a failure.
# Each run leaves its log in DIR/shuffled-SEED.log.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
prog="$dir/tests/tarno_tests"
fixed=31
if [ -n "${TARNO_SHUFFLE_SEED:-}" ]; then
  moving=$TARNO_SHUFFLE_SEED
  from="TARNO_SHUFFLE_SEED"
elif head=$(git rev-parse HEAD 2>/dev/null); then
  moving=$((16#${head:0:8} % 99999 + 1))
  from="commit ${head:0:12}"
else
  sum=$(find src tests app -type f | LC_ALL=C sort | xargs cat | cksum | cut -d' ' -f1)
  moving=$((sum % 99999 + 1))
  from="checksum of the sources"
fi
[ "$moving" -eq "$fixed" ] && moving=$((fixed + 1))
echo "run-shuffled: whole test program in one process, shuffled, seeds $fixed (fixed) and $moving ($from)"
pids=()
for seed in "$fixed" "$moving"; do
  OMP_NUM_THREADS=2 "$prog" --gtest_shuffle --gtest_random_seed="$seed" \
    >"$dir/shuffled-$seed.log" 2>&1 &
  pids+=($!)
done
bad=0
i=0
for seed in "$fixed" "$moving"; do
  if wait "${pids[$i]}"; then
    echo "run-shuffled: seed $seed: $(grep -E '^\[  PASSED  \]' "$dir/shuffled-$seed.log")"
  else
    bad=1
    echo "run-shuffled: seed $seed FAILED (log $dir/shuffled-$seed.log):"
    if grep -q '^\[  FAILED  \]' "$dir/shuffled-$seed.log"; then
      grep '^\[  FAILED  \]' "$dir/shuffled-$seed.log"
    else
      tail -n 40 "$dir/shuffled-$seed.log"
    fi
    echo "run-shuffled: replay with: OMP_NUM_THREADS=2 $prog --gtest_shuffle --gtest_random_seed=$seed"
  fi
  i=$((i + 1))
done
exit "$bad"
