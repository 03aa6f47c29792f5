// The load-transfer solution against independent calculations: a rigid pile
// (every segment moves with the head, so the head force is the side
// resistance of the t-z curve at the head movement over the whole shaft plus
// the tip curve's force) and an elastic pile in the linear range of the
// curves (closed form of a bar on a uniform spring bed with a tip spring).
#include "pile/axialtz.h"

#include "pile/axial.h"
#include "pile/axial_support.h"
#include "records/curves.h"
#include "records/piledat.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "records/proptab.h"
#include "soil/sidetip.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace {

// Driven pile, English units, 50 ft long, 100 increments, head at the
// ground, one uniform clay layer (f = 5 psi, q = 500 psi, E50 = 0.01).
AxModel clay() {
  return AxModel{};
}

// t of the driven-pile clay curve (0.18, 0.38, 0.79, 0.97, 1.0 of f at
// 0.01, 0.02, 0.04, 0.06, 0.08 in), by hand for the movements used here.
double tclay(double f, double z) {
  if (z <= 0.01) return f * 0.18 * z / 0.01;
  if (z <= 0.02) return f * (0.18 + 0.20 * (z - 0.01) / 0.01);
  if (z <= 0.04) return f * (0.38 + 0.41 * (z - 0.02) / 0.02);
  return f * (0.79 + 0.18 * (z - 0.04) / 0.02);
}

// The tip parabola q = Q sqrt(w / wmax), wmax = 8 D E50, taken linear over
// its first eighth (0 .. wmax / 8), as its first curve interval is.
double qtip(double bigq, double d, double e50, double w) {
  const double w1 = d * e50;
  return bigq * std::sqrt(1.0 / 8) * w / w1;
}

double solve(double x, int& status) {
  double axw[MXNODE + 1], axq[MXNODE + 1], force = 0;
  AXIAL(1, force, x, axw, axq, status);
  return force;
}

TEST(AxialTz, RigidPileCarriesTheCurvesAtTheHeadMovement) {
  AxFiles files;
  AxModel m = clay();
  m.emod *= 1e6; // EA x 1e6
  axmodel(m);
  int status = 0;
  axgenerate(status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(PILEDAT.LSCRV[1], -1);
  RUNCTL.IAXVAR = 1;
  const double pi = 3.1415998935699463; // 3.1416 as a float
  const double side = pi * m.diam * m.len * tclay(m.f, 0.05);
  // Settlement: tip area of the section.
  const double down = side + qtip(m.q * m.area, m.diam, m.e50, 0.05);
  EXPECT_NEAR(solve(0.05, status), down, 1e-3 * down);
  // Pull-out: tip area 1e-4, every value negative.
  const double up = side + qtip(m.q * 1e-4, m.diam, m.e50, 0.05);
  double axw[MXNODE + 1], axq[MXNODE + 1], force = 0;
  AXIAL(1, force, -0.05, axw, axq, status);
  EXPECT_NEAR(force, -up, 1e-3 * up);
  for (int s = 4; s <= m.ninc + 4; ++s) {
    EXPECT_LT(axw[s], 0) << "slot " << s;
    EXPECT_LT(axq[s], 0) << "slot " << s;
  }
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ASTATE.IAERR, 0);
}

TEST(AxialTz, ElasticPileMatchesTheClosedForm) {
  AxFiles files;
  AxModel m = clay();
  axmodel(m);
  int status = 0;
  axgenerate(status);
  ASSERT_EQ(status, 0);
  RUNCTL.IAXVAR = 1;
  // Bar on springs k per length, tip spring kb, free length L:
  // P / x = EA lam (tanh(lam L) + beta) / (1 + beta tanh(lam L)).
  const double ea = m.area * m.emod;
  const double k = M_PI * m.diam * 0.18 * m.f / 0.01;
  const double lam = std::sqrt(k / ea);
  const double kb = m.q * m.area / (std::sqrt(8.0) * m.diam * m.e50);
  const double beta = kb / (ea * lam);
  const double th = std::tanh(lam * m.len);
  const double stiff = ea * lam * (th + beta) / (1 + beta * th);
  for (double x : {0.002, 0.006}) {
    double axw[MXNODE + 1], axq[MXNODE + 1], force = 0;
    AXIAL(1, force, x, axw, axq, status);
    ASSERT_LT(axw[4], 0.01);                    // the linear range of the t-z curve
    ASSERT_LT(axw[m.ninc + 4], m.diam * m.e50); // and of the tip curve
    EXPECT_NEAR(force / x, stiff, 0.01 * stiff) << "x = " << x;
    EXPECT_NEAR(axw[4], x, 1e-4 * x);
  }
  EXPECT_EQ(ASTATE.IAERR, 0);
}

// A drilled shaft whose tip carries nothing has the same side curves in
// pull-out and in settlement, so the pull-out solve must mirror the
// settlement solve: the same number of updates and the negated result. This
// holds only when the Newton step of pull-out is the mirror of the one of
// settlement (the bracket and regula falsi mirror by themselves).
TEST(AxialTz, PullOutSolveMirrorsSettlementWithoutTip) {
  AxFiles files;
  AxModel m = clay();
  m.ptype = 2;
  m.q = 0;
  m.c = 0;
  m.f = 20;
  m.emod = 2e5; // soft, so the solve needs several updates
  m.len = 1200;
  m.bottom = 2400;
  axmodel(m);
  int status = 0;
  axgenerate(status);
  ASSERT_EQ(status, 0);
  int updates = 0;
  for (double x : {0.003, 0.02, 0.07, 0.15, 0.4}) {
    TzworkRec w;
    double dw[MXNODE + 1] = {}, dq[MXNODE + 1] = {}, uw[MXNODE + 1] = {}, uq[MXNODE + 1] = {};
    TZPILE(1, 1, status, w);
    QWTIP(1, 1, x, status, w);
    TZSOLVE(1, 1, x, status, w, dw, dq);
    const int down = w.NUPD;
    QWTIP(1, 1, -x, status, w);
    TZSOLVE(1, 1, -x, status, w, uw, uq);
    EXPECT_EQ(w.NUPD, down) << "x = " << x;
    EXPECT_NEAR(uq[4], -dq[4], 1e-9 * dq[4]) << "x = " << x;
    EXPECT_NEAR(uw[4], -dw[4], 1e-9 * dw[4]) << "x = " << x;
    updates += down;
  }
  EXPECT_GT(updates, 5); // the Newton step was exercised
  EXPECT_EQ(status, 0);
}

