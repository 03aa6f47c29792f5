// The point of definition: the augmented matrix and right-hand side of both
// twins, the transfer of the solved state to the point, the markers, and
// the property that one solve of a linear cap meets every given
// displacement at the point and balances the point's loads carried to the
// origin (expected values by hand: the rigid link u + theta x r and the
// moment M + r x F, written out in the test).
#include "base/numeric.h"
#include "equilib/pointdef.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

struct Term {
  int r, c;
  double v;
};

// K(i, j) = 100 i + j: every entry of the leading block recognisable.
std::vector<double> tagged(int n) {
  std::vector<double> K(static_cast<size_t>(n * n + 1), 0.0);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i)
      K[static_cast<size_t>(MIDX(i, j, n))] = 100.0 * i + j;
  return K;
}

// A must hold K in its leading block, the listed terms, and 0 elsewhere.
void expectmatrix(const double* A, int n, const std::vector<Term>& terms, const std::string& why) {
  const int m = 2 * n;
  for (int c = 1; c <= m; ++c)
    for (int r = 1; r <= m; ++r) {
      double want = r <= n && c <= n ? 100.0 * r + c : 0.0;
      for (const Term& t : terms)
        if (t.r == r && t.c == c) want = t.v;
      EXPECT_EQ(A[MIDX(r, c, m)], want) << why << " at (" << r << ", " << c << ")";
    }
}

} // namespace

TEST(Pdmat, TermsByFlagInBothTwins) {
  struct Case {
    int n;
    double loc[4];
    int flag[7];
    std::vector<Term> terms; // besides K
    const char* why;
  };
  const Case cases[] = {
      {6,
       {0, 2, 3, 5},
       {0, 1, 1, 1, 1, 1, 1},
       {{7, 7, 1}, {8, 8, 1}, {9, 9, 1}, {10, 10, 1}, {11, 11, 1}, {12, 12, 1}},
       "all loads given: rows 7 to 12 the identity, no coupling"},
      {6,
       {0, 0, 0, 0},
       {0, 0, 1, 1, 1, 1, 1},
       {{1, 7, 1}, {7, 1, 1}, {8, 8, 1}, {9, 9, 1}, {10, 10, 1}, {11, 11, 1}, {12, 12, 1}},
       "point at the origin, X given: the unit pair only"},
      {6,
       {0, 2, 3, 5},
       {0, 0, 1, 1, 1, 1, 1},
       {{1, 7, 1}, {7, 1, 1}, {5, 7, 5}, {7, 5, 5}, {6, 7, -3}, {7, 6, -3},
        {8, 8, 1}, {9, 9, 1}, {10, 10, 1}, {11, 11, 1}, {12, 12, 1}},
       "X given: d1 = U1 + Z U5 - Y U6"},
      {6,
       {0, 2, 3, 5},
       {0, 1, 0, 1, 1, 1, 1},
       {{2, 8, 1}, {8, 2, 1}, {4, 8, -5}, {8, 4, -5}, {6, 8, 2}, {8, 6, 2},
        {7, 7, 1}, {9, 9, 1}, {10, 10, 1}, {11, 11, 1}, {12, 12, 1}},
       "Y given: d2 = U2 - Z U4 + X U6"},
      {6,
       {0, 2, 3, 5},
       {0, 1, 1, 0, 1, 1, 1},
       {{3, 9, 1}, {9, 3, 1}, {4, 9, 3}, {9, 4, 3}, {5, 9, -2}, {9, 5, -2},
        {7, 7, 1}, {8, 8, 1}, {10, 10, 1}, {11, 11, 1}, {12, 12, 1}},
       "Z given: d3 = U3 + Y U4 - X U5"},
      {6,
       {0, 2, 3, 5},
       {0, 1, 1, 1, 0, 1, 1},
       {{4, 10, 1}, {10, 4, 1}, {7, 7, 1}, {8, 8, 1}, {9, 9, 1}, {11, 11, 1}, {12, 12, 1}},
       "a rotation given couples only that rotation: no lever terms"},
      {6,
       {0, 2, 3, 5},
       {0, 2, 2, 2, 2, 2, 2},
       {{7, 7, 1}, {8, 8, 1}, {9, 9, 1}, {10, 10, 1}, {11, 11, 1}, {12, 12, 1}},
       "flag 2 (keeps both) is tested against 0: load given"},
      {3, {0, 2, 3}, {0, 1, 1, 1}, {{4, 4, 1}, {5, 5, 1}, {6, 6, 1}}, "2-D, all loads given"},
      {3,
       {0, 2, 3},
       {0, 0, 1, 1},
       {{1, 4, 1}, {4, 1, 1}, {3, 4, -3}, {4, 3, -3}, {5, 5, 1}, {6, 6, 1}},
       "2-D X given: d1 = U1 - Y U3"},
      {3,
       {0, 2, 3},
       {0, 1, 0, 1},
       {{2, 5, 1}, {5, 2, 1}, {3, 5, 2}, {5, 3, 2}, {4, 4, 1}, {6, 6, 1}},
       "2-D Y given: d2 = U2 + X U3"},
      {3,
       {0, 2, 3},
       {0, 1, 1, 0},
       {{3, 6, 1}, {6, 3, 1}, {4, 4, 1}, {5, 5, 1}},
       "2-D rotation given: no lever term"},
      {3,
       {0, 0, 0},
       {0, 0, 0, 0},
       {{1, 4, 1}, {4, 1, 1}, {2, 5, 1}, {5, 2, 1}, {3, 6, 1}, {6, 3, 1}},
       "2-D point at the origin, all displacements given"},
  };
  for (const Case& c : cases) {
    const std::vector<double> K = tagged(c.n);
    double A[145];
    for (double& a : A)
      a = -7.0; // every term must be written
    if (c.n == 6)
      PDMAT(A, K.data(), c.loc, c.flag);
    else
      PDMAT2D(A, K.data(), c.loc, c.flag);
    expectmatrix(A, c.n, c.terms, c.why);
  }
}

