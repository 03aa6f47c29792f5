// Group reduction factors of closely spaced piles: the estimate for one
// direction against the published side-by-side and in-line curves and hand
// evaluations of the engine's formula, the recombination in the direction
// of movement (weights and their fallbacks, the pure-torsion rule), and the
// tangent with moving factors against a closed form and against STIFF.
#include "pile/redfac.h"
#include "equilib/redstiff.h"

#include "equilib/capsol.h"
#include "equilib/capsol_support.h"
#include "base/numeric.h"
#include "equilib/rfactab.h"
#include "equilib/fvec.h"
#include "pile/topforce.h"
#include "records/input.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <vector>

namespace {

// Pair factors of the curves, f = a (s/b)^e with the float constants
// (0.64, 0.34), (0.70, 0.26), (0.48, 0.38), evaluated by an independent
// script (python3, the constants taken through single precision):
constexpr double SIDE3 = 0.929824943913298;   // side by side at 3 diameters
constexpr double LEAD3 = 0.9314285683778132;  // in line, leading, 3 diameters
constexpr double TRAIL3 = 0.7286975379667823; // in line, trailing, 3 diameters
constexpr double SIDE2 = 0.8100842040422934;  // side by side at 2 diameters
// Skewed 3 x 3 diameters, the engine's rule with the full spacing r = sqrt(18)
// in both curves: sqrt((sin 45 min(1, .64 r^.34))^2 + (cos 45 .48 r^.38)^2).
constexpr double SKEW3 = 0.9195141802829637;

struct PlanPile {
  double y, z;          // head coordinates (diameters of 1 unit)
  double nopile = 1.0;  // piles the row stands for (2-D)
  double spacing = 0.0; // spacing of the row (2-D)
  int prop = 1;
};

// A group of piles whose property p has the top diameter diam[p - 1].
void plan(int ndim, const std::vector<PlanPile>& piles, std::vector<double> diam = {1.0},
          int irfavd = 0) {
  OPTIONS.NDIM = ndim;
  OPTIONS.IRFAVD = irfavd;
  PiledatRec& d = PILEDAT;
  d.NPILE = static_cast<int>(piles.size());
  for (int p = 1; p <= static_cast<int>(diam.size()); ++p)
    PSECT.SECD1[p][1] = diam[p - 1];
  for (int i = 1; i <= d.NPILE; ++i) {
    const PlanPile& q = piles[i - 1];
    d.CORY[i] = q.y;
    d.CORZ[i] = q.z;
    d.YHEAD[i] = -99.0;
    d.NOPILE[i] = q.nopile;
    d.SPACING[i] = q.spacing;
    d.PILPROP[i] = q.prop;
    d.RFP0[i] = d.RFY0[i] = d.RFP1[i] = d.RFY1[i] = d.RFP2[i] = d.RFY2[i] = -1.0;
  }
}

} // namespace

