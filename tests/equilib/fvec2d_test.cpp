// The two-dimensional cap force vector: the transfer of the cap
// displacement to each pile head and of the pile forces back to the origin
// (checked with a pile double of the seam against PTRAN2D and hand values),
// the row count NOPILE, the status rule, the real pile body, and the same
// bits and the same text on 1 and 8 threads.
#include "equilib/capsol2d_support.h"
#include "equilib/fvec2d.h"
#include "base/numeric.h"
#include "base/ptran.h"
#include "records/piledat.h"
#include "records/runctl.h"
#include "records/runstate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A group of vertical rows at the origin on soft clay, English units.
Group2 plaingroup(int nrows) {
  Group2 g;
  for (int i = 0; i < nrows; ++i)
    g.rows.push_back(Row2{});
  g.cases.push_back(Case2{});
  return g;
}

void place(int i, double x, double y, double slopedeg, double nopile) {
  PiledatRec& d = PILEDAT;
  d.XHEAD[i] = x;
  d.YHEAD[i] = y;
  d.SLOPE[i] = slopedeg * 3.141592653589793 / 180.0;
  d.NOPILE[i] = nopile;
}

} // namespace

// With the double f = (KA d1, KL d2 + KC d3, KR d3 + KC d2): the head
// displacement is A^T U, the force A NOPILE f, A = TFORCE TLOC2G.
TEST(Fvec2d, TransfersAndRowCountWithAPileDouble) {
  StageRun run(group2input(plaingroup(5)));
  ASSERT_EQ(run.status(), 0);
  UsePile2 use;
  PILE2.KC = 3.0e3;
  place(1, 0, 0, 0, 1);   // vertical at the origin
  place(2, 0, 0, 0, 3);   // its triple
  place(3, 2, 0, 0, 1);   // head at X = 2
  place(4, 0, 3, 0, 1);   // head at Y = 3
  place(5, 7, -4, 20, 2); // battered, off the origin

  int status = 0;
  double F[4] = {9, 9, 9, 9};
  const double zero[4] = {};
  FVEC2D(F, status, zero);
  EXPECT_EQ(status, 0);
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(F[k], 0.0) << "U = 0 gives F = 0, " << k;
  for (int i = 1; i <= 5; ++i)
    EXPECT_EQ(PILE2.COUNT[i], 1) << i;

  // A rotation alone: the head at X = 2 moves 2 U3 laterally, the head at
  // Y = 3 moves -3 U3 axially.
  const double rot[4] = {0, 0, 0, 1e-3};
  FVEC2D(F, status, rot);
  EXPECT_EQ(PILE2.D[3][2], 2 * 1e-3);
  EXPECT_EQ(PILE2.D[3][1], 0.0);
  EXPECT_EQ(PILE2.D[4][1], -3 * 1e-3);
  EXPECT_EQ(PILE2.D[4][2], 0.0);
  EXPECT_EQ(PILE2.D[1][3], 1e-3);

  const double U[4] = {0, 0.02, -0.05, 3e-4};
  FVEC2D(F, status, U);
  ASSERT_EQ(status, 0);
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(PILE2.D[1][k], U[k]) << "a vertical pile at the origin: d = U";
  // A of every pile is TFORCE TLOC2G of PTRAN2D; d = A^T U.
  for (int i = 1; i <= 5; ++i) {
    MAT3 tf, tl, td, tg;
    PTRAN2D(i, tf, tl, td, tg);
    double A[10];
    MATMUL3(A, tf, tl, 3);
    for (int k = 1; k <= 9; ++k)
      EXPECT_NEAR(PILE2.A[i][k], A[k], 1e-15 * (1 + std::fabs(A[k]))) << i << ", " << k;
    for (int r = 1; r <= 3; ++r) {
      double d = 0;
      for (int k = 1; k <= 3; ++k)
        d += A[MIDX(k, r, 3)] * U[k];
      EXPECT_NEAR(PILE2.D[i][r], d, 1e-15) << i << ", " << r;
    }
  }
  // The sum: each pile's A NOPILE f, by hand.
  const Pile2Double& q = PILE2;
  double want[4] = {};
  for (int i = 1; i <= 5; ++i) {
    const double* d = q.D[i];
    const double N = PILEDAT.NOPILE[i];
    const double f[4] = {0, N * q.KA * d[1], N * (q.KL * d[2] + q.KC * d[3]),
                         N * (q.KR * d[3] + q.KC * d[2])};
    const double c = std::cos(PILEDAT.SLOPE[i]), s = std::sin(PILEDAT.SLOPE[i]);
    const double X = PILEDAT.XHEAD[i], Y = PILEDAT.YHEAD[i];
    want[1] += c * f[1] - s * f[2];
    want[2] += s * f[1] + c * f[2];
    want[3] += (X * s - Y * c) * f[1] + (X * c + Y * s) * f[2] + f[3];
  }
  for (int k = 1; k <= 3; ++k)
    EXPECT_NEAR(F[k], want[k], 1e-12 * std::fabs(want[k])) << k;

  // NOPILE 3 gives exactly three times the row of one pile.
  PILEDAT.NPILE = 1;
  double F1[4], F3[4];
  FVEC2D(F1, status, U);
  place(1, 0, 0, 0, 3);
  FVEC2D(F3, status, U);
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(F3[k], 3 * F1[k]) << k;
  const double f1[4] = {0, q.KA * U[1], q.KL * U[2] + q.KC * U[3], q.KR * U[3] + q.KC * U[2]};
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(F1[k], f1[k]) << "vertical pile at the origin: F = (Fa, Fl, M), " << k;

  // No piles: nothing is called and F is 0.
  PILEDAT.NPILE = 0;
  PILE2.reset();
  FVEC2D(F, status, U);
  EXPECT_EQ(PILE2.CALLS.load(), 0);
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(F[k], 0.0);
}

