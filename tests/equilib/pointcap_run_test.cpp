// Whole runs with a point of definition and with passive resistance on an
// embedded cap, in three and two dimensions. The point's loads are moved to
// the origin by hand (F, M + r x F); the linear groups' stiffness comes from
// single-pile evaluations of each head, assembled by the test; equilibrium
// is summed from the pile-head forces that the result pass stored.
#include "equilib/capsol2d_support.h"
#include "equilib/capsol_support.h"
#include "equilib/fvec2d.h"
#include "pile/topforce.h"
#include "records/input.h"
#include "records/piledat.h"
#include "records/results.h"
#include "records/runctl.h"
#include "records/runstate.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

LayerRow elastic(double top, double bot, double k) {
  return LayerRow{12, top, bot, 62.4, 0, k, 0.01};
}
LayerRow softclay(double top, double bot) {
  return LayerRow{1, top, bot, 62.4, 1440, 0, 0.01};
}

// The value rows under a heading of TABLE L in the output results file,
// three values each: two rows in three dimensions (the first four lines
// below the heading), one in two (three lines below).
std::vector<double> blockrows(const std::string& text, const std::string& heading, int rows) {
  const std::vector<std::string> l = lines(text);
  std::vector<double> v;
  for (size_t h = 0; h < l.size(); ++h) {
    if (l[h].find(heading) == std::string::npos) continue;
    for (int r = 0; r < rows; ++r) {
      std::istringstream in(l[h + (rows == 2 ? 4 : 3) + 3 * r]);
      double a, b, c;
      in >> a >> b >> c;
      v.insert(v.end(), {a, b, c});
    }
    return v;
  }
  return v;
}

const char* const LOADSAT = "* CONCENTRATED LOAD AT SPECIFIED POINT *";
const char* const DISPAT = "* DISPLACEMENT OF GROUPED PILE FOUNDATION AT SPECIFIED POINT *";

// The moments of the loads L (forces 1..3, moments 4..6) at the point r,
// moved to the origin: M + r x F.
std::array<double, 7> atorigin(const std::array<double, 7>& L, const double* r) {
  std::array<double, 7> P = L;
  P[4] = L[4] + r[1] * L[3] - r[2] * L[2];
  P[5] = L[5] + r[2] * L[1] - r[0] * L[3];
  P[6] = L[6] + r[0] * L[2] - r[1] * L[1];
  return P;
}

// Three rows of two vertical pinned piles, the two-dimensional twin of
// lineargroup().
Group2 lineargroup2() {
  Group2 g;
  for (double y : {-4.0, 0.0, 5.0})
    g.rows.push_back(Row2{1, 2, 1, 0, y});
  g.layers = {elastic(0, 100, 150)};
  g.lscurves = {{{-2e7, -2.0}, {0, 0}, {2e7, 2.0}}};
  return g;
}

// A whole run that must complete: its output results file.
std::string completedrun(const std::string& input) {
  EXPECT_EQ(wholerun(input), 0) << readtext("f10.txt");
  EXPECT_EQ(lines(readtext("f11.txt")).back(), "    1 ANALYSIS COMPLETED");
  return readtext("f7.txt");
}

CaseRow tightcase() {
  CaseRow c;
  c.tolcap = 1e-9;
  c.tolpil = 1e-9;
  return c;
}

// The sum of the pile-head forces of the result pass (global axes, the
// loads the heads carry) moved to the cap origin.
std::array<double, 7> headsum3() {
  std::array<double, 7> S{};
  for (int i = 1; i <= PILEDAT.NPILE; ++i) {
    const double* f = &PHRES.PHCUR[i][6];
    const double r[3] = {PILEDAT.CORX[i], PILEDAT.CORY[i], PILEDAT.CORZ[i]};
    std::array<double, 7> L{0, f[1], f[2], f[3], f[4], f[5], f[6]};
    const auto P = atorigin(L, r);
    for (int k = 1; k <= 6; ++k)
      S[k] += P[k];
  }
  return S;
}