TEST(GroupFactors, EstimateForOneDirection) {
  struct Case {
    int ndim;
    std::vector<PlanPile> piles;
    double dir;
    std::vector<double> rfp; // expected RFP1 per pile
    const char* why;
    std::vector<double> diam = {1.0};
    int irfavd = 0;
  };
  // 2-D rows at spacing 2 of one pile: offsets 0, +-2 (three piles),
  // +-1 (two), +-1, +-3 (four), 0, +-2, +-4 (five); the factor is the mean
  // over the row of each position's product of pair factors (by hand:
  // f(2) = SIDE2, f(4) and beyond = 1).
  const double row3 = (SIDE2 * SIDE2 + 2 * SIDE2) / 3;
  const double row4 = (2 * SIDE2 * SIDE2 + 2 * SIDE2) / 4;
  const double row5 = (3 * SIDE2 * SIDE2 + 2 * SIDE2) / 5;
  const Case cases[] = {
      {3, {{0, 0}}, 1, {1.0}, "a single pile has no neighbour"},
      {3, {{0, 0}, {0, 3}}, 1, {SIDE3, SIDE3}, "side by side at 3 D (published 0.9298)"},
      {3, {{0, 0}, {0, 6}}, 1, {1.0, 1.0}, "side by side at 6 D: no reduction"},
      {3, {{0, 0}, {3, 0}}, 1, {TRAIL3, LEAD3}, "in line at 3 D: larger Y leads (published)"},
      {3, {{0, 0}, {3, 0}}, -1, {LEAD3, TRAIL3}, "direction -1 swaps leading and trailing"},
      {3, {{0, 0}, {9, 0}}, 1, {1.0, 1.0}, "in line beyond 8 D: no reduction"},
      {3, {{0, 0}, {3, 3}}, 1, {SKEW3, 1.0}, "skewed 3 D x 3 D: trailing 0.9195, leading 1"},
      {3, {{0, 0}, {0, 0}}, 1, {0.0, 0.0}, "coincident piles take each other's resistance"},
      {2, {{0, 0, 1}}, 1, {1.0}, "a 2-D row of one pile"},
      {2, {{0, 0, 3, 2}}, 1, {row3}, "2-D row of 3: offsets 0, +S, -S"},
      {2, {{0, 0, 2, 2}}, 1, {SIDE2}, "2-D row of 2: offsets +S/2, -S/2"},
      {2, {{0, 0, 2.7, 2}}, 1, {SIDE2}, "2-D NOPILE 2.7 truncated to 2 positions and mean"},
      {2, {{0, 0, 4, 2}}, 1, {row4}, "2-D row of 4: +-S/2, +-3S/2"},
      {2, {{0, 0, 5, 2}}, 1, {row5}, "2-D row of 5: 0, +-S, +-2S"},
      {2, {{0, 0, 2, 0}}, 1, {0.0}, "2-D spacing 0: the row's piles coincide"},
      {2, {{0, 0, 0.5, 2}}, 1, {1.0}, "2-D NOPILE below 1: no position, factor 1, not 0/0"},
      {2, {{0, 0, 1}, {3, 0, 1}}, 1, {TRAIL3, LEAD3}, "2-D rows in line along Y"},
      {3,
       {{0, 0, 1, 0, 1}, {0, 4.5, 1, 0, 2}},
       1,
       {SIDE3, SIDE3},
       "IRFAVD 1: mean diameter 1.5, 4.5 apart is 3 D",
       {1.0, 2.0},
       1},
      {3,
       {{0, 0, 1, 0, 1}, {0, 4.5, 1, 0, 2}},
       1,
       {1.0, 1.0},
       "IRFAVD 0: pile 1's diameter for every pair, 4.5 D",
       {1.0, 2.0},
       0},
  };
  for (const Case& c : cases) {
    plan(c.ndim, c.piles, c.diam, c.irfavd);
    REDFACY(c.dir);
    for (int i = 1; i <= PILEDAT.NPILE; ++i) {
      EXPECT_NEAR(PILEDAT.RFP1[i], c.rfp[i - 1], 1e-13) << c.why << ", pile " << i;
      EXPECT_EQ(PILEDAT.RFY1[i], 1.0) << c.why;
      const bool placed = std::trunc(PILEDAT.NOPILE[i]) >= 1;
      EXPECT_EQ(PILEDAT.YHEAD[i], placed ? PILEDAT.CORY[i] : -99.0) << c.why;
    }
  }
}

TEST(GroupFactors, PublishedCurvesWithinTheirPrecision) {
  // Reese and Van Impe's curves for two 1 m piles 3 m apart: side by side
  // 0.9298 each; in line 0.7287 trailing, 0.9314 leading.
  plan(3, {{0, 0}, {0, 3}});
  REDFACY(1.0);
  EXPECT_NEAR(PILEDAT.RFP1[1], 0.9298, 1e-4);
  plan(3, {{0, 0}, {3, 0}});
  REDFACY(1.0);
  EXPECT_NEAR(PILEDAT.RFP1[1], 0.7287, 1e-4);
  EXPECT_NEAR(PILEDAT.RFP1[2], 0.9314, 1e-4);
}

