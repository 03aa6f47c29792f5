// The laterally loaded pile on records read from small input files
// (tests/pile/data): an elastic subgrade that must reproduce the plane
// solve, soft clay that must be symmetric about the pile axis, the
// no-closure and failure paths, soil movement, user p-y curves, nonlinear
// bending stiffness from a linear set (also through whole runs), and what
// the result and equivalent-stiffness passes store.
#include "base/numeric.h"
#include "control/run.h"
#include "control/test_support.h"
#include "pile/llp.h"
#include "pile/llp_kernel.h"
#include "pile/llp_support.h"
#include "records/envctl.h"
#include "records/input.h"
#include "records/loads.h"
#include "records/mctab.h"
#include "records/nodes.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/pycurv.h"
#include "records/results.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "soil/pslookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <limits>
#include <string>

namespace {

using Slots = double[MXNODE + 1];

const double PI = 3.141592653589793;

// The fixture's elastic pile: 12 in solid section, E = 29e6 psi, I = 1018
// in^4, soil k = 100 lb/in^3 on the 12 in width, 100 increments of 12 in.
const double EI = 29.0e6 * 1018.0, ES = 12.0 * 100.0, H = 12.0;
const int N = 100;

struct Head {
  double V, M;
};

// The plane solve on the fixture's elastic pile: uniform EI, Es on every
// node, axial force q, no load.
Head kernel(int conn, double K, double y0, double s, double q, const double* R = nullptr) {
  Slots r{}, Q{}, Es{}, W{}, y{};
  for (int i = 0; i <= MXNODE; ++i) {
    r[i] = R ? R[i] : EI;
    Q[i] = q;
    Es[i] = ES;
  }
  solve_plane_deflections(N, H, r, Q, Es, W, conn, K, y0, s, y);
  Head h;
  plane_head_forces(N, H, r, Es, W, y, h.V, h.M);
  return h;
}

void expectrel(double got, double want, double rel, const std::string& what) {
  EXPECT_NEAR(got, want, rel * std::fabs(want)) << what;
}

std::vector<std::string> lastlines(const std::string& text, size_t n) {
  std::vector<std::string> l = lines(text);
  if (l.size() > n) l.erase(l.begin(), l.end() - static_cast<long>(n));
  return l;
}

const std::string WARN1 =
    "     ** WARNING **  NO CLOSURE OF A LLP AFTER     1  ITERATIONS          PILE GROUP    7";

} // namespace

// Code 12 with ST = 0 is a straight line p = b k y, so once the p-y springs
// replace the first-pass moduli (k times depth) the solution is the plane
// solve with Es = b k; pass 2 changes the deflections, pass 3 repeats them.
TEST(Llp, ElasticSubgradeReproducesThePlaneSolveAndClosesInPassThree) {
  LlpRun run("llp_elastic.inp");
  ASSERT_EQ(run.status(), 0);
  ASSERT_EQ(PROPTAB.NINC[1], N);
  const double uP[7] = {0, 0.05, 0.5, -0.3, 0.0, 2e-3, 1e-3};
  int status = 0;
  RUNCTL.MAXITP = 3;
  const LlpCall c = llpcall(1, uP, status, 7.0);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(ASTATE.IAERR, 0);
  // Axial force 50000 lb at 0.1 in, times AXFAC 1.25, as Q of both planes.
  EXPECT_NEAR(c.P, 0.05 / 0.1 * 50000 * 1.25, 1e-6);
  const Head y = kernel(LLP_FIXED, 0, 0.5, -1e-3, c.P), z = kernel(LLP_FIXED, 0, -0.3, 2e-3, c.P);
  expectrel(c.Vy, y.V, 1e-10, "Vy");
  expectrel(c.My, y.M, 1e-10, "My");
  expectrel(c.Vz, z.V, 1e-10, "Vz");
  expectrel(c.Mz, z.M, 1e-10, "Mz");

  // Pile 2 is pinned in the x-y plane: no head moment there.
  const LlpCall p = llpcall(2, uP, status, 7.0);
  const Head yp = kernel(LLP_PINNED, 0, 0.5, -1e-3, p.P);
  expectrel(p.Vy, yp.V, 1e-10, "pinned Vy");
  EXPECT_NEAR(p.My, 0.0, 1e-9 * std::fabs(y.M));

  // A head at rest stays at rest: closure in pass 2, no forces.
  RUNCTL.MAXITP = 2;
  const double rest[7] = {};
  const LlpCall z0 = llpcall(1, rest, status, 7.0);
  EXPECT_EQ(ASTATE.IAERR, 0);
  EXPECT_EQ(z0.Vy, 0.0);
  EXPECT_EQ(z0.Vz, 0.0);
  EXPECT_EQ(z0.My, 0.0);
  EXPECT_EQ(z0.Mz, 0.0);

  // Two passes are not enough for a moving head.
  const LlpCall f = llpcall(1, uP, status, 7.0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ASTATE.IAERR, 1);
  EXPECT_EQ(f.Vy, 7.0);
  EXPECT_EQ(f.Mz, 7.0);
  EXPECT_EQ(
      lastlines(run.text(7), 1)[0],
      "     ** WARNING **  NO CLOSURE OF A LLP AFTER     2  ITERATIONS          PILE GROUP    1");
}