// Every solve either converges (|r / x| <= 1e-4, or 1e-3 after ten updates)
// or gives up after 25 updates with IAERR = 4 and the last pass in the
// arrays; a soft long pile makes some of them give up.
TEST(AxialTz, SolveConvergesOrGivesUpAfter25Updates) {
  AxFiles files;
  AxModel m = clay();
  m.emod = 2e5;
  m.f = 20;
  m.len = 1200;
  m.bottom = 2400;
  axmodel(m);
  int status = 0;
  axgenerate(status);
  ASSERT_EQ(status, 0);
  int gaveup = 0;
  for (int i = 1; i <= 200; ++i) {
    const double x = 0.0001 * std::pow(1.05, i);
    if (x > LSMOVE.LSMHD[1][19]) break;
    TzworkRec w;
    double axw[MXNODE + 1] = {}, axq[MXNODE + 1] = {};
    ASTATE.IAERR = 0;
    TZPILE(1, 1, status, w);
    QWTIP(1, 1, x, status, w);
    TZSOLVE(1, 1, x, status, w, axw, axq);
    const double rel = std::fabs((axw[4] - x) / x);
    ASSERT_TRUE(std::isfinite(axq[4]));
    if (ASTATE.IAERR == 4) {
      ++gaveup;
      EXPECT_EQ(w.NUPD, 26) << x;
      EXPECT_GT(axq[4], 0) << "the last pass stays in the arrays";
    } else {
      EXPECT_EQ(ASTATE.IAERR, 0);
      EXPECT_TRUE(rel <= 1e-4 || (w.NUPD > 10 && rel <= 1e-3)) << x << " " << rel;
    }
  }
  EXPECT_GT(gaveup, 0);
  EXPECT_EQ(status, 0);
}

// A pile whose section has no rigidity, met inside the load-transfer
// solution (on any thread), ends the run with status 43 and its message.
TEST(AxialTz, ZeroRigidityInTheSolveIsStatus43) {
  AxFiles files;
  AxModel m = clay();
  axmodel(m);
  int status = 0;
  axgenerate(status);
  ASSERT_EQ(status, 0);
  RUNCTL.IAXVAR = 1;
  PSECT.SECE1[1][1] = 0;
  double axw[MXNODE + 1], axq[MXNODE + 1], force = 0;
  AXIAL(1, force, 0.05, axw, axq, status);
  EXPECT_EQ(status, 43);
  const std::string run = files.text(LUNRUN);
  EXPECT_NE(run.find(" **** FATAL ERROR ****\n AXIAL LOAD TRANSFER: THE AXIAL RIGIDITY (AREA X E) "
                     "IS NOT POSITIVE\n"),
            std::string::npos)
      << run;
}

// Without a start table of at least two points the solve gives up at once.
TEST(AxialTz, NoStartTableGivesUp) {
  AxFiles files;
  axmodel(clay());
  LSMOVE.NLSGP = 1;
  TzworkRec w;
  double axw[MXNODE + 1] = {}, axq[MXNODE + 1] = {};
  int status = 0;
  TZPILE(1, 1, status, w);
  QWTIP(1, 1, 0.1, status, w);
  TZSOLVE(1, 1, 0.1, status, w, axw, axq);
  EXPECT_EQ(ASTATE.IAERR, 4);
  EXPECT_EQ(axq[4], 0.0);
  EXPECT_EQ(status, 0);
}

// The load-transfer solution keeps its work record in the call: on four
// threads the piles give exactly the results of one thread.
TEST(AxialTz, ThreadCountIndependent) {
  AxFiles files;
  AxModel m = clay();
  m.npile = 16;
  axmodel(m);
  int status = 0;
  axgenerate(status);
  ASSERT_EQ(status, 0);
  RUNCTL.IAXVAR = 1;
  double one[17][MXNODE + 1], four[17][MXNODE + 1];
  const auto pile = [&status](int i, double(&out)[MXNODE + 1]) {
    double axw[MXNODE + 1], force = 0;
    AXIAL(i, force, (i % 2 == 0 ? 0.01 : -0.01) * i, axw, out, status);
  };
  for (int i = 1; i <= 16; ++i)
    pile(i, one[i]);
  std::vector<std::thread> team;
  for (int t = 0; t < 4; ++t)
    team.emplace_back([&pile, &four, t] {
      for (int i = 1 + t; i <= 16; i += 4)
        pile(i, four[i]);
    });
  for (std::thread& th : team)
    th.join();
  for (int i = 1; i <= 16; ++i)
    for (int s = 1; s <= MXNODE; ++s)
      ASSERT_EQ(four[i][s], one[i][s]) << "pile " << i << " slot " << s;
  EXPECT_EQ(status, 0);
}

} // namespace
