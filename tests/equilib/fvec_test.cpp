// The cap force vector and tangent with real piles: one pile at the origin
// against its own pile-head routines, piles off the origin against the
// test's own r x F assembly, a pile that fails, bitwise equality on 1, 2, 3
// and 8 threads, and the pile warnings file written in pile order with
// counts that match it.
#include "equilib/fvec.h"

#include "equilib/capsol_support.h"
#include "pile/topforce.h"
#include "records/piledat.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using Vec = double[7];
using Mat = double[37];

double& at(double* K, int r, int c) {
  return K[(c - 1) * 6 + r];
}

// The head displacement of a pile at (x, y, z) for the cap displacement U:
// the translations gain theta x r, the rotations are the cap's.
void headof(double x, double y, double z, const double* U, double* d) {
  d[0] = 0.0;
  d[1] = U[1] + z * U[5] - y * U[6];
  d[2] = U[2] - z * U[4] + x * U[6];
  d[3] = U[3] + y * U[4] - x * U[5];
  for (int k = 4; k <= 6; ++k)
    d[k] = U[k];
}

// The d(head)/d(cap) matrix of headof, by rows.
void transfer(double x, double y, double z, double A[7][7]) {
  for (int i = 0; i <= 6; ++i)
    for (int j = 0; j <= 6; ++j)
      A[i][j] = i == j ? 1.0 : 0.0;
  A[1][5] = z;
  A[1][6] = -y;
  A[2][4] = -z;
  A[2][6] = x;
  A[3][4] = y;
  A[3][5] = -x;
}

// A group in soft clay; the heads are in inches after the reader.
GroupInput clay(const std::vector<PileRow>& piles) {
  GroupInput g;
  g.piles = piles;
  CaseRow c;
  c.load = {1e4, 0, 0, 0, 0, 0};
  g.cases = {c};
  g.layers = {LayerRow{1, 0, 100, 62.4, 1440, 0, 0.01}};
  return g;
}

void setthreads(int n) {
  RUNTIM.NPROC = 8;
  RUNCTL.NTHRD = n;
}

const Vec U0 = {0, 0.05, 0.08, -0.03, 0.0004, -0.0003, 0.0005};
const Vec DU0 = {0, 1e-3, 1e-3, 1e-3, 1e-5, 1e-5, 1e-5};

} // namespace

TEST(CapForce, OnePileAtTheOriginIsItsOwnHead) {
  StageRun run(groupinput(clay({PileRow{0, 0, 30, 80, 10}})));
  ASSERT_EQ(run.status(), 0);
  double R[7];
  preparecase(1, R);
  setthreads(1);
  Vec F, h;
  Mat K, kh;
  int st = 0;
  FVEC(F, U0, st);
  ASSERT_EQ(st, 0);
  TOPFVEC(1, h, U0, st);
  STIFF(K, U0, DU0, 3, 0, st);
  ASSERT_EQ(st, 0);
  TOPSTIFF(1, kh, U0, DU0, 3, 0, st);
  for (int k = 1; k <= 6; ++k)
    EXPECT_EQ(F[k], h[k]) << k;
  for (int k = 1; k <= 36; ++k)
    EXPECT_EQ(K[k], kh[k]) << k;
  EXPECT_NE(F[1], 0.0);
}

