// The pile-head stiffness from beam-column elements against closed forms:
// a long uniform pile on uniform Winkler springs (Hetényi), a single element
// on a stiff tip spring (propped cantilever), the head connections, the
// axial-force switch, zero and huge springs, the tip spring counted once and
// the bending stiffness looked up one node up the pile.
#include "capstiff/capstiff_support.h"
#include "control/test_support.h"

#include "capstiff/phstf.h"
#include "base/numeric.h"
#include "records/nodes.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/results.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

double at6(const double* K, int r, int c) {
  return K[MIDX(r, c, 6)];
}
double at3(const double* K, int r, int c) {
  return K[MIDX(r, c, 3)];
}

void expectnear(double got, double want, double rel, const std::string& why) {
  EXPECT_NEAR(got, want, rel * std::fabs(want)) << why;
}

// The largest |K(r, c) - K(c, r)| relative to the largest entry.
double asymmetry(const double* K, int n) {
  double big = 0.0, d = 0.0;
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= n; ++c) {
      big = std::max(big, std::fabs(K[MIDX(r, c, n)]));
      d = std::max(d, std::fabs(K[MIDX(r, c, n)] - K[MIDX(c, r, n)]));
    }
  return big > 0.0 ? d / big : d;
}

// A long pile on Winkler springs: EIz 8e9, EIy 1.6e10, k 2e5, 100
// increments of 2 (L = 200): beta_z = (k / 4 EIz)^(1/4) = 0.05, so
// beta L = 10 and beta h = 0.1 in the z plane, 8.4 and 0.084 in the y plane.
struct Winkler {
  double EIz = 8e9, EIy = 1.6e10, k = 2e5, h = 2.0;
  int ninc = 100;
  double beta(double EI) const { return std::pow(k / (4.0 * EI), 0.25); }
};

void longpile(int ndim, const Winkler& w, int conn) {
  TempDir dir;
  cstreset(1, 0, ndim);
  cstpile(1, 1, w.ninc, w.h, w.EIz, w.EIy);
  cstsprings(1, winkler(w.k, w.h, w.ninc), 123.0, 456.0);
  PILEDAT.CONNZ[1] = PILEDAT.CONNY[1] = conn;
}

} // namespace

// Hetényi, Beams on Elastic Foundation (1946): the end of a semi-infinite
// beam on a Winkler foundation, beta = (k / 4 EI)^(1/4), takes 4 EI beta^3 of
// shear per unit deflection with the rotation held, 2 EI beta of moment per
// unit rotation with the deflection held, and 2 EI beta^2 couples the two;
// with x down the pile the coupling is +2 EI beta^2 in the x-y plane
// (rotation about z = dv/dx) and -2 EI beta^2 in the x-z plane (rotation
// about y = -dw/dx). The lumped-spring chain (k h inside, k h / 2 at the
// ends) comes within 1 %.
TEST(Phstf, LongPileOnWinklerSpringsMatchesHetenyiFixedHead) {
  const Winkler w;
  longpile(3, w, 2);
  double K[37];
  PHSTF(1, 0, K);
  const double bz = w.beta(w.EIz), by = w.beta(w.EIy);
  ASSERT_NEAR(bz, 0.05, 1e-12);
  const struct {
    int r, c;
    double want;
    const char* why;
  } cases[] = {
      {2, 2, 4 * w.EIz * std::pow(bz, 3), "shear per deflection, x-y plane"},
      {6, 6, 2 * w.EIz * bz, "moment per rotation about z"},
      {2, 6, 2 * w.EIz * bz * bz, "coupling of the x-y plane, positive"},
      {3, 3, 4 * w.EIy * std::pow(by, 3), "shear per deflection, x-z plane (EIy)"},
      {5, 5, 2 * w.EIy * by, "moment per rotation about y (EIy)"},
      {3, 5, -2 * w.EIy * by * by, "coupling of the x-z plane, negative"},
  };
  for (const auto& c : cases) {
    expectnear(at6(K, c.r, c.c), c.want, 0.01, c.why);
    expectnear(at6(K, c.c, c.r), c.want, 0.01, c.why);
  }
  EXPECT_EQ(at6(K, 1, 1), 123.0) << "the axial secant stiffness of the pass";
  EXPECT_EQ(at6(K, 4, 4), 456.0) << "the torsional secant stiffness of the pass";
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 6; ++c) {
      const bool plane = (r == 2 || r == 6)   ? (c == 2 || c == 6)
                         : (r == 3 || r == 5) ? (c == 3 || c == 5)
                                              : r == c;
      if (!plane) {
        EXPECT_EQ(at6(K, r, c), 0.0) << "no coupling between planes: " << r << "," << c;
      }
    }
  EXPECT_LT(asymmetry(K, 6), 1e-12);

  // The free-head values by condensation: 2 EI beta^3 of shear per unit
  // deflection when the head may rotate, EI beta of moment per unit rotation
  // when it may move sideways.
  const double freev = at6(K, 2, 2) - at6(K, 2, 6) * at6(K, 6, 2) / at6(K, 6, 6);
  const double freer = at6(K, 6, 6) - at6(K, 6, 2) * at6(K, 2, 6) / at6(K, 2, 2);
  expectnear(freev, 2 * w.EIz * std::pow(bz, 3), 0.01, "free head: 2 EI beta^3");
  expectnear(freer, w.EIz * bz, 0.01, "free head: EI beta");
}

