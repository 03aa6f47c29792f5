// Numeric helpers of the cap solvers: the full-pivoting inverse (exactness,
// pivot bookkeeping, leading dimension, refusal of broken matrices), the
// column-major products, the norms of the convergence tests, the cap
// envelopes and the finite-difference step rule.
#include "equilib/envcap.h"
#include "base/numeric.h"
#include "records/capenv.h"
#include "records/envctl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// An n x n matrix stored by columns from slot 1.
std::vector<double> matrix(int n, double fill = 0.0) {
  return std::vector<double>(static_cast<size_t>(n * n + 1), fill);
}

double& el(std::vector<double>& a, int r, int c, int n) {
  return a[static_cast<size_t>(MIDX(r, c, n))];
}

double maxresidual(std::vector<double> a, const std::vector<double>& ainv, int n) {
  double worst = 0.0;
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= n; ++c) {
      double s = 0.0;
      for (int k = 1; k <= n; ++k)
        s += el(a, r, k, n) * ainv[static_cast<size_t>(MIDX(k, c, n))];
      worst = std::fmax(worst, std::fabs(s - (r == c ? 1.0 : 0.0)));
    }
  return worst;
}

} // namespace

TEST(Gjinv, ExactInversesWherePivotingIsVisible) {
  struct Case {
    int n;
    std::vector<double> rows; // row by row, as written on paper
    std::vector<double> want; // the exact inverse, row by row
    const char* why;
  };
  const Case cases[] = {
      {6,
       {1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,
        0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1},
       {1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,
        0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1},
       "identity: every pivot 1, zeros taken last by the >= rule"},
      {4,
       {4, 0, 0, 0, 0, 4, 0, 0, 0, 0, 4, 0, 0, 0, 0, 4},
       {0.25, 0, 0, 0, 0, 0.25, 0, 0, 0, 0, 0.25, 0, 0, 0, 0, 0.25},
       "equal diagonal: pivots from the last row first, still exact"},
      {3,
       {0, 0, 2, 0, 4, 0, 8, 0, 0},
       {0, 0, 0.125, 0, 0.25, 0, 0.5, 0, 0},
       "anti-diagonal: pivot rows differ from pivot columns, the unscramble restores order"},
      {4,
       {0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0},
       {0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0},
       "cyclic permutation: inverse is the transpose"},
      {3,
       {1, 2, 0, 0, 1, 3, 0, 0, 1},
       {1, -2, 6, 0, 1, -3, 0, 0, 1},
       "unit upper triangle with integer inverse"},
      // Ties of magnitude 10: the greater-or-equal search takes the last one
      // met, which fixes the rounding of every entry. Expected values from a
      // python3 transcription of the elimination steps (pivot search, row
      // swap, scaling by 1/pivot, elimination, column unscramble); the
      // first-met rule differs in the last bits of six entries.
      {3,
       {-3, -7, 10, 10, 10, 3, 1, 3, 7},
       {0.12551440329218105, 0.16255144032921814, -0.2489711934156379, -0.13786008230452673,
        -0.06378600823045272, 0.22427983539094654, 0.0411522633744856, 0.004115226337448548,
        0.0823045267489712},
       "ties in the pivot search: the last candidate wins"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    auto a = matrix(c.n, -77.0);
    a[0] = -77.0;
    for (int r = 1; r <= c.n; ++r)
      for (int k = 1; k <= c.n; ++k)
        el(a, r, k, c.n) = c.rows[static_cast<size_t>((r - 1) * c.n + k - 1)];
    int flag = -1;
    GJINV(a.data(), c.n, c.n, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(a[0], -77.0);
    for (int r = 1; r <= c.n; ++r)
      for (int k = 1; k <= c.n; ++k)
        EXPECT_EQ(el(a, r, k, c.n), c.want[static_cast<size_t>((r - 1) * c.n + k - 1)])
            << "row " << r << " col " << k;
  }
}

TEST(Gjinv, RandomMatricesOfTheSolversOrders) {
  std::mt19937_64 rng(8675309);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int n : {3, 6, 12}) {
    for (int trial = 0; trial < 40; ++trial) {
      auto a = matrix(n);
      for (int k = 1; k <= n * n; ++k)
        a[static_cast<size_t>(k)] = u(rng);
      auto inv = a;
      int flag = -1;
      GJINV(inv.data(), n, n, flag);
      ASSERT_EQ(flag, 0);
      EXPECT_LT(maxresidual(a, inv, n), 1e-12) << "n " << n << " trial " << trial;
    }
  }
}

TEST(Gjinv, LeadingDimensionLeavesTheRestOfTheArrayAlone) {
  // A 3 x 3 system stored in the top-left corner of a 6 x 6 array, as the
  // flexibility matrices are.
  double a[37];
  for (int k = 0; k < 37; ++k)
    a[k] = 1000.0 + k;
  const double rows[3][3] = {{1, 2, 0}, {0, 1, 3}, {0, 0, 1}};
  const double want[3][3] = {{1, -2, 6}, {0, 1, -3}, {0, 0, 1}};
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c)
      a[MIDX(r, c, 6)] = rows[r - 1][c - 1];
  int flag = -1;
  GJINV(a, 3, 6, flag);
  EXPECT_EQ(flag, 0);
  for (int k = 0; k < 37; ++k) {
    int r = k == 0 ? 0 : (k - 1) % 6 + 1;
    int c = k == 0 ? 0 : (k - 1) / 6 + 1;
    if (r >= 1 && r <= 3 && c >= 1 && c <= 3) {
      EXPECT_EQ(a[k], want[r - 1][c - 1]);
    } else {
      EXPECT_EQ(a[k], 1000.0 + k) << "slot " << k << " outside the 3 x 3 block";
    }
  }
}

