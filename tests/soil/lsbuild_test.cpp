// LSBUILD and the generated load-settlement curve the echo joins from its two
// branches: the joining, the start table of the load-transfer solution, a
// rigid pile against the t-z and q-w curves by hand, the last tip movement,
// the load-transfer solution at a generated point, and the tip failures.
#include "soil/lsbuild.h"

#include "pile/axial.h"
#include "pile/axial_support.h"
#include "records/curves.h"
#include "records/piledat.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const double TIPW[10] = {0, 0.0001, 0.001, 0.005, 0.01, 0.05, 0.1, 0.5, 1.0, 2.0};

// The driven-pile clay t-z curve by hand: t / f = 0, .18, .38, .79, .97, 1,
// .97, .93, .93, .93 at z = 0, .01, .02, .04, .06, .08, .12, .16, .5, 10 in,
// the last value beyond.
double tclay(double f, double z) {
  const double zs[] = {0, .01, .02, .04, .06, .08, .12, .16, .5, 10};
  const double ts[] = {0, .18, .38, .79, .97, 1.0, .97, .93, .93, .93};
  for (int j = 1; j < 10; ++j)
    if (z <= zs[j])
      return f * (ts[j - 1] + (ts[j] - ts[j - 1]) * (z - zs[j - 1]) / (zs[j] - zs[j - 1]));
  return f * ts[9];
}

// The tip parabola of a driven pile in clay by hand: points at wmax (j - 1)
// / 8 with Q sqrt((j - 1) / 8) up to wmax = 8 D E50, then Q; linear between.
double qclay(double bigq, double d, double e50, double w) {
  const double wmax = 8 * d * e50;
  for (int j = 1; j <= 8; ++j) {
    const double w0 = wmax * (j - 1) / 8, w1 = wmax * j / 8;
    if (w <= w1)
      return bigq * (std::sqrt((j - 1) / 8.0) +
                     (std::sqrt(j / 8.0) - std::sqrt((j - 1) / 8.0)) * (w - w0) / (w1 - w0));
  }
  return bigq;
}

TEST(LsBuild, TheEchoJoinsTheTwoBranches) {
  AxFiles files;
  AxModel m;
  axmodel(m);
  int status = 0;
  axgenerate(status);
  ASSERT_EQ(status, 0);
  const LscurvRec& t = LSCURV;
  ASSERT_EQ(t.NLSGC, 1);
  ASSERT_EQ(t.LSGNP[1], 19);
  EXPECT_EQ(LSMOVE.NLSGP, 19);
  double l1[10], d1[10], l2[10], d2[10];
  int n = 0;
  LSBUILD(1, 1, 1, 1, status, n, l1, d1);
  EXPECT_EQ(n, 9);
  LSBUILD(1, 2, 1, 1, status, n, l2, d2);
  EXPECT_EQ(n, 9);
  EXPECT_EQ(t.LSGD[1][10], 0.0);
  EXPECT_EQ(t.LSGL[1][10], 0.0);
  for (int k = 1; k <= 9; ++k) {
    EXPECT_EQ(t.LSGL[1][k], -l1[10 - k]) << k;
    EXPECT_EQ(t.LSGD[1][k], -d1[10 - k]) << k;
    EXPECT_EQ(t.LSGL[1][10 + k], l2[k]) << k;
    EXPECT_EQ(t.LSGD[1][10 + k], d2[k]) << k;
  }
  for (int k = 2; k <= 19; ++k)
    EXPECT_LT(t.LSGD[1][k - 1], t.LSGD[1][k]) << "movements ascend at " << k;
  for (int k = 1; k <= 19; ++k) {
    EXPECT_EQ(LSMOVE.LSMHD[1][k], t.LSGD[1][k]) << k;
    EXPECT_EQ(LSMOVE.LSMHL[1][k], t.LSGL[1][k]) << k;
  }
  EXPECT_EQ(LSMOVE.LSMSET[1], 3);
  EXPECT_EQ(LSMOVE.LSMTW[1][19], 2.0);
  EXPECT_EQ(LSMOVE.LSMTW[1][1], -2.0);
}

// A rigid pile moves as a whole, so each point's head load is the side
// resistance of the t-z curve at the tip movement over the whole shaft plus
// the tip curve's force there; branch 1 differs only by its tip area 1e-4.
TEST(LsBuild, RigidPileAgainstTheCurvesByHand) {
  AxFiles files;
  AxModel m;
  m.emod *= 1e6;
  axmodel(m);
  const double pi = 3.1415998935699463; // 3.1416 as a float
  for (int branch : {1, 2}) {
    double loads[10], disps[10];
    int n = 0, status = 0;
    LSBUILD(1, branch, 1, 1, status, n, loads, disps);
    ASSERT_EQ(status, 0);
    const double atip = branch == 1 ? 1e-4 : m.area;
    for (int k = 1; k <= 9; ++k) {
      const double w = TIPW[k];
      const double expect =
          pi * m.diam * m.len * tclay(m.f, w) + qclay(m.q * atip, m.diam, m.e50, w);
      EXPECT_NEAR(loads[k], expect, 1e-3 * expect) << "branch " << branch << " point " << k;
      EXPECT_NEAR(disps[k], w, 1e-3 * w) << "branch " << branch << " point " << k;
    }
  }
}