// EIz = EIy and one p-y curve at the resultant deflection: a head moved by
// d in the direction phi gives the forces of the (d, 0) case turned by phi.
TEST(Llp, SoftClayIsSymmetricAboutThePileAxis) {
  LlpRun run("llp_softclay.inp");
  ASSERT_EQ(run.status(), 0);
  const double d = 0.4;
  int status = 0;
  const double u0[7] = {0, 0, d, 0, 0, 0, 0};
  const LlpCall ref = llpcall(1, u0, status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(ASTATE.IAERR, 0);
  ASSERT_GT(ref.Vy, 0.0);
  EXPECT_NEAR(ref.Vz, 0.0, 1e-12 * ref.Vy);
  for (double deg : {30.0, 90.0, 135.0, 250.0}) {
    const double ph = deg * PI / 180.0;
    const double u[7] = {0, 0, d * std::cos(ph), d * std::sin(ph), 0, 0, 0};
    const LlpCall c = llpcall(1, u, status);
    const std::string at = "phi = " + std::to_string(deg);
    EXPECT_NEAR(c.Vy, ref.Vy * std::cos(ph), 1e-9 * ref.Vy) << at;
    EXPECT_NEAR(c.Vz, ref.Vy * std::sin(ph), 1e-9 * ref.Vy) << at;
    EXPECT_NEAR(c.My, ref.My * std::cos(ph), 1e-9 * std::fabs(ref.My)) << at;
    EXPECT_NEAR(c.Mz, ref.My * std::sin(ph), 1e-9 * std::fabs(ref.My)) << at;
  }
  EXPECT_EQ(ASTATE.IAERR, 0);
}

// MAXITP = 1: no pile can close. One record to each file, IAERR = 1, and
// the caller's outputs untouched.
TEST(Llp, NoClosureWarnsAndLeavesTheOutputs) {
  LlpRun run("llp_softclay.inp");
  ASSERT_EQ(run.status(), 0);
  RUNCTL.MAXITP = 1;
  int status = 0;
  const double u[7] = {0, 0, 0.2, 0.1, 0, 0, 0};
  const LlpCall c = llpcall(7, u, status, -3.5);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ASTATE.IAERR, 1);
  EXPECT_EQ(c.Vy, -3.5);
  EXPECT_EQ(c.Vz, -3.5);
  EXPECT_EQ(c.My, -3.5);
  EXPECT_EQ(c.Mz, -3.5);
  const std::vector<std::string> want = {"", "", WARN1};
  EXPECT_EQ(lastlines(run.text(7), 3), want);
  EXPECT_EQ(lastlines(run.text(10), 3), want);
}

// Deflections that are not finite end the pile in the pass that made them,
// by the no-closure path, not after MAXITP passes.
TEST(Llp, NonFiniteDeflectionsEndThePileAtOnce) {
  LlpRun run("llp_elastic.inp");
  ASSERT_EQ(run.status(), 0);
  RUNCTL.MAXITP = 100;
  int status = 0;
  const double u[7] = {0, 0, std::numeric_limits<double>::quiet_NaN(), 0, 0, 0, 0};
  const LlpCall c = llpcall(1, u, status, 2.0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ASTATE.IAERR, 1);
  EXPECT_EQ(c.Vy, 2.0);
  EXPECT_EQ(
      lastlines(run.text(7), 1)[0],
      "     ** WARNING **  NO CLOSURE OF A LLP AFTER     1  ITERATIONS          PILE GROUP    1");
}

