#!/usr/bin/env bash
# Builds the three fuzz targets (fuzz/: the input data file and "Names.dat"
# through whole analyses, the input data file up to the echo) with clang,
# libFuzzer, AddressSanitizer and UBSan in DIR (default build-fuzz/); extra
# arguments go to cmake's configure step. Installs clang and its OpenMP
# library with apt-get when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
dir=${1:-build-fuzz}
shift || true
need=()
command -v clang++ >/dev/null 2>&1 || need+=(clang)
if ! echo 'int main(){}' | clang++ -fopenmp -x c++ - -o /dev/null >/dev/null 2>&1; then
  need+=(libomp-dev)
fi
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long){return 0;}' |
  clang++ -fsanitize=fuzzer -x c++ - -o /dev/null >/dev/null 2>&1; then
  need+=(libclang-rt-dev)
fi
if [ ${#need[@]} -gt 0 ]; then
  echo "build-fuzz: installing ${need[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}"
fi
gen=()
command -v ninja >/dev/null 2>&1 && gen=(-G Ninja)
CC=clang CXX=clang++ cmake -S . -B "$dir" "${gen[@]}" -DTARNO_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)" --target fuzz_input fuzz_names fuzz_echo
