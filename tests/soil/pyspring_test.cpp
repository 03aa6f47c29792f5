// PYSPRING: springs of a pile attached to user p-y curves, by slot. Curves
// are straight lines through the origin (secant k up to y = 1, then flat),
// so the expected moduli follow by hand.
#include "control/test_support.h"
#include "soil/pymodel.h"

#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/pycurv.h"
#include "records/pystate.h"
#include "records/pywords.h"
#include "records/runstate.h"
#include "soil/pyspring.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A curve of secant k up to y = 1, flat at k beyond y = 2.
void line(int s, double x, double k) {
  pycurve(s, x, {{0, 0}, {1, k}, {2, k}});
}

// Pile 1, head at X = xhead, nodes every 40 (6 increments), attached to
// set 1: curves at X = 0, 120, 240 with secants 50, 100, 200.
void model(double xhead = 0) {
  pyreset(1);
  pyprop(24, 6, 40);
  pypile(1, xhead, 0);
  OPTIONS.IPYUSR = 1;
  PILEDAT.PYCRV[1] = 1;
  line(1, 0, 50);
  line(1, 120, 100);
  line(1, 240, 200);
}

struct Slots {
  double Y[110], ES[110], SMY[110] = {}, SMZ[110] = {}, ESM[110], P[110];
  explicit Slots(double y) {
    for (int j = 0; j < 110; ++j)
      Y[j] = y, ES[j] = ESM[j] = P[j] = 99.0;
  }
  void run(int pile = 1) { PYSPRING(pile, Y, ES, SMY, SMZ, ESM, P); }
};

} // namespace

TEST(Pyspring, SecantsInterpolatedInDepth) {
  model();
  Slots s(0.5);
  s.run();
  struct Case {
    int slot;
    double es, p;
    const char* why;
  } cases[] = {
      {4, 50, -25, "node 1 at the depth of curve 1: that curve alone"},
      {7, 100, -50, "node 4 (X 120) at the depth of curve 2"},
      {8, 200 - 100.0 * 80 / 120, -100, "one third down from 120 to 240: ES 133.3, P of 240"},
      {9, 200 - 100.0 * 40 / 120, -100, "two thirds down"},
      {10, 200, -100, "node 7 at the deepest curve"},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(s.ES[c.slot], c.es, 1e-12) << c.why;
    EXPECT_NEAR(s.P[c.slot], c.p, 1e-12) << c.why;
  }
  EXPECT_EQ(s.ES[3], 99.0) << "slots outside the pile are the caller's";
  EXPECT_EQ(s.ES[11], 99.0);
  EXPECT_DOUBLE_EQ(PYWORDS.XGS[1], 0.0);
  EXPECT_EQ(ASTATE.IAERR, 0);
}

TEST(Pyspring, DeflectionRules) {
  struct Case {
    double y;
    double es8, p8;
    const char* why;
  } cases[] = {
      {0.0, 133.33333333333334, 0.0, "zero deflection: at 1e-14, the initial slopes"},
      {-0.5, 133.33333333333334, 100, "negative deflection: |y|, P positive"},
      {4.0, 133.33333333333334 / 4, -200, "beyond the last point: its reaction"},
  };
  for (const Case& c : cases) {
    model();
    Slots s(c.y);
    s.run();
    EXPECT_NEAR(s.ES[8], c.es8, 1e-9) << c.why;
    EXPECT_NEAR(s.P[8], c.p8, 1e-9) << c.why;
  }
}

TEST(Pyspring, HeadAboveXZeroAndTheShallowestCurve) {
  // Head at X = -80: slots above X = 0 get ES = 0; the curves now start at
  // X = 40 and 120, so the node at X = 0 is extrapolated from them.
  pyreset(1);
  pyprop(24, 6, 40);
  pypile(1, -80, 0);
  OPTIONS.IPYUSR = 1;
  PILEDAT.PYCRV[1] = 1;
  line(1, 40, 50);
  line(1, 120, 100);
  line(1, 240, 200);
  Slots s(0.5);
  s.run();
  EXPECT_EQ(s.ES[4], 0.0);
  EXPECT_EQ(s.ES[5], 0.0);
  EXPECT_NEAR(s.ES[6], 100 - 50.0 * 120 / 80, 1e-12) << "X = 0, above the first curve";
  EXPECT_NEAR(s.ES[7], 50, 1e-12) << "X = 40, at the first curve";
}

// Curves at X = 80 (secant 50) and 160 (secant 200): the straight line in
// depth through them reaches 0 at X = 53.3 and would pull the pile above it
// (-100 at the head, -25 at X = 40); the soil there gives no spring.
TEST(Pyspring, ExtrapolationAboveTheShallowestCurveNeverPulls) {
  pyreset(1);
  pyprop(24, 6, 40);
  pypile(1, 0, 0);
  OPTIONS.IPYUSR = 1;
  PILEDAT.PYCRV[1] = 1;
  line(1, 80, 50);
  line(1, 160, 200);
  line(1, 240, 400);
  Slots s(0.5);
  s.run();
  EXPECT_EQ(s.ES[4], 0.0) << "X = 0: the line gives -100";
  EXPECT_EQ(s.ES[5], 0.0) << "X = 40: the line gives -25";
  EXPECT_NEAR(s.ES[6], 50, 1e-12) << "X = 80, at the first curve";
  EXPECT_NEAR(s.ES[7], 125, 1e-12) << "X = 120, between the curves";
  EXPECT_NEAR(s.P[4], -100, 1e-12) << "the reaction is the deeper curve's, unchanged";
}