TEST(GroupFactors, AlongZSwapsTheRolesOfYAndZ) {
  // In line along Z: REDFACZ sees leading and trailing, REDFACY side by side.
  plan(3, {{0, 0}, {0, 3}});
  REDFACZ(1.0);
  EXPECT_NEAR(PILEDAT.RFP2[1], TRAIL3, 1e-13);
  EXPECT_NEAR(PILEDAT.RFP2[2], LEAD3, 1e-13);
  EXPECT_EQ(PILEDAT.RFY2[1], 1.0);
  EXPECT_EQ(PILEDAT.RFP1[1], -1.0) << "the Y set is not touched";
}

TEST(GroupFactors, NoPilesLooksUpNoProperty) {
  plan(3, {});
  PILEDAT.PILPROP[1] = 1 << 30; // would index far outside PSECT
  PILEDAT.RFP1[1] = -1.0;
  REDFACY(1.0);
  REDFACZ(1.0);
  EXPECT_EQ(PILEDAT.RFP1[1], -1.0);
  EXPECT_EQ(reduction_positions(), 0.0);
}

TEST(GroupFactors, PositionCountAndCoincidentPiles) {
  plan(2, {{0, 0, 3, 2}, {5, 0, 2.7, 0}, {9, 0, 0.5, 2}});
  EXPECT_EQ(reduction_positions(), 5.0);
  bool co[MXPSLT + 1];
  EXPECT_EQ(coincident_piles(co), 1);
  EXPECT_TRUE(co[2]) << "a row of two at spacing 0";
  EXPECT_FALSE(co[1]);
  EXPECT_FALSE(co[3]);

  plan(3, {{1, 2}, {4, 0}, {1, 2}, {7, 7}});
  EXPECT_EQ(coincident_piles(co), 2);
  EXPECT_TRUE(co[1] && co[3] && !co[2] && !co[4]);

  // A row that alone needs more positions than an estimate holds.
  plan(2, {{0, 0, 1e12, 1}});
  EXPECT_EQ(reduction_positions(), 1e12);
  PILEDAT.RFP1[1] = -1.0;
  REDFACY(1.0);
  EXPECT_EQ(PILEDAT.RFP1[1], -1.0) << "left unchanged, never overflowing the table";
}

TEST(GroupFactors, LargestGroupFits) {
  // 2500 piles, the capacity, on a 50 x 50 grid at 10 D: every pair is
  // beyond 8 D, so every factor is 1.
  std::vector<PlanPile> grid;
  for (int a = 0; a < 50; ++a)
    for (int b = 0; b < 50; ++b)
      grid.push_back({10.0 * a, 10.0 * b});
  plan(3, grid);
  REDFACY(1.0);
  for (int i = 1; i <= MXPILE; ++i)
    ASSERT_EQ(PILEDAT.RFP1[i], 1.0) << i;
}

// ---- Recombination in the direction of movement ----

namespace {

// Two piles 3 D apart along Y: the Y set is (TRAIL3, LEAD3) for movement
// +Y and (LEAD3, TRAIL3) for -Y; the Z set is side by side, SIDE3 each.
void inline2() {
  plan(3, {{0, 0}, {3, 0}});
}

double combine(double y, double z, double wy, double wz) {
  const double c = std::hypot(wy, wz);
  return std::hypot(y * wy / c, z * wz / c);
}

} // namespace

