// The laterally loaded pile of the two-dimensional model on records read
// from small input files: the closed-form beam on an elastic foundation,
// the sign of the head rotation, agreement with the three-dimensional pile
// in its x-y plane, antisymmetry, the first-pass moduli, what the result and
// equivalent-stiffness passes store, the failure paths, the discrete
// equilibrium of the stored results, thread-count independence and the
// absence of heap allocation.
#include "base/numeric.h"
#include "base/ptran.h"
#include "pile/axial.h"
#include "pile/llp.h"
#include "pile/llp2d.h"
#include "pile/llp_support.h"
#include "pile/node.h"
#include "pile/nodeloads.h"
#include "base/loadtab.h"
#include "records/dltab.h"
#include "records/envctl.h"
#include "records/input.h"
#include "records/loads.h"
#include "records/nodes.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/pycurv.h"
#include "records/results.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "records/soil.h"
#include "soil/pslookup.h"
#include "soil/pygen.h"

#include <gtest/gtest.h>

#include <omp.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

long long HEAPNEWS(); // heap allocations of the test program so far (topforce_test.cpp)

namespace {

using Slots = double[MXNODE + 1];

// The elastic fixture: 12 in solid section, E = 29e6 psi, I = 1018 in^4,
// soil k = 100 lb/in^3 on the 12 in width, piles 83 ft long (beta L = 10).
const double EI = 29.0e6 * 1018.0, ES = 12.0 * 100.0, L = 83.0 * 12.0;
const double BETA = std::pow(ES / (4.0 * EI), 0.25);

// One call as FVEC2D's pile body makes it: AXIAL2D (times AXFAC), NODE2D,
// LLP2D with Tf = TFORCE TLOC2G of PTRAN2D. V and M hold fill unless the
// pile closes.
struct Call {
  double P = 0, V = 0, M = 0;
  double Tf[10] = {};
};

Call call2d(int pile, const double* u, int& status, double fill = 0.0) {
  Call c;
  c.V = c.M = fill;
  MAT3 tf, tl, td, tg;
  PTRAN2D(pile, tf, tl, td, tg);
  MATMUL3(c.Tf, tf, tl, 3);
  double AXW[MXNODE + 1], AXQ[MXNODE + 1];
  AXIAL2D(pile, c.P, u[1], AXW, AXQ, status);
  c.P *= PILEDAT.AXFAC[pile];
  NODE2D(pile, status);
  LLP2D(pile, u[2], u[3], c.P, c.V, c.M, status, u, c.Tf, AXW, AXQ);
  return c;
}

// The three-dimensional pile's x-y plane under the same head: LLP with
// Sy = -S and nothing in the x-z plane.
struct Head {
  double V, M;
};
Head call3d(int pile, double y0, double S, double P, int& status) {
  NODE(pile, status);
  Slots axw{}, axq{};
  const double uP[7] = {}, C[37] = {};
  double vy = 0, vz = 0, my = 0, mz = 0;
  LLP(pile, y0, -S, 0.0, 0.0, P, 0.0, vy, vz, my, mz, status, uP, C, axw, axq);
  return {vy, my};
}
Head call2dh(int pile, double y0, double S, double P, int& status) {
  NODE2D(pile, status);
  Slots axw{}, axq{};
  const double u[4] = {0, 0, y0, S}, Tf[10] = {};
  double V = 0, M = 0;
  LLP2D(pile, y0, S, P, V, M, status, u, Tf, axw, axq);
  return {V, M};
}

std::vector<std::string> lastlines(const std::string& text, size_t n) {
  std::vector<std::string> l = lines(text);
  if (l.size() > n) l.erase(l.begin(), l.end() - static_cast<long>(n));
  return l;
}

void uniformload(int pile, double q) {
  DltabRec& d = DLTAB;
  d.DLNPT[pile] = 2;
  d.DLD[pile][1] = 0.0, d.DLD[pile][2] = L;
  d.DLQY[pile][1] = d.DLQY[pile][2] = q;
}

// The along-pile results of the last result pass of a pile: deflection,
// moment, shear and soil reaction of entries 0..n.
struct Stored {
  double y[MXNODE + 1], M[MXNODE + 1], V[MXNODE + 1], p[MXNODE + 1];
};
Stored stored(int pile) {
  Stored r{};
  for (int j = 0; j <= PROPTAB.NINC[PILEDAT.PILPROP[pile]]; ++j) {
    const auto& a = APRES.APCUR[pile][j];
    r.y[j] = a[2], r.M[j] = a[9], r.V[j] = a[12], r.p[j] = a[15];
  }
  return r;
}

} // namespace