TEST(Phstf, LongPileWithPinnedHeadKeepsTwoEIBetaCubed) {
  const Winkler w;
  longpile(3, w, 1);
  double K[37];
  PHSTF(1, 0, K);
  const double bz = w.beta(w.EIz), by = w.beta(w.EIy);
  expectnear(at6(K, 2, 2), 2 * w.EIz * std::pow(bz, 3), 0.01, "pinned head, x-y plane");
  expectnear(at6(K, 3, 3), 2 * w.EIy * std::pow(by, 3), 0.01, "pinned head, x-z plane");
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(at6(K, 5, k), 0.0);
    EXPECT_EQ(at6(K, k, 6), 0.0);
  }
}

TEST(Phstf, TwoDimensionalLongPileMatchesHetenyi) {
  const Winkler w;
  longpile(2, w, 2);
  double K[10];
  PHSTF2D(1, 0, K);
  const double b = w.beta(w.EIz);
  expectnear(at3(K, 2, 2), 4 * w.EIz * std::pow(b, 3), 0.01, "4 EI beta^3");
  expectnear(at3(K, 3, 3), 2 * w.EIz * b, 0.01, "2 EI beta");
  expectnear(at3(K, 2, 3), 2 * w.EIz * b * b, 0.01, "+2 EI beta^2");
  expectnear(at3(K, 3, 2), 2 * w.EIz * b * b, 0.01, "+2 EI beta^2");
  EXPECT_EQ(at3(K, 1, 1), 123.0);
  EXPECT_EQ(at3(K, 1, 2), 0.0);
  EXPECT_EQ(at3(K, 1, 3), 0.0);
}

// One element of length L on a tip spring a million million times its own
// lateral stiffness: the head sees a propped cantilever, 3 EI / L^3,
// 3 EI / L^2 and 3 EI / L (any structural analysis text), with the signs of
// the two planes.
TEST(Phstf, OneElementOnAStiffTipSpringIsAProppedCantilever) {
  TempDir dir;
  cstreset(1, 0, 3);
  const double EI = 1e6, L = 100.0;
  cstpile(1, 1, 1, L, EI, EI);
  cstsprings(1, {0.0, 1e12 * 3 * EI / (L * L * L)});
  double K[37];
  PHSTF(1, 0, K);
  const double kv = 3 * EI / (L * L * L), kc = 3 * EI / (L * L), kr = 3 * EI / L;
  const struct {
    int r, c;
    double want;
  } cases[] = {{2, 2, kv}, {3, 3, kv}, {2, 6, kc}, {3, 5, -kc}, {5, 5, kr}, {6, 6, kr}};
  for (const auto& c : cases)
    expectnear(at6(K, c.r, c.c), c.want, 1e-9, "propped cantilever");

  cstreset(1, 0, 2);
  cstpile(1, 1, 1, L, EI, EI);
  cstsprings(1, {0.0, 1e12 * 3 * EI / (L * L * L)});
  double K2[10];
  PHSTF2D(1, 0, K2);
  expectnear(at3(K2, 2, 2), kv, 1e-9, "2-D propped cantilever");
  expectnear(at3(K2, 2, 3), kc, 1e-9, "2-D propped cantilever");
  expectnear(at3(K2, 3, 3), kr, 1e-9, "2-D propped cantilever");
}