TEST(LsBuild, LastTipMovement) {
  struct Case {
    int units;
    double diam;
    double w9;
    const char* why;
  };
  const Case cases[] = {
      {1, 12, 2.0, "2 in when 5 % of D1 is smaller"},
      {1, 48, 0.05000000074505806 * 48, "5 % of D1 (0.05 as a float)"},
      {2, 0.3, 0.05079999938607216, "SI: 0.0508 m (a float)"},
      {2, 1.2, 0.05000000074505806 * 1.2, "SI: 5 % of D1"},
  };
  for (const Case& c : cases) {
    AxFiles files;
    AxModel m;
    m.units = c.units;
    m.diam = c.diam;
    if (c.units == 2) { // metres and kN
      m.len = 15, m.bottom = 30, m.area = 0.07, m.emod = 2e8, m.f = 30, m.q = 3000, m.c = 50;
      m.gamma = 18;
    }
    axmodel(m);
    int status = 0;
    axgenerate(status);
    ASSERT_EQ(status, 0) << c.why;
    EXPECT_EQ(LSMOVE.LSMTW[1][19], c.w9) << c.why;
    EXPECT_EQ(LSMOVE.LSMTW[1][1], -c.w9) << c.why;
    if (c.units == 2) {
      EXPECT_EQ(LSMOVE.LSMTW[1][11], 9.999999747378752e-05 * 0.02539999969303608) << c.why;
    }
  }
}

// With the variation of axial load, the load-transfer solution at a
// generated head movement reproduces that point's load.
TEST(LsBuild, SolutionAtAGeneratedPointGivesItsLoad) {
  AxFiles files;
  AxModel m;
  m.emod = 4e6; // an elastic pile, so the head and tip movements differ
  axmodel(m);
  int status = 0;
  axgenerate(status);
  ASSERT_EQ(status, 0);
  RUNCTL.IAXVAR = 1;
  for (int k = 1; k <= 19; ++k) {
    if (k == 10) continue;
    const double x = LSCURV.LSGD[1][k];
    const double load = LSCURV.LSGL[1][k];
    double axw[MXNODE + 1], axq[MXNODE + 1], force = 0;
    AXIAL(1, force, x, axw, axq, status);
    EXPECT_NEAR(force, load, 1e-4 * std::fabs(load)) << "point " << k;
  }
  EXPECT_EQ(ASTATE.IAERR, 0);
  EXPECT_EQ(status, 0);
}

// A driven pile with its tip in clay-type soil needs E50 and a tip
// resistance there: statuses 32 and 33 with their warnings in the output
// results file and then the runtime file; no points.
TEST(LsBuild, TipFailures) {
  struct Case {
    int code;
    int units;
    double e50;
    double q;
    double c;
    int status;
    const char* text;
  };
  const Case cases[] = {
      {6, 1, 0.0, 500, 10, 32, "THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE"},
      {2, 3, 0.0, 500, 10, 32, "THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE"},
      {1, 1, 0.0, 0.0, 0.0, 33, "THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE"},
      {6, 1, 0.01, 0.0, 0.0, 33, "THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE"},
  };
  for (const Case& c : cases) {
    AxFiles files;
    AxModel m;
    m.code = c.code;
    m.units = c.units;
    m.e50 = c.e50;
    m.q = c.q;
    m.c = c.c;
    axmodel(m);
    double loads[10], disps[10];
    int n = -1, status = 0;
    LSBUILD(1, 2, 1, 1, status, n, loads, disps);
    EXPECT_EQ(status, c.status) << c.code;
    EXPECT_EQ(n, 0);
    const std::string block =
        std::string("\n                             **** WARNING ****\n     ") + c.text + "\n";
    EXPECT_EQ(files.text(LUNRES), block);
    EXPECT_EQ(files.text(LUNRUN), block);
  }
}

// A pile property with no area or modulus cannot carry load: status 43.
TEST(LsBuild, ZeroRigidityOrDiameterIsRefused) {
  for (int which : {0, 1}) {
    AxFiles files;
    AxModel m;
    if (which == 0) m.emod = 0;
    if (which == 1) m.diam = 0;
    axmodel(m);
    double loads[10], disps[10];
    int n = -1, status = 0;
    LSBUILD(1, 2, 1, 1, status, n, loads, disps);
    EXPECT_EQ(status, 43) << which;
    EXPECT_EQ(n, 0);
    EXPECT_NE(files.text(LUNRUN).find("**** FATAL ERROR ****"), std::string::npos);
  }
}

} // namespace
