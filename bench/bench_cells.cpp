// Cost of one real cell: a million format_real_cell calls over the magnitudes a
// report table holds (fixed and exponent forms, zeros), into a field on the
// stack as OUTREAL does. Run by hand: bench_cells [calls].
#include "textout/cells.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const long calls = argc > 1 ? std::atol(argv[1]) : 1000000;
  double values[64];
  for (int i = 0; i < 64; ++i)
    values[i] = (i % 2 ? -1.0 : 1.0) * 1.2345 * std::pow(10.0, i % 13 - 6);
  values[0] = 0.0;

  char field[16];
  unsigned long check = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (long k = 0; k < calls; ++k) {
    format_real_cell(field, 12, 4, values[k % 64], false);
    check += static_cast<unsigned char>(field[11]);
  }
  const auto t1 = std::chrono::steady_clock::now();
  const double s = std::chrono::duration<double>(t1 - t0).count();
  std::printf("%ld REALCELL calls: %.3f s, %.1f ns per cell (check %lu)\n", calls, s,
              1e9 * s / static_cast<double>(calls), check);
  return 0;
}