TEST(GroupFactors, RecombinationWeights) {
  struct Case {
    int opt;
    double U2, U3, P2, P3;
    double movy, movz;
    int iter, torsion;
    double p1, p2; // expected RFP1 of the two piles
    const char* why;
  };
  const Case cases[] = {
      {1, 0, 0, 0, 0, 1, 1, 1, 0, TRAIL3, LEAD3, "IRFOPT 1, no U or P: weights (1, 0)"},
      {1, 0, 0, 3, 4, 1, 1, 1, 0, combine(TRAIL3, SIDE3, 3, 4), combine(LEAD3, SIDE3, 3, 4),
       "IRFOPT 1, no U: the load's direction"},
      {1, -0.6, 0.8, 3, 4, 1, 1, 1, 0, combine(LEAD3, SIDE3, 0.6, 0.8),
       combine(TRAIL3, SIDE3, 0.6, 0.8), "IRFOPT 1: U moving -Y swaps the Y set"},
      {1, 0, 1e-3, 0, 0, 1, 1, 1, 0, SIDE3, SIDE3, "IRFOPT 1, moving along Z: the Z set"},
      {3, 5, 5, 0, 0, 0, 0, 1, 0, combine(TRAIL3, SIDE3, 1, 1), combine(LEAD3, SIDE3, 1, 1),
       "IRFOPT 3, no movement defined: directions +, weights (1, 1)"},
      {3, 5, 5, 0, 0, -3, 4, 1, 0, combine(LEAD3, SIDE3, 3, 4), combine(TRAIL3, SIDE3, 3, 4),
       "IRFOPT 3: the defined movement, not U"},
      {1, -1e-3, 0, 0, 0, 1, 1, 20, 1, LEAD3, TRAIL3, "torsion at iteration 20: still U"},
      {1, -1e-3, 0, 0, 0, 1, 1, 21, 1, combine(TRAIL3, SIDE3, 1, 1), combine(LEAD3, SIDE3, 1, 1),
       "pure torsion at iteration 21: + directions, (1, 1)"},
      {1, -1e-3, 0, 0, 0, 1, 1, 21, 0, LEAD3, TRAIL3, "iteration 21 without torsion"},
      {3, 0, 0, 0, 0, -3, 4, 21, 1, combine(LEAD3, SIDE3, 3, 4), combine(TRAIL3, SIDE3, 3, 4),
       "IRFOPT 3 under torsion keeps the movement's weights"},
  };
  for (const Case& c : cases) {
    inline2();
    OPTIONS.IRFOPT = c.opt;
    OPTIONS.RFMOVY = c.movy;
    OPTIONS.RFMOVZ = c.movz;
    const double U[7] = {0, 0.01, c.U2, c.U3, 0, 0, 0};
    const double P[7] = {0, 1e5, c.P2, c.P3, 0, 0, 0};
    REDFAC(U, P, c.iter, c.torsion);
    EXPECT_NEAR(PILEDAT.RFP1[1], c.p1, 1e-13) << c.why;
    EXPECT_NEAR(PILEDAT.RFP1[2], c.p2, 1e-13) << c.why;
    EXPECT_NEAR(PILEDAT.RFY1[1], 1.0, 1e-15) << c.why;
    // The directional sets stay: RFP0 the Y set, RFP2 the Z set.
    EXPECT_NEAR(PILEDAT.RFP2[1], SIDE3, 1e-13) << c.why;
    EXPECT_NEAR(PILEDAT.RFP0[1] + PILEDAT.RFP0[2], TRAIL3 + LEAD3, 1e-13) << c.why;
  }
}