TEST(Pdrhs, ResidualAndDistanceToTheGivenDisplacement) {
  // Point (2, 3, 5), U = (1, 2, 3, 0.1, 0.2, 0.3): by hand d = (1 - 3 x 0.3 +
  // 5 x 0.2, 2 - 5 x 0.1 + 2 x 0.3, 3 - 2 x 0.2 + 3 x 0.1, rotations) =
  // (1.1, 2.1, 2.9, 0.1, 0.2, 0.3).
  const double loc[4] = {0, 2, 3, 5};
  const double U[7] = {0, 1, 2, 3, 0.1, 0.2, 0.3};
  const double R[7] = {0, -1, -2, -3, -4, -5, -6};
  const double F[7] = {0, 11, 12, 13, 14, 15, 16};
  const double g[7] = {0, 10, 20, 30, 40, 50, 60};
  const double d[7] = {0, 1.1, 2.1, 2.9, 0.1, 0.2, 0.3};
  for (int mask = 0; mask < 64; mask += 21) { // 0, 21, 42, 63: mixed flags
    int flag[7] = {};
    for (int i = 1; i <= 6; ++i)
      flag[i] = (mask >> (i - 1)) & 1 ? 1 : 0;
    double b[13], f[13];
    PDRHS(b, f, R, F, g, U, loc, flag);
    for (int i = 1; i <= 6; ++i) {
      EXPECT_EQ(b[i], R[i]);
      EXPECT_EQ(f[i], F[i]);
      const bool given = flag[i] == 0;
      EXPECT_NEAR(b[6 + i], given ? g[i] - d[i] : 0.0, 1e-12) << "mask " << mask << " dof " << i;
      EXPECT_EQ(f[6 + i], given ? g[i] : 0.0) << "mask " << mask << " dof " << i;
    }
  }
  // 2-D: point (2, 3), U = (1, 2, 0.1): d = (1 - 0.3, 2 + 0.2, 0.1).
  const double loc2[3] = {0, 2, 3};
  const double U2[4] = {0, 1, 2, 0.1};
  const double R2[4] = {0, 5, 6, 7};
  const double F2[4] = {0, 8, 9, 10};
  const double g2[4] = {0, 1, 1, 1};
  const int flag2[4] = {0, 0, 2, 0};
  double b2[7], f2[7];
  PDRHS2D(b2, f2, R2, F2, g2, U2, loc2, flag2);
  const double wantb[7] = {0, 5, 6, 7, 1 - 0.7, 0, 1 - 0.1};
  const double wantf[7] = {0, 8, 9, 10, 1, 0, 1};
  for (int i = 1; i <= 6; ++i) {
    EXPECT_NEAR(b2[i], wantb[i], 1e-12) << "2-D b " << i;
    EXPECT_EQ(f2[i], wantf[i]) << "2-D f " << i << " (flag 2 counts as load given)";
  }
}