// The head connections on one pile (Winkler springs, a short chain): the
// pinned head and the spring head without a spring release the rotation
// (Kh(t,t) - Kh(t,d)^2 / Kh(d,d) and zeros); a huge spring tends to the fixed
// head; the axial switch with no axial force changes nothing.
TEST(Phstf, HeadConnectionsAndTheAxialSwitch) {
  TempDir dir;
  cstreset(1, 0, 3);
  cstpile(1, 1, 10, 12.0, 5e8, 7e8);
  cstsprings(1, winkler(1e4, 12.0, 10), 1.0, 2.0);
  double F[37];
  PHSTF(1, 0, F);

  const struct {
    int conn;
    double spring;
    int iax;
    const char* why;
  } released[] = {{1, 0.0, 0, "pinned"}, {3, 0.0, 0, "spring code without a spring"}};
  for (const auto& c : released) {
    PILEDAT.CONNZ[1] = PILEDAT.CONNY[1] = c.conn;
    PILEDAT.SPRNGZ[1] = PILEDAT.SPRNGY[1] = c.spring;
    double K[37];
    PHSTF(1, c.iax, K);
    expectnear(at6(K, 2, 2), at6(F, 2, 2) - at6(F, 2, 6) * at6(F, 2, 6) / at6(F, 6, 6), 1e-12,
               c.why);
    expectnear(at6(K, 3, 3), at6(F, 3, 3) - at6(F, 3, 5) * at6(F, 3, 5) / at6(F, 5, 5), 1e-12,
               c.why);
    for (int d : {5, 6})
      for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(at6(K, d, k), 0.0) << c.why;
        EXPECT_EQ(at6(K, k, d), 0.0) << c.why;
      }
  }

  PILEDAT.CONNZ[1] = PILEDAT.CONNY[1] = 3;
  PILEDAT.SPRNGZ[1] = PILEDAT.SPRNGY[1] = 1e20;
  double H[37];
  PHSTF(1, 0, H);
  for (int k = 1; k <= 36; ++k)
    EXPECT_NEAR(H[k], F[k], 1e-6 * std::fabs(F[MIDX(6, 6, 6)]) + 1e-9 * std::fabs(F[k]))
        << "a huge head spring is a fixed head";

  // A spring in series with the head rotation: with c = Kh(d,d) and
  // f = 1 + c / k the rotation term is c / f (springs in series).
  PILEDAT.SPRNGZ[1] = PILEDAT.SPRNGY[1] = at6(F, 6, 6);
  double S[37];
  PHSTF(1, 0, S);
  expectnear(at6(S, 6, 6), 0.5 * at6(F, 6, 6), 1e-12, "two equal springs in series");
  expectnear(at6(S, 2, 6), 0.5 * at6(F, 2, 6), 1e-12, "coupling over f = 2");

  PILEDAT.CONNZ[1] = PILEDAT.CONNY[1] = 2;
  double A[37];
  PHSTF(1, 1, A);
  for (int k = 1; k <= 36; ++k)
    EXPECT_EQ(A[k], F[k]) << "axial switch with P = 0, entry " << k;
}