class PointcapRun : public ::testing::Test {
protected:
  TempDir tmp;
};

} // namespace

// (a) Every freedom load-given at a point offset in X, Y and Z: the same
// cap displacement as the plain case with those loads moved to the origin
// by hand.
TEST_F(PointcapRun, LoadsGivenAtThePointMatchTheSameLoadsAtTheOrigin) {
  const double at[3] = {2.0, 3.0, -1.5}; // ft
  const double r[3] = {24.0, 36.0, -18.0};
  const std::array<double, 7> L{0, 1e5, 1.5e4, -1e4, 4e5, 6e5, -3e5};
  for (int ndim : {3, 2}) {
    std::string a, b;
    if (ndim == 3) {
      GroupInput g = lineargroup();
      CaseRow c = tightcase();
      c.pd = true;
      c.point.at = {at[0], at[1], at[2]};
      // Input order: X, Y, rotation Z, Z, rotation Y, rotation X.
      c.point.load = {L[1], L[2], L[6], L[3], L[5], L[4]};
      g.cases = {c};
      a = groupinput(g);
      CaseRow o = tightcase();
      const auto P = atorigin(L, r);
      o.load = {P[1], P[2], P[3], P[4], P[5], P[6]};
      g.cases = {o};
      b = groupinput(g);
    } else {
      Group2 g = lineargroup2();
      Case2 c;
      c.tolcap = c.tolpil = 1e-9;
      c.pd = true;
      c.point.at = {at[0], at[1], 0};
      c.point.load = {L[1], L[2], L[6], 0, 0, 0};
      g.cases = {c};
      a = group2input(g);
      Case2 o = c;
      o.pd = false;
      o.load = {L[1], L[2], L[6] + r[0] * L[2] - r[1] * L[1]};
      g.cases = {o};
      b = group2input(g);
    }
    ASSERT_EQ(wholerun(a), 0) << readtext("f10.txt");
    const std::string cmpa = readtext("f12.txt");
    EXPECT_EQ(lines(readtext("f11.txt")).back(), "    1 ANALYSIS COMPLETED") << ndim;
    const std::string res = readtext("f7.txt");
    EXPECT_NE(res.find("* POINT OF DEFINITION DISPLACEMENT/LOADS *"), std::string::npos);
    ASSERT_EQ(wholerun(b), 0) << readtext("f10.txt");
    const std::string cmpb = readtext("f12.txt");
    const int n = ndim == 3 ? 6 : 3;
    double Pa[7], Ua[7], Pb[7], Ub[7];
    ASSERT_TRUE(compacttable(cmpa, 1, n, Pa, Ua));
    ASSERT_TRUE(compacttable(cmpb, 1, n, Pb, Ub));
    double um = 0, pm = 0;
    for (int k = 1; k <= n; ++k) {
      um = std::max(um, std::fabs(Ub[k]));
      pm = std::max(pm, std::fabs(Pb[k]));
    }
    for (int k = 1; k <= n; ++k) {
      EXPECT_NEAR(Ua[k], Ub[k], 1e-6 * um) << ndim << "-D, U" << k;
      EXPECT_NEAR(Pa[k], Pb[k], 1e-6 * pm) << ndim << "-D, P" << k << " (the piles' loads)";
    }
    // The point block shows the given loads and marks them.
    const auto loads = blockrows(res, LOADSAT, ndim == 3 ? 2 : 1);
    ASSERT_EQ(loads.size(), ndim == 3 ? 6u : 3u);
    const double want[7] = {0, L[1], L[2], ndim == 3 ? L[3] : L[6], L[4], L[5], L[6]};
    for (int k = 1; k <= n; ++k)
      EXPECT_NEAR(loads[k - 1], want[k], 1e-5 * std::fabs(want[k])) << ndim << "-D load " << k;
  }
}