TEST(GroupFactors, UserFactorsAreOnlyRecombined) {
  struct Case {
    int opt;
    double U2, U3, movy, movz;
    int iter, torsion;
    double p1;
    const char* why;
  };
  // RFP0 0.5 (along Y), RFP2 0.8 (along Z); RFY0 1, RFY2 0.6.
  const Case cases[] = {
      {2, 1e-3, 1e-3, 1, 1, 1, 0, std::sqrt((0.25 + 0.64) / 2), "IRFOPT 2: U's direction"},
      {2, 0, 0, 1, 1, 1, 0, 0.5, "IRFOPT 2, no U or P: the Y factors"},
      {2, 1e-3, 0, 1, 1, 21, 1, std::sqrt((0.25 + 0.64) / 2), "IRFOPT 2, late torsion: (1, 1)"},
      {4, 1e-3, 0, 3, 4, 1, 0, std::hypot(0.5 * 0.6, 0.8 * 0.8), "IRFOPT 4: the movement"},
      {4, 1e-3, 0, 0, 0, 1, 0, std::sqrt((0.25 + 0.64) / 2), "IRFOPT 4, no movement: (1, 1)"},
  };
  for (const Case& c : cases) {
    plan(3, {{0, 0}, {3, 0}});
    OPTIONS.IRFOPT = c.opt;
    OPTIONS.RFMOVY = c.movy;
    OPTIONS.RFMOVZ = c.movz;
    for (int i = 1; i <= 2; ++i) {
      PILEDAT.RFP0[i] = 0.5;
      PILEDAT.RFP2[i] = 0.8;
      PILEDAT.RFY0[i] = 1.0;
      PILEDAT.RFY2[i] = 0.6;
    }
    const double U[7] = {0, 0, c.U2, c.U3, 0, 0, 0};
    const double P[7] = {};
    REDFAC(U, P, c.iter, c.torsion);
    EXPECT_NEAR(PILEDAT.RFP1[1], c.p1, 1e-15) << c.why;
    EXPECT_EQ(PILEDAT.RFP0[1], 0.5) << c.why;
    EXPECT_EQ(PILEDAT.RFP2[1], 0.8) << c.why;
  }
}

// ---- Tangent with moving factors ----

namespace {

constexpr double KSPR = 1000.0;

// Six head springs scaled by the pile's p-multiplier in use: the cap force
// follows the factors, which follow the cap's direction.
void scaledspring(int pile, double* F, const double* u, int& /*status*/) {
  for (int k = 1; k <= 6; ++k)
    F[k] = -KSPR * PILEDAT.RFP1[pile] * u[k];
}

class UseScaledSpring {
public:
  UseScaledSpring() { CAPEVAL.HEADF = scaledspring; }
  ~UseScaledSpring() { CAPEVAL.HEADF = TOPFVEC; }
};

} // namespace

TEST(GroupFactors, TangentWithMovingFactorsMatchesClosedForm) {
  // One pile at the origin, user factors a = RFP0 along Y and b = RFP2
  // along Z (IRFOPT 2), U = (0, u2, u3, 0, 0, 0): F_i = -k r(U) U_i with
  // r = sqrt(a^2 u2^2 + b^2 u3^2) / sqrt(u2^2 + u3^2). By hand,
  // dr/du2 = u2 (a^2 - r^2) / (r n), dr/du3 = u3 (b^2 - r^2) / (r n),
  // n = u2^2 + u3^2, and K_ij = -k (r d_ij + U_i dr/dU_j).
  StageRun r(readtext(std::string(TARNO_TEST_DATA) + "/control/data/minimal.inp"));
  springsetup(1, 1.0, 0.01, 10);
  UseScaledSpring use;
  const double a = 0.5, b = 0.8, u2 = 0.3, u3 = 0.4;
  OPTIONS.IRFOPT = 2;
  PILEDAT.RFP0[1] = a;
  PILEDAT.RFP2[1] = b;
  PILEDAT.RFY0[1] = PILEDAT.RFY2[1] = 1.0;
  PILEDAT.RFP1[1] = 7.0; // stale: REDSTIFF recombines at every state

  const double U[7] = {0, 0, u2, u3, 0, 0, 0};
  const double dU[7] = {0, 0.1, 0.1, 0.1, 1e-3, 1e-3, 1e-3}; // iteration 3: steps 1e-7, 1e-11
  const double P[7] = {};
  double Kr[37];
  int st = 0;
  REDSTIFF(Kr, U, dU, P, 3, 0, 0, st);
  ASSERT_EQ(st, 0);

  const double n = u2 * u2 + u3 * u3;
  const double rr = std::sqrt(a * a * u2 * u2 + b * b * u3 * u3) / std::sqrt(n);
  double dr[7] = {};
  dr[2] = u2 * (a * a - rr * rr) / (rr * n);
  dr[3] = u3 * (b * b - rr * rr) / (rr * n);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) {
      const double want = -KSPR * ((i == j ? rr : 0.0) + U[i] * dr[j]);
      EXPECT_NEAR(Kr[(j - 1) * 6 + i], want, 1e-6 * KSPR) << i << "," << j;
    }
  // The factors of the last state, U with U(6) lowered: the same direction.
  EXPECT_NEAR(PILEDAT.RFP1[1], rr, 1e-12);
}