TEST(Pyspring, PileBelowItsCurves) {
  TempDir tmp;
  ASSERT_EQ(stream_open(LUNRES, "res.txt", STR_TEXT), 0);
  ASSERT_EQ(stream_open(LUNRUN, "run.txt", STR_TEXT), 0);
  model(60); // nodes down to X = 300, curves to 240
  Slots s(0.5);
  s.run();
  stream_close(LUNRES);
  stream_close(LUNRUN);
  const std::string msg =
      "\n\n  -  P-Y CURVES DO NOT EXTEND THE LENGTH OF THE PILE, PILE GROUP =     1\n";
  EXPECT_EQ(readtext("res.txt"), msg);
  EXPECT_EQ(readtext("run.txt"), msg);
  EXPECT_EQ(ASTATE.IAERR, 5);
  EXPECT_NEAR(s.ES[8], 200 - 100.0 * 20 / 120, 1e-12) << "X 220: treated before the failure";
  EXPECT_EQ(s.ES[9], 99.0) << "X 260: left as it was";
}

TEST(Pyspring, OneCurveSetServesDownToItsDepth) {
  pyreset(1);
  pyprop(24, 6, 40);
  pypile(1, 0, 0);
  OPTIONS.IPYUSR = 1;
  PILEDAT.PYCRV[1] = 1;
  line(1, 160, 80);
  Slots s(0.5);
  s.run();
  for (int j = 4; j <= 8; ++j)
    EXPECT_NEAR(s.ES[j], 80, 1e-12) << "slot " << j;
  EXPECT_EQ(ASTATE.IAERR, 5) << "the node at X 200 lies below the only curve";
}

TEST(Pyspring, EqualCurveDepthsNeverDivideByZero) {
  pyreset(1);
  pyprop(24, 2, 40);
  pypile(1, 0, 0);
  OPTIONS.IPYUSR = 1;
  PILEDAT.PYCRV[1] = 1;
  line(1, 80, 50);
  line(1, 80, 100);
  line(1, 80, 300);
  Slots s(0.5);
  s.run();
  EXPECT_NEAR(s.ES[4], 100, 1e-12) << "above two curves at one depth: the deeper one";
  EXPECT_NEAR(s.ES[6], 100, 1e-12) << "at that depth: the second curve alone";
  for (int j = 4; j <= 6; ++j)
    EXPECT_TRUE(std::isfinite(s.ES[j]));
  // Two points at one deflection: below them the first one's reaction.
  PYCURV.PYCNC[1] = 0;
  pycurve(1, 200, {{0.5, 10}, {0.5, 20}, {1, 30}});
  Slots t(0.2);
  t.run();
  EXPECT_NEAR(t.ES[4], 10 / 0.2, 1e-12);
  EXPECT_NEAR(t.P[4], -10, 1e-12);
}

TEST(Pyspring, CapPassWithTheCapDeflection) {
  // ICAP = 1: slots 4 and 5 are first evaluated at X = 0.99 XHEAD (X 99 with
  // the head at 100, 0.99 as a float: between the curves at 0 and 120) at the
  // cap deflection; PCAP keeps that unfactored reaction.
  pyreset(1);
  pyprop(24, 3, 40);
  pypile(1, 100, 0);
  OPTIONS.IPYUSR = 1;
  OPTIONS.ICAP = 1;
  PILEDAT.PYCRV[1] = 1;
  PILEDAT.RFP1[1] = 0.5;
  line(1, 0, 50);
  line(1, 120, 100);
  line(1, 240, 200);
  PYSTATE.YCAP = 0.4;
  Slots s(0.5);
  s.run();
  const double f = (120 - 0.9900000095367432 * 100) / 120;
  EXPECT_NEAR(PYWORDS.PCAP[1], 40 - f * (40 - 20), 1e-12);
  EXPECT_NEAR(s.ES[4], 0.5 * (100 - 50.0 * 20 / 120), 1e-12) << "pass 2 rewrites node 1";
  PYSTATE.YCAP = 0.0;
  Slots t(0.5);
  t.run();
  EXPECT_NEAR(PYWORDS.PCAP[1], 0.0, 1e-10) << "a cap at rest: evaluated at 1e-14";
  EXPECT_TRUE(std::isfinite(t.ES[4]));
}

TEST(Pyspring, MultipliersAndSoilMovement) {
  model();
  OPTIONS.IRFDEP = 1;
  PILEDAT.RFLSET[1] = 1;
  RFLTAB.NRFSET = 1;
  RFLTAB.RFSNPT[1] = 2;
  RFLTAB.RFDEP[1][1] = 0, RFLTAB.RFPF[1][1] = 0.5, RFLTAB.RFYF[1][1] = 2;
  RFLTAB.RFDEP[1][2] = 1000, RFLTAB.RFPF[1][2] = 0.5, RFLTAB.RFYF[1][2] = 2;
  SMVDAT.NSMV = 1;
  Slots s(0.9);
  for (int j = 4; j <= 10; ++j)
    s.SMY[j] = 0.3, s.SMZ[j] = 0.4; // s = 0.5, y = 0.4
  s.run();
  EXPECT_NEAR(s.ES[7], 0.25 * 100, 1e-12) << "ES times pm / ym";
  EXPECT_NEAR(s.P[7], -0.5 * 40, 1e-12) << "P times pm";
  EXPECT_NEAR(s.ESM[7], s.ES[7] * 0.5, 1e-12);
}

TEST(Pyspring, CapPileWithoutASetIsLeftAlone) {
  model();
  PILEDAT.PYCRV[2] = 0;
  PYWORDS.XGS[2] = -3;
  Slots s(0.5);
  s.run(2);
  EXPECT_EQ(s.ES[4], 99.0);
  EXPECT_EQ(PYWORDS.XGS[2], -3.0);
  PILEDAT.PYCRV[1] = 2; // beyond NPYCS
  s.run(1);
  EXPECT_EQ(s.ES[4], 99.0);
}