// (b) Displacements given at an offset point: a lateral displacement along
// Y, every other freedom held at 0. The cap then translates along Y only;
// the loads that hold it there are those of the linear group (single-pile
// head springs, assembled by hand), and the point block shows them moved
// to the point (M - r x F).
TEST_F(PointcapRun, GivenDisplacementAtThePointAndItsReactionThreeDimensions) {
  const double delta = 0.05;
  GroupInput g = lineargroup();
  CaseRow c = tightcase();
  c.pd = true;
  c.point.at = {2.0, 3.0, -1.5};
  c.point.flag = {0, 0, 0, 0, 0, 0};
  c.point.disp = {0, delta, 0, 0, 0, 0};
  g.cases = {c};
  const std::string res = completedrun(groupinput(g));
  const auto disp = blockrows(res, DISPAT, 2);
  ASSERT_EQ(disp.size(), 6u);
  EXPECT_NEAR(disp[1], delta, c.tolcap * delta + 5e-6 * delta) << "the given displacement is met";
  for (int k : {0, 2, 3, 4, 5})
    EXPECT_NEAR(disp[k], 0.0, 1e-9) << k;
  EXPECT_NE(res.find("VERT. LOAD, LBS    HOR. LOAD Y, LBS   HOR. LOAD Z, LBS \n"),
            std::string::npos)
      << "no load is given";
  EXPECT_NE(res.find("  VERTICAL ,IN*     HORIZONTAL Y,IN*    HORIZONTAL Z,IN*\n"),
            std::string::npos)
      << "every displacement is given";

  // Lateral head spring of each pile, pushed along Y.
  RUNCTL.TOLPIL = 1e-10;
  ASTATE.KFLAG = 0;
  std::array<double, 7> L{};
  for (int i = 1; i <= 4; ++i) {
    double d[7] = {}, h[7];
    d[2] = 0.01;
    int st = 0;
    TOPFVEC(i, h, d, st);
    ASSERT_EQ(st, 0);
    L[2] += -h[2] / d[2] * delta; // the load the head carries
  }
  // Every pile sits at X = 0 and the springs are symmetric about Y and Z, so
  // the origin carries FY and (from the head at y, z) MX = -z FY_i summed.
  double mx = 0;
  for (int i = 1; i <= 4; ++i) {
    double d[7] = {}, h[7];
    d[2] = 0.01;
    int st = 0;
    TOPFVEC(i, h, d, st);
    mx += -PILEDAT.CORZ[i] * (-h[2] / d[2] * delta);
  }
  L[4] = mx;
  // At the point r = (24, 36, -18) in: M - r x F.
  const double r[3] = {24.0, 36.0, -18.0};
  const double want[6] = {0, L[2], 0, L[4] + r[2] * L[2], 0, -r[0] * L[2]};
  const auto loads = blockrows(res, LOADSAT, 2);
  ASSERT_EQ(loads.size(), 6u);
  for (int k = 0; k < 6; ++k)
    EXPECT_NEAR(loads[k], want[k], 2e-5 * std::fabs(L[2]) * 40.0) << "load at the point " << k + 1;
}

