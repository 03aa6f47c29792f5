// The point of definition and the passive resistance inside the load
// stepping of both cap solvers, driven through their evaluation seams by
// the spring doubles (capsol_support.h, capsol2d_support.h): the given
// displacements follow the load factor in three dimensions and are used as
// given in two; the passive force is that of the cap's current movement; a
// load given up after a converged step reports the loads and the passive
// force of that step, not those of the failed attempt.
// Expected values by hand on the springs (u = load / stiffness, the loads
// at the point moved to the origin as F and M + r x F) and by equilibrium.
#include "equilib/capsol.h"
#include "equilib/capsol2d.h"

#include "equilib/capsol2d_support.h"
#include "equilib/capsol_support.h"
#include "equilib/fvec.h"
#include "equilib/fvec2d.h"
#include "records/input.h"
#include "records/loads.h"
#include "records/piledat.h"
#include "records/pystate.h"
#include "records/pywords.h"
#include "records/runctl.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string MINIMAL = std::string(TARNO_TEST_DATA) + "/control/data/minimal.inp";

// The values of the dump records named "DUV  " (the displacement summed
// over the solve; its first three or six terms are the cap displacement
// at the origin after each iteration).
std::vector<std::vector<double>> duv(const std::string& dump) {
  std::vector<std::vector<double>> out;
  for (const std::string& l : lines(dump)) {
    if (l.rfind("DUV  ", 0) != 0) continue;
    std::istringstream in(l.substr(5));
    std::vector<double> v;
    for (double x; in >> x;)
      v.push_back(x);
    out.push_back(v);
  }
  return out;
}

// Solves load case 1 of the records for the loads P at the origin, without
// a point of definition, with the solver of ndim dimensions; the status.
int solveplain(int ndim, double* P) {
  double PL[7] = {}, GD[7] = {}, LOC[7] = {}, PA[7], UO[7];
  int FLAG[7] = {0, 1, 1, 1, 1, 1, 1}, work = 0, status = 0;
  if (ndim == 3)
    CAPSOL(0, work, status, PA, UO, P, PL, GD, LOC, FLAG);
  else
    CAPSOL2D(0, work, status, PA, UO, P, PL, GD, LOC, FLAG);
  return status;
}

// The spring double whose cap records the soil reaction of the cap curve in
// proportion to the cap's horizontal movement, as the cap pass of user p-y
// curves records PCAP at YCAP: the passive force grows with the movement.
constexpr double PCAPRATE = 5.0;
void passivespring(int pile, double* F, const double* u, int& status) {
  springf(pile, F, u, status);
  PYWORDS.PCAP[pile] = PCAPRATE * PYSTATE.YCAP;
}

// One three-dimensional solve of the spring double (springs of 1000, the
// one along X softening beyond ucap) with the passive resistance as an
// equivalent load: a cap 30 thick, the ground 60 above the pile head, so
// that F = 0.75 PCAP 30; the load fx along X and fy along Y at DTINC dtinc
// (DTMIN 0.2). The last case status record and the compact results file.
struct PassiveSolve {
  std::string status, compact;
};
PassiveSolve passivesolve3(double dtinc, double ucap, double fx, double fy) {
  PassiveSolve out;
  StageRun r(readtext(MINIMAL));
  EXPECT_EQ(r.status(), 0);
  UseSpring use;
  springsetup(1, dtinc, 0.2, 30);
  CAPEVAL.HEADF = passivespring;
  SPRING.UCAP = ucap;
  OPTIONS.ICAP = 1;
  PILECAP.ICPEQV = 0;
  PILECAP.CAPTX = 30.0;
  PILEDAT.XHEAD[1] = 0.0;
  PILEDAT.GROUND[1] = -60.0;
  PYWORDS.PCAP[1] = 0.0;
  PYSTATE.YCAP = 0.0;
  double P[7] = {0, fx, fy, 0, 0, 0, 0};
  EXPECT_EQ(solveplain(3, P), 0);
  OPTIONS.ICAP = 0;
  out.status = lines(r.text(11)).back();
  out.compact = r.text(12);
  return out;
}

} // namespace