// Semi-infinite beam on an elastic foundation (Hetenyi, Beams on Elastic
// Foundation, 1946): y = exp(-bx) (y0 cos bx + (y0 + t0 / b) sin bx), head
// moment 2 EI b^2 y0 + 2 EI b t0, head shear 4 EI b^3 y0 + 2 EI b^2 t0; a
// uniform load W on a head fixed at rest gives H = -W/b, M = -W/2b^2. The
// p-y curves of code 12 are straight, so the first-pass moduli are the
// final ones and every pile closes in pass 2. Piles 1, 2, 3 have 100, 50
// and 25 increments; the errors are of order (b h)^2.
TEST(Llp2d, HetenyiCasesThroughTheTwoDimensionalPile) {
  LlpRun run("llp2d_elastic.inp");
  ASSERT_EQ(run.status(), 0);
  const double b = BETA, y0 = 0.5, th = 2.0e-3, W = 5.0, K = 2.0 * EI * b;
  struct Case {
    const char* why;
    int conn;
    double K, y0, S, W, H, M;
  } cases[] = {
      {"fixed head: H = 4EIb^3 y0, M = 2EIb^2 y0", 2, 0, y0, 0, 0, 4 * EI * b * b * b * y0,
       2 * EI * b * b * y0},
      {"pinned head: H = 2EIb^3 y0, M = 0", 1, 0, y0, 0, 0, 2 * EI * b * b * b * y0, 0},
      {"rotation S: slope +S, H = 2EIb^2 S, M = 2EIb S", 2, 0, 0, th, 0, 2 * EI * b * b * th,
       2 * EI * b * th},
      {"head spring K = 2EIb", 3, K, y0, 0, 0, ES * y0 * (1 + K / (K + 2 * EI * b)) / (2 * b),
       2 * EI * b * b * y0 * K / (K + 2 * EI * b)},
      {"uniform W, head fixed at rest", 2, 0, 0, 0, W, -W / b, -W / (2 * b * b)},
  };
  RUNCTL.MAXITP = 2; // closure in pass 2 or the no-closure path
  const int piles[3] = {1, 2, 3};
  for (const Case& c : cases) {
    for (int p : piles) {
      const int n = PROPTAB.NINC[p];
      const double h = L / n, bh2 = (b * h) * (b * h);
      PILEDAT.CONNZ[p] = c.conn;
      PILEDAT.SPRNGZ[p] = c.K;
      DLTAB.DLNPT[p] = 0;
      if (c.W != 0.0) uniformload(p, c.W);
      int status = 0;
      ASTATE.IAERR = 0;
      const double u[4] = {0, 0, c.y0, c.S};
      const Call r = call2d(p, u, status, 1e30);
      const std::string at = std::string(c.why) + ", n = " + std::to_string(n);
      ASSERT_EQ(status, 0) << at;
      ASSERT_EQ(ASTATE.IAERR, 0) << at << ": no closure in pass 2";
      const double mscale = c.M != 0 ? std::fabs(c.M) : 2 * EI * b * b * y0;
      EXPECT_LE(std::fabs(r.V - c.H) / std::fabs(c.H), bh2) << at;
      EXPECT_LE(std::fabs(r.M - c.M) / mscale, bh2) << at;
      DLTAB.DLNPT[p] = 0;
    }
  }
}

// A fixed head with y0 = 0 and S > 0: the head slope (y(5) - y(3)) / 2h is
// +S. y(3) comes back from the stored head moment EI (y(3) - 2 y(4) +
// y(5)) / h^2 (stored moments are EI times curvature).
TEST(Llp2d, FixedHeadSlopeIsPlusS) {
  LlpRun run("llp2d_elastic.inp");
  ASSERT_EQ(run.status(), 0);
  RUNCTL.MAXITP = 10;
  ASTATE.KFLAG = 1;
  const double S = 1.5e-3, h = L / 100;
  const double u[4] = {0, 0, 0, S};
  int status = 0;
  const Call c = call2d(1, u, status);
  ASSERT_EQ(ASTATE.IAERR, 0);
  const auto& q = APRES.APCUR[1];
  const double y4 = q[0][2], y5 = q[1][2], mst = q[0][9];
  EXPECT_EQ(y4, 0.0);
  EXPECT_EQ(mst, -c.M);
  const double y3 = mst * h * h / EI + 2 * y4 - y5;
  EXPECT_NEAR((y5 - y3) / (2 * h), S, 1e-9 * S);
  EXPECT_GT(c.V, 0.0) << "a positive slope pushes the soil: the head carries +V";
  EXPECT_GT(c.M, 0.0);
}

