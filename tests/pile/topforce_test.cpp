// The pile head as the cap solvers see it: TOPFVEC against its callees run
// by hand, the step choice of TOPSTIFF and its tangent on a linear pile,
// bit-identical results on 1 and 8 threads, and no heap allocation in the
// evaluation path.
#include "pile/topforce.h"

#include "base/numeric.h"
#include "base/ptran.h"
#include "pile/llp_support.h"
#include "pile/torsion.h"
#include "records/envctl.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/results.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "records/soil.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <thread>
#include <vector>

// Every heap allocation of the test program is counted; only the test below
// looks at the count, so nothing else changes.
namespace {
std::atomic<long long> NEWS{0};
}
void* operator new(std::size_t n) {
  NEWS.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
// The count, for the allocation checks of other test files.
long long HEAPNEWS() {
  return NEWS.load();
}

namespace {

using Vec = double[7];

// -N (P, Vy, Vz, T, -Mz, My), the pile's forces on the cap in pile axes.
void oncap(const LlpCall& c, double N, double* f) {
  const double v[7] = {0, -N * c.P, -N * c.Vy, -N * c.Vz, -N * c.T, N * c.Mz, -N * c.My};
  for (int i = 0; i <= 6; ++i)
    f[i] = v[i];
}

} // namespace

TEST(Topfvec, HeadForcesAreThePileResponseTurnedOntoTheCap) {
  LlpRun run("llp_elastic.inp");
  ASSERT_EQ(run.status(), 0);
  RUNCTL.MAXITP = 10;
  const Vec u = {0, 0.05, 0.4, -0.2, 3e-3, 1e-3, -2e-3};

  // Pile 1 is vertical: its rotation is the identity (to rounding) and
  // F = -N (P, Vy, Vz, T, -Mz, My).
  MAT6 A, B, C, D;
  PTRAN(1, A, B, C, D);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j)
      ASSERT_NEAR(C[MIDX(i, j, 6)], i == j ? 1.0 : 0.0, 1e-15) << i << "," << j;
  int status = 0;
  Vec F;
  TOPFVEC(1, F, u, status);
  ASSERT_EQ(status, 0);
  Vec uP;
  MATMUL6(uP, D, u, 1);
  const LlpCall c1 = llpcall(1, uP, status);
  Vec want;
  oncap(c1, PILEDAT.NOPILE[1], want);
  double scale = 0.0;
  for (int i = 1; i <= 6; ++i)
    scale = std::fmax(scale, std::fabs(want[i]));
  for (int i = 1; i <= 6; ++i)
    EXPECT_NEAR(F[i], want[i], 1e-12 * scale) << "vertical pile, force " << i;
  EXPECT_NE(c1.T, 0.0);

  // Pile 3 is battered: the same in pile axes, turned by C.
  PTRAN(3, A, B, C, D);
  Vec f3;
  MATMUL6(uP, D, u, 1);
  TOPFVEC(3, F, u, status);
  const LlpCall c3 = llpcall(3, uP, status);
  oncap(c3, PILEDAT.NOPILE[3], f3);
  MATMUL6(want, C, f3, 1);
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(F[i], want[i]) << "battered pile, force " << i;

  // Pile 2 is pinned in the x-y plane: no torque however the head twists.
  double T = 0.0;
  TORSION(2, T, u);
  ASSERT_NE(T, 0.0);
  TOPFVEC(2, F, u, status);
  EXPECT_NEAR(F[4], 0.0, 1e-12 * scale);

  // Without closure the lateral forces are 0, the axial and torsional ones
  // stay.
  RUNCTL.MAXITP = 1;
  TOPFVEC(1, F, u, status);
  EXPECT_EQ(ASTATE.IAERR, 1);
  EXPECT_NEAR(F[1], -c1.P, 1e-12 * scale);
  EXPECT_NEAR(F[4], -c1.T, 1e-12 * scale);
  for (int i : {2, 3, 5, 6})
    EXPECT_NEAR(F[i], 0.0, 1e-12 * scale) << i;

  // A status word set on entry, or by the node generation, gives F = 0.
  RUNCTL.MAXITP = 10;
  status = 3;
  F[2] = 99.0;
  TOPFVEC(1, F, u, status);
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(F[i], 0.0) << i;
  status = 0;
  SOILLAY.LBOT[SOILLAY.NLAY] = 600.0; // the pile reaches 1200 in
  TOPFVEC(1, F, u, status);
  EXPECT_EQ(status, 3);
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(F[i], 0.0) << i;
}