TEST(Pdorig, LoadsAndDisplacementsAtThePoint) {
  struct Case {
    int n;
    double loc[4];
    int flag[7];
    double wantP[7], wantD[7], wantL[7];
    int offset;
    const char* why;
  };
  // P = (10, 20, 30, 40, 50, 60), given loads (1 .. 6), U = (1, 2, 3, 0.1,
  // 0.2, 0.3); moments by hand M - r x F with r = (2, 3, 5):
  // L4 = 40 - 3 x 30 + 5 x 20 = 50, L5 = 50 - 5 x 10 + 2 x 30 = 60,
  // L6 = 60 - 2 x 20 + 3 x 10 = 50.
  const double S = -99.0; // untouched
  const Case cases[] = {
      {6,
       {0, 2, 3, 5},
       {0, 0, 1, 0, 0, 0, 0},
       {0, 10, 2, 30, 40, 50, 60},
       {0, 1.1, 2.1, 2.9, 0.1, 0.2, 0.3},
       {0, 10, 2, 30, 50, 60, 50},
       1,
       "force Y given at Z = 5: the moment about X uses the entry P(2) = 20"},
      {6,
       {0, 2, 3, 5},
       {0, 2, 1, 1, 1, 1, 1},
       {0, 10, 2, 3, 40, 50, 60},
       {0, 1.1, 2.1, 2.9, 0.1, 0.2, 0.3},
       {0, 10, 2, 3, 4, 5, 6},
       1,
       "flag 2 is tested against 1: force X keeps P(1); given moments leave P"},
      {6,
       {0, 0, 0, 0},
       {0, 1, 1, 1, 1, 1, 1},
       {0, 10, 20, 30, 40, 50, 60},
       {0, S, S, S, S, S, S},
       {0, S, S, S, S, S, S},
       0,
       "point at the origin: offset 0, nothing written"},
      {3,
       {0, 2, 3},
       {0, 0, 0, 0},
       {0, 10, 20, 30},
       {0, 0.7, 2.2, 0.1},
       {0, 10, 20, 30 - 2 * 20 + 3 * 10},
       1,
       "2-D displacements given: M = P3 - X P2 + Y P1"},
      {3,
       {0, 2, 3},
       {0, 1, 1, 1},
       {0, 1, 2, 30},
       {0, 0.7, 2.2, 0.1},
       {0, 1, 2, 3},
       1,
       "2-D loads given: forces replace P, the moment does not"},
      {3,
       {0, 0, 0},
       {0, 1, 1, 1},
       {0, 10, 20, 30},
       {0, S, S, S},
       {0, S, S, S},
       0,
       "2-D point at the origin"},
  };
  for (const Case& c : cases) {
    double P[7] = {0, 10, 20, 30, 40, 50, 60};
    const double PL[7] = {0, 1, 2, 3, 4, 5, 6};
    double D[7], L[7];
    for (int i = 0; i < 7; ++i)
      D[i] = L[i] = S;
    int offset = -1;
    if (c.n == 6) {
      const double U[7] = {0, 1, 2, 3, 0.1, 0.2, 0.3};
      PDORIG(U, P, c.loc, D, L, PL, c.flag, offset);
    } else {
      const double U[4] = {0, 1, 2, 0.1};
      PDORIG2D(U, P, c.loc, D, L, PL, c.flag, offset);
    }
    EXPECT_EQ(offset, c.offset) << c.why;
    for (int i = 1; i <= c.n; ++i) {
      EXPECT_EQ(P[i], c.wantP[i]) << c.why << ", P " << i;
      EXPECT_NEAR(D[i], c.wantD[i], 1e-12) << c.why << ", D " << i;
      EXPECT_NEAR(L[i], c.wantL[i], 1e-12) << c.why << ", L " << i;
    }
  }
}

TEST(Gumark, MarkersByFlag) {
  const int flag[7] = {0, 0, 1, 2, 0, 1, 2};
  char lm[6], dm[6];
  GUMARK(flag, lm, dm);
  EXPECT_EQ(std::string(lm, 6), " ** **");
  EXPECT_EQ(std::string(dm, 6), "*  *  ");
  char lm2[3], dm2[3];
  GUMARK2D(flag, lm2, dm2);
  EXPECT_EQ(std::string(lm2, 3), " **");
  EXPECT_EQ(std::string(dm2, 3), "*  ");
}

