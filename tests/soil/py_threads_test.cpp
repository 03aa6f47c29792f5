// PYGEN over many piles on eight threads, in a profile that holds a layer
// of every criterion: the springs, the equivalent depths and the resistance
// integrals equal those of the serial run bit for bit, and the words that
// several criteria store from inside the pile loop (NCYCL of the running
// case, PI) end with the value every thread stores. The plain-thread
// variant is the one a race detector follows.
#include "soil/pymodel.h"

#include "records/capacity.h"
#include "records/input.h"
#include "records/nodes.h"
#include "records/pywords.h"
#include "records/runctl.h"
#include "records/soil.h"
#include "soil/pygen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr int NP = 240;

struct Arrays {
  double Y[110], ES[110], SMY[110], SMZ[110], ESM[110], P[110];
};

// Layers of 60 in, one per soil code (the elastic layer with no integral
// at the top of the clays, so that layers below it start at the ground);
// piles of 20 increments of 36 in with their own heads and ground levels.
void model(int istat, double ncycl) {
  pyreset(1);
  pyprop(24, 20, 36);
  RUNCTL.ISTAT = istat;
  RUNCTL.NCYCL = ncycl;
  for (int i = 1; i <= NP; ++i)
    pypile(i, -20.0 + (i % 7) * 5, 10.0 - (i % 5) * 6);
  pysoil({{4, -40, 60, 0.06, 0, 0, 0, 0, 34},
          {8, 60, 120, 0.065, 0, 0, 0, 0, 36},
          {2, 120, 180, 0.04, 8, 0, 0, 0},
          {3, 180, 240, 0.045, 12, 0, 0, 0},
          {10, 240, 300, 0.045, 15, 0, 0, 0},
          {7, 300, 360, 0.06, 2, 0, 0, 0, 32},
          {12, 360, 420, 0.07, 0, 200, 0, 0},
          {1, 420, 480, 0.04, 6, 0, 0, 0.5},
          {9, 480, 540, 0.08, 800, 0, 0.0005, 40, 0, 2e5},
          {6, 540, 600, 0.08, 300, 0, 0, 0},
          {11, 600, 2000, 0.065, 0, 0, 0, 0}},
         NP);
}

void deflect(std::vector<Arrays>& a) {
  a.assign(NP + 1, Arrays{});
  for (int i = 1; i <= NP; ++i)
    for (int k = 0; k < 110; ++k) {
      a[i].Y[k] = 0.01 * ((i * 13 + k * 7) % 40) - 0.1;
      a[i].SMY[k] = a[i].SMZ[k] = 0.0;
    }
}

void pile(Arrays& a, int i, int& status) {
  PYGEN(1, status, i, i, a.Y, a.ES, a.SMY, a.SMZ, a.ESM, a.P);
}

struct Result {
  std::vector<Arrays> a;
  std::vector<double> eq, pu;
  double ncycl, pi;
};

Result collect(std::vector<Arrays>& a) {
  Result r;
  r.a = a;
  r.eq.assign(&PYWORDS.EQDTOP[1][0], &PYWORDS.EQDTOP[NP][MXLAY] + 1);
  r.pu.assign(&PYWORDS.PUINT[1][0], &PYWORDS.PUINT[NP][MXLAY] + 1);
  r.ncycl = RUNCTL.NCYCL;
  r.pi = CONST.PI;
  return r;
}

void same(const Result& s, const Result& p) {
  for (int i = 1; i <= NP; ++i)
    for (int k = 1; k <= 21; ++k) {
      ASSERT_EQ(p.a[i].ES[k], s.a[i].ES[k]) << i << " " << k;
      ASSERT_EQ(p.a[i].P[k], s.a[i].P[k]) << i << " " << k;
    }
  EXPECT_EQ(p.eq, s.eq);
  EXPECT_EQ(p.pu, s.pu);
  EXPECT_EQ(p.ncycl, s.ncycl);
  EXPECT_EQ(p.pi, s.pi);
}

// The serial run, then the same on eight threads (OpenMP or plain threads)
// from the same starting words.
void compare(int istat, double ncycl, bool plain) {
  std::vector<Arrays> a;
  model(istat, ncycl);
  deflect(a);
  int status = 0;
  for (int i = 1; i <= NP; ++i)
    pile(a[i], i, status);
  ASSERT_EQ(status, 0);
  const Result s = collect(a);
  for (int l = 1; l <= SOILLAY.NLAY; ++l) { // every criterion gives springs
    bool any = false;
    for (int k = NODTAB.LFIRST[1][l]; k >= 1 && k <= NODTAB.LLAST[1][l]; ++k)
      any = any || a[1].ES[k] > 0.0;
    EXPECT_TRUE(any) << "layer " << l;
  }
  EXPECT_EQ(s.ncycl, 1.0) << "static loading, or cyclic with no cycles: one cycle";
  EXPECT_EQ(s.pi, 3.141592653589793);

  model(istat, ncycl);
  deflect(a);
  if (plain) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
      threads.emplace_back([&, t] {
        for (int i = 1 + t; i <= NP; i += 8)
          pile(a[i], i, status);
      });
    for (std::thread& th : threads)
      th.join();
  } else {
#pragma omp parallel for schedule(static) num_threads(8)
    for (int i = 1; i <= NP; ++i)
      pile(a[i], i, status);
  }
  ASSERT_EQ(status, 0);
  same(s, collect(a));
}

} // namespace

TEST(PyThreads, EveryCriterionOnEightThreadsEqualsTheSerialRun) {
  compare(1, 5, false);
  compare(0, 0, false);
}

TEST(PyThreads, EveryCriterionOnPlainThreads) {
  compare(1, 5, true);
  compare(0, 0, true);
}
