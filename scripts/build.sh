#!/usr/bin/env bash
# Configures and builds the engine, the host program and the tests in DIR
# (default build/); extra arguments go to cmake's configure step. TARGETS, when
# set, names the targets to build instead of all (e.g. TARGETS=tarno).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
dir=${1:-build}
shift || true
gen=()
command -v ninja >/dev/null 2>&1 && gen=(-G Ninja)
cmake -S . -B "$dir" "${gen[@]}" "$@" >/dev/null
targets=()
for t in ${TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
