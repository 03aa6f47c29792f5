// Pile transformation matrices: the rotation is proper, the force and
// displacement transfers are rigid-body maps (checked against r x F and
// theta x r computed here), and the angle conventions put the axes where the
// engine's pile model expects them.
#include "base/numeric.h"
#include "base/ptran.h"
#include "records/piledat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr double PI = std::numbers::pi;

// Keeps PILEDAT as it was before the test.
class Ptran : public ::testing::Test {
protected:
  void SetUp() override { std::memcpy(&saved, &PILEDAT, sizeof saved); }
  void TearDown() override { std::memcpy(&PILEDAT, &saved, sizeof saved); }
  static inline PiledatRec saved{};
};

struct Pile3 {
  double x, y, z, alpha, beta, theta;
  const char* why;
};

double at(const double* m, int r, int c, int n) {
  return m[MIDX(r, c, n)];
}

void setpile(int i, const Pile3& p) {
  PILEDAT.CORX[i] = p.x;
  PILEDAT.CORY[i] = p.y;
  PILEDAT.CORZ[i] = p.z;
  PILEDAT.ALPHA[i] = p.alpha;
  PILEDAT.BETA[i] = p.beta;
  PILEDAT.THETA[i] = p.theta;
}

void cross(const double a[3], const double b[3], double out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

} // namespace

TEST_F(Ptran, RigidMapsAndProperRotationForEveryPile) {
  std::vector<Pile3> piles = {
      {0, 0, 0, 0, PI / 2, 0, "vertical pile at the origin: every matrix the identity"},
      {2, 0, 0, 0, 0, 0, "horizontal pile along +Y"},
      {1.5, -3, 4, PI / 2, PI / 2, 0, "vertical pile turned a quarter"},
      {0.5, 2, -1, 0.3, 1.2, 0.7, "battered and twisted"},
      {-1, 7, 3, -2.5, -0.4, 3.0, "negative angles"},
      {0, 0, 0, PI, PI / 2, PI, "half turns"},
  };
  std::mt19937_64 rng(20240611);
  std::uniform_real_distribution<double> ang(-PI, PI), pos(-20, 20);
  for (int k = 0; k < 30; ++k)
    piles.push_back({pos(rng), pos(rng), pos(rng), ang(rng), ang(rng), ang(rng), "random"});

  for (const Pile3& p : piles) {
    SCOPED_TRACE(p.why);
    setpile(7, p);
    MAT6 TF, TD, L2G, G2L;
    // Garbage in the outputs must not survive.
    for (int k = 0; k < 37; ++k)
      TF[k] = TD[k] = L2G[k] = G2L[k] = 12345.0;
    PTRAN(7, TF, TD, L2G, G2L);

    for (int r = 1; r <= 6; ++r)
      for (int c = 1; c <= 6; ++c) {
        // TDISP is the transpose of TFORCE bit for bit, TG2LOC that of TLOC2G.
        EXPECT_EQ(std::memcmp(&TD[MIDX(r, c, 6)], &TF[MIDX(c, r, 6)], sizeof(double)), 0);
        EXPECT_EQ(std::memcmp(&G2L[MIDX(r, c, 6)], &L2G[MIDX(c, r, 6)], sizeof(double)), 0);
        // The rotation is block diagonal with two equal blocks.
        bool sameblock = (r - 1) / 3 == (c - 1) / 3;
        if (!sameblock) {
          EXPECT_EQ(at(L2G, r, c, 6), 0.0);
        } else {
          EXPECT_EQ(at(L2G, r, c, 6), at(L2G, (r - 1) % 3 + 1, (c - 1) % 3 + 1, 6));
        }
      }

    // R orthonormal with determinant +1; TG2LOC * TLOC2G = I.
    double R[3][3];
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        R[r][c] = at(L2G, r + 1, c + 1, 6);
    double det = R[0][0] * (R[1][1] * R[2][2] - R[1][2] * R[2][1]) -
                 R[0][1] * (R[1][0] * R[2][2] - R[1][2] * R[2][0]) +
                 R[0][2] * (R[1][0] * R[2][1] - R[1][1] * R[2][0]);
    EXPECT_NEAR(det, 1.0, 1e-14);
    double prod[37];
    MATMUL6(prod + 0, G2L, L2G + 0, 6);
    for (int r = 1; r <= 6; ++r)
      for (int c = 1; c <= 6; ++c)
        EXPECT_NEAR(prod[MIDX(r, c, 6)], r == c ? 1.0 : 0.0, 1e-14);

    // TFORCE carries a head force to (F, r x F); TDISP carries a cap
    // displacement to (u + theta x r, theta).
    const double rr[3] = {p.x, p.y, p.z};
    const double FU[7] = {0, 0.3, -1.1, 2.5, -0.7, 1.9, 0.4};
    double out[7];
    MATMUL6(out, TF, FU, 1);
    double m[3];
    cross(rr, &FU[1], m);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(out[k + 1], FU[k + 1]);
      EXPECT_NEAR(out[k + 4], FU[k + 4] + m[k], 1e-13);
    }
    MATMUL6(out, TD, FU, 1);
    double t[3];
    cross(&FU[4], rr, t);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(out[k + 1], FU[k + 1] + t[k], 1e-13);
      EXPECT_EQ(out[k + 4], FU[k + 4]);
    }
  }
}