TEST(Gjinv, BrokenMatricesGiveTheSingularFlag) {
  struct Case {
    int n, ld;
    std::vector<std::pair<int, double>> set; // (position, value) over the identity
    const char* why;
  };
  const Case cases[] = {
      {6, 6, {{MIDX(4, 1, 6), 0}, {MIDX(4, 4, 6), 0}}, "an all-zero row"},
      {6, 6, {{MIDX(2, 2, 6), 0}, {MIDX(2, 5, 6), 0}, {MIDX(5, 5, 6), 0}}, "two zero rows"},
      {2, 2, {{MIDX(1, 2, 2), 1}, {MIDX(2, 1, 2), 1}}, "rank one: exactly zero second pivot"},
      {6, 6, {{MIDX(1, 1, 6), NaN}}, "NaN in the first slot"},
      {6, 6, {{MIDX(6, 6, 6), NaN}}, "NaN in the last slot"},
      {12, 12, {{MIDX(7, 3, 12), NaN}}, "NaN inside the point-of-definition matrix"},
      {6, 6, {{MIDX(3, 4, 6), INF}}, "an infinity"},
      {6, 6, {{MIDX(2, 5, 6), -INF}}, "a negative infinity off the diagonal"},
      {2,
       2,
       {{MIDX(1, 1, 2), 1e308},
        {MIDX(1, 2, 2), 1e308},
        {MIDX(2, 1, 2), 1e308},
        {MIDX(2, 2, 2), -1e308}},
       "finite entries whose elimination overflows"},
      {13, 13, {}, "larger than any system of the solvers"},
      {6, 5, {}, "leading dimension below the order"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    int cap = c.ld * c.n + 1;
    auto a = std::vector<double>(static_cast<size_t>(cap), 0.0);
    for (int k = 1; k <= std::min(c.n, c.ld); ++k)
      a[static_cast<size_t>(MIDX(k, k, c.ld))] = 1.0;
    for (auto [pos, v] : c.set)
      a[static_cast<size_t>(pos)] = v;
    int flag = -1;
    GJINV(a.data(), c.n, c.ld, flag);
    EXPECT_EQ(flag, 1);
  }
  // Every entry NaN: no pass could ever find a pivot.
  auto a = matrix(6, NaN);
  int flag = -1;
  GJINV(a.data(), 6, 6, flag);
  EXPECT_EQ(flag, 1);
  // Order 0 is an empty matrix, not a singular one.
  GJINV(a.data(), 0, 6, flag);
  EXPECT_EQ(flag, 0);
}

TEST(Numeric, ProductsAreColumnMajorFromSlotOne) {
  // A single entry A(1, 2) = 5 picks x(2) into out(1): rows and columns are
  // not swapped.
  double A6[37] = {}, x6[13] = {}, out6[13];
  A6[MIDX(1, 2, 6)] = 5.0;
  A6[MIDX(6, 1, 6)] = -1.0;
  for (int k = 1; k <= 12; ++k)
    x6[k] = k;
  for (double& v : out6)
    v = 99.0;
  MATMUL6(out6, A6, x6, 2);
  const double want6[13] = {99, 10, 0, 0, 0, 0, -1, 40, 0, 0, 0, 0, -7};
  for (int k = 0; k <= 12; ++k)
    EXPECT_EQ(out6[k], want6[k]) << k;
  // m = 0 writes nothing.
  MATMUL6(out6, A6, x6, 0);
  EXPECT_EQ(out6[1], 10.0);

  double A3[10] = {}, x3[4] = {0, 1, 2, 3}, out3[4] = {};
  A3[MIDX(3, 1, 3)] = 2.0;
  A3[MIDX(1, 3, 3)] = 4.0;
  MATMUL3(out3, A3, x3, 1);
  EXPECT_EQ(out3[1], 12.0);
  EXPECT_EQ(out3[2], 0.0);
  EXPECT_EQ(out3[3], 2.0);

  // The point-of-definition inverse applied to a vector: a reversal matrix.
  double A12[145] = {}, x12[13], out12[13];
  for (int k = 1; k <= 12; ++k) {
    A12[MIDX(k, 13 - k, 12)] = 1.0;
    x12[k] = 0.5 * k;
  }
  MATMUL12(out12, A12, x12);
  for (int k = 1; k <= 12; ++k)
    EXPECT_EQ(out12[k], 0.5 * (13 - k));
}

TEST(Numeric, NormsAndSmallVectorHelpers) {
  double tn, rn;
  const double v1[7] = {0, 3, 4, 0, 0, 0, 2};
  VNORM(v1, tn, rn);
  EXPECT_EQ(tn, 5.0);
  EXPECT_EQ(rn, 2.0);
  const double v2[7] = {0, -7, 1, 2, 0, -3, 1};
  VMAXN(v2, tn, rn);
  EXPECT_EQ(tn, 7.0);
  EXPECT_EQ(rn, 3.0);
  // A broken increment must never look converged.
  const double v3[7] = {0, 1, NaN, 0, 0, 0, 0};
  VMAXN(v3, tn, rn);
  EXPECT_TRUE(std::isnan(tn));
  EXPECT_EQ(rn, 0.0);
  VNORM(v3, tn, rn);
  EXPECT_TRUE(std::isnan(tn));

  const double w[4] = {0, -6, 8, -0.5};
  VNORM2D(w, tn, rn);
  EXPECT_EQ(tn, 10.0);
  EXPECT_EQ(rn, 0.5);
  VMAXN2D(w, tn, rn);
  EXPECT_EQ(tn, 8.0);
  EXPECT_EQ(rn, 0.5);

  const double in[7] = {9, 1, -2, 0, -0.0, 3.5, -1e-300};
  double out[7] = {7, 7, 7, 7, 7, 7, 7};
  VNEG6(in, out);
  EXPECT_EQ(out[0], 7.0);
  for (int k = 1; k <= 6; ++k)
    EXPECT_NE(std::signbit(out[k]), std::signbit(in[k])) << k;
  EXPECT_EQ(out[2], 2.0);

  double c3[4] = {5, 5, 5, 5};
  VCOPY3(in, c3);
  EXPECT_EQ(c3[0], 5.0);
  EXPECT_EQ(c3[1], 1.0);
  EXPECT_EQ(c3[3], 0.0);

  struct Up {
    double a, x, min, max;
  } ups[] = {{1, 2, 1, 2}, {2, 1, 1, 2}, {-3, -3, -3, -3}, {0, -0.5, -0.5, 0}};
  for (auto u : ups) {
    double lo = u.a, hi = u.a;
    UPMIN(lo, u.x);
    UPMAX(hi, u.x);
    EXPECT_EQ(lo, u.min);
    EXPECT_EQ(hi, u.max);
  }
}

TEST(Numeric, CapEnvelopesStartAfterResetAndKeepSigns) {
  std::memset(&CAPENV, 0, sizeof CAPENV);
  const double P1[7] = {0, 10, 20, 30, -4, 5, 6};
  const double U1[7] = {0, 0.1, 0.2, 0.3, 0.01, -0.02, 0.03};
  ENVCTL.NENV = 1;
  ENVCAP(P1, U1);
  // First solve after the reset: all four envelopes equal its values, even
  // where the zeroed envelope would otherwise have kept 0 as minimum.
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(CAPENV.CAPMNL[k], P1[k]);
    EXPECT_EQ(CAPENV.CAPMXL[k], P1[k]);
    EXPECT_EQ(CAPENV.CAPMND[k], U1[k]);
    EXPECT_EQ(CAPENV.CAPMXD[k], U1[k]);
  }
  // Second solve with the loads reversed: the envelopes widen to both signed
  // values.
  ENVCTL.NENV = 2;
  double P2[7], U2[7];
  VNEG6(P1, P2);
  VNEG6(U1, U2);
  ENVCAP(P2, U2);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(CAPENV.CAPMNL[k], std::fmin(P1[k], -P1[k]));
    EXPECT_EQ(CAPENV.CAPMXL[k], std::fmax(P1[k], -P1[k]));
    EXPECT_EQ(CAPENV.CAPMND[k], std::fmin(U1[k], -U1[k]));
    EXPECT_EQ(CAPENV.CAPMXD[k], std::fmax(U1[k], -U1[k]));
  }

  // Two dimensions: values 1 to 3 only.
  ENVCTL.NENV = 1;
  const double P3[4] = {0, 1, 2, 3}, U3[4] = {0, -1, -2, -3};
  ENVCAP2D(P3, U3);
  ENVCTL.NENV = 3;
  const double P4[4] = {0, 5, -2, 3};
  ENVCAP2D(P4, U3);
  EXPECT_EQ(CAPENV.CAPMNL[1], 1.0);
  EXPECT_EQ(CAPENV.CAPMXL[1], 5.0);
  EXPECT_EQ(CAPENV.CAPMNL[2], -2.0);
  EXPECT_EQ(CAPENV.CAPMXL[2], 2.0);
  EXPECT_EQ(CAPENV.CAPMND[3], -3.0);
  EXPECT_EQ(CAPENV.CAPMXL[4], std::fmax(P1[4], -P1[4])); // untouched
  std::memset(&CAPENV, 0, sizeof CAPENV);
  ENVCTL.NENV = 0;
}