TEST_F(PointcapRun, GivenDisplacementAtThePointAndItsReactionTwoDimensions) {
  const double delta = 0.05;
  Group2 g = lineargroup2();
  Case2 c;
  c.tolcap = c.tolpil = 1e-9;
  c.pd = true;
  c.point.at = {2.0, 3.0, 0};
  c.point.flag = {1, 0, 0, 1, 1, 1}; // X load-given (0), Y and the rotation given
  c.point.disp = {0, delta, 0, 0, 0, 0};
  g.cases = {c};
  const std::string res = completedrun(group2input(g));
  const auto disp = blockrows(res, DISPAT, 1);
  ASSERT_EQ(disp.size(), 3u);
  EXPECT_NEAR(disp[1], delta, 5e-6 * delta);
  EXPECT_NEAR(disp[2], 0.0, 1e-12) << "the given rotation (third, from slot 6 of the case)";
  // Lateral head spring of a row, pushed along its lateral axis.
  ASTATE.KFLAG = 0;
  RUNCTL.TOLPIL = 1e-10;
  double fy = 0;
  for (int i = 1; i <= 3; ++i) {
    double f[4], d[4] = {0, 0, 0.01, 0}, A[10] = {};
    A[1] = A[5] = A[9] = 1;
    int st = 0;
    pile_force_vector_2d(i, f, d, A, st);
    ASSERT_EQ(st, 0);
    fy += PILEDAT.NOPILE[i] * f[2] / d[2] * delta;
  }
  // Piles at X = 0: no moment at the origin; at the point (24, 36) in the
  // moment is -X FY.
  const auto loads = blockrows(res, LOADSAT, 1);
  ASSERT_EQ(loads.size(), 3u);
  EXPECT_NEAR(loads[0], 0.0, 1e-6 * fy);
  EXPECT_NEAR(loads[1], fy, 2e-5 * fy);
  EXPECT_NEAR(loads[2], -24.0 * fy, 2e-5 * 24.0 * fy);
}

// (c) A nonlinear group with a given lateral displacement at the point and
// a vertical load: it converges, meets the displacement, and the pile-head
// forces balance the loads reported at the origin and at the point.
TEST_F(PointcapRun, NonlinearGroupWithAGivenDisplacementConverges) {
  const double delta = 0.4;
  GroupInput g;
  for (auto [y, z] : {std::pair{-3.0, -3.0}, {3.0, -3.0}, {-3.0, 3.0}, {3.0, 3.0}})
    g.piles.push_back(PileRow{y, z});
  g.layers = {softclay(0, 100)};
  CaseRow c;
  c.tolcap = 1e-7;
  c.dtinc = 0.5;
  c.pd = true;
  c.point.at = {-1.0, 2.0, 1.0};
  c.point.flag = {1, 0, 1, 1, 1, 1}; // Y given, the others loaded
  c.point.disp = {0, delta, 0, 0, 0, 0};
  c.point.load = {2e5, 0, 0, 0, 0, 0};
  g.cases = {c};
  const std::string res = completedrun(groupinput(g));
  const auto disp = blockrows(res, DISPAT, 2);
  ASSERT_EQ(disp.size(), 6u);
  EXPECT_NEAR(disp[1], delta, 1e-5 * delta);
  CapResult cap = compactcap(readtext("f12.txt"), 1);
  ASSERT_TRUE(cap.found);
  const auto S = headsum3();
  double m = 0;
  for (int k = 1; k <= 6; ++k)
    m = std::max(m, std::fabs(cap.P[k]));
  for (int k = 1; k <= 6; ++k)
    EXPECT_NEAR(S[k], cap.P[k], 1e-4 * m) << "equilibrium at the origin, " << k;
  EXPECT_NEAR(cap.P[1], 2e5, 1e-4 * m) << "the given vertical load";
  // The loads at the point: the pile loads moved there, M - r x F.
  const double r[3] = {-12.0, 24.0, 12.0};
  const auto loads = blockrows(res, LOADSAT, 2);
  ASSERT_EQ(loads.size(), 6u);
  const double want[6] = {S[1], S[2], S[3], S[4] - r[1] * S[3] + r[2] * S[2],
                          S[5] - r[2] * S[1] + r[0] * S[3], S[6] - r[0] * S[2] + r[1] * S[1]};
  for (int k = 0; k < 6; ++k)
    EXPECT_NEAR(loads[k], want[k], 1e-4 * m * 30.0) << "load at the point " << k + 1;
  for (int k : {3, 4, 5})
    EXPECT_NEAR(loads[k], 0.0, 1e-4 * m * 30.0) << "the given moments at the point are 0";
}