// Uniform free-field movement s0 of an elastic subgrade under a head fixed
// at rest loads the pile by Es s0 from pass 2 on: H = -Es s0 / beta
// (Hetenyi, uniform load on a semi-infinite beam with a fixed end).
TEST(Llp, UniformSoilMovementUnderAFixedHeadAtRest) {
  LlpRun run("llp_elastic.inp");
  ASSERT_EQ(run.status(), 0);
  const double s0 = 0.2;
  uniform_soil_movement(s0, 0.0);
  RUNCTL.MAXITP = 10;
  ASTATE.KFLAG = 1;
  int status = 0;
  const double u[7] = {};
  const LlpCall c = llpcall(1, u, status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(ASTATE.IAERR, 0);
  const double beta = std::pow(ES / (4 * EI), 0.25), bh2 = (beta * H) * (beta * H);
  expectrel(c.Vy, -ES * s0 / beta, bh2, "H = -k s0 / beta");
  expectrel(c.My, -ES * s0 / (2 * beta * beta), bh2, "M = -k s0 / 2 beta^2");
  EXPECT_NEAR(c.Vz, 0.0, 1e-9);
  // The stored load is the applied one (none), the stored reaction the p-y
  // routine's: -b k (y - s0) where the pile moves less than the soil.
  for (int j = 0; j <= N; ++j) {
    EXPECT_EQ(APRES.APCUR[1][j][22], 0.0) << j;
    const double y = APRES.APCUR[1][j][2];
    EXPECT_NEAR(APRES.APCUR[1][j][17], ES * (s0 - y), 1e-9 * ES * s0) << j;
  }
}

// User p-y curves p = b k y reproduce the elastic pile and, being used from
// the first pass on, close in pass 2; curves that stop above the tip end the
// pile with PYSPRING's message and IAERR = 5, and no outputs.
TEST(Llp, UserPyCurvesAndTheirCoverage) {
  LlpRun run("llp_elastic.inp");
  ASSERT_EQ(run.status(), 0);
  OPTIONS.IPYUSR = 1;
  PILEDAT.PYCRV[1] = 1;
  PycurvRec& t = PYCURV;
  t.NPYCS = 1;
  t.PYCNC[1] = 2;
  auto curve = [&](int c, double x) {
    t.PYCY[1][c][0] = t.PYCP[1][c][0] = x;
    t.PYCNP[1][c] = 2;
    t.PYCY[1][c][1] = 0.0, t.PYCP[1][c][1] = 0.0;
    t.PYCY[1][c][2] = 10.0, t.PYCP[1][c][2] = 10.0 * ES;
  };
  curve(1, 0.0);
  curve(2, 2400.0);
  RUNCTL.MAXITP = 2;
  int status = 0;
  const double u[7] = {0, 0, 0.5, -0.3, 0, 2e-3, 1e-3};
  const LlpCall c = llpcall(1, u, status, 9.0);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(ASTATE.IAERR, 0);
  expectrel(c.Vy, kernel(LLP_FIXED, 0, 0.5, -1e-3, 0).V, 1e-9, "Vy");
  expectrel(c.Mz, kernel(LLP_FIXED, 0, -0.3, 2e-3, 0).M, 1e-9, "Mz");

  curve(2, 600.0); // the pile reaches 1200 in
  const LlpCall f = llpcall(1, u, status, 9.0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ASTATE.IAERR, 5);
  EXPECT_EQ(f.Vy, 9.0);
  EXPECT_EQ(f.My, 9.0);
  const std::string res = run.text(7);
  EXPECT_NE(res.find("P-Y CURVES DO NOT EXTEND THE LENGTH OF THE PILE, PILE GROUP =     1"),
            std::string::npos);
  EXPECT_EQ(res.find("NO CLOSURE"), std::string::npos);
}

// User p-y curves under soil movement. The soil moves by s = 2 in along
// (0.6, 0.8) in the pile's y-z plane at every depth; the pile's one user
// curve, at both ends of its set, is straight (p = k y) up to 1 in and flat
// beyond. The pile's springs are taken at its deflection relative to the
// soil and the movement loads it by Es s, so while the relative deflection
// stays below 1 in the pile is a beam on an elastic foundation k whose
// support has moved by s: with u = y - s, EI d4u/dx4 + k u = 0 (Hetenyi,
// Beams on Elastic Foundation, 1946). Fixed head, at rest in rotation:
//  (a) the head moved with the soil: the whole pile moves with it and the
//      head carries nothing (the constant deflection s solves the difference
//      equations exactly, whatever the moduli);
//  (b) the head d = -0.5 in behind the soil: the semi-infinite fixed head
//      moved by d, H = 4 EI b^3 d = k d / b and M = 2 EI b^2 d, within
//      (b h)^2, along (0.6, 0.8); and to rounding the same pile without soil
//      movement under a head at d. Springs taken at the absolute deflection
//      (some 2 in, on the flat part) would halve the modulus at depth.
TEST(Llp, UserPyCurvesUnderSoilMovement) {
  LlpRun run("llp_elastic.inp");
  ASSERT_EQ(run.status(), 0);
  straight_then_flat_curves(1, 2400.0, ES);
  const double s = 2.0, ey = 0.6, ez = 0.8, d = -0.5;
  uniform_soil_movement(s * ey, s * ez);
  RUNCTL.MAXITP = 50;
  RUNCTL.TOLPIL = 1e-10;
  ASTATE.KFLAG = 1;
  const double beta = std::pow(ES / (4 * EI), 0.25), bh2 = (beta * H) * (beta * H);
  const double H0 = ES * d / beta, M0 = 2 * EI * beta * beta * d;
  int status = 0;

  // (a) The head moved with the soil.
  const double with[7] = {0, 0, s * ey, s * ez, 0, 0, 0};
  const LlpCall a = llpcall(1, with, status, 9.0);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(ASTATE.IAERR, 0);
  EXPECT_NEAR(a.Vy, 0.0, 1e-9 * std::fabs(H0));
  EXPECT_NEAR(a.Vz, 0.0, 1e-9 * std::fabs(H0));
  EXPECT_NEAR(a.My, 0.0, 1e-9 * std::fabs(M0));
  EXPECT_NEAR(a.Mz, 0.0, 1e-9 * std::fabs(M0));
  for (int j = 0; j <= N; ++j) {
    EXPECT_NEAR(APRES.APCUR[1][j][2], s * ey, 1e-12) << "node " << j << " moves with the soil";
    EXPECT_NEAR(APRES.APCUR[1][j][3], s * ez, 1e-12) << "node " << j << " moves with the soil";
  }

  // (b) The head behind the soil, then the same head offset without soil
  // movement.
  const double behind[7] = {0, 0, (s + d) * ey, (s + d) * ez, 0, 0, 0};
  const LlpCall b = llpcall(1, behind, status, 9.0);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(ASTATE.IAERR, 0);
  expectrel(b.Vy, ey * H0, bh2, "Vy = k d / b");
  expectrel(b.Vz, ez * H0, bh2, "Vz = k d / b");
  expectrel(b.My, ey * M0, bh2, "My = 2 EI b^2 d");
  expectrel(b.Mz, ez * M0, bh2, "Mz = 2 EI b^2 d");
  // Far down (b x = 12 at the tip) the pile moves with the soil.
  EXPECT_NEAR(APRES.APCUR[1][N][2], s * ey, 1e-4);
  EXPECT_NEAR(APRES.APCUR[1][N][3], s * ez, 1e-4);
  SMVDAT.NSMV = 0;
  const double still[7] = {0, 0, d * ey, d * ez, 0, 0, 0};
  const LlpCall c = llpcall(1, still, status, 9.0);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(ASTATE.IAERR, 0);
  expectrel(b.Vy, c.Vy, 1e-9, "Vy as without soil movement");
  expectrel(b.Vz, c.Vz, 1e-9, "Vz as without soil movement");
  expectrel(b.My, c.My, 1e-9, "My as without soil movement");
  expectrel(b.Mz, c.Mz, 1e-9, "Mz as without soil movement");
  std::memset(&PYCURV, 0, sizeof PYCURV);
}

// A soil movement s that is the same at every depth is a move of the
// frame. With the springs read at the pile's deflection relative to the
// soil, v = u - s, and the movement's load Es s, the pile whose head is
// displaced by s + d (fixed head, no rotation) solves, in v, the equations
// of the pile without soil movement whose head is displaced by d, to the
// difference scheme itself (s is constant, so its differences vanish):
// the same head forces and moments, every deflection shifted by s, soil
// reactions of the same size; and d = 0 carries nothing. The soil moves
// along y; the head offset d lies across it, at an angle or against it, on
// nonlinear curves (soft clay, y50 = 0.3 in; user curves flat beyond 1 in),
// where a curve read at the resultant deflection less the movement, | |s +
// d| - |s| |, is read far from |d| (0.06 in instead of 0.5 in across it).
// Soft clay rises as the cube root of y from y = 0, so the rounding of the
// deflections of a pile moved by 2 in shows where the pile moves with the
// soil: some 0.2 lb of head force (4e-6 of the scale, a head at 0.5 in) for
// the head moved with the soil; its tolerance is 2e-5 of the scale, that of
// the user curves (straight from 0) 1e-9.
TEST(Llp, UniformSoilMovementIsAMoveOfTheFrame) {
  struct Case {
    const char* why;
    bool user;  // user curves on the elastic fixture, else the soft-clay fixture
    double d;   // head offset from the moving soil, in
    double deg; // its angle from the movement, in the pile's y-z plane
  } cases[] = {
      {"soft clay, d across s", false, 0.5, 90},
      {"soft clay, d at 135 deg, partly against s", false, 0.5, 135},
      {"soft clay, d against s", false, 0.5, 180},
      {"soft clay, d along s", false, 0.5, 0},
      {"soft clay, the head moved with the soil", false, 0.0, 0},
      {"user curves, d across s", true, 2.5, 90},
      {"user curves, d at 60 deg", true, 2.5, 60},
      {"user curves, d against s", true, 2.5, 180},
      {"user curves, the head moved with the soil", true, 0.0, 0},
  };
  const double s = 2.0;
  for (const Case& k : cases) {
    LlpRun run(k.user ? "llp_elastic.inp" : "llp_softclay.inp");
    ASSERT_EQ(run.status(), 0);
    if (k.user) straight_then_flat_curves(1, 2400.0, ES);
    RUNCTL.MAXITP = 500;
    RUNCTL.TOLPIL = 1e-13;
    ASTATE.KFLAG = 1;
    const int n = PROPTAB.NINC[1];
    int status = 0;
    // Scales: the pile without soil movement under a head at 0.5 in.
    const double ref[7] = {0, 0, 0.5, 0, 0, 0, 0};
    const LlpCall r = llpcall(1, ref, status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(ASTATE.IAERR, 0);
    const double rel = k.user ? 1e-9 : 2e-5;
    const double fs = rel * std::fabs(r.Vy), ms = rel * std::fabs(r.My), ps = fs / H;
    ASSERT_GT(fs, 0.0);

    const double dy = k.d * std::cos(k.deg * PI / 180), dz = k.d * std::sin(k.deg * PI / 180);
    const double still[7] = {0, 0, dy, dz, 0, 0, 0};
    const LlpCall c = llpcall(1, still, status);
    ASSERT_EQ(ASTATE.IAERR, 0) << k.why;
    double yc[MXNODE + 1], zc[MXNODE + 1], pc[MXNODE + 1], pyc[MXNODE + 1], pzc[MXNODE + 1];
    for (int j = 0; j <= n; ++j) {
      yc[j] = APRES.APCUR[1][j][2], zc[j] = APRES.APCUR[1][j][3], pc[j] = APRES.APCUR[1][j][17];
      pyc[j] = APRES.APCUR[1][j][15], pzc[j] = APRES.APCUR[1][j][16];
    }

    uniform_soil_movement(s, 0.0);
    const double moved[7] = {0, 0, s + dy, dz, 0, 0, 0};
    const LlpCall m = llpcall(1, moved, status, 9.0);
    ASSERT_EQ(status, 0) << k.why;
    ASSERT_EQ(ASTATE.IAERR, 0) << k.why;
    EXPECT_NEAR(m.Vy, c.Vy, fs) << k.why;
    EXPECT_NEAR(m.Vz, c.Vz, fs) << k.why;
    EXPECT_NEAR(m.My, c.My, ms) << k.why;
    EXPECT_NEAR(m.Mz, c.Mz, ms) << k.why;
    if (k.d == 0.0) {
      EXPECT_EQ(c.Vy, 0.0) << k.why << ": the pile at rest carries nothing";
      EXPECT_EQ(c.My, 0.0) << k.why << ": the pile at rest carries nothing";
    }
    for (int j = 0; j <= n; ++j) {
      const std::string at = std::string(k.why) + ", node " + std::to_string(j + 1);
      EXPECT_NEAR(APRES.APCUR[1][j][2] - s, yc[j], 1e-9) << at << ": deflection y moved by s";
      EXPECT_NEAR(APRES.APCUR[1][j][3], zc[j], 1e-9) << at << ": deflection z";
      EXPECT_NEAR(std::fabs(APRES.APCUR[1][j][17]), pc[j], ps) << at << ": reaction";
      // The components follow the deflection relative to the soil: across
      // the movement the reaction lies across it too.
      EXPECT_NEAR(APRES.APCUR[1][j][15], pyc[j], ps) << at << ": reaction along y";
      EXPECT_NEAR(APRES.APCUR[1][j][16], pzc[j], ps) << at << ": reaction along z";
    }
    std::memset(&PYCURV, 0, sizeof PYCURV);
  }
}

// A linear moment-curvature set M = EI' phi gives the stiffness EI' at
// every node: with EI' = EI the pile of the elastic section, with EI' = 2 EI
// the plane solve with 2 EI on the nodes (the fictitious slots keep the
// section's EI). Both stiffness options give the same.
TEST(Llp, LinearMomentCurvatureSetReproducesTheElasticPile) {
  LlpRun run("llp_elastic.inp");
  ASSERT_EQ(run.status(), 0);
  RUNCTL.MAXITP = 10;
  const double u[7] = {0, 0, 0.5, -0.3, 0, 2e-3, 1e-3};
  int status = 0;
  const LlpCall el = llpcall(1, u, status);
  ASSERT_EQ(ASTATE.IAERR, 0);

  MCTAB.nsets = 2; // the sets count whatever NMCSET is
  PSECT.SECEIZX[1][1] = 1;
  PSECT.SECEIYX[1][1] = 2;
  auto linear = [](int s, double ei) {
    MctabRec& t = MCTAB;
    t.MCNLEV[s] = 1;
    t.MCAXL[s][1] = 0.0;
    t.MCNPT[s][1] = 3;
    const double phi[4] = {0, 0, 1e-5, 1.0};
    for (int k = 1; k <= 3; ++k)
      t.MCPHI[s][1][k] = phi[k], t.MCMOM[s][1][k] = ei * phi[k];
  };
  for (int prev : {0, 1}) {
    RUNCTL.IEIPRV = prev;
    linear(1, EI), linear(2, EI);
    const LlpCall a = llpcall(1, u, status);
    ASSERT_EQ(ASTATE.IAERR, 0);
    expectrel(a.Vy, el.Vy, 1e-9, "EI' = EI, Vy");
    expectrel(a.My, el.My, 1e-9, "EI' = EI, My");
    expectrel(a.Vz, el.Vz, 1e-9, "EI' = EI, Vz");
    expectrel(a.Mz, el.Mz, 1e-9, "EI' = EI, Mz");

    linear(1, 2 * EI), linear(2, 3 * EI);
    const LlpCall b = llpcall(1, u, status);
    Slots r2{}, r3{};
    for (int s = 0; s <= MXNODE; ++s) {
      const bool node = s >= 4 && s <= N + 4;
      r2[s] = node ? 2 * EI : EI;
      r3[s] = node ? 3 * EI : EI;
    }
    expectrel(b.Vy, kernel(LLP_FIXED, 0, 0.5, -1e-3, 0, r2).V, 1e-9, "EI' = 2 EI, Vy");
    expectrel(b.My, kernel(LLP_FIXED, 0, 0.5, -1e-3, 0, r2).M, 1e-9, "EI' = 2 EI, My");
    expectrel(b.Vz, kernel(LLP_FIXED, 0, -0.3, 2e-3, 0, r3).V, 1e-9, "EI' = 3 EI, Vz");
    expectrel(b.Mz, kernel(LLP_FIXED, 0, -0.3, 2e-3, 0, r3).M, 1e-9, "EI' = 3 EI, Mz");
  }
}

// The result pass of a battered pile: the pile-top columns, the along-pile
// quantities and their relations, the first store's envelope, and the
// demand/capacity ratios, which only combinations store.
TEST(Llp, ResultPassStoresThePile) {
  LlpRun run("llp_elastic.inp");
  ASSERT_EQ(run.status(), 0);
  RUNCTL.MAXITP = 10;
  ASTATE.KFLAG = 1;
  LOADCOMB.ICB = 1;
  RUNCTL.BRF = 0.9;
  RUNCTL.SRF = 0.8;
  const int p = 3;
  const double u[7] = {0, 0.02, 0.4, 0.25, 1e-3, 2e-3, -1e-3};
  int status = 0;
  const LlpCall c = llpcall(p, u, status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(ASTATE.IAERR, 0);

  const double FP[7] = {0, c.P, c.Vy, c.Vz, c.T, -c.Mz, c.My};
  double FG[7], UG[7];
  MATMUL6(FG, c.C, FP, 1);
  MATMUL6(UG, c.C, u, 1);
  const PhresRec& r = PHRES;
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(r.PHCUR[p][i], UG[i]) << i;
    EXPECT_EQ(r.PHCUR[p][6 + i], FG[i]) << i;
    EXPECT_EQ(r.PHCUR[p][13 + i], u[i]) << i;
    EXPECT_EQ(r.PHCUR[p][19 + i], FP[i]) << i;
  }
  // Stress at the head: |P| / A + M D / 2I (Iz = Iy = 1018, D = 12).
  const double x0 = NODTAB.NDIST[p][1];
  const double A = PSAREA(p, 1, x0), I = 1018.0, D = 12.0;
  EXPECT_NEAR(r.PHCUR[p][13], std::fabs(c.P) / A + std::hypot(c.My, c.Mz) * D / (2 * I), 1e-9);
  EXPECT_EQ(r.PHCUR[p][26], r.PHCUR[p][13]);
  for (int i = 1; i <= NPHCOL; ++i) {
    EXPECT_EQ(r.PHMIN[p][i], r.PHCUR[p][i]) << "first store, column " << i;
    EXPECT_EQ(r.PHMAX[p][i], r.PHCUR[p][i]) << "first store, column " << i;
  }

  const double mn = PSMN(p, 1, x0), vn = PSVN(p, 1, x0);
  ASSERT_GT(mn, 0.0);
  ASSERT_GT(vn, 0.0);
  const auto& q = APRES.APCUR[p];
  EXPECT_EQ(q[0][9], -c.My) << "stored moments are EI times curvature";
  EXPECT_EQ(q[0][10], -c.Mz);
  for (int j = 0; j <= N; ++j) {
    const std::string at = "entry " + std::to_string(j);
    EXPECT_EQ(q[j][1], 0.0) << at << ": IAXVAR 0 stores no axial movement";
    EXPECT_EQ(q[j][18], c.P) << at << ": and the head force";
    EXPECT_NEAR(q[j][4], std::hypot(q[j][2], q[j][3]), 1e-15) << at;
    // PILEROT turns pile axes into global axes: the matrix C of the pile.
    for (int i = 1; i <= 3; ++i) {
      const double g = c.C[MIDX(i, 1, 6)] * q[j][1] + c.C[MIDX(i, 2, 6)] * q[j][2] +
                       c.C[MIDX(i, 3, 6)] * q[j][3];
      EXPECT_NEAR(q[j][4 + i], g, 1e-12) << at << ", global " << i;
    }
    EXPECT_NEAR(q[j][8], std::hypot(q[j][6], q[j][7]), 1e-15) << at;
    EXPECT_NEAR(q[j][11], std::hypot(q[j][9], q[j][10]), 1e-6) << at;
    EXPECT_NEAR(q[j][14], std::hypot(q[j][12], q[j][13]), 1e-9) << at;
    EXPECT_NEAR(q[j][15], ES * q[j][2], 1e-9) << at;
    EXPECT_NEAR(q[j][16], ES * q[j][3], 1e-9) << at;
    EXPECT_NEAR(q[j][17], std::hypot(q[j][15], q[j][16]), 1e-9) << at;
    EXPECT_EQ(q[j][20], EI) << at;
    EXPECT_EQ(q[j][21], EI) << at;
    EXPECT_NEAR(q[j][24], q[j][11] / mn / 0.9, 1e-12) << at;
    EXPECT_NEAR(q[j][25], q[j][14] / vn / 0.8, 1e-12) << at;
    // The first store starts the envelopes; without the variation of axial
    // load the axial columns take the pile top's values at the head and
    // nothing below it.
    const double head[] = {u[1], UG[1], UG[2], UG[3], std::hypot(UG[2], UG[3]), c.P};
    for (int k = 1; k <= NCOLS; ++k) {
      const int* a = std::find(std::begin(AXIAL_COLUMNS), std::end(AXIAL_COLUMNS), k);
      const double e = a == std::end(AXIAL_COLUMNS) ? q[j][k]
                       : j == 0                     ? head[a - std::begin(AXIAL_COLUMNS)]
                                                    : 0.0;
      EXPECT_EQ(APRES.APMIN[p][j][k], e) << at << ", quantity " << k;
    }
  }
  EXPECT_EQ(q[N + 1][2], 0.0) << "entries past the tip are not written";

  // A load case stores no ratios; the second store moves the envelopes.
  LOADCOMB.ICB = 0;
  ENVCTL.NENV = 2;
  const double first = q[0][2];
  const double u2[7] = {0, 0.02, 0.1, 0.25, 1e-3, 2e-3, -1e-3};
  llpcall(p, u2, status);
  for (int j = 0; j <= N; ++j) {
    EXPECT_EQ(q[j][24], 0.0) << j;
    EXPECT_EQ(q[j][25], 0.0) << j;
  }
  EXPECT_EQ(APRES.APMAX[p][0][2], std::fmax(first, q[0][2]));
  EXPECT_EQ(APRES.APMIN[p][0][2], std::fmin(first, q[0][2]));
  EXPECT_EQ(APRES.APMIN[p][0][24], 0.0);
  EXPECT_GT(APRES.APMAX[p][0][24], 0.0);
}

// The equivalent-stiffness pass: secant axial and torsional stiffness, or
// the initial slopes of the curves at zero head movement, and the secant
// springs of the nodes.
TEST(Llp, EquivalentStiffnessPassWithItsSlopeFallbacks) {
  LlpRun run("llp_elastic.inp");
  ASSERT_EQ(run.status(), 0);
  RUNCTL.MAXITP = 10;
  ASTATE.KFLAG = 2;
  struct Case {
    const char* why;
    double ux, rx;
    double axial, torsion; // expected ESTOP(2), ESTOP(3)
  } cases[] = {
      // Pile 2 (AXFAC 1): 50000 lb at 0.1 in; torque 80000 at 0.01 rad.
      {"secant stiffnesses", 0.05, 5e-3, 25000.0 / 0.05, 40000.0 / 5e-3},
      // Initial slopes: the segments ending at the origin, 40000 / 0.2 and
      // 80000 / 0.01.
      {"zero head movement: initial slopes", 0.0, 0.0, 200000.0, 8.0e6},
  };
  for (const Case& k : cases) {
    const double u[7] = {0, k.ux, 0.3, 0.2, k.rx, 0, 0};
    int status = 0;
    llpcall(2, u, status);
    ASSERT_EQ(ASTATE.IAERR, 0);
    const EqstifRec& e = EQSTIF;
    EXPECT_NEAR(e.ESTOP[2][1], k.ux / 0.1 * 50000, 1e-9) << k.why;
    EXPECT_NEAR(e.ESTOP[2][2], k.axial, 1e-6) << k.why;
    // Pile 2 is pinned: T = 0, so its secant is 0, but the initial slope
    // still stands in for a zero twist.
    EXPECT_EQ(e.ESTOP[2][3], k.rx != 0.0 ? 0.0 : k.torsion) << k.why;
    EXPECT_EQ(e.ESTOP[2][4], H) << k.why;
    for (int j = 0; j <= N; ++j) {
      EXPECT_EQ(e.ESDEP[2][j + 4], j * H);
      EXPECT_NEAR(e.ESPY[2][j + 4], ES, 1e-9) << j;
      EXPECT_NEAR(e.ESPZ[2][j + 4], ES, 1e-9) << j;
    }
    // Pile 1 is fixed in both planes and carries the torque.
    llpcall(1, u, status);
    EXPECT_NEAR(e.ESTOP[1][3], k.torsion, 1e-6) << k.why;
  }
}

// A pile whose property has an increment count the slot arrays cannot hold
// is refused with status 44; nothing is indexed.
TEST(Llp, IncrementCountOutsideTheSlotsIsRefused) {
  LlpRun run("llp_elastic.inp");
  ASSERT_EQ(run.status(), 0);
  for (int n : {0, 101, -5}) {
    PROPTAB.NINC[1] = n;
    int status = 0;
    double Vy = 1, Vz = 1, My = 1, Mz = 1;
    const double u[7] = {0, 0, 0.1, 0, 0, 0, 0}, C[37] = {};
    Slots axw{}, axq{};
    LLP(1, 0.1, 0, 0, 0, 0, 0, Vy, Vz, My, Mz, status, u, C, axw, axq);
    EXPECT_EQ(status, 44) << n;
    EXPECT_EQ(Vy, 1.0) << n;
  }
  EXPECT_NE(run.text(10).find("FIELD: NINC"), std::string::npos);
}

// A section without area or second moments, and resistance factors of 0 or
// less, give zero stress and ratio terms, never inf or NaN.
TEST(Llp, MissingSectionValuesGiveZeroTerms) {
  LlpRun run("llp_elastic.inp");
  ASSERT_EQ(run.status(), 0);
  RUNCTL.MAXITP = 10;
  ASTATE.KFLAG = 1;
  LOADCOMB.ICB = 1;
  RUNCTL.BRF = 0.0;
  RUNCTL.SRF = -1.0;
  PsectRec& s = PSECT;
  s.SECA1[1][1] = s.SECA2[1][1] = 0.0;
  s.SECIZ1[1][1] = s.SECIZ2[1][1] = 0.0;
  s.SECIY1[1][1] = s.SECIY2[1][1] = 0.0;
  const double u[7] = {0, 0.05, 0.4, 0.25, 0, 0, 0};
  int status = 0;
  const LlpCall c = llpcall(1, u, status);
  ASSERT_EQ(ASTATE.IAERR, 0);
  ASSERT_NE(c.P, 0.0);
  EXPECT_EQ(PHRES.PHCUR[1][13], 0.0);
  for (int j = 0; j <= N; ++j) {
    EXPECT_EQ(APRES.APCUR[1][j][19], 0.0) << j;
    EXPECT_EQ(APRES.APCUR[1][j][24], 0.0) << j;
    EXPECT_EQ(APRES.APCUR[1][j][25], 0.0) << j;
  }
  EXPECT_NE(APRES.APCUR[1][0][11], 0.0);
}

namespace {

// examples/group3d or group2d (18 in steel pipe piles, E = 29e6 psi, Iz =
// Iy = 1053.2 in4) with the option NMCSET, and with its cross section either
// elastic with Iz and Iy times iscale, or nonlinear (type 7, steel pipe)
// with the same values and, in section 17, one linear moment-curvature
// curve per bending axis at half the elastic EI. NMCSET above 0 adds an
// empty section 16.
std::string pipe_input(bool three, int nmcset, bool nonlinear, double iscale = 1.0) {
  const std::string name = three ? "group3d" : "group2d";
  std::string text = readtext(std::string(TARNO_EXAMPLES) + "/" + name + "/" + name + ".inp");
  // The line that begins with from (after a line end), note included,
  // becomes to.
  auto replace = [&text](const std::string& from, const std::string& to) {
    const size_t at = text.find("\n" + from);
    ASSERT_NE(at, std::string::npos) << from;
    const size_t end = text.find('\n', at + 1);
    text.replace(at + 1, end == std::string::npos ? std::string::npos : end - at - 1, to);
  };
  // Option 9 is the ninth value of the first record of section 1.
  const std::string opts = three ? "1 3 0 0 0 0 0 0 " : "1 2 0 0 0 0 0 0 ";
  replace(opts, opts + std::to_string(nmcset) + " 0 0 0 0 0 1 0 1 0 0 0 0");
  const double half = 29e6 * 1053.2 / 2; // lb-in2
  if (nmcset > 0)
    replace("MOMENT-CURVATURE DATA OF THE CROSS SECTIONS",
            "USER MOMENT-CURVATURE SETS\n0\nMOMENT-CURVATURE DATA OF THE CROSS SECTIONS");
  if (!nonlinear) {
    std::ostringstream iz;
    iz << 1053.2 * iscale;
    replace("0 27.49 1053.2 1053.2 ",
            "0 27.49 " + iz.str() + " " + iz.str() + " 0 2.36e10 0 0 29e6 0 0");
    return text;
  }
  replace("1 1 1 0 ", "1 1 1 1");
  // The eight values, NLTYPE with XMAT 1..10, XMAT 11..16 with NLI1.
  replace("18 17 0 0 0 0 0 0 ", "18 27.49 1053.2 1053.2 2.36e10 0 0 29e6\n"
                                "7 0 0 0 0 0 0 0 0 0 18\n0.5 0 0 0 29e6 36000 0 0 0 0");
  replace("NONE", "0 0 0 0 0 0 0 0 0 0 0");                           // NLI6, XMAT 33..35
  replace("0 27.49 1053.2 1053.2 0 2.36e10 0 0 29e6 0 0 ", "NONE"); // STNAME
  replace("0 0 0.5 1 0 ", "0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n" // NLI2, NLI3
                          "0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0");              // NLI4, NLI5
  // One item: per axis one level of axial load 0, MCXTB1(0), the two
  // integers, and three points (M, phi) from the origin.
  std::ostringstream axis;
  axis.precision(17);
  axis << "1 1\n0\n0\n0 3\n0 0\n" << half * 1e-5 << " 1e-5\n" << half << " 1.0";
  replace("0                           NMCX", "1\n" + axis.str() + (three ? "\n" + axis.str() : ""));
  return text;
}

// The cap displacements of every load case and combination of a run: the
// numbers under each "DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN".
std::vector<double> cap_displacements(const std::string& input) {
  TempDir tmp;
  writenames(defaultnames("in.dat"));
  writetext("in.dat", input);
  EXPECT_EQ(ITARNO(12), 0) << readtext("f10.txt");
  const std::vector<std::string> out = lines(readtext("f7.txt"));
  std::vector<double> u;
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i].find("DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN") == std::string::npos)
      continue;
    for (size_t k = i + 1; k < std::min(out.size(), i + 8); ++k) {
      std::istringstream in(out[k]);
      double x;
      while (in >> x)
        u.push_back(x);
    }
  }
  return u;
}

} // namespace