// With the axial switch and a compressive head force P the lateral terms
// soften; one element on a stiff tip spring has the closed form of the
// element with coefficient 1 on P / L (not 6/5): the condensed head stiffness
// of a propped element with geometric terms, from the element table by hand.
TEST(Phstf, AxialForceSoftensTheLateralTerms) {
  TempDir dir;
  cstreset(1, 0, 2);
  const double EI = 1e6, L = 100.0, P = 500.0;
  cstpile(1, 1, 1, L, EI, EI);
  cstsprings(1, {0.0, 1e14}, 0.0, 0.0, P);
  double K[10];
  PHSTF2D(1, 1, K);
  // Lower node: deflection held by the spring, rotation free; upper node the
  // head. Eliminating the lower rotation (element entries with P):
  // k33 = 4EI/L - 2PL/15, k36 = 2EI/L + PL/30, k35 = 6EI/L^2 - P/10,
  // k55 = 12EI/L^3 - P/L, k56 = 6EI/L^2 - P/10, k66 = 4EI/L - 2PL/15.
  const double k33 = 4 * EI / L - 2 * P * L / 15, k36 = 2 * EI / L + P * L / 30;
  const double k35 = 6 * EI / (L * L) - P / 10, k55 = 12 * EI / (L * L * L) - P / L;
  const double k56 = 6 * EI / (L * L) - P / 10, k66 = k33;
  expectnear(at3(K, 2, 2), k55 - k35 * k35 / k33, 1e-9, "head shear per deflection");
  expectnear(at3(K, 2, 3), k56 - k35 * k36 / k33, 1e-9, "coupling");
  expectnear(at3(K, 3, 3), k66 - k36 * k36 / k33, 1e-9, "head moment per rotation");
}

// With no springs the chain moves freely: only the axial and torsional
// values remain (the bending entries vanish to rounding).
TEST(Phstf, ZeroSpringsLeaveOnlyTheAxialAndTorsionalTerms) {
  TempDir dir;
  cstreset(1, 0, 3);
  const double EI = 1e6, h = 10.0;
  cstpile(1, 1, 8, h, EI, EI);
  cstsprings(1, std::vector<double>(9, 0.0), 7.0, 9.0);
  double K[37];
  PHSTF(1, 0, K);
  const double scale = EI / (h * h * h);
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 6; ++c) {
      if (r == 1 && c == 1) {
        EXPECT_EQ(K[MIDX(r, c, 6)], 7.0);
      } else if (r == 4 && c == 4) {
        EXPECT_EQ(K[MIDX(r, c, 6)], 9.0);
      } else {
        EXPECT_LT(std::fabs(K[MIDX(r, c, 6)]), 1e-8 * scale) << r << "," << c;
      }
    }
}

// A beam with no load and no spring between its ends is a cubic, so two
// elements with the tip spring at the tip equal one element of twice the
// length: a tip spring added in every element would double it.
TEST(Phstf, TheTipSpringActsOnce) {
  TempDir dir;
  cstreset(1, 0, 3);
  const double EI = 2e6, h = 50.0, tip = 40.0;
  cstpile(1, 1, 2, h, EI, EI);
  cstsprings(1, {0.0, 0.0, tip});
  double two[37];
  PHSTF(1, 0, two);
  cstpile(1, 1, 1, 2 * h, EI, EI);
  cstsprings(1, {0.0, tip});
  double one[37];
  PHSTF(1, 0, one);
  for (int k = 1; k <= 36; ++k)
    EXPECT_NEAR(two[k], one[k], 1e-9 * std::fabs(one[MIDX(6, 6, 6)])) << k;
}

// Node k takes the bending stiffness at node k - 1: with a stiffer section
// below the first increment (from node 2 on), a two-increment pile still
// uses the upper section's value everywhere (node 3 looks up node 2, at the
// boundary, where the upper section ends).
TEST(Phstf, BendingStiffnessIsLookedUpOneNodeUp) {
  TempDir dir;
  cstreset(1, 0, 2);
  const double EI = 3e6, h = 40.0;
  cstpile(1, 1, 2, h, EI, EI);
  cstsprings(1, {0.0, 0.0, 1e14});
  double uniform[10];
  PHSTF2D(1, 0, uniform);

  PsectRec& s = PSECT;
  PROPTAB.NSECT[1] = 2;
  s.SECTO[1][1] = h;
  s.SECFROM[1][2] = h;
  s.SECTO[1][2] = 2 * h;
  s.SECFROM[1][3] = 1.2000000476837158 * 2 * h;
  s.SECEIZ1[1][2] = s.SECEIZ2[1][2] = 50 * EI;
  double K[10];
  PHSTF2D(1, 0, K);
  for (int k = 1; k <= 9; ++k)
    EXPECT_NEAR(K[k], uniform[k], 1e-12 * std::fabs(uniform[MIDX(3, 3, 3)])) << k;
}