namespace {

// The sum Sy of the last "FORCE" record of the cap member's traces.
double lastcapforce(const std::string& res) {
  const std::vector<std::string> l = lines(res);
  double sy = std::nan("");
  for (const std::string& r : l)
    if (r.rfind(" FORCE ", 0) == 0) {
      std::istringstream in(r.substr(7));
      in >> sy;
    }
  return sy;
}

} // namespace

// An embedded cap in soft clay under a lateral load, its heads 2 ft below
// the ground surface (a cap 3 ft thick: embedded 24 in, a triangle of
// pressure whose resultant acts 8 in above the cap bottom). The passive
// resistance takes part of the load, so the cap moves less than without it,
// and the pile heads and the passive force together carry the load.
TEST_F(PointcapRun, EmbeddedCapInSoftClayThreeDimensions) {
  const double H = 6e4;
  struct Case {
    int icap, icpeqv;
    const char* why;
  };
  const Case cases[] = {{0, 0, "no passive resistance"},
                        {1, 0, "equivalent load"},
                        {2, 0, "ICAP 2, equivalent load: the cap curve recorded as with ICAP 1"},
                        {2, 1, "the cap as an extra pile"}};
  double u0 = 0;
  for (const Case& k : cases) {
    GroupInput g;
    for (auto [y, z] : {std::pair{-3.0, -3.0}, {3.0, -3.0}, {-3.0, 3.0}, {3.0, 3.0}}) {
      PileRow p{y, z};
      p.ground = -2;
      g.piles.push_back(p);
    }
    g.layers = {softclay(-2, 100)};
    g.icap = k.icap;
    g.icpeqv = k.icpeqv;
    g.ncpinc = 4;
    g.cap = {10, 10, 3};
    CaseRow c;
    c.load = {2e5, H, 0, 0, 0, 0};
    c.tolcap = 1e-7;
    g.cases = {c};
    ASSERT_EQ(wholerun(groupinput(g)), 0) << k.why << readtext("f10.txt");
    EXPECT_EQ(lines(readtext("f11.txt")).back(), "    1 ANALYSIS COMPLETED") << k.why;
    const std::string res = readtext("f7.txt"), cmp = readtext("f12.txt");
    CapResult cap = compactcap(cmp, 1);
    ASSERT_TRUE(cap.found) << k.why;
    const auto S = headsum3();
    const auto pv = compactpassive(cmp);
    if (k.icap == 0) {
      u0 = cap.U[2];
      EXPECT_TRUE(pv.empty());
      EXPECT_NEAR(S[2], H, 1e-4 * H) << k.why;
      continue;
    }
    EXPECT_LT(cap.U[2], 0.95 * u0) << k.why << ": the cap moves less";
    EXPECT_GT(cap.U[2], 0.0) << k.why;
    if (k.icpeqv == 0) {
      ASSERT_EQ(pv.size(), 3u) << k.why;
      EXPECT_NE(res.find("* PASSIVE RESISTANCE IN PILE CAP *"), std::string::npos);
      EXPECT_GT(pv[0], 0.0);
      EXPECT_NEAR(pv[1], 0.0, 1e-9 * pv[0]) << "no movement along Z";
      EXPECT_NEAR(pv[2], -8.0, 1e-6) << "h/3 above the cap bottom";
      EXPECT_NEAR(S[2] + pv[0], H, 1e-4 * H) << k.why << ": piles plus passive force";
    } else {
      EXPECT_TRUE(pv.empty()) << "no passive table for the cap member";
      EXPECT_NE(res.find("REACTIONS CAP"), std::string::npos);
      const double sy = lastcapforce(res);
      EXPECT_GT(sy, 0.0);
      EXPECT_NEAR(S[2] + sy, H, 1e-3 * H) << k.why << ": piles plus the cap member";
    }
  }
}