// A lateral displacement delta given at the point, every other freedom held
// at 0, DTINC 0.5: every freedom is displacement-given, so the first
// iteration of a step puts the point exactly on the given values. In three
// dimensions those are scaled by the load factor (0.5 delta in the first
// step), in two dimensions they are used as given (delta at once).
TEST(PointcapSolve, GivenDisplacementsFollowTheLoadFactorInThreeDimensionsOnly) {
  const double delta = 0.4;
  struct Case {
    int ndim;
    double first; // U2 after the first iteration of the first step
    const char* why;
  };
  const Case cases[] = {{3, 0.5 * delta, "3-D: the given displacement x TCUR"},
                        {2, delta, "2-D: the given displacement as it stands"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::string dump, compact;
    if (c.ndim == 3) {
      StageRun r(readtext(MINIMAL));
      ASSERT_EQ(r.status(), 0);
      UseSpring use;
      springsetup(1, 0.5, 0.01, 10);
      LOADCASE.LCKIND[1] = 1;
      double P[7] = {}, PL[7] = {}, GD[7] = {0, 0, delta, 0, 0, 0, 0};
      const double LOC[4] = {0, 12, 24, -36};
      int FLAG[7] = {}, work = 0, status = 0;
      double PA[7], UO[7];
      CAPSOL(0, work, status, PA, UO, P, PL, GD, LOC, FLAG);
      ASSERT_EQ(status, 0);
      EXPECT_EQ(GD[2], delta) << "argument 8 leaves with the given value x the converged factor";
      dump = r.text(names_record(LUNDMP));
      compact = r.text(12);
    } else {
      Group2 g;
      g.rows = {Row2{}};
      Case2 k;
      k.dtinc = 0.5;
      g.cases = {k};
      StageRun r(group2input(g));
      ASSERT_EQ(r.status(), 0);
      UsePile2 use;
      LOADCASE.ILC = 1;
      LOADCASE.LCKIND[1] = 1;
      double P[7] = {}, PL[7] = {}, GD[7] = {0, 0, delta, 0};
      const double LOC[3] = {0, 12, 24};
      int FLAG[7] = {}, work = 0, status = 0;
      double PA[7], UO[7];
      CAPSOL2D(0, work, status, PA, UO, P, PL, GD, LOC, FLAG);
      ASSERT_EQ(status, 0);
      dump = r.text(names_record(LUNDMP));
      compact = r.text(12);
    }
    const auto u = duv(dump);
    ASSERT_GE(u.size(), 4u) << dump;
    const size_t n = c.ndim == 3 ? 6 : 3;
    for (size_t k = 0; k < n; ++k) {
      EXPECT_NEAR(u.front()[k], k == 1 ? c.first : 0.0, 1e-9) << "first iteration, U" << k + 1;
      EXPECT_NEAR(u.back()[k], k == 1 ? delta : 0.0, 1e-9) << "last iteration, U" << k + 1;
    }
  }
}

// Springs of 1000 along every freedom; along X the spring softens beyond
// 0.55, so with FX 1000 and DTINC 0.3 the step to 0.6 cycles and the rest
// of the load is given up (DTMIN 0.2): the results are those of 0.3. The
// loads reported at the origin and at the point, and the passive force, are
// those of the converged step, never those of the failed attempt at 0.6.
TEST(PointcapSolve, LoadGivenUpAfterAConvergedStepReportsThatStep) {
  // 3-D: the loads given at the point r = (12, 24, -36), every freedom
  // load-given; at the origin F and M + r x F by hand.
  {
    StageRun r(readtext(MINIMAL));
    ASSERT_EQ(r.status(), 0);
    UseSpring use;
    springsetup(1, 0.3, 0.2, 10);
    SPRING.UCAP = 0.55;
    LOADCASE.LCKIND[1] = 1;
    const double x = 12, y = 24, z = -36;
    double PL[7] = {0, 1000, 200, -100, 300, 0, 0};
    double P[7] = {0,
                   PL[1],
                   PL[2],
                   PL[3],
                   PL[4] + y * PL[3] - z * PL[2],
                   PL[5] + z * PL[1] - x * PL[3],
                   PL[6] + x * PL[2] - y * PL[1]};
    const double P0[7] = {0, P[1], P[2], P[3], P[4], P[5], P[6]};
    double GD[7] = {};
    const double LOC[4] = {0, x, y, z};
    int FLAG[7] = {0, 1, 1, 1, 1, 1, 1}, work = 0, status = 0;
    double PA[7], UO[7];
    CAPSOL(0, work, status, PA, UO, P, PL, GD, LOC, FLAG);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(lines(r.text(11)).back(), "    2 SOLUTION AT    30.00 % OF THE TOTAL LOAD");
    const CapResult cap = compactcap(r.text(12), 1);
    ASSERT_TRUE(cap.found);
    for (int k = 1; k <= 6; ++k) {
      EXPECT_NEAR(cap.U[k], 0.3 * P0[k] / 1000.0, 1e-9) << "U" << k;
      EXPECT_NEAR(cap.P[k], 0.3 * P0[k], 1e-6) << "the load at the origin, " << k;
    }
  }
  // 2-D: the loads (10, 5, 0) at the point (12, 24), the axial spring
  // softening beyond 0.007 (the double of the two-dimensional seam): half
  // the load converges, the rest is given up.
  {
    Group2 g;
    g.rows = {Row2{}};
    Case2 k;
    k.dtinc = 0.5;
    k.dtmin = 0.3;
    k.maxitf = 20;
    g.cases = {k};
    StageRun r(group2input(g));
    ASSERT_EQ(r.status(), 0);
    UsePile2 use;
    PILE2.UCAP = 0.007;
    LOADCASE.ILC = 1;
    LOADCASE.LCKIND[1] = 1;
    const double x = 12, y = 24;
    double PL[7] = {0, 10, 5, 0};
    double P[7] = {0, PL[1], PL[2], PL[3] + x * PL[2] - y * PL[1]};
    double GD[7] = {};
    const double LOC[3] = {0, x, y};
    int FLAG[7] = {0, 1, 1, 1}, work = 0, status = 0;
    double PA[7], UO[7];
    CAPSOL2D(0, work, status, PA, UO, P, PL, GD, LOC, FLAG);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(lines(r.text(11)).back(), "    2 SOLUTION AT    50.00 % OF THE TOTAL LOAD");
    const Cap2Result cap = compactcap2(r.text(12), 1);
    ASSERT_TRUE(cap.found);
    EXPECT_NEAR(cap.U[1], 0.5 * P[1] / PILE2.KA, 1e-9);
    for (int k = 1; k <= 3; ++k)
      EXPECT_NEAR(cap.P[k], 0.5 * P[k], 1e-6) << "the load at the origin, " << k;
  }
  // 3-D passive resistance (equivalent load): the cap 30 thick, the ground
  // 60 above the pile head; the recorded soil reaction grows with the
  // movement. At the reported state the springs and the passive force
  // carry the reported load: 0.3 FY = 1000 U2 + |Fp2|.
  {
    const PassiveSolve sv = passivesolve3(0.3, 0.55, 1000, 1000);
    EXPECT_EQ(sv.status, "    2 SOLUTION AT    30.00 % OF THE TOTAL LOAD");
    const std::string& cmp = sv.compact;
    const CapResult cap = compactcap(cmp, 1);
    ASSERT_TRUE(cap.found);
    const auto pv = compactpassive(cmp);
    ASSERT_EQ(pv.size(), 3u);
    EXPECT_GT(pv[0], 10.0) << "the passive force takes part of the load";
    EXPECT_NEAR(300.0 - 1000.0 * cap.U[2], pv[0], 1e-3) << "equilibrium along Y at 30 %";
    EXPECT_NEAR(pv[2], -40.0 / 3.0, 1e-7) << "4/9 of the cap above its bottom";
  }
}

namespace {

// The two-dimensional double whose cap records PCAP in proportion to YCAP.
void passivepile2(int pile, double* f, const double* d, const double* A, int& status) {
  pile2f(pile, f, d, A, status);
  PYWORDS.PCAP[pile] = PCAPRATE * PYSTATE.YCAP;
}

// One two-dimensional solve of a row of the double with the passive load
// (ICAP 1): the cap of the fixture 36 thick, the ground 24 above the pile
// head, F = 0.5 PCAP 24; the horizontal load h.
PassiveSolve passivesolve2(double h) {
  PassiveSolve out;
  Group2 g;
  Row2 row;
  row.ground = -2;
  g.rows = {row};
  g.icap = 1;
  Case2 k;
  k.load = {0, h, 0};
  k.tolcap = 1e-8;
  g.cases = {k};
  StageRun r(group2input(g));
  EXPECT_EQ(r.status(), 0);
  UsePile2 use;
  CAPEVAL2D.PILEF = passivepile2;
  EXPECT_EQ(PILECAP.CAPTX, 36.0);
  EXPECT_EQ(PILEDAT.GROUND[1] + PILEDAT.XHEAD[1], -24.0);
  PYSTATE.YCAP = 0.0;
  double P[7] = {0, 0, h, 0};
  LOADCASE.ILC = 1;
  EXPECT_EQ(solveplain(2, P), 0);
  out.status = lines(r.text(11)).back();
  out.compact = r.text(12);
  return out;
}

} // namespace

// Linear piles and a cap curve that grows in proportion to the movement,
// p = c y: the passive force is a fixed multiple a c of the cap's movement
// U2, and the load H along Y is shared by the piles and the cap,
// H = kL U2 + a c U2, so U2 = H / (kL + a c) by hand. 3-D: the ground 60
// above the heads, a cap 30 thick, so F = 0.75 p 30 (a = 22.5); 2-D: the
// ground 24 above the heads, the cap of the fixture 36 thick, so F = 0.5 p
// 24 (a = 12). Linear piles converge on the second iteration: the passive
// force must then already be that of the cap's movement, not that of the
// evaluation before (the cap at rest), which would leave it out entirely.
TEST(PointcapSolve, PassiveLoadOfLinearPilesFollowsTheCap) {
  const double H = 1000.0;
  struct Case {
    int ndim;
    double a, kl; // passive force per unit PCAP; lateral spring of the piles
    const char* why;
  };
  const Case cases[] = {{3, 22.5, 1000.0, "3-D, the cap embedded deeper than it is thick"},
                        {2, 12.0, 500.0, "2-D, the cap embedded 2/3 of its thickness"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const PassiveSolve sv = c.ndim == 3 ? passivesolve3(1.0, 1e30, 0, H) : passivesolve2(H);
    EXPECT_EQ(sv.status, "    1 ANALYSIS COMPLETED");
    double P[7], U[7];
    ASSERT_TRUE(compacttable(sv.compact, 1, c.ndim == 3 ? 6 : 3, P, U));
    const double u2 = H / (c.kl + c.a * PCAPRATE);
    EXPECT_NEAR(U[2], u2, 1e-6 * u2);
    const auto pv = compactpassive(sv.compact);
    ASSERT_EQ(pv.size(), c.ndim == 3 ? 3u : 2u);
    EXPECT_NEAR(pv[0], c.a * PCAPRATE * u2, 1e-5 * H) << "the passive force";
  }
}
