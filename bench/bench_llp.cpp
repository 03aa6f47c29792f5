// Cost of the laterally loaded pile: microseconds per LLP call (nodes and
// axial response done once), per TOPFVEC and per TOPSTIFF, on a soft-clay
// pile of 25, 50 and 100 increments in a run of the input stages, with the
// heap allocations of the timed loops counted. Run by hand from any
// directory (it works in a fresh temporary one): bench_llp [calls].
#include "base/loadtab.h"
#include "control/run.h"
#include "control/unitconv.h"
#include "echo/echo.h"
#include "base/ptran.h"
#include "pile/axial.h"
#include "pile/llp.h"
#include "pile/node.h"
#include "pile/topforce.h"
#include "records/envctl.h"
#include "records/optional.h"
#include "records/proptab.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "textout/streams.h"
#include "control/loadchk.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

#include <unistd.h>

namespace {
// Counts the calls of the replaced operator new below. The counter is atomic because operator new
// may be entered from several threads at once, and relaxed order is enough for a plain tally. Only
// the difference between two readings around a loop matters, so earlier allocations do no harm.
std::atomic<long long> NEWS{0};
}
// Replaces the global allocator for the whole program, so allocations made inside the engine
// through plain new are counted too; direct malloc calls are not. A size of 0 asks for 1 byte,
// since malloc(0) may return null and would then raise bad_alloc.
void* operator new(std::size_t n) {
  NEWS.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Must stay paired with the malloc above: both delete forms release with free.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

// One fixed-head pile of 50 ft in soft clay (c = 10 psi), 12 in solid
// section, user axial and torsional curves; ninc increments.
std::string input(int ninc) {
  // Only the first number under PILE PROPERTIES varies, so ninc = 25 gives the line "25 50 1".
  return "LLP BENCHMARK\nSECOND TITLE\nCONTROL OPTIONS\n"
         "1 3 0 0 0 1 1 0 0 0 0 0 0 0 0 1 0 0 0 0 0\nPILE CAP\n0 0 0 0 0 0\n"
         "LOAD CASES\n1 0 0 0 0\n1 0 1 1 0 100 100\n1e-5 1e-5 1.0 0.01\nCASE\n"
         "1 0 0 0 0 0 0 0\n0 1 1.0 0 0.0 0.0 0 0 0\n0\n25*1\n0\n0\n0\n"
         "LOAD COMBINATIONS\n0 0 0 0 0\nDISTRIBUTED LOAD SETS\n0\n"
         "ARRANGEMENT OF PILE GROUPS\n1\n2 2 1 0 1 1 0 0 0 0\n0 0 1 1 1 1 1\n0 0 0 0 90 0 0\n"
         "PILE PROPERTIES\n1\n1 1\n" +
         std::to_string(ninc) +
         " 50 1\n0 50 1\n"
         "CROSS SECTIONS\n1\n1 1 0 0\n'SOLID 12 IN'\n12 0 0 0 0 0 0 0\n"
         "0 113 1018 1018 0 1e10 2e6 1e5 29e6 0 0\n0 0 0 0 0\nNONE\n"
         "SOIL LAYERS\n1\n1 1\n0 100\n2 9\n62.4 1440 0 0 0 0.01 0.5 720 72000\n"
         "62.4 1440 0 0 0 0.01 0.5 720 72000\n"
         "PILE ROWS OF GENERATED LOAD-SETTLEMENT CURVES\n0\n"
         "PILE ROWS OF GENERATED TORQUE-ROTATION CURVES\n0\n"
         "USER LOAD-SETTLEMENT CURVES\n1\n1 4\n-40000 -0.2\n0 0\n50000 0.1\n100000 0.5\n"
         "USER TORQUE-ROTATION CURVES\n1\n1 3\n-80000 -0.01\n0 0\n80000 0.01\n"
         "MOMENT-CURVATURE OF THE CROSS SECTIONS\n0\n";
}

bool prepare(int ninc) {
  {
    // The inner block closes both files at its end, so their buffered text is on disk before
    // RDNAMES and RDINPUT run.
    std::ofstream n("Names.dat");
    n << "BENCH\n\n\n\nin.dat\n";
    for (int r = 6; r <= 27; ++r)
      n << "f" << r << ".txt\n";
    std::ofstream in("in.dat");
    in << input(ninc);
  }
  int status = 0;
  RDNAMES(status);
  // Each stage runs only while status is still 0, so the first failure is the one reported.
  if (status == 0) RDINPUT(status);
  if (status == 0) UNITCONV();
  if (status == 0) check_load_input(status);
  if (status == 0) ECHOINP(status);
  copy_case_controls(1);
  // Clears what the previous increment count left in the shared state.
  ASTATE = AstateRec{};
  ENVCTL.NENV = 1;
  SMVDAT.SMVFAC = 1.0;
  return status == 0;
}

void closeall() {
  for (int lun = 0; lun < NLUN; ++lun)
    stream_close(lun);
}

double seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace

int main(int argc, char** argv) {
  const long calls = argc > 1 ? std::atol(argv[1]) : 2000;
  // A writable array, because mkdtemp replaces the X characters in place.
  char dir[] = "/tmp/tarno_bench_XXXXXX";
  if (::mkdtemp(dir) == nullptr || ::chdir(dir) != 0) return 1;
  std::printf("%ld calls each; soft clay, fixed head, y = 0.3 in, z = -0.2 in\n", calls);
  for (int ninc : {25, 50, 100}) {
    if (!prepare(ninc)) {
      std::printf("input stages failed for NINC %d\n", ninc);
      return 1;
    }
    // Index 0 is unused: the components run from 1 to 6, so u[2] is y and u[3] is z.
    const double u[7] = {0, 0.01, 0.3, -0.2, 1e-3, 2e-4, -5e-4}, v[7] = {};
    int status = 0;
    MAT6 A, B, C, D;
    PTRAN(1, A, B, C, D);
    double P = 0, AXW[MXNODE + 1], AXQ[MXNODE + 1];
    // Has to precede LLP, which takes P, AXW and AXQ from here.
    AXIAL(1, P, u[1], AXW, AXQ, status);
    NODE(1, status);
    double Vy = 0, Vz = 0, My = 0, Mz = 0, check = 0;
    // One untimed call, so that first-call costs stay out of the timed loop and its allocation
    // count.
    LLP(1, u[2], -u[6], u[3], u[5], P, 0.0, Vy, Vz, My, Mz, status, u, C, AXW, AXQ);

    long long news = NEWS.load();
    auto t0 = std::chrono::steady_clock::now();
    for (long k = 0; k < calls; ++k) {
      LLP(1, u[2], -u[6], u[3], u[5], P, 0.0, Vy, Vz, My, Mz, status, u, C, AXW, AXQ);
      // Summing a result of every call ties the loops to the printed output.
      check += Vy;
    }
    const double tllp = seconds(t0);
    const long long nllp = NEWS.load() - news;

    double F[7], K[37];
    news = NEWS.load();
    t0 = std::chrono::steady_clock::now();
    for (long k = 0; k < calls; ++k) {
      TOPFVEC(1, F, u, status);
      check += F[2];
    }
    const double tf = seconds(t0);
    const long long nf = NEWS.load() - news;

    // TOPSTIFF gets fewer calls, 2000 / 13 = 153 by default, and at least one when calls is below
    // 13.
    const long sc = calls / 13 > 0 ? calls / 13 : 1;
    news = NEWS.load();
    t0 = std::chrono::steady_clock::now();
    for (long k = 0; k < sc; ++k) {
      TOPSTIFF(1, K, u, v, 3, 0, status);
      check += K[8];
    }
    const double ts = seconds(t0);
    const long long ns = NEWS.load() - news;

    // Times are per call (0.05 s over 2000 calls prints 25 us), but allocations are totals of each
    // loop. A nonzero status does not stop the loops; it only shows here.
    std::printf("NINC %3d: LLP %8.2f us (%lld allocations), TOPFVEC %8.2f us (%lld), "
                "TOPSTIFF %9.2f us (%lld); status %d, IAERR %d, check %.6g\n",
                ninc, 1e6 * tllp / calls, nllp, 1e6 * tf / calls, nf, 1e6 * ts / sc, ns, status,
                ASTATE.IAERR, check);
    // The next increment count rewrites the same file names, so the streams are closed first.
    closeall();
  }
  return 0;
}