TEST(CapForce, PilesOffTheOriginMatchAHandAssembly) {
  // Heads at X = 0 and (buried) X = 2 ft, one battered; r x F by hand.
  const std::vector<PileRow> piles = {PileRow{3, -4}, PileRow{-2, 5, 45, 75, 20},
                                      PileRow{0, 0, 0, 90, 0, 2, 1, 2}};
  StageRun run(groupinput(clay(piles)));
  ASSERT_EQ(run.status(), 0);
  double R[7];
  preparecase(1, R);
  setthreads(2);
  Vec F;
  Mat K;
  int st = 0;
  FVEC(F, U0, st);
  STIFF(K, U0, DU0, 3, 0, st);
  ASSERT_EQ(st, 0);

  Vec Fw = {};
  Mat Kw = {};
  for (int i = 1; i <= 3; ++i) {
    const double x = PILEDAT.CORX[i], y = PILEDAT.CORY[i], z = PILEDAT.CORZ[i];
    EXPECT_EQ(y, 12.0 * piles[i - 1].y) << "heads in inches";
    Vec d, h;
    Mat kh;
    headof(x, y, z, U0, d);
    TOPFVEC(i, h, d, st);
    TOPSTIFF(i, kh, d, DU0, 3, 0, st);
    ASSERT_EQ(st, 0);
    double A[7][7];
    transfer(x, y, z, A);
    // F += A^T h; K += A^T kh A.
    for (int a = 1; a <= 6; ++a)
      for (int b = 1; b <= 6; ++b) {
        Fw[a] += A[b][a] * h[b];
        for (int c = 1; c <= 6; ++c)
          for (int e = 1; e <= 6; ++e)
            at(Kw, a, e) += A[b][a] * at(kh, b, c) * A[c][e];
      }
  }
  double fmax = 0, kmax = 0;
  for (int k = 1; k <= 6; ++k)
    fmax = std::max(fmax, std::fabs(Fw[k]));
  for (int k = 1; k <= 36; ++k)
    kmax = std::max(kmax, std::fabs(Kw[k]));
  ASSERT_GT(fmax, 0.0);
  for (int k = 1; k <= 6; ++k)
    EXPECT_NEAR(F[k], Fw[k], 1e-12 * fmax) << k;
  for (int k = 1; k <= 36; ++k)
    EXPECT_NEAR(K[k], Kw[k], 1e-12 * kmax) << k;
  // The moments carry the lever arms: a moment about X needs lateral
  // forces off the axis.
  EXPECT_NE(F[4], 0.0);
}

TEST(CapForce, APileThatSetsTheStatusIsLeftOutOfFButKeptInK) {
  // Pile 2 reaches below the deepest layer (200 ft into 100 ft of soil):
  // its node generation sets status 3 and it adds nothing to F.
  GroupInput g = clay({PileRow{3, 0}, PileRow{-3, 0, 0, 90, 0, 2, 2}});
  g.length2 = 200;
  StageRun run(groupinput(g));
  ASSERT_EQ(run.status(), 0);
  double R[7];
  preparecase(1, R);
  setthreads(2);
  Vec F, d, h;
  int st = 0;
  FVEC(F, U0, st);
  EXPECT_EQ(st, 3);
  int st1 = 0;
  headof(PILEDAT.CORX[1], PILEDAT.CORY[1], PILEDAT.CORZ[1], U0, d);
  TOPFVEC(1, h, d, st1);
  ASSERT_EQ(st1, 0);
  Vec F1 = {};
  double A[7][7];
  transfer(PILEDAT.CORX[1], PILEDAT.CORY[1], PILEDAT.CORZ[1], A);
  for (int a = 1; a <= 6; ++a)
    for (int b = 1; b <= 6; ++b)
      F1[a] += A[b][a] * h[b];
  for (int k = 1; k <= 6; ++k)
    EXPECT_NEAR(F[k], F1[k], 1e-12 * std::fabs(F1[1])) << k;
  EXPECT_NE(run.text(7).find("EXTENDS BELOW THE"), std::string::npos);

  // Through the seam: a pile whose evaluation sets the status word with
  // forces and a tangent in hand is dropped from F and kept in K; the
  // status word takes its code.
  UseSpring spring;
  PILEDAT.NPILE = 2;
  SPRING.FAILPILE = 2;
  const Vec u = {0, 0.5, 0, 0, 0, 0, 0};
  st = 0;
  FVEC(F, u, st);
  EXPECT_EQ(st, 99);
  EXPECT_EQ(F[1], -500.0) << "pile 1 alone";
  Mat K;
  st = 0;
  STIFF(K, u, u, 1, 0, st);
  EXPECT_EQ(st, 99);
  EXPECT_EQ(at(K, 2, 2), -1000.0 - 7.0) << "both tangents";
}

namespace {

// A 40-pile group: a 5 x 8 grid at 3 ft with alternate piles battered.
GroupInput forty() {
  std::vector<PileRow> piles;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 8; ++c) {
      PileRow p{3.0 * c - 10.5, 3.0 * r - 6.0};
      if ((r + c) % 2 == 1) {
        p.alpha = 45.0 * c;
        p.beta = 80;
      }
      piles.push_back(p);
    }
  GroupInput g = clay(piles);
  g.iextls = 0;
  return g;
}

} // namespace

