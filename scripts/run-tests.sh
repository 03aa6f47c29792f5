#!/usr/bin/env bash
# Checks that the folders are layers, then builds and runs every test: once in
# the normal build (each test in a process of its own, then the whole test
# program in one process in two shuffled orders, see run-shuffled.sh; and
# checks that its installation runs on its own), then
# once more under AddressSanitizer and UBSan; when
# clang is installed, builds the fuzz targets and runs each for 30 seconds,
# and runs the tests that run threads under ThreadSanitizer. Every build
# treats compiler warnings as errors (TARNO_WERROR).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/check-layers.sh
bash scripts/build.sh build -DTARNO_WERROR=ON
ctest --test-dir build --output-on-failure -j "$(nproc)"
bash scripts/run-shuffled.sh build
bash scripts/check-install.sh build
bash scripts/build.sh build-asan -DTARNO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DTARNO_WERROR=ON
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
if command -v clang++ >/dev/null 2>&1; then
  bash scripts/build-fuzz.sh build-fuzz -DTARNO_WERROR=ON
  bash scripts/run-fuzz.sh 30
  bash scripts/run-tsan.sh build-tsan -DTARNO_WERROR=ON
fi