TEST(Topstiff, StepChoice) {
  const double T7 = 1.0000000116860974e-07, T9 = 2.539999998986295e-09;
  const double SH = 9.999999747378752e-05, R11 = 9.999999864239723e-12;
  const double R13 = 9.999999640722308e-14;
  struct Case {
    int units, iter, mode;
    Vec v;
    double dT, dR;
    const char* why;
  } cases[] = {
      {1, 7, 1, {0, 0, 0, 0, 0, 0, 0}, T7, R11, "mode 1 never refines"},
      {2, 1, 1, {0, 0, 0, 0, 0, 0, 0}, T9, R11, "mode 1 in SI: 2.54e-9 m"},
      {1, 1, 0, {0, 5, 5, 5, 1, 1, 1}, T7 * SH, R11, "iteration 1 refines whatever v is"},
      {2, 2, 0, {0, 5, 5, 5, 1, 1, 1}, T9 * SH, R11, "iteration 2 in SI: about 2.54e-13 m"},
      {1, 3, 0, {0, 1, 0, 0, 1e-3, 0, 0}, T7, R11, "large increments: no refinement"},
      {1, 3, 0, {0, 0, 0, 0, 0, 0, 0}, T7 * SH, R13, "zero increments: both refined"},
      {2, 3, 0, {0, 1e-8, 0, 0, 0, 0, 0}, T9 * SH, R13, "SI, 100 dT above the increment"},
      {1, 3, 0, {0, 100 * T7, 0, 0, 1e-9, 0, 0}, T7, R11, "100 dT equal to the norm; 1e-9"},
      {1, 4, 0, {0, 3e-5, 4e-5, 0, 0, 6e-10, 8e-10}, T7, R11, "norms 5e-5 and 1e-9"},
      {1, 4, 0, {0, 0, 0, 0, 0, 6e-10, 7.9e-10}, T7 * SH, R13, "rotation norm below 1e-9"},
  };
  for (const Case& c : cases) {
    double dT = 0, dR = 0;
    head_stiffness_steps(c.units, c.v, c.iter, c.mode, dT, dR);
    EXPECT_EQ(dT, c.dT) << c.why;
    EXPECT_EQ(dR, c.dR) << c.why;
  }
}