// For a vertical pile LLP2D(y0, S) is LLP's x-y plane with Sy = -S and an
// unloaded x-z plane: identical up to rounding in elastic subgrade (the two
// reach the same straight p-y springs), within 1e-6 in soft clay, where
// their first passes differ but both iterate to one closed pile.
TEST(Llp2d, AgreesWithTheThreeDimensionalPile) {
  struct Case {
    const char* fixture;
    int pile;
    double y0, S, P, rel;
  } cases[] = {
      {"llp_elastic.inp", 1, 0.5, 2e-3, 0.0, 1e-11},  {"llp_elastic.inp", 1, 0.0, 1e-3, 6e4, 1e-11},
      {"llp_elastic.inp", 2, -0.3, 0.0, 0.0, 1e-11}, // pinned in the x-y plane
      {"llp_softclay.inp", 1, 0.4, 2e-3, 0.0, 1e-6},  {"llp_softclay.inp", 1, -0.2, 0.0, 5e4, 1e-6},
      {"llp_softclay.inp", 3, 0.3, -1e-3, 0.0, 1e-6}, // rotational spring 2e9
  };
  for (const Case& c : cases) {
    LlpRun run(c.fixture);
    ASSERT_EQ(run.status(), 0);
    RUNCTL.TOLPIL = 1e-10;
    RUNCTL.MAXITP = 500;
    int status = 0;
    const Head h3 = call3d(c.pile, c.y0, c.S, c.P, status);
    ASSERT_EQ(ASTATE.IAERR, 0);
    const Head h2 = call2dh(c.pile, c.y0, c.S, c.P, status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(ASTATE.IAERR, 0);
    const std::string at = std::string(c.fixture) + ", pile " + std::to_string(c.pile) + ", y0 " +
                           std::to_string(c.y0) + ", S " + std::to_string(c.S);
    EXPECT_NEAR(h2.V, h3.V, c.rel * std::fabs(h3.V)) << at;
    EXPECT_NEAR(h2.M, h3.M, c.rel * std::fabs(h3.M) + 1e-9) << at;
    EXPECT_NE(h2.V, 0.0) << at;
  }
}

// Soft clay without soil movement reacts to |y|: (-y0, -S) gives exactly
// (-V, -M), and the p-y routine gets the signed deflections.
TEST(Llp2d, SoftClayIsAntisymmetric) {
  LlpRun run("llp_softclay.inp");
  ASSERT_EQ(run.status(), 0);
  RUNCTL.MAXITP = 200;
  for (int pile : {1, 2, 3}) {
    int status = 0;
    const Head a = call2dh(pile, 0.35, 1.2e-3, 2e4, status);
    const Head b = call2dh(pile, -0.35, -1.2e-3, 2e4, status);
    ASSERT_EQ(ASTATE.IAERR, 0);
    EXPECT_EQ(b.V, -a.V) << pile;
    EXPECT_EQ(b.M, -a.M) << pile;
    EXPECT_GT(a.V, 0.0) << pile;
  }
}

// First-pass moduli: a pile with user p-y curves takes the distance below
// the head (0 at the head, j h at node j + 1) whatever its curves, and no
// p-y routine runs; any other pile takes PYGEN at y0 (1 - j/n) with j/n a
// float: with n = 3, 1/3 is 0.3333333432674408, and the soft-clay moduli
// at that profile differ from those at the double fraction.
TEST(Llp2d, FirstPassModuli) {
  LlpRun run("llp_softclay.inp");
  ASSERT_EQ(run.status(), 0);
  int status = 0;
  const int pile = 1;
  PROPTAB.NINC[1] = 3;
  NODE2D(pile, status);
  ASSERT_EQ(status, 0);
  LlpWork w{};
  w.pile = pile, w.prop = 1, w.n = 3, w.t = 7, w.h = PROPTAB.INCLEN[1];
  const double y0 = 0.4;
  initial_soil_moduli_2d(w, y0, status);
  ASSERT_EQ(status, 0);
  Slots yf{}, yd{}, ef{}, ed{}, sm{}, esm{}, pn{};
  for (int j = 0; j <= 3; ++j) {
    yf[j + 1] = y0 * (1.0 - static_cast<double>(static_cast<float>(j) / 3.0f));
    yd[j + 1] = y0 * (1.0 - j / 3.0);
  }
  EXPECT_EQ(static_cast<double>(1.0f / 3.0f), 0.3333333432674408);
  PYGEN(1, status, pile, pile, yf, ef, sm, sm, esm, pn);
  PYGEN(1, status, pile, pile, yd, ed, sm, sm, esm, pn);
  for (int j = 0; j <= 3; ++j)
    EXPECT_EQ(w.Es[j + 4], ef[j + 1]) << "node " << j + 1;
  EXPECT_GT(ef[2], 0.0);
  EXPECT_NE(ef[2], ed[2]) << "the double fraction gives other moduli";

  // User p-y curves: the distances, and no curve is consulted (the set
  // named does not even exist).
  OPTIONS.IPYUSR = 1;
  PILEDAT.PYCRV[pile] = 7;
  PYCURV.NPYCS = 0;
  LlpWork u{};
  u.pile = pile, u.prop = 1, u.n = 3, u.t = 7, u.h = 120.0;
  for (int s = 0; s <= MXNODE; ++s)
    u.Es[s] = -1.0;
  initial_soil_moduli_2d(u, y0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(u.Es[4], 0.0);
  for (int j = 1; j <= 3; ++j)
    EXPECT_EQ(u.Es[4 + j], j * 120.0) << j;
  EXPECT_EQ(u.Es[8], -1.0) << "nothing past the tip";
  EXPECT_EQ(ASTATE.IAERR, 0);
}

// User p-y curves under soil movement, the two-dimensional twin of
// Llp.UserPyCurvesUnderSoilMovement: the soil moves by s = 2 in at every
// depth, the user curve is straight (p = k y) up to 1 in and flat beyond,
// and with springs taken at the deflection relative to the soil the pile
// is a beam on an elastic foundation k whose support has moved by s
// (Hetenyi, 1946). A head moved with the soil: the pile moves with it, no
// head forces. A head d = -0.5 in behind the soil: the semi-infinite beam's
// head moved by d, fixed H = 4 EI b^3 d, M = 2 EI b^2 d, pinned H = 2 EI
// b^3 d, M = 0, within (b h)^2; and to rounding the pile without soil
// movement under a head at d.
TEST(Llp2d, UserPyCurvesUnderSoilMovement) {
  LlpRun run("llp2d_elastic.inp");
  ASSERT_EQ(run.status(), 0);
  const int p = 1;
  straight_then_flat_curves(p, 2.0 * L, ES);
  const double s = 2.0, d = -0.5, b = BETA;
  const int n = PROPTAB.NINC[1];
  const double h = L / n, bh2 = (b * h) * (b * h);
  RUNCTL.MAXITP = 50;
  RUNCTL.TOLPIL = 1e-10;
  ASTATE.KFLAG = 1;
  struct Case {
    const char* why;
    int conn;
    double H, M;
  } cases[] = {
      {"fixed head", 2, 4 * EI * b * b * b * d, 2 * EI * b * b * d},
      {"pinned head", 1, 2 * EI * b * b * b * d, 0.0},
  };
  for (const Case& k : cases) {
    PILEDAT.CONNZ[p] = k.conn;
    uniform_soil_movement(s, 0.0);
    const double mscale = 2 * EI * b * b * std::fabs(d);
    int status = 0;
    const double with[4] = {0, 0, s, 0};
    const Call a = call2d(p, with, status, 9.0);
    ASSERT_EQ(status, 0) << k.why;
    ASSERT_EQ(ASTATE.IAERR, 0) << k.why;
    EXPECT_NEAR(a.V, 0.0, 1e-9 * std::fabs(k.H)) << k.why << ": the head moved with the soil";
    EXPECT_NEAR(a.M, 0.0, 1e-9 * mscale) << k.why << ": the head moved with the soil";
    for (int j = 0; j <= n; ++j)
      EXPECT_NEAR(APRES.APCUR[p][j][2], s, 1e-9 * s) << k.why << ", node " << j;

    const double behind[4] = {0, 0, s + d, 0};
    const Call r = call2d(p, behind, status, 9.0);
    ASSERT_EQ(status, 0) << k.why;
    ASSERT_EQ(ASTATE.IAERR, 0) << k.why;
    EXPECT_LE(std::fabs(r.V - k.H) / std::fabs(k.H), bh2) << k.why << ": the head behind the soil";
    EXPECT_LE(std::fabs(r.M - k.M) / mscale, bh2) << k.why << ": the head behind the soil";
    EXPECT_NEAR(APRES.APCUR[p][n][2], s, 1e-3)
        << k.why << ": far down the pile moves with the soil";
    SMVDAT.NSMV = 0;
    const double still[4] = {0, 0, d, 0};
    const Call c = call2d(p, still, status, 9.0);
    ASSERT_EQ(status, 0) << k.why;
    ASSERT_EQ(ASTATE.IAERR, 0) << k.why;
    EXPECT_NEAR(r.V, c.V, 1e-9 * std::fabs(k.H)) << k.why << ": as without soil movement";
    EXPECT_NEAR(r.M, c.M, 1e-9 * mscale) << k.why << ": as without soil movement";
  }
  std::memset(&PYCURV, 0, sizeof PYCURV);
}

// A soil movement s that is the same at every depth is a move of the
// frame: with the springs read at the deflection relative to the soil, v =
// y - s, and the movement's load Es s, the pile whose head is displaced by
// s + d (head at rest in rotation) solves, in v, the difference equations
// of the pile without soil movement whose head is displaced by d (s is
// constant, its differences vanish): the same V and M, the deflections
// shifted by s, and d = 0 carries nothing. The soil moves along -y, where
// the p-y routines' y = |Y - |s|| taken at the signed deflection reads a
// head at s + d = -2.5 in at 4.5 in. The stored reaction keeps the
// engine's two conventions: under soil movement the soil's push on the
// pile along +y, without it Es y; so the one is minus the other. Soft
// clay's cube root from y = 0 turns the rounding of deflections near 2 in
// into small forces where the pile moves with the soil (tolerance 2e-5 of
// the scale, the user curves' 1e-9).
TEST(Llp2d, UniformSoilMovementIsAMoveOfTheFrame) {
  struct Case {
    const char* why;
    bool user; // user curves (straight to 1 in, then flat) on the elastic fixture, else soft clay
    int conn;
    double d;
  } cases[] = {
      {"user curves, fixed head 0.5 in ahead of the soil", true, 2, -0.5},
      {"user curves, fixed head 2.5 in ahead, beyond the straight part", true, 2, -2.5},
      {"user curves, pinned head 2.5 in ahead", true, 1, -2.5},
      {"user curves, fixed head 1.5 in behind the soil", true, 2, 1.5},
      {"user curves, the head moved with the soil", true, 2, 0.0},
      {"soft clay, fixed head 0.5 in ahead", false, 2, -0.5},
      {"soft clay, fixed head 0.5 in behind", false, 2, 0.5},
      {"soft clay, the head moved with the soil", false, 2, 0.0},
  };
  const double s = -2.0;
  const int p = 1;
  for (const Case& k : cases) {
    LlpRun run(k.user ? "llp2d_elastic.inp" : "llp_softclay.inp");
    ASSERT_EQ(run.status(), 0);
    if (k.user) straight_then_flat_curves(p, 2.0 * L, ES);
    PILEDAT.CONNZ[p] = k.conn;
    RUNCTL.MAXITP = 500;
    RUNCTL.TOLPIL = 1e-13;
    ASTATE.KFLAG = 1;
    const int n = PROPTAB.NINC[PILEDAT.PILPROP[p]];
    const double h = PROPTAB.INCLEN[PILEDAT.PILPROP[p]];
    int status = 0;
    // Scales: the pile without soil movement under a head at 0.5 in.
    const Head r = call2dh(p, 0.5, 0.0, 0.0, status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(ASTATE.IAERR, 0);
    const double rel = k.user ? 1e-9 : 2e-5;
    const double fs = rel * std::fabs(r.V), ms = rel * std::fabs(r.M), ps = fs / h;
    ASSERT_GT(fs, 0.0);

    const Head c = call2dh(p, k.d, 0.0, 0.0, status);
    ASSERT_EQ(ASTATE.IAERR, 0) << k.why;
    const Stored sc = stored(p);
    uniform_soil_movement(s, 0.0);
    const Head m = call2dh(p, s + k.d, 0.0, 0.0, status);
    ASSERT_EQ(status, 0) << k.why;
    ASSERT_EQ(ASTATE.IAERR, 0) << k.why;
    const Stored sm = stored(p);
    EXPECT_NEAR(m.V, c.V, fs) << k.why;
    EXPECT_NEAR(m.M, c.M, ms) << k.why;
    if (k.d == 0.0) {
      EXPECT_EQ(c.V, 0.0) << k.why << ": the pile at rest carries nothing";
      EXPECT_EQ(c.M, 0.0) << k.why << ": the pile at rest carries nothing";
    }
    for (int j = 0; j <= n; ++j) {
      const std::string at = std::string(k.why) + ", node " + std::to_string(j + 1);
      EXPECT_NEAR(sm.y[j] - s, sc.y[j], 1e-9) << at << ": deflection moved by s";
      EXPECT_NEAR(sm.p[j], -sc.p[j], ps) << at << ": reaction";
    }
    std::memset(&PYCURV, 0, sizeof PYCURV);
  }
}

// Mirror symmetry: soil movement -s and head (-y0, -S) give exactly the
// negated head force and moment, deflections, moments, shears and soil
// reactions of +s and (y0, S): the springs depend on the size of the
// deflection relative to the soil alone. Before the springs were taken at
// the relative deflection, the mirrored head 2.5 in against a soil moving
// by -2 in read its curve at 4.5 in instead of 0.5 in.
TEST(Llp2d, SoilMovementMirrorsWithTheHead) {
  struct Case {
    const char* why;
    bool user; // user curves (straight to 1 in, then flat) on the elastic fixture, else soft clay
    int pile;  // soft clay: 1 fixed head, 3 rotational spring
    int conn;
    double s, y0, S;
  } cases[] = {
      {"user curves, fixed head 0.5 in ahead of the soil", true, 1, 2, 2.0, 2.5, 0.0},
      {"user curves, pinned head behind the soil", true, 1, 1, 2.0, 0.5, 0.0},
      {"soft clay, fixed head behind the soil, turned", false, 1, 2, 0.4, 0.1, 1e-3},
      {"soft clay, spring head ahead of the soil, turned back", false, 3, 3, 0.4, 0.7, -1e-3},
  };
  for (const Case& k : cases) {
    LlpRun run(k.user ? "llp2d_elastic.inp" : "llp_softclay.inp");
    ASSERT_EQ(run.status(), 0);
    if (k.user) straight_then_flat_curves(k.pile, 2.0 * L, ES);
    PILEDAT.CONNZ[k.pile] = k.conn;
    RUNCTL.MAXITP = 500;
    RUNCTL.TOLPIL = 1e-10;
    ASTATE.KFLAG = 1;
    const int n = PROPTAB.NINC[PILEDAT.PILPROP[k.pile]];
    int status = 0;
    uniform_soil_movement(k.s, 0.0);
    const Head a = call2dh(k.pile, k.y0, k.S, 0.0, status);
    ASSERT_EQ(status, 0) << k.why;
    ASSERT_EQ(ASTATE.IAERR, 0) << k.why;
    const Stored sa = stored(k.pile);
    uniform_soil_movement(-k.s, 0.0);
    const Head b = call2dh(k.pile, -k.y0, -k.S, 0.0, status);
    ASSERT_EQ(status, 0) << k.why;
    ASSERT_EQ(ASTATE.IAERR, 0) << k.why;
    const Stored sb = stored(k.pile);
    EXPECT_NE(a.V, 0.0) << k.why;
    EXPECT_EQ(b.V, -a.V) << k.why;
    EXPECT_EQ(b.M, -a.M) << k.why;
    for (int j = 0; j <= n; ++j) {
      const std::string at = std::string(k.why) + ", node " + std::to_string(j + 1);
      EXPECT_EQ(sb.y[j], -sa.y[j]) << at << ": deflection";
      EXPECT_EQ(sb.M[j], -sa.M[j]) << at << ": moment";
      EXPECT_EQ(sb.V[j], -sa.V[j]) << at << ": shear";
      EXPECT_EQ(sb.p[j], -sa.p[j]) << at << ": soil reaction";
    }
    std::memset(&PYCURV, 0, sizeof PYCURV);
  }
}

// The result pass of the battered pile 4 (SLOPE 30 degrees, AXFAC 1.25):
// the fourteen pile-top columns of the two-dimensional model, the other
// twelve untouched, the thirteen along-pile quantities with the moments
// negated and zeros in the twelve three-dimensional ones, UX and UY turned
// by SLOPE; a load case stores no ratios. With soil movement the stored
// load is the distributed load alone and the stored reaction the p-y
// routine's signed one.
TEST(Llp2d, ResultPassOfABatteredPile) {
  for (bool smove : {false, true}) {
    LlpRun run("llp2d_elastic.inp");
    ASSERT_EQ(run.status(), 0);
    RUNCTL.MAXITP = 20;
    RUNCTL.TOLPIL = 1e-12;
    ASTATE.KFLAG = 1;
    LOADCOMB.ICB = 0;
    const int p = 4;
    const double phi = 30.0 * 3.141592653589793 / 180.0, q = 2.5, s0 = 0.15;
    ASSERT_NEAR(PILEDAT.SLOPE[p], phi, 1e-15);
    PhresRec& r = PHRES;
    for (int i = 1; i <= NPHCOL; ++i)
      r.PHCUR[p][i] = r.PHMIN[p][i] = r.PHMAX[p][i] = 77.0;
    for (int j = 0; j < NAPENT; ++j)
      for (int k = 1; k <= NCOLS; ++k)
        APRES.APCUR[p][j][k] = 77.0;
    if (smove) {
      uniform_soil_movement(s0, 0.0);
      uniformload(p, q);
    }
    const double u[4] = {0, 0.05, 0.3, 1.0e-3};
    int status = 0;
    const Call c = call2d(p, u, status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(ASTATE.IAERR, 0);
    EXPECT_NEAR(c.P, 0.05 / 0.1 * 50000 * 1.25, 1e-6);

    const double cs = std::cos(phi), sn = std::sin(phi);
    const double FP[4] = {0, c.P, c.V, c.M};
    double FG[4];
    MATMUL3(FG, c.Tf, FP, 1);
    const double x0 = NODTAB.NDIST[p][1];
    const double sig = std::fabs(c.P) / PSAREA(p, 1, x0) + std::fabs(c.M) * 12.0 / (2 * 1018.0);
    const double want[NPHCOL + 1] = {0,
                                     u[1] * cs - u[2] * sn,
                                     u[1] * sn + u[2] * cs,
                                     u[3],
                                     FG[1],
                                     FG[2],
                                     c.M,
                                     sig,
                                     77,
                                     77,
                                     77,
                                     77,
                                     77,
                                     77,
                                     u[1],
                                     u[2],
                                     u[3],
                                     c.P,
                                     c.V,
                                     c.M,
                                     sig,
                                     77,
                                     77,
                                     77,
                                     77,
                                     77,
                                     77};
    const std::string at = smove ? "soil movement" : "load case";
    for (int i = 1; i <= NPHCOL; ++i) {
      EXPECT_NEAR(r.PHCUR[p][i], want[i], 1e-12 * (1 + std::fabs(want[i]))) << at << ", col " << i;
      const double env = (i >= 8 && i <= 13) || i >= 21 ? 77.0 : r.PHCUR[p][i];
      EXPECT_EQ(r.PHMIN[p][i], env) << at << ", col " << i;
    }
    EXPECT_EQ(r.PHCUR[p][15], u[2]) << "y(4) is the head deflection itself";

    Slots sm{};
    if (smove) {
      SOILMVAX(p);
      SOILMVY(p, sm);
    }
    const int n = PROPTAB.NINC[1];
    const auto& a = APRES.APCUR[p];
    EXPECT_EQ(a[0][9], -c.M);
    for (int j = 0; j <= n; ++j) {
      const std::string e = at + ", entry " + std::to_string(j);
      for (int k : {3, 4, 7, 8, 10, 11, 13, 14, 16, 17, 21, 23})
        EXPECT_EQ(a[j][k], 0.0) << e << ", quantity " << k;
      const double y = a[j][2];
      EXPECT_EQ(a[j][1], 0.0) << e << ": IAXVAR 0 stores no axial movement";
      EXPECT_EQ(a[j][18], c.P) << e;
      EXPECT_EQ(a[j][5], 0.0 * cs - y * sn) << e;
      EXPECT_EQ(a[j][6], 0.0 * sn + y * cs) << e;
      EXPECT_EQ(a[j][20], EI) << e;
      EXPECT_EQ(a[j][24], 0.0) << e;
      EXPECT_EQ(a[j][25], 0.0) << e;
      if (smove) {
        EXPECT_NE(sm[j + 1], 0.0) << e;
        EXPECT_NEAR(a[j][15], ES * (sm[j + 1] - y), 1e-9 * ES) << e << ": p = Pn";
        EXPECT_EQ(a[j][22], q) << e << ": W = DL";
      } else {
        EXPECT_NEAR(a[j][15], ES * y, 1e-9) << e;
        EXPECT_EQ(a[j][22], 0.0) << e;
      }
    }
    EXPECT_EQ(a[n + 1][2], 77.0) << "entries past the tip keep their contents";
  }
}

// KFLAG 2: ESTOP 1-3 (P, P / u(1) or 0 without axial movement, h), the
// node distances and secant springs; ESTOP(4) and ESPZ are not written.
TEST(Llp2d, EquivalentStiffnessPass) {
  LlpRun run("llp2d_elastic.inp");
  ASSERT_EQ(run.status(), 0);
  RUNCTL.MAXITP = 10;
  ASTATE.KFLAG = 2;
  EqstifRec& e = EQSTIF;
  for (double ux : {0.05, 0.0}) {
    e.ESTOP[1][4] = 55.0;
    for (int s = 0; s <= MXNODE; ++s)
      e.ESPZ[1][s] = 55.0;
    const double u[4] = {0, ux, 0.3, 5e-4};
    int status = 0;
    const Call c = call2d(1, u, status);
    ASSERT_EQ(ASTATE.IAERR, 0);
    EXPECT_EQ(e.ESTOP[1][1], c.P);
    EXPECT_EQ(e.ESTOP[1][2], ux != 0.0 ? c.P / ux : 0.0) << "no fallback to the curve's slope";
    EXPECT_EQ(e.ESTOP[1][3], L / 100);
    EXPECT_EQ(e.ESTOP[1][4], 55.0);
    for (int j = 0; j <= 100; ++j) {
      EXPECT_EQ(e.ESDEP[1][j + 4], j * (L / 100)) << j;
      EXPECT_NEAR(e.ESPY[1][j + 4], ES, 1e-9) << j;
      EXPECT_EQ(e.ESPZ[1][j + 4], 55.0) << j;
    }
  }
  // A node that does not move has no secant spring.
  const double still[4] = {};
  int status = 0;
  call2d(1, still, status);
  EXPECT_EQ(e.ESPY[1][4], 0.0);
}

// MAXITP = 1: the no-closure record in the output results file and then the
// runtime file, IAERR = 1, the caller's V and M. A status from the
// first-pass p-y generation (API sand without a friction angle, status 30)
// returns at once: nothing stored, V and M untouched.
TEST(Llp2d, FailurePaths) {
  LlpRun run("llp2d_elastic.inp");
  ASSERT_EQ(run.status(), 0);
  RUNCTL.MAXITP = 1;
  ASTATE.KFLAG = 1;
  PHRES.PHCUR[3][1] = 77.0;
  int status = 0;
  const double u[4] = {0, 0, 0.2, 1e-3};
  const Call c = call2d(3, u, status, -3.5);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ASTATE.IAERR, 1);
  EXPECT_EQ(c.V, -3.5);
  EXPECT_EQ(c.M, -3.5);
  EXPECT_EQ(PHRES.PHCUR[3][1], 77.0);

  RUNCTL.MAXITP = 10;
  ASTATE.IAERR = 0;
  SOILLAY.LCODE[1] = 8;
  const Call f = call2d(3, u, status, -2.5);
  EXPECT_EQ(status, 30);
  EXPECT_EQ(ASTATE.IAERR, 0);
  EXPECT_EQ(f.V, -2.5);
  EXPECT_EQ(f.M, -2.5);
  EXPECT_EQ(PHRES.PHCUR[3][1], 77.0);

  // Deflections that are not finite end the pile at once by the
  // no-closure path; an increment count the slot arrays cannot hold is
  // refused with status 44 and nothing indexed.
  SOILLAY.LCODE[1] = 12;
  ASTATE.IAERR = 0;
  status = 0;
  const double bad[4] = {0, 0, std::nan(""), 0};
  const Call g = call2d(3, bad, status, -1.5);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ASTATE.IAERR, 1);
  EXPECT_EQ(g.V, -1.5);
  for (int n : {0, 101}) {
    PROPTAB.NINC[3] = n;
    int st = 0;
    double V = 4, M = 4;
    const double Tf[10] = {};
    Slots axw{}, axq{};
    LLP2D(3, 0.1, 0, 0, V, M, st, u, Tf, axw, axq);
    EXPECT_EQ(st, 44) << n;
    EXPECT_EQ(V, 4.0) << n;
  }
  PROPTAB.NINC[3] = 25;

  const std::vector<std::string> want = {
      "", "",
      "     ** WARNING **  NO CLOSURE OF A LLP AFTER     1  ITERATIONS          PILE GROUP    3"};
  const std::string res = run.text(7);
  EXPECT_EQ(lastlines(res, 3), want);
  const std::string rt = run.text(10);
  const size_t at = rt.find(want[2]);
  ASSERT_NE(at, std::string::npos);
  EXPECT_NE(rt.find("**** FATAL ERROR ****", at), std::string::npos) << "the status message after";
}

// Discrete equilibrium of the stored results of a closed soft-clay pile
// (no axial force): the shear changes from node to node by the trapezoid
// of the net reaction p - W, the head moment is its first moment, and
// moment and shear vanish at the tip.
TEST(Llp2d, EquilibriumOfTheStoredResults) {
  LlpRun run("llp_softclay.inp");
  ASSERT_EQ(run.status(), 0);
  RUNCTL.MAXITP = 100;
  ASTATE.KFLAG = 1;
  LOADCOMB.ICB = 0;
  struct Case {
    int pile;
    double y0, S;
  } cases[] = {{1, 0.4, 1e-3}, {2, -0.3, 0.0}, {3, 0.25, -2e-3}};
  for (const Case& k : cases) {
    int status = 0;
    const Head hd = call2dh(k.pile, k.y0, k.S, 0.0, status);
    ASSERT_EQ(ASTATE.IAERR, 0);
    const int n = PROPTAB.NINC[1];
    const double h = PROPTAB.INCLEN[1];
    const auto& a = APRES.APCUR[k.pile];
    double scale = 0.0, trap = 0.0, first = 0.0;
    for (int j = 0; j <= n; ++j)
      scale += h * std::fabs(a[j][15] - a[j][22]);
    for (int j = 1; j <= n; ++j) {
      trap += 0.5 * h * ((a[j - 1][15] - a[j - 1][22]) + (a[j][15] - a[j][22]));
      EXPECT_NEAR(a[j][12], hd.V - trap, 1e-9 * scale) << k.pile << ", entry " << j;
    }
    for (int j = 0; j <= n; ++j)
      first += ((j == 0 || j == n) ? 0.5 * h : h) * (a[j][15] - a[j][22]) * j * h;
    EXPECT_NEAR(-a[0][9], hd.M, 1e-12 * std::fabs(hd.M) + 1e-9) << k.pile;
    EXPECT_NEAR(hd.M, first, 1e-9 * scale * n * h) << k.pile << ": head moment";
    EXPECT_NEAR(a[n][9], 0.0, 1e-9 * scale * n * h) << k.pile << ": tip moment";
    EXPECT_NEAR(a[n][12], 0.0, 1e-9 * scale) << k.pile << ": tip shear";
    if (k.pile == 2) {
      EXPECT_NEAR(hd.M, 0.0, 1e-9 * scale * h) << "pinned head";
    }
  }
}

// The piles evaluated on 1 and on 8 threads give the same bits, in the
// outputs and in the stored results; 1,000 evaluations after a warm-up
// allocate nothing.
TEST(Llp2d, ThreadsAndHeap) {
  LlpRun run("llp2d_elastic.inp");
  ASSERT_EQ(run.status(), 0);
  RUNCTL.MAXITP = 20;
  ASTATE.KFLAG = 1;
  const int np = PILEDAT.NPILE;
  ASSERT_EQ(np, 4);
  struct Out {
    double V[5], M[5];
    std::vector<double> top, along;
  } out[2];
  for (int k = 0; k < 2; ++k) {
    const int nth = k == 0 ? 1 : 8;
    double V[5] = {}, M[5] = {};
#pragma omp parallel for schedule(static, 1) num_threads(nth)
    for (int p = 1; p <= np; ++p) {
      int st = 0;
      const double u[4] = {0, 0.01 * p, 0.1 + 0.05 * p, 1e-4 * (p - 2)};
      const Call c = call2d(p, u, st);
      V[p] = c.V, M[p] = c.M;
    }
    for (int p = 1; p <= np; ++p) {
      out[k].V[p] = V[p], out[k].M[p] = M[p];
      out[k].top.insert(out[k].top.end(), PHRES.PHCUR[p], PHRES.PHCUR[p] + NPHCOL + 1);
      for (int j = 0; j < NAPENT; ++j)
        out[k].along.insert(out[k].along.end(), APRES.APCUR[p][j], APRES.APCUR[p][j] + NCOLS + 1);
    }
  }
  for (int p = 1; p <= np; ++p) {
    EXPECT_EQ(out[0].V[p], out[1].V[p]) << p;
    EXPECT_EQ(out[0].M[p], out[1].M[p]) << p;
  }
  EXPECT_TRUE(out[0].top == out[1].top);
  EXPECT_TRUE(out[0].along == out[1].along);

  const double u[4] = {0, 0.02, 0.3, 1e-3};
  int status = 0;
  call2d(1, u, status);
  const long long before = HEAPNEWS();
  for (int k = 0; k < 1000; ++k) {
    ASTATE.KFLAG = k % 3;
    call2d(1 + k % np, u, status);
  }
  EXPECT_EQ(HEAPNEWS() - before, 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ASTATE.IAERR, 0);
}