TEST(GroupFactors, TangentWithFixedFactorsEqualsStiff) {
  // A linear group (elastic subgrade, a linear stretch of the axial curve)
  // with equal Y and Z factors: the factors cannot move, so the tangent of
  // the whole force vector is STIFF's, up to the difference steps.
  GroupInput g;
  g.piles = {PileRow{0, 0}, PileRow{3, -4}, PileRow{-5, 2, 20, 80, 0}};
  g.cases = {CaseRow{}};
  g.layers = {LayerRow{12, 0, 100, 62.4, 0, 100, 0}};
  StageRun run(groupinput(g));
  ASSERT_EQ(run.status(), 0);
  double R[7];
  preparecase(1, R);
  RUNCTL.NTHRD = 2;
  OPTIONS.IRFOPT = 2;
  for (int i = 1; i <= 3; ++i) {
    PILEDAT.RFP0[i] = PILEDAT.RFP2[i] = PILEDAT.RFP1[i] = 0.7;
    PILEDAT.RFY0[i] = PILEDAT.RFY2[i] = PILEDAT.RFY1[i] = 1.0;
  }
  const double U[7] = {0, 0.02, 0.05, -0.03, 1e-5, 2e-5, -1e-5};
  const double dU[7] = {0, 1e-2, 1e-2, 1e-2, 1e-5, 1e-5, 1e-5};
  const double P[7] = {0, 1e4, 500, 300, 0, 0, 0};
  double K[37], Kr[37];
  int st = 0;
  STIFF(K, U, dU, 3, 0, st);
  ASSERT_EQ(st, 0);
  PILEDAT.RFP1[1] = 0.1; // stale
  REDSTIFF(Kr, U, dU, P, 3, 0, 0, st);
  ASSERT_EQ(st, 0);
  double big = 0.0;
  for (int k = 1; k <= 36; ++k)
    big = std::max(big, std::fabs(K[k]));
  ASSERT_GT(big, 0.0);
  for (int k = 1; k <= 36; ++k)
    EXPECT_NEAR(Kr[k], K[k], 1e-5 * big) << k;
  EXPECT_EQ(PILEDAT.RFP1[1], 0.7);
}

// ---- The solver's branches ----

namespace {

// A pile-head tangent three times too stiff: Newton then closes the gap by
// a third per iteration, and needs more than ten iterations.
void stiffthree(int pile, double* K, const double*, const double*, int, int, int&) {
  for (int k = 0; k <= 36; ++k)
    K[k] = 0.0;
  for (int i = 1; i <= 6; ++i)
    K[MIDX(i, i, 6)] = -3.0 * KSPR * PILEDAT.RFP1[pile];
}

struct SlowSolve {
  int status = 0, iterations = 0;
  std::string results, cases;
  CapResult cap;
};

SlowSolve slowsolve(int irfopt) {
  SlowSolve out;
  StageRun r(readtext(std::string(TARNO_TEST_DATA) + "/control/data/minimal.inp"));
  springsetup(1, 1.0, 0.01, 200);
  RUNCTL.TOLCAP = 1e-6;
  CAPEVAL.HEADF = scaledspring;
  CAPEVAL.HEADK = stiffthree;
  OPTIONS.IRFOPT = irfopt;
  PiledatRec& d = PILEDAT;
  d.RFP0[1] = d.RFP1[1] = d.RFP2[1] = 0.5;
  d.RFY0[1] = d.RFY1[1] = d.RFY2[1] = 1.0;
  double P[7] = {0, 0, 300, 400, 0, 0, 0}, PL[7] = {}, GD[7] = {}, LOC[7] = {}, PA[7], UO[7];
  int FLAG[7] = {0, 1, 1, 1, 1, 1, 1}, work = 0;
  CAPSOL(0, work, out.status, PA, UO, P, PL, GD, LOC, FLAG);
  CAPEVAL.HEADF = TOPFVEC;
  CAPEVAL.HEADK = TOPSTIFF;
  for (const std::string& l : lines(r.text(10)))
    out.iterations += l.rfind("     ITERATION ", 0) == 0;
  out.results = r.text(7);
  out.cases = r.text(11);
  out.cap = compactcap(r.text(12), 1);
  return out;
}

} // namespace

