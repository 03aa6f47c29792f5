#!/usr/bin/env bash
# Runs the fuzz targets built by scripts/build-fuzz.sh, each for SECONDS
# (default 30), all at once: fuzz_input (the input data file, whole
# analyses), fuzz_names ("Names.dat", which may name /dev/zero, /dev/full, a
# FIFO, a folder) and fuzz_echo (the input data file, read and echoed only,
# many more inputs a second). Prints each target's runs and their rate. The
# seed corpus is taken from the examples and the test
# fixtures; what the fuzzer finds new is kept in DIR/corpus/TARGET for the
# next run. Fails on any crash, sanitizer report, run that does not end
# within the hang limit (HANG seconds, default 120: a run of the instrumented engine
# takes some ten times longer than a normal one) or memory above 4 GB;
# the input that caused it is left in DIR/artifacts/ and replays with
#   DIR/fuzz/TARGET DIR/artifacts/FILE
# Usage: bash scripts/run-fuzz.sh [SECONDS [TARGET...]]   (DIR: build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-30}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_input fuzz_names fuzz_echo)
dir=${FUZZ_DIR:-build-fuzz}
hang=${HANG:-120}
mkdir -p "$dir/artifacts"

# Seeds: every input data file of the examples and of the tests, and the
# examples' "Names.dat" with and without special files in them.
seed_input() {
  local c=$1
  for f in examples/*/*.inp tests/*/data/*.inp; do
    cp -n "$f" "$c/seed-$(echo "$f" | tr / _)"
  done
}
seed_names() {
  local c=$1 n
  for f in examples/*/Names.dat; do
    cp -n "$f" "$c/seed-$(basename "$(dirname "$f")").dat"
  done
  n=examples/group3d/Names.dat
  for pair in 26:/dev/zero 13:/dev/zero 18:/dev/zero 13:/dev/full 18:/dev/full 7:/dev/full \
    7:pipe 18:pipe 13:pipe 17:sub 21:zero 26:pipe 5:pipe 5:/dev/zero; do
    awk -v r="${pair%%:*}" -v p="${pair#*:}" 'NR == r { print p; next } { print }' "$n" \
      >"$c/seed-${pair%%:*}-$(basename "${pair#*:}").dat"
  done
}

pids=()
for t in "${targets[@]}"; do
  corpus="$dir/corpus/$t"
  mkdir -p "$corpus"
  case $t in
  fuzz_input | fuzz_echo) seed_input "$corpus"; dict=fuzz/input.dict ;;
  fuzz_names) seed_names "$corpus"; dict=fuzz/names.dict ;;
  *) echo "run-fuzz: no target $t" >&2; exit 2 ;;
  esac
  OMP_NUM_THREADS=2 ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$dir/fuzz/$t" -max_total_time="$secs" -timeout="$hang" -rss_limit_mb=4096 \
    -dict="$dict" -artifact_prefix="$dir/artifacts/$t-" -print_final_stats=1 "$corpus" \
    >"$dir/$t.log" 2>&1 &
  pids+=($!)
done

fail=0
for k in "${!targets[@]}"; do
  t=${targets[$k]}
  if wait "${pids[$k]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/$t.log" | grep -o '[0-9]*$' || echo "?")
    rate=$(awk -v n="$runs" -v s="$secs" 'BEGIN { if (n ~ /^[0-9]+$/ && s > 0) printf "%.1f", n / s; else print "?" }')
    echo "run-fuzz: $t: $runs runs in ${secs} s ($rate a second), no finding (corpus $dir/corpus/$t)"
  else
    fail=1
    echo "run-fuzz: $t FAILED; its log is $dir/$t.log:"
    grep -E 'ERROR|ALARM|Test unit written|SUMMARY|==[0-9]+==' "$dir/$t.log" | head -20 || true
    tail -n 30 "$dir/$t.log"
  fi
done
exit $fail