// A nonlinear cross section bends by its moment-curvature curves whatever
// NMCSET is (NMCSET only says that section 16 is present): a pile whose
// curves are linear at half the elastic EI deflects as the elastic pile of
// half the second moment, in three and in two dimensions, and not as the
// elastic pile of the section's own E I. The two differ only at the
// fictitious points beyond the head and the tip of the finite-difference
// scheme, which keep the section's elastic EI: 2e-6 of the movement here,
// against the 40 % by which half the stiffness moves the caps.
TEST(Llp, NonlinearSectionBendsByItsCurvesWhateverNmcset) {
  for (bool three : {true, false}) {
    SCOPED_TRACE(three ? "three dimensions" : "two dimensions");
    const std::vector<double> half = cap_displacements(pipe_input(three, 0, false, 0.5));
    const std::vector<double> full = cap_displacements(pipe_input(three, 0, false));
    ASSERT_EQ(half.size(), static_cast<size_t>(three ? 18 : 9)) << "two cases, one combination";
    for (int nmcset : {0, 1}) {
      const std::vector<double> nl = cap_displacements(pipe_input(three, nmcset, true));
      ASSERT_EQ(nl.size(), half.size()) << "NMCSET " << nmcset;
      double umax = 0.0;
      for (double x : half)
        umax = std::max(umax, std::fabs(x));
      for (size_t k = 0; k < half.size(); ++k)
        EXPECT_NEAR(nl[k], half[k], 1e-4 * umax) << "NMCSET " << nmcset << ", value " << k;
    }
    // The lateral movement of load case 1 (Y in three dimensions: value 2;
    // the horizontal in two: value 2) grows by a third or more with half EI.
    EXPECT_GT(std::fabs(half[1]), 1.3 * std::fabs(full[1]));
  }
}