TEST_F(PointcapRun, EmbeddedCapInSoftClayTwoDimensions) {
  const double H = 6e4;
  double u0 = 0;
  for (int icap : {0, 1}) {
    Group2 g;
    for (double y : {-4.0, 0.0, 4.0}) {
      Row2 r{2, 2, 1, 0, y};
      r.ground = -2;
      g.rows.push_back(r);
    }
    g.layers = {softclay(-2, 100)};
    g.icap = icap;
    Case2 c;
    c.load = {2e5, H, 0};
    c.tolcap = 1e-7;
    g.cases = {c};
    ASSERT_EQ(wholerun(group2input(g)), 0) << readtext("f10.txt");
    EXPECT_EQ(lines(readtext("f11.txt")).back(), "    1 ANALYSIS COMPLETED") << icap;
    const std::string res = readtext("f7.txt"), cmp = readtext("f12.txt");
    const Cap2Result cap = compactcap2(cmp, 1);
    ASSERT_TRUE(cap.found);
    double fy = 0;
    for (int i = 1; i <= 3; ++i)
      fy += PILEDAT.NOPILE[i] * PHRES.PHCUR[i][5];
    const auto pv = compactpassive(cmp);
    if (icap == 0) {
      u0 = cap.U[2];
      EXPECT_TRUE(pv.empty());
      EXPECT_NEAR(fy, H, 1e-4 * H);
      continue;
    }
    EXPECT_LT(cap.U[2], 0.95 * u0) << "the cap moves less";
    ASSERT_EQ(pv.size(), 2u);
    EXPECT_NE(res.find("* PASSIVE RESISTANCE IN PILE CAP *"), std::string::npos);
    EXPECT_GT(pv[0], 0.0);
    EXPECT_NEAR(pv[1], -8.0, 1e-6) << "h/3 above the cap bottom";
    EXPECT_NEAR(fy + pv[0], H, 1e-4 * H) << "piles plus passive force";
  }
}

// Flag 2 keeps both the given displacement and the given load: the solve
// treats the freedom as load-given (the displacement plays no part), the
// report marks its load as given (the flag is not 0) but keeps the load
// the piles carry at the point (the flag is not 1), and marks no given
// displacement.
TEST_F(PointcapRun, FlagTwoKeepsBothAndIsSolvedAsLoadGiven) {
  double U[2][7];
  std::string res;
  for (int flag : {2, 1}) {
    GroupInput g = lineargroup();
    CaseRow c = tightcase();
    c.pd = true;
    c.point.at = {0.0, 2.0, 1.0};
    c.point.flag = {1, flag, 1, 1, 1, 1};
    c.point.disp = {0, 0.3, 0, 0, 0, 0};
    c.point.load = {1e5, 1.5e4, 0, 0, 0, 0};
    g.cases = {c};
    ASSERT_EQ(wholerun(groupinput(g)), 0) << readtext("f10.txt");
    double P[7];
    ASSERT_TRUE(compacttable(readtext("f12.txt"), 1, 6, P, U[flag - 1]));
    if (flag == 2) res = readtext("f7.txt");
  }
  double m = 0;
  for (int k = 1; k <= 6; ++k)
    m = std::max(m, std::fabs(U[0][k]));
  for (int k = 1; k <= 6; ++k)
    EXPECT_NEAR(U[1][k], U[0][k], 1e-6 * m) << "flag 2 solves as flag 1, U" << k;
  EXPECT_NE(res.find("VERT. LOAD, LBS*   HOR. LOAD Y, LBS*  HOR. LOAD Z, LBS*\n"),
            std::string::npos);
  EXPECT_NE(res.find("  VERTICAL ,IN      HORIZONTAL Y,IN     HORIZONTAL Z,IN \n"),
            std::string::npos);
  const auto loads = blockrows(res, LOADSAT, 2);
  ASSERT_EQ(loads.size(), 6u);
  EXPECT_NEAR(loads[1], 1.5e4, 1e-4 * 1.5e4) << "the load the piles carry there";
}