// A pile without bending stiffness meets a zero pivot in every element: the
// chain carries nothing, and a pinned head then has no rotation to release
// (no division by its zero stiffness).
TEST(Phstf, NoBendingStiffnessAndAPinnedHead) {
  TempDir dir;
  cstreset(1, 0, 3);
  cstpile(1, 1, 4, 10.0, 0.0, 0.0);
  cstsprings(1, winkler(100.0, 10.0, 4), 5.0, 6.0);
  PILEDAT.CONNZ[1] = PILEDAT.CONNY[1] = 1;
  double K[37];
  PHSTF(1, 0, K);
  for (int k = 1; k <= 36; ++k) {
    EXPECT_TRUE(std::isfinite(K[k])) << k;
    if (k != MIDX(1, 1, 6) && k != MIDX(4, 4, 6)) {
      EXPECT_EQ(K[k], 0.0) << k;
    }
  }
  EXPECT_EQ(K[MIDX(1, 1, 6)], 5.0);
  EXPECT_EQ(K[MIDX(4, 4, 6)], 6.0);
}

// Three-dimensional piles look their bending stiffness up along the pile
// axis (NDIST), two-dimensional ones by the vertical position (NDEPTH): on a
// battered pile whose nodes lie 0, 40, 80 along the axis and 0, 30, 60 deep,
// with a stiffer section from 35 on, node 3 (which takes the value at node
// 2) sees the stiff section along the axis and the upper one by depth. Each
// routine gives what it gives on a pile whose two positions agree with the
// one it reads.
TEST(Phstf, ThreeDimensionsLookAlongTheAxisTwoDimensionsByDepth) {
  const double EI = 3e6, h = 40.0;
  auto setup = [&](int ndim, const double (&dist)[3], const double (&depth)[3]) {
    cstreset(1, 0, ndim);
    cstpile(1, 1, 2, h, EI, EI);
    cstsprings(1, {0.0, 0.0, 1e14});
    PsectRec& s = PSECT;
    PROPTAB.NSECT[1] = 2;
    s.SECTO[1][1] = 35.0;
    s.SECFROM[1][2] = 35.0;
    s.SECTO[1][2] = 2 * h;
    s.SECFROM[1][3] = 1.2000000476837158 * 2 * h;
    s.SECEIZ1[1][2] = s.SECEIZ2[1][2] = 50 * EI;
    s.SECEIY1[1][2] = s.SECEIY2[1][2] = 50 * EI;
    for (int k = 1; k <= 3; ++k) {
      NODTAB.NDIST[1][k] = dist[k - 1];
      NODTAB.NDEPTH[1][k] = depth[k - 1];
    }
  };
  const double axis[3] = {0.0, 40.0, 80.0}, deep[3] = {0.0, 30.0, 60.0};
  TempDir dir;
  double K[37], along[37], down[37];
  setup(3, axis, deep);
  PHSTF(1, 0, K);
  setup(3, axis, axis);
  PHSTF(1, 0, along);
  setup(3, deep, deep);
  PHSTF(1, 0, down);
  EXPECT_GT(std::fabs(along[MIDX(2, 2, 6)] - down[MIDX(2, 2, 6)]),
            1e-3 * std::fabs(down[MIDX(2, 2, 6)]))
      << "the two positions must give different stiffnesses here";
  for (int k = 1; k <= 36; ++k)
    EXPECT_EQ(K[k], along[k]) << "three dimensions: along the axis, entry " << k;

  double K2[10], along2[10], down2[10];
  setup(2, axis, deep);
  PHSTF2D(1, 0, K2);
  setup(2, axis, axis);
  PHSTF2D(1, 0, along2);
  setup(2, deep, deep);
  PHSTF2D(1, 0, down2);
  EXPECT_GT(std::fabs(along2[MIDX(2, 2, 3)] - down2[MIDX(2, 2, 3)]),
            1e-3 * std::fabs(down2[MIDX(2, 2, 3)]));
  for (int k = 1; k <= 9; ++k)
    EXPECT_EQ(K2[k], down2[k]) << "two dimensions: by depth, entry " << k;
}