TEST_F(Ptran, MomentArmsAndAxisConventions) {
  MAT6 TF, TD, L2G, G2L;
  double F[7] = {}, out[7];

  // A lateral force FY = 1 at depth X = 2 turns the cap about +Z by 2.
  setpile(1, {2, 0, 0, 0, PI / 2, 0, ""});
  PTRAN(1, TF, TD, L2G, G2L);
  F[2] = 1.0;
  MATMUL6(out, TF, F, 1);
  EXPECT_EQ(out[6], 2.0);
  EXPECT_EQ(out[4], 0.0);
  EXPECT_EQ(out[5], 0.0);
  // Vertical pile, alpha = theta = 0: pile axes are the global axes.
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 6; ++c)
      EXPECT_NEAR(at(L2G, r, c, 6), r == c ? 1.0 : 0.0, 1e-16);

  // An axial force FX = 1 at Y = 3 gives MZ = -3.
  setpile(1, {0, 3, 0, 0, PI / 2, 0, ""});
  PTRAN(1, TF, TD, L2G, G2L);
  F[1] = 1.0;
  F[2] = 0.0;
  MATMUL6(out, TF, F, 1);
  EXPECT_EQ(out[6], -3.0);

  // Vertical pile with alpha = pi/2: section axis y on +Z, z on -Y.
  setpile(1, {0, 0, 0, PI / 2, PI / 2, 0, ""});
  PTRAN(1, TF, TD, L2G, G2L);
  const double ywant[3] = {0, 0, 1}, zwant[3] = {0, -1, 0};
  for (int r = 1; r <= 3; ++r) {
    EXPECT_NEAR(at(L2G, r, 1, 6), r == 1 ? 1.0 : 0.0, 1e-16);
    EXPECT_NEAR(at(L2G, r, 2, 6), ywant[r - 1], 1e-16);
    EXPECT_NEAR(at(L2G, r, 3, 6), zwant[r - 1], 1e-16);
  }

  // A pile battered 30 degrees from the horizontal towards +Z: its axis runs
  // down (+X) and out along +Z; with theta = 0 the section axis z stays
  // horizontal.
  setpile(1, {0, 0, 0, PI / 2, PI / 6, 0, ""});
  PTRAN(1, TF, TD, L2G, G2L);
  EXPECT_NEAR(at(L2G, 1, 1, 6), 0.5, 1e-15);
  EXPECT_NEAR(at(L2G, 2, 1, 6), 0.0, 1e-15);
  EXPECT_NEAR(at(L2G, 3, 1, 6), std::sqrt(3.0) / 2, 1e-15);
  EXPECT_EQ(at(L2G, 1, 3, 6), 0.0);
}

TEST_F(Ptran, TwoDimensionalMatricesInTheirArgumentOrder) {
  struct Case {
    double x, y, s;
    const char* why;
  } cases[] = {
      {0, 0, 0, "head at the origin, vertical: all identities"},
      {2, 5, 0, "vertical pile: identity rotations, lever terms only"},
      {2, 5, 0.3, "battered towards +Y"},
      {-1, -4, -0.45, "battered towards -Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    PILEDAT.XHEAD[3] = c.x;
    PILEDAT.YHEAD[3] = c.y;
    PILEDAT.SLOPE[3] = c.s;
    MAT3 second, third, first, fourth;
    for (int k = 0; k < 10; ++k)
      second[k] = third[k] = first[k] = fourth[k] = -9.0;
    PTRAN2D(3, first, second, third, fourth);
    MAT3& TF = first;
    MAT3& L2G = second; // the rotation comes second
    MAT3& TD = third;
    MAT3& G2L = fourth;

    // Force transfer: (FX, FY, M) at the head gives M - Y FX + X FY.
    const double F[4] = {0, 1.5, -2.0, 0.25};
    double out[4];
    MATMUL3(out, TF, F, 1);
    EXPECT_EQ(out[1], 1.5);
    EXPECT_EQ(out[2], -2.0);
    EXPECT_DOUBLE_EQ(out[3], 0.25 - c.y * 1.5 + c.x * -2.0);
    // Displacement transfer: (u - Y r, v + X r, r).
    MATMUL3(out, TD, F, 1);
    EXPECT_DOUBLE_EQ(out[1], 1.5 - c.y * 0.25);
    EXPECT_DOUBLE_EQ(out[2], -2.0 + c.x * 0.25);
    EXPECT_EQ(out[3], 0.25);
    // The pile axis (local x) is (cos s, sin s) in the X-Y plane.
    EXPECT_EQ(at(L2G, 1, 1, 3), std::cos(c.s));
    EXPECT_EQ(at(L2G, 2, 1, 3), std::sin(c.s));
    for (int r = 1; r <= 3; ++r)
      for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(at(TD, r, k, 3), at(TF, k, r, 3));
        EXPECT_EQ(at(G2L, r, k, 3), at(L2G, k, r, 3));
        if (c.s == 0.0) {
          EXPECT_EQ(at(L2G, r, k, 3), r == k ? 1.0 : 0.0);
        }
      }
    EXPECT_EQ(at(L2G, 3, 3, 3), 1.0);
    EXPECT_EQ(at(L2G, 1, 3, 3), 0.0);
  }
}