// Any selector other than 0 and 1 keeps both the given displacement and
// the given load, as 2 does: 3 and -1 on the lateral freedom and on a
// rotation give the run of selector 2 line for line, every file the run
// writes (the lines of clock time and processors aside), in three and two
// dimensions (the echo prints the load of any selector but 0, and the
// solvers test only for 0 and 1).
TEST_F(PointcapRun, SelectorsThreeAndMinusOneAreSolvedAsTwo) {
  constexpr int NREC = 27; // the last record of "Names.dat"
  for (int ndim : {3, 2}) {
    std::vector<std::string> files2;
    for (int flag : {2, 3, -1}) {
      PointDef pt;
      pt.at = {0.0, 2.0, 1.0};
      // Input order: X, Y, rotation Z, Z, rotation Y, rotation X.
      pt.flag = {1, flag, ndim == 2 ? flag : 1, 1, 1, flag};
      pt.disp = {0, 0.3, 0.02, 0, 0, 0.01};
      pt.load = {1e5, 1.5e4, ndim == 2 ? 2e5 : 0.0, 0, 0, 3e5};
      std::string input;
      if (ndim == 3) {
        GroupInput g = lineargroup();
        CaseRow c = tightcase();
        c.pd = true;
        c.point = pt;
        g.cases = {c};
        input = groupinput(g);
      } else {
        Group2 g = lineargroup2();
        Case2 c;
        c.tolcap = c.tolpil = 1e-9;
        c.pd = true;
        c.point = pt;
        g.cases = {c};
        input = group2input(g);
      }
      const std::string at = std::to_string(ndim) + "-D, selector " + std::to_string(flag);
      ASSERT_EQ(wholerun(input), 0) << at << "\n" << readtext("f10.txt");
      EXPECT_EQ(lines(readtext("f11.txt")).back(), "    1 ANALYSIS COMPLETED") << at;
      std::vector<std::string> files;
      for (int rec = 6; rec <= NREC; ++rec) {
        std::string kept;
        for (const std::string& l : lines(readtext("f" + std::to_string(rec) + ".txt")))
          if (!masked_report_line(l)) kept += l + "\n";
        files.push_back(kept);
      }
      if (flag == 2) {
        files2 = files;
        EXPECT_NE(files[7 - 6].find(LOADSAT), std::string::npos) << at;
        continue;
      }
      for (int rec = 6; rec <= NREC; ++rec)
        EXPECT_EQ(files[rec - 6], files2[rec - 6]) << at << ": file of record " << rec;
    }
  }
}

// A freedom that nothing resists and no given displacement holds: one
// pinned vertical pile has no torsional stiffness, and with the rotation
// about X load-given the augmented matrix is singular. The solve takes the
// singular path, never a number that is not one.
TEST_F(PointcapRun, SingularAugmentedMatrixTakesTheSingularPath) {
  GroupInput g;
  PileRow p{0, 0};
  p.conn = 1;
  g.piles = {p};
  g.layers = {elastic(0, 100, 150)};
  g.lscurve = {{-2e7, -2.0}, {0, 0}, {2e7, 2.0}};
  CaseRow c = tightcase();
  c.pd = true;
  c.point.at = {-2.0, 1.0, 0.0};
  c.point.flag = {1, 0, 1, 1, 1, 1};
  c.point.disp = {0, 0.1, 0, 0, 0, 0};
  g.cases = {c};
  ASSERT_EQ(wholerun(groupinput(g)), 0) << readtext("f10.txt");
  EXPECT_EQ(lines(readtext("f11.txt")).back(), "    7 SINGULAR STIFFNESS MATRIX ");
  const std::string res = readtext("f7.txt");
  EXPECT_NE(res.find("DETERMINANT OF STIFFNESS MATRIX IS ZERO"), std::string::npos);
  EXPECT_EQ(res.find("NaN"), std::string::npos);
  EXPECT_EQ(readtext("f12.txt").find("NaN"), std::string::npos);
}