TEST(Numeric, FiniteDifferenceStepTable) {
  // Factors 1e-4 and 0.01 as floats; expected products from python3 with the
  // widened factors (0.0625 * 9.999999747378752e-05 etc.).
  constexpr double T = 9.999999747378752e-05;
  struct Case {
    double U[7];
    double ht, hr;
    int mode, iter;
    double wantht, wanthr;
    const char* why;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0, 0},
       1.0,
       1.0,
       0,
       1,
       T,
       1.0,
       "iteration 1: translation scaled, rotation kept"},
      {{0, 1e9, 0, 0, 0, 0, 0}, 1.0, 0.5, 0, 2, T, 0.5, "iteration 2: whatever U is"},
      {{0, 0, 0, 0, 0, 0, 0}, 1.0, 1.0, 1, 1, 1.0, 1.0, "curve mode at iteration 1: nothing"},
      {{0, 0, 0, 0, 0, 0, 0}, 1.0, 1.0, 1, 7, 1.0, 1.0, "curve mode later: nothing"},
      {{0, 6.25, 0, 0, 0, 0, 6.25},
       0.0625,
       0.0625,
       0,
       3,
       0.0625,
       0.0625,
       "100 h equal to the norm: strict test, no scaling"},
      {{0, 0, 0, 6, 0, 0, 6},
       0.0625,
       0.0625,
       0,
       3,
       6.24999984211172e-06,
       0.0006249999860301614,
       "100 h above the norm: both scaled"},
      {{0, 3, 4, 0, 0, 0, 7},
       0.0625,
       0.0625,
       0,
       4,
       6.24999984211172e-06,
       0.0625,
       "translation norm 5 below 100 h, rotation norm 7 above: each test alone"},
      {{0, 0, 10, 0, 0, 0, 0},
       0.0625,
       0.0625,
       0,
       3,
       0.0625,
       0.0006249999860301614,
       "translations large, rotations zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    double ht = c.ht, hr = c.hr;
    FDSTEP(c.U, ht, hr, c.mode, c.iter);
    EXPECT_EQ(ht, c.wantht);
    EXPECT_EQ(hr, c.wanthr);
  }
}