TEST(GroupFactors, SolverAddsTheMovingTangentFromIterationEleven) {
  // Springs k RFP1 with RFP1 0.5 under (FY, FZ) = (300, 400): the cap moves
  // by P / (0.5 k). From iteration 11 the solver adds the tangent with
  // moving factors (here the same -k RFP1) to STIFF's, which already holds
  // the piles: the step shrinks from 2/3 to 3/4 of the gap, so the solve
  // with group factors takes more iterations, and both reach the same cap.
  const SlowSolve plain = slowsolve(0), moving = slowsolve(2);
  for (const SlowSolve* s : {&plain, &moving}) {
    ASSERT_EQ(s->status, 0);
    EXPECT_EQ(lines(s->cases).back(), "    1 ANALYSIS COMPLETED");
    ASSERT_TRUE(s->cap.found);
    EXPECT_NEAR(s->cap.U[2], 300 / (0.5 * KSPR), 1e-4 * 0.6);
    EXPECT_NEAR(s->cap.U[3], 400 / (0.5 * KSPR), 1e-4 * 0.8);
  }
  EXPECT_GT(plain.iterations, 10);
  EXPECT_GT(moving.iterations, plain.iterations);
  // The table of the factors in use comes with the option only.
  const std::string head =
      "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS, COMBINED Y AND Z "
      "DIRECTIONS";
  EXPECT_EQ(plain.results.find(head), std::string::npos);
  EXPECT_NE(moving.results.find(head), std::string::npos);
}

TEST(GroupFactors, ResultTableOfTheThreeDimensionalSolver) {
  // The table as written by hand from its layout: heading by the option,
  // rows OUTREAL(12, 4) in the results and summary files, I10 and
  // OUTREAL(18, 8) in the compact results file.
  for (int opt : {1, 4}) {
    SCOPED_TRACE(opt);
    TempDir tmp;
    StageRun run(readtext(std::string(TARNO_TEST_DATA) + "/control/data/minimal.inp"));
    springsetup(2, 1.0, 0.01, 10);
    OPTIONS.IRFOPT = opt;
    PILEDAT.RFP1[1] = 0.8, PILEDAT.RFY1[1] = 1.0;
    PILEDAT.RFP1[2] = 0.65, PILEDAT.RFY1[2] = 1.25;
    write_reduction_table(3);
    const std::string B7 = "       ", B33(33, ' ');
    std::vector<std::string> want = {
        "", B7 + "REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS, COMBINED Y AND Z DIRECTIONS"};
    if (opt == 4) {
      want.push_back(B7 + "USING A PREDEFINED MOVEMENT" + B7 + B33);
    } else {
      want.push_back(B7 + "ESTIMATED USING MOVEMENT IN THE DIRECTION OF PILE CAP DISPLACEMENTS");
      want.push_back(B7 + B33);
    }
    want.push_back(B7 + "     GROUP NO     P-FACTOR     Y-FACTOR        ");
    want.push_back("");
    want.push_back("                1           0.8000       1.0000 ");
    want.push_back("                2           0.6500       1.2500 ");
    for (int rec : {7, 8}) {
      const auto got = lines(run.text(rec));
      ASSERT_GE(got.size(), want.size());
      EXPECT_EQ(std::vector<std::string>(got.end() - static_cast<long>(want.size()), got.end()),
                want)
          << rec;
    }
    const auto cmp = lines(run.text(12));
    // I10, 4 blanks, F18.8 (8 blanks before 0.80000000), 4 blanks, F18.8.
    const std::string B4(4, ' '), B8(8, ' ');
    const std::vector<std::string> cwant = {
        "       *REDUCTION FACTORS FOR CLOSELY-SPACED PILE*",
        "         1" + B4 + B8 + "0.80000000" + B4 + B8 + "1.00000000 ",
        "         2" + B4 + B8 + "0.65000000" + B4 + B8 + "1.25000000 "};
    ASSERT_GE(cmp.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(cmp.end() - 3, cmp.end()), cwant);
  }
}