// One Newton solve of a linear cap F(U) = K U (K symmetric, negative
// definite like the tangent of the pile forces on the cap) with random
// points, flags, given displacements and given loads: A is symmetric; the
// solved displacement puts the point on every given displacement; the
// solved loads at the point, carried to the origin as F and M + r x F,
// balance K U; the unknowns of the load-given freedoms stay 0.
TEST(Pointdef, OneSolveOfALinearCapMeetsThePointInBothTwins) {
  std::mt19937 rng(20);
  std::uniform_real_distribution<double> uni(-1.0, 1.0);
  for (int n : {6, 3}) {
    const int m = 2 * n;
    for (int trial = 0; trial < 50; ++trial) {
      std::vector<double> B(static_cast<size_t>(n * n + 1)), K(B.size(), 0.0);
      for (double& v : B)
        v = uni(rng);
      for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
          double s = i == j ? 1.0 : 0.0;
          for (int k = 1; k <= n; ++k)
            s += B[static_cast<size_t>(MIDX(i, k, n))] * B[static_cast<size_t>(MIDX(j, k, n))];
          K[static_cast<size_t>(MIDX(i, j, n))] = -1000.0 * s;
        }
      double loc[4] = {0, 10 * uni(rng), 10 * uni(rng), n == 6 ? 10 * uni(rng) : 0.0};
      int flag[7] = {};
      double g[7] = {}, l[7] = {};
      for (int i = 1; i <= n; ++i) {
        flag[i] = uni(rng) > 0.0 ? 1 : 0;
        g[i] = flag[i] == 0 ? uni(rng) : 0.0;
        l[i] = flag[i] != 0 ? 100.0 * uni(rng) : 0.0;
      }
      // The given loads at the origin: forces, moments + r x F (2-D: the
      // moment in slot 3, + X FY - Y FX).
      double P[7] = {};
      if (n == 6) {
        P[1] = l[1], P[2] = l[2], P[3] = l[3];
        P[4] = l[4] + loc[2] * l[3] - loc[3] * l[2];
        P[5] = l[5] + loc[3] * l[1] - loc[1] * l[3];
        P[6] = l[6] + loc[1] * l[2] - loc[2] * l[1];
      } else {
        P[1] = l[1], P[2] = l[2];
        P[3] = l[3] + loc[1] * l[2] - loc[2] * l[1];
      }
      double A[145];
      if (n == 6)
        PDMAT(A, K.data(), loc, flag);
      else
        PDMAT2D(A, K.data(), loc, flag);
      for (int r = 1; r <= m; ++r)
        for (int c = 1; c <= m; ++c)
          ASSERT_EQ(A[MIDX(r, c, m)], A[MIDX(c, r, m)]) << "symmetric, n " << n;

      int sing = 0;
      GJINV(A, m, m, sing);
      ASSERT_EQ(sing, 0);
      const double U0[7] = {};
      const double F0[7] = {};
      double R[7] = {};
      for (int i = 1; i <= n; ++i)
        R[i] = -P[i];
      double b[13], f[13], y[13] = {};
      if (n == 6) {
        PDRHS(b, f, R, F0, g, U0, loc, flag);
        MATMUL12(y, A, b);
      } else {
        PDRHS2D(b, f, R, F0, g, U0, loc, flag);
        MATMUL6(y, A, b, 1);
      }
      const double* U = y;
      // The point on its given displacements (the link by hand).
      double d[7];
      if (n == 6) {
        const double X = loc[1], Y = loc[2], Z = loc[3];
        d[1] = U[1] + U[5] * Z - U[6] * Y;
        d[2] = U[2] + U[6] * X - U[4] * Z;
        d[3] = U[3] + U[4] * Y - U[5] * X;
        d[4] = U[4], d[5] = U[5], d[6] = U[6];
      } else {
        d[1] = U[1] - loc[2] * U[3];
        d[2] = U[2] + loc[1] * U[3];
        d[3] = U[3];
      }
      double L[7] = {};
      for (int i = 1; i <= n; ++i) {
        if (flag[i] == 0) {
          EXPECT_NEAR(d[i], g[i], 1e-10) << "n " << n << " dof " << i;
          L[i] = y[n + i];
        } else {
          EXPECT_NEAR(y[n + i], 0.0, 1e-9) << "n " << n << " dof " << i;
          L[i] = l[i];
        }
      }
      // Equilibrium: K U + (the point's loads at the origin) = 0.
      double O[7] = {};
      if (n == 6) {
        O[1] = L[1], O[2] = L[2], O[3] = L[3];
        O[4] = L[4] + loc[2] * L[3] - loc[3] * L[2];
        O[5] = L[5] + loc[3] * L[1] - loc[1] * L[3];
        O[6] = L[6] + loc[1] * L[2] - loc[2] * L[1];
      } else {
        O[1] = L[1], O[2] = L[2];
        O[3] = L[3] + loc[1] * L[2] - loc[2] * L[1];
      }
      for (int i = 1; i <= n; ++i) {
        double s = O[i];
        for (int j = 1; j <= n; ++j)
          s += K[static_cast<size_t>(MIDX(i, j, n))] * U[j];
        EXPECT_NEAR(s, 0.0, 1e-7) << "n " << n << " equilibrium " << i;
      }
    }
  }
}