// Input that the point of definition or the cap member could not use ends
// the run at input with its fatal block.
TEST_F(PointcapRun, BadPointAndCapInputEndTheRun) {
  struct Case {
    void (*brk)(GroupInput&);
    int status;
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {[](GroupInput& g) { g.icap = 2, g.icpeqv = 2, g.ncpinc = 4; }, 43, "ICPEQV MUST BE 0",
       "a passive method other than 0 and 1"},
      {[](GroupInput& g) { g.icap = 2, g.icpeqv = 1, g.ncpinc = 0; }, 44, "FIELD: NCPINC",
       "a cap member without increments"},
      {[](GroupInput& g) { g.icap = 2, g.icpeqv = 1, g.ncpinc = 101; }, 44, "FIELD: NCPINC",
       "more increments than a pile's node slots hold"},
      {[](GroupInput& g) { g.icap = 2, g.icpeqv = 0, g.ncpinc = 0; }, 0, "",
       "the equivalent load needs no increments"},
  };
  for (const Case& k : cases) {
    GroupInput g = lineargroup();
    g.cap = {10, 10, 3};
    CaseRow c = tightcase();
    c.pd = true;
    c.point.load = {1e5, 0, 0, 0, 0, 0};
    g.cases = {c};
    k.brk(g);
    EXPECT_EQ(wholerun(groupinput(g)), k.status) << k.why;
    if (k.status != 0) {
      EXPECT_NE(readtext("f10.txt").find(k.text), std::string::npos) << k.why;
    }
  }
}

TEST_F(PointcapRun, NonlinearRowsWithAGivenDisplacementConverge) {
  const double delta = 0.4;
  Group2 g;
  for (double y : {-4.0, 0.0, 4.0})
    g.rows.push_back(Row2{2, 2, 1, 0, y});
  g.layers = {softclay(0, 100)};
  Case2 c;
  c.tolcap = 1e-7;
  c.dtinc = 0.5;
  c.pd = true;
  c.point.at = {-1.0, 2.0, 0};
  c.point.flag = {1, 0, 1, 1, 1, 1}; // Y given, the vertical load and the moment loaded
  c.point.disp = {0, delta, 0, 0, 0, 0};
  c.point.load = {2e5, 0, 0, 0, 0, 0};
  g.cases = {c};
  const std::string res = completedrun(group2input(g));
  const auto disp = blockrows(res, DISPAT, 1);
  ASSERT_EQ(disp.size(), 3u);
  EXPECT_NEAR(disp[1], delta, 1e-5 * delta);
  const Cap2Result cap = compactcap2(readtext("f12.txt"), 1);
  ASSERT_TRUE(cap.found);
  double S[4] = {};
  for (int i = 1; i <= 3; ++i) {
    const double N = PILEDAT.NOPILE[i], X = PILEDAT.XHEAD[i], Y = PILEDAT.YHEAD[i];
    const double* h = PHRES.PHCUR[i];
    S[1] += N * h[4];
    S[2] += N * h[5];
    S[3] += N * (h[6] + X * h[5] - Y * h[4]);
  }
  const double m = std::max({std::fabs(cap.P[1]), std::fabs(cap.P[2]), std::fabs(cap.P[3])});
  for (int k = 1; k <= 3; ++k)
    EXPECT_NEAR(S[k], cap.P[k], 1e-4 * m) << "equilibrium at the origin, " << k;
  // At the point (-12, 24) in: the moment S3 - X S2 + Y S1, given as 0.
  const auto loads = blockrows(res, LOADSAT, 1);
  ASSERT_EQ(loads.size(), 3u);
  EXPECT_NEAR(loads[0], 2e5, 1e-4 * m);
  EXPECT_NEAR(loads[1], S[2], 1e-4 * m);
  EXPECT_NEAR(S[3] + 12.0 * S[2] + 24.0 * S[1], 0.0, 1e-4 * m * 30) << "no moment at the point";
}