namespace {

std::atomic<int> SPRINGCALLS{0};

void countedspring(int pile, double* F, const double* u, int& status) {
  SPRINGCALLS.fetch_add(1);
  scaledspring(pile, F, u, status);
}

} // namespace

TEST(GroupFactors, MovingTangentRunsFromIterationElevenAndLeavesAPureTorsionAfterTwenty) {
  // The slow solve of the test above, its head forces counted: every
  // iteration evaluates the piles once, the tangent with moving factors
  // twelve times more, and the result pass once. So with N iterations and
  // the moving tangent in R of them there are N + 12 R + 1 evaluations: R =
  // N - 10 under a lateral load (iterations 11 to N), R = 10 under a pure
  // torsion (iterations 11 to 20 only), R = 0 without group factors.
  struct Case {
    int irfopt;
    std::array<double, 7> load;
    bool torsion;
    const char* why;
  };
  const Case cases[] = {
      {2, {0, 0, 300, 400, 0, 0, 0}, false, "lateral load: from iteration 11 to the end"},
      {2, {0, 0, 0, 0, 500, 0, 0}, true, "pure torsion: iterations 11 to 20 only"},
      {2, {0, 0, 0, 0, 500, 0, 10}, false, "torsion and a moment about Z: to the end"},
      {0, {0, 0, 300, 400, 0, 0, 0}, false, "no group factors: never"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    StageRun r(readtext(std::string(TARNO_TEST_DATA) + "/control/data/minimal.inp"));
    springsetup(1, 1.0, 0.01, 200);
    RUNCTL.TOLCAP = 1e-6;
    CAPEVAL.HEADF = countedspring;
    CAPEVAL.HEADK = stiffthree;
    OPTIONS.IRFOPT = c.irfopt;
    PiledatRec& d = PILEDAT;
    d.RFP0[1] = d.RFP1[1] = d.RFP2[1] = 0.5;
    d.RFY0[1] = d.RFY1[1] = d.RFY2[1] = 1.0;
    std::array<double, 7> P = c.load;
    double PL[7] = {}, GD[7] = {}, LOC[7] = {}, PA[7], UO[7];
    int FLAG[7] = {0, 1, 1, 1, 1, 1, 1}, work = 0, status = 0;
    SPRINGCALLS = 0;
    CAPSOL(0, work, status, PA, UO, P.data(), PL, GD, LOC, FLAG);
    CAPEVAL.HEADF = TOPFVEC;
    CAPEVAL.HEADK = TOPSTIFF;
    ASSERT_EQ(status, 0);
    EXPECT_EQ(lines(r.text(11)).back(), "    1 ANALYSIS COMPLETED");
    int n = 0;
    for (const std::string& l : lines(r.text(10)))
      n += l.rfind("     ITERATION ", 0) == 0;
    ASSERT_GT(n, 20) << "the window must be passed";
    const int moving = c.irfopt == 0 ? 0 : c.torsion ? 10 : n - 10;
    EXPECT_EQ(SPRINGCALLS.load(), n + 12 * moving + 1) << n << " iterations";
  }
}