TEST(Numeric, ResultantOfLargeComponentsStaysFinite) {
  // The resultant of two finite components is finite whenever the length
  // itself is: 3-4-5 triangles scaled far beyond the square root of the
  // largest double (about 1.3e154), where a*a alone overflows. Below that
  // it is the plain formula to the last bit.
  struct Case {
    double a, b, expect;
    const char* why;
  } cases[] = {
      {3.0, 4.0, 5.0, "the plain triangle"},
      {-3e200, 4e200, 5e200, "squares beyond the numbers"},
      {3e307, -4e307, 5e307, "a length just below the largest double"},
      {1e300, 0.0, 1e300, "one component"},
      {0.0, 0.0, 0.0, "nothing"},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(resultant(c.a, c.b), c.expect) << c.why;
  for (double a : {0.1, 1.7e-3, 2.9e6, 1e150}) {
    const double b = 0.37 * a;
    EXPECT_EQ(resultant(a, b), std::sqrt(a * a + b * b)) << a;
  }
  // What cannot be a length stays so, for the solvers' checks to see it.
  EXPECT_EQ(resultant(1.5e308, 1.5e308), INF) << "a length beyond the largest double";
  EXPECT_EQ(resultant(INF, 1.0), INF);
  EXPECT_TRUE(std::isnan(resultant(NaN, 1.0)));
}
