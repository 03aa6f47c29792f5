#!/usr/bin/env bash
# ThreadSanitizer run of the tests that run threads: the parallel pile loops
# on any thread count, the per-pile capture of report text, the result
# writers, the p-y criteria and the lookups on many threads, the pinned
# example reports on eight threads. The build (DIR, default build-tsan/)
# uses clang with -fsanitize=thread and LLVM's OpenMP runtime (libomp),
# whose Archer tool, loaded through OMP_TOOL_LIBRARIES, tells the sanitizer
# about the runtime's own barriers and locks (GCC's libgomp cannot, and its
# barriers would be reported as races). Installs clang, libomp and the
# sanitizer runtimes with apt-get when they are missing; extra arguments go
# to cmake's configure step. Any report fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
dir=${1:-build-tsan}
shift || true
archer=/usr/lib/llvm-14/lib/libarcher.so
need=()
command -v clang++ >/dev/null 2>&1 || need+=(clang)
if ! echo 'int main(){}' | clang++ -fopenmp=libomp -x c++ - -o /dev/null >/dev/null 2>&1; then
  need+=(libomp-14-dev)
fi
if ! echo 'int main(){}' | clang++ -fsanitize=thread -x c++ - -o /dev/null >/dev/null 2>&1; then
  need+=(libclang-rt-dev)
fi
[ -f "$archer" ] || need+=(libomp-14-dev)
if [ ${#need[@]} -gt 0 ]; then
  echo "run-tsan: installing ${need[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}"
fi
gen=()
command -v ninja >/dev/null 2>&1 && gen=(-G Ninja)
# The test program has an operator new of its own (it counts allocations);
# the linker keeps it in place of the sanitizer's, whose allocations the
# sanitizer still follows through malloc.
CC=clang CXX=clang++ cmake -S . -B "$dir" "${gen[@]}" -DTARNO_TSAN=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOpenMP_CXX_FLAGS=-fopenmp=libomp \
  -DOpenMP_CXX_LIB_NAMES=omp -DOpenMP_omp_LIBRARY=/usr/lib/llvm-14/lib/libomp.so \
  -DCMAKE_EXE_LINKER_FLAGS=-Wl,--allow-multiple-definition "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)" --target tarno_tests
# The tests whose names say they run threads, and the examples on eight.
tests='Thread|thread|Parallel|Eight|Plain|Capture|Envewr|CapForce|Topfvec|Fvec2d|Captstf|SoilParallel|Pygen\.Many|threads8'
export OMP_TOOL_LIBRARIES="$archer"
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1 ignore_noninstrumented_modules=1"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" -R "$tests"