// Piles that set the status word: every pile is still evaluated, those
// piles add nothing, and the status word takes the code of the
// lowest-numbered one; a status on entry evaluates nothing. The time goes
// to TPAR in iteration passes and to TPRT in the others.
TEST(Fvec2d, StatusOfThePilesAndTiming) {
  StageRun run(group2input(plaingroup(4)));
  ASSERT_EQ(run.status(), 0);
  UsePile2 use;
  PILE2.FAILPILE = 3;
  PILE2.STATPILE = 2;
  int status = 0;
  double F[4];
  const double U[4] = {0, 0.01, 0.02, 0};
  FVEC2D(F, status, U);
  EXPECT_EQ(status, 46);
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(PILE2.COUNT[i], 1) << i;
  EXPECT_EQ(F[1], 2 * PILE2.KA * 0.01) << "piles 1 and 4 only";

  FVEC2D(F, status, U);
  EXPECT_EQ(PILE2.COUNT[1], 1) << "a status on entry evaluates nothing";
  EXPECT_EQ(F[1], 0.0);

  PILE2.reset();
  status = 0;
  RUNTIM.TPAR = RUNTIM.TPRT = 0.0;
  ASTATE.KFLAG = 1;
  FVEC2D(F, status, U);
  EXPECT_EQ(RUNTIM.TPAR, 0.0);
  EXPECT_GE(RUNTIM.TPRT, 0.0);
  ASTATE.KFLAG = 0;
  const double tprt = RUNTIM.TPRT;
  FVEC2D(F, status, U);
  EXPECT_EQ(RUNTIM.TPRT, tprt);
}

// The real pile body: at rest every row gives exactly 0; a vertical row at
// the origin gives NOPILE times the body's (Fa, Fl, M), and a row of three
// exactly three times a row of one.
TEST(Fvec2d, RealPilesAtRestAndRowCount) {
  Group2 g = plaingroup(3);
  g.rows[1].nopile = 3;
  g.rows[2].batter = 15;
  g.rows[2].y = 4;
  g.layers = {LayerRow{1, 0, 30}, LayerRow{12, 30, 100, 62.4, 0, 200, 0.01}};
  StageRun run(group2input(g));
  ASSERT_EQ(run.status(), 0);
  copy_case_controls(1);
  RUNCTL.MAXITP = 100;
  int status = 0;
  double F[4] = {1, 1, 1, 1};
  const double zero[4] = {};
  FVEC2D(F, status, zero);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(ASTATE.IAERR, 0);
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(F[k], 0.0) << k;

  const double U[4] = {0, 0.05, 0.2, 1e-3};
  PILEDAT.NPILE = 1;
  double F1[4], F3[4], f[4];
  FVEC2D(F1, status, U);
  const double A[10] = {0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  pile_force_vector_2d(1, f, U, A, status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(ASTATE.IAERR, 0);
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(F1[k], f[k]) << k;
  EXPECT_GT(f[1], 0.0);
  EXPECT_GT(f[2], 0.0);
  PILEDAT.NOPILE[1] = 3;
  FVEC2D(F3, status, U);
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(F3[k], 3 * F1[k]) << k;
}

// Twelve rows, three of them battered, in soft clay: NTHRD 1 and 8 give the
// same bits; without closure (MAXITP 1) every row's warning reaches the
// output results file once, in pile order, whatever the thread count.
TEST(Fvec2d, SameBitsAndTextOnAnyThreadCount) {
  Group2 g;
  for (int i = 0; i < 12; ++i) {
    Row2 r;
    r.y = 3.0 * (i % 4) - 4.5;
    r.x = 0.5 * (i / 4);
    r.batter = i % 4 == 0 ? 10.0 * (i / 4 - 1) : 0.0;
    r.nopile = 1 + i % 3;
    r.conn = 1 + i % 2;
    g.rows.push_back(r);
  }
  g.cases.push_back(Case2{});
  StageRun run(group2input(g));
  ASSERT_EQ(run.status(), 0);
  copy_case_controls(1);
  RUNTIM.NPROC = 8;
  const double U[4] = {0, 0.04, 0.3, -2e-3};
  double F[2][4];
  for (int k = 0; k < 2; ++k) {
    RUNCTL.NTHRD = k == 0 ? 1 : 8;
    int status = 0;
    FVEC2D(F[k], status, U);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(ASTATE.IAERR, 0);
  }
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(F[0][k], F[1][k]) << k;
  EXPECT_EQ(RUNTIM.NTHMAX, 8);

  RUNCTL.MAXITP = 1;
  for (int k = 0; k < 2; ++k) {
    RUNCTL.NTHRD = k == 0 ? 1 : 8;
    int status = 0;
    FVEC2D(F[k], status, U);
  }
  EXPECT_EQ(ASTATE.IAERR, 1);
  const auto ls = lines(run.text(7));
  std::vector<std::string> warn;
  for (const std::string& l : ls)
    if (l.find("NO CLOSURE OF A LLP") != std::string::npos) warn.push_back(l);
  ASSERT_EQ(warn.size(), 24u);
  for (int k = 0; k < 2; ++k)
    for (int i = 1; i <= 12; ++i) {
      char want[8];
      std::snprintf(want, sizeof want, "%5d", i);
      EXPECT_EQ(warn[12 * k + i - 1].substr(warn[12 * k + i - 1].size() - 5), want);
    }
}