TEST(CapForce, FortyPilesAreBitwiseEqualOnAnyThreadCount) {
  StageRun run(groupinput(forty()));
  ASSERT_EQ(run.status(), 0);
  ASSERT_EQ(PILEDAT.NPILE, 40);
  double R[7];
  preparecase(1, R);
  Vec F1;
  Mat K1;
  for (int n : {1, 2, 3, 8}) {
    setthreads(n);
    Vec F;
    Mat K;
    int st = 0;
    FVEC(F, U0, st);
    STIFF(K, U0, DU0, 3, 0, st);
    ASSERT_EQ(st, 0);
    EXPECT_GE(RUNTIM.NTHMAX, n);
    if (n == 1) {
      std::memcpy(F1, F, sizeof F);
      std::memcpy(K1, K, sizeof K);
      continue;
    }
    EXPECT_EQ(std::memcmp(F, F1, sizeof F), 0) << n << " threads";
    EXPECT_EQ(std::memcmp(K, K1, sizeof K), 0) << n << " threads";
  }
}

TEST(CapForce, BearingWarningsAreCountedAndWrittenInPileOrder) {
  // A settlement of 1 in passes the end of every pile's curve (0.5 in).
  StageRun run(groupinput(forty()));
  ASSERT_EQ(run.status(), 0);
  double R[7];
  preparecase(1, R);
  const Vec u = {0, 1.0, 0, 0, 0, 0, 0};
  std::string files[2];
  for (int k = 0; k < 2; ++k) {
    setthreads(k == 0 ? 1 : 8);
    ASTATE.NFBRG = ASTATE.NFPUL = ASTATE.NFTOR = 0;
    ASTATE.IWARN = 1;
    ASSERT_EQ(stream_open_named(LUNWRN, STR_TEXT), 0);
    Vec F;
    int st = 0;
    FVEC(F, u, st);
    stream_close(LUNWRN);
    ASTATE.IWARN = 0;
    ASSERT_EQ(st, 0);
    files[k] = readtext("f21.txt");
    const auto l = lines(files[k]);
    size_t warnings = 0;
    int last = 0;
    for (size_t j = 0; j < l.size(); ++j) {
      if (l[j].find("** WARNING **") == std::string::npos) continue;
      ++warnings;
      const int pile = std::stoi(l[j].substr(l[j].find("PILE GROUP") + 10));
      EXPECT_GT(pile, last) << "pile order";
      last = pile;
    }
    EXPECT_EQ(static_cast<size_t>(ASTATE.NFBRG), warnings);
    EXPECT_EQ(ASTATE.NFBRG, 40);
    EXPECT_EQ(l.size(), 3 * warnings);
  }
  EXPECT_EQ(files[0], files[1]);
}

TEST(CapForce, TimesGoToTheParallelOrThePrintTimer) {
  // FVEC always adds to TPAR; STIFF adds to TPAR while iterating (KFLAG 0)
  // and to TPRT in the passes after it.
  StageRun run(groupinput(forty()));
  ASSERT_EQ(run.status(), 0);
  double R[7];
  preparecase(1, R);
  setthreads(2);
  Vec F;
  Mat K;
  int st = 0;
  RUNTIM.TPAR = RUNTIM.TPRT = 0.0;
  ASTATE.KFLAG = 1;
  FVEC(F, U0, st);
  EXPECT_GT(RUNTIM.TPAR, 0.0);
  EXPECT_EQ(RUNTIM.TPRT, 0.0);
  const double tpar = RUNTIM.TPAR;
  STIFF(K, U0, DU0, 3, 0, st);
  EXPECT_EQ(RUNTIM.TPAR, tpar);
  EXPECT_GT(RUNTIM.TPRT, 0.0);
  ASTATE.KFLAG = 0;
  STIFF(K, U0, DU0, 3, 0, st);
  EXPECT_GT(RUNTIM.TPAR, tpar);
  ASTATE.KFLAG = 0;
}