// On a linear pile (elastic subgrade, no axial force) the tangent of the
// lateral block (y, z, ry, rz) equals the secant stiffness from finite
// displacements, and it is symmetric.
TEST(Topstiff, LateralBlockOfALinearPileIsItsSecantStiffness) {
  LlpRun run("llp_elastic.inp");
  ASSERT_EQ(run.status(), 0);
  RUNCTL.MAXITP = 10;
  const int lat[4] = {2, 3, 5, 6};
  for (double y : {0.0, 1.0}) {
    const Vec u = {0, 0, y, 0, 0, 0, 0}, v = {};
    int status = 0;
    double K[37];
    TOPSTIFF(1, K, u, v, 1, 0, status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(ASTATE.IAERR, 0);
    Vec F0, F1;
    TOPFVEC(1, F0, u, status);
    double Ks[37] = {}, big = 0.0;
    for (int j : lat) {
      Vec w;
      for (int i = 0; i <= 6; ++i)
        w[i] = u[i];
      const double a = j <= 3 ? 0.01 : 1e-4;
      w[j] += a;
      TOPFVEC(1, F1, w, status);
      for (int i : lat) {
        Ks[MIDX(i, j, 6)] = (F1[i] - F0[i]) / a;
        big = std::fmax(big, std::fabs(Ks[MIDX(i, j, 6)]));
      }
    }
    ASSERT_GT(big, 0.0);
    for (int i : lat)
      for (int j : lat) {
        const std::string at = "u(2) = " + std::to_string(y) + ", K(" + std::to_string(i) + "," +
                               std::to_string(j) + ")";
        EXPECT_NEAR(K[MIDX(i, j, 6)], Ks[MIDX(i, j, 6)], 1e-3 * big) << at;
        EXPECT_NEAR(K[MIDX(i, j, 6)], K[MIDX(j, i, 6)], 1e-3 * big) << at;
      }
    // The pile pushes the cap back: F is the force on the cap, so the
    // diagonal of dF/du is negative.
    for (int i : lat)
      EXPECT_LT(K[MIDX(i, i, 6)], 0.0) << i;
  }
}

namespace {

struct Snapshot {
  std::vector<double> F, top, along;
};

// Every pile of the soft-clay fixture on a number of threads, each taking
// one contiguous block of piles as a static schedule does, warnings captured
// per pile and flushed in pile order, as the force assembly runs them. Plain
// threads, so that ThreadSanitizer sees every synchronisation.
Snapshot evaluate(int threads) {
  const int np = PILEDAT.NPILE;
  std::vector<double> F(7 * (np + 1));
  std::vector<int> st(np + 1, 0);
  auto block = [&](int k) {
    const int per = (np + threads - 1) / threads;
    for (int p = 1 + k * per; p <= std::min(np, (k + 1) * per); ++p) {
      const double s = 0.1 * p;
      const Vec u = {0, 0.02 * s, 0.5 - s, 0.3 * s, 1e-3 * s, -2e-4, 1e-3 - 2e-4 * p};
      begin_pile_output(p);
      TOPFVEC(p, &F[7 * p], u, st[p]);
      end_pile_output();
    }
  };
  std::vector<std::thread> pool;
  for (int k = 0; k < threads; ++k)
    pool.emplace_back(block, k);
  for (std::thread& t : pool)
    t.join();
  flush_pile_output(1, np);
  Snapshot s;
  s.F = F;
  for (int p = 1; p <= np; ++p) {
    EXPECT_EQ(st[p], 0) << p;
    s.top.insert(s.top.end(), &PHRES.PHCUR[p][1], &PHRES.PHCUR[p][NPHCOL] + 1);
    for (int j = 0; j <= PROPTAB.NINC[1]; ++j)
      s.along.insert(s.along.end(), &APRES.APCUR[p][j][1], &APRES.APCUR[p][j][NCOLS] + 1);
  }
  return s;
}

// The results file from the first warning on (the header carries a time).
std::string warnings(LlpRun& run) {
  const std::string t = run.text(7);
  const size_t at = t.find("** WARNING");
  return at == std::string::npos ? std::string() : t.substr(at);
}

} // namespace

TEST(Topfvec, ResultsAreBitIdenticalOnOneAndEightThreads) {
  Snapshot s[2];
  std::string w[2];
  const int threads[2] = {1, 8};
  for (int k = 0; k < 2; ++k) {
    LlpRun run("llp_softclay.inp");
    ASSERT_EQ(run.status(), 0);
    ASTATE.KFLAG = 1;
    RUNCTL.MAXITP = 100;
    s[k] = evaluate(threads[k]);
    EXPECT_EQ(ASTATE.IAERR, 0);
    // A second evaluation in which some piles do not close writes their
    // warnings in pile order.
    RUNCTL.MAXITP = 3;
    evaluate(threads[k]);
    EXPECT_EQ(ASTATE.IAERR, 1);
    w[k] = warnings(run);
  }
  EXPECT_EQ(std::memcmp(s[0].F.data(), s[1].F.data(), s[0].F.size() * sizeof(double)), 0);
  EXPECT_EQ(std::memcmp(s[0].top.data(), s[1].top.data(), s[0].top.size() * sizeof(double)), 0);
  EXPECT_EQ(std::memcmp(s[0].along.data(), s[1].along.data(), s[0].along.size() * sizeof(double)),
            0);
  EXPECT_FALSE(w[0].empty());
  EXPECT_EQ(w[0], w[1]);
}

// The evaluation path allocates nothing: 1,000 pile-head evaluations, in
// iteration and result passes, and a stiffness, after one warm-up call.
TEST(Topfvec, ThousandEvaluationsAllocateNothing) {
  LlpRun run("llp_softclay.inp");
  ASSERT_EQ(run.status(), 0);
  RUNCTL.MAXITP = 100;
  int status = 0;
  Vec F;
  const Vec u = {0, 0.01, 0.3, -0.2, 1e-3, 2e-4, -5e-4}, v = {};
  TOPFVEC(1, F, u, status);
  const long long before = NEWS.load();
  for (int k = 0; k < 1000; ++k) {
    ASTATE.KFLAG = k % 3;
    TOPFVEC(1 + k % PILEDAT.NPILE, F, u, status);
  }
  double K[37];
  TOPSTIFF(1, K, u, v, 3, 0, status);
  EXPECT_EQ(NEWS.load() - before, 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ASTATE.IAERR, 0);
}
