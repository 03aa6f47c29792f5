// PYINTERP, the user-curve criterion of soil-code-5 layers, through PYGEN.
// Curves are straight lines through the origin (secant k up to y = 1, flat
// beyond y = 2), so the moduli, the reactions and the resistance integral
// follow by hand.
#include "control/test_support.h"
#include "soil/pymodel.h"

#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/pycurv.h"
#include "records/pystate.h"
#include "records/pywords.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "soil/pygen.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

void line(int s, double x, double k) {
  pycurve(s, x, {{0, 0}, {1, k}, {2, k}});
}

// Pile 1 (head and ground at X = 0, nodes every 60, 4 increments) in one
// code-5 layer; set 1 with curves at X = 60, 120, 240 (secants 50, 100,
// 200).
void model() {
  pyreset(1);
  pyprop(24, 4, 60);
  pypile(1, 0, 0);
  pysoil({{5, 0, 1200, 0, 0, 0, 0, 0}});
  PILEDAT.PYCRV[1] = -1; // the layer uses |PYCRV|
  line(1, 60, 50);
  line(1, 120, 100);
  line(1, 240, 200);
}

struct Nodes {
  double Y[110], ES[110], SMY[110] = {}, SMZ[110] = {}, ESM[110], P[110];
  explicit Nodes(double y) {
    for (int k = 0; k < 110; ++k)
      Y[k] = y, ES[k] = ESM[k] = P[k] = 99.0;
  }
  int run() {
    int status = 0;
    PYGEN(1, status, 1, 1, Y, ES, SMY, SMZ, ESM, P);
    return status;
  }
};

} // namespace

TEST(Pyinterp, SecantsByDepthAndTheReactionOfTheDeeperCurve) {
  model();
  Nodes n(0.5);
  ASSERT_EQ(n.run(), 0);
  struct Case {
    int k;
    double es, p;
    const char* why;
  } cases[] = {
      {1, 0.0, -50,
       "X 0, above the first curve: extrapolated from curves 1 and 2 (then "
       "ES 0 on the ground)"},
      {2, 50, -25, "X 60, at the first curve: that curve alone"},
      {3, 100, -50, "X 120, at curve 2: curve 2 alone"},
      {4, 150, -100, "X 180, half-way: the mean of the secants, P of curve 3"},
      {5, 200, -100, "X 240, at the last curve"},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(n.ES[c.k], c.es, 1e-12) << c.why;
    EXPECT_NEAR(n.P[c.k], c.p, 1e-12) << c.why;
  }
  // U of each node (the curves' last reactions, interpolated like ES) times
  // the increment, the first node included: 60 (0 + 50 + 100 + 150 + 200).
  EXPECT_NEAR(PYWORDS.PUINT[1][1], 60.0 * (0 + 50 + 100 + 150 + 200), 1e-9);
  EXPECT_EQ(ASTATE.IAERR, 0);
}

// Curves at X = 120 (secant 50) and 240 (secant 200): the straight line in
// depth through them would give -100 at X = 0 and -25 at X = 60 (and so the
// last reactions, 50 and 200 at y = 1 and beyond); the soil there gives no
// spring and adds no resistance to the integral.
TEST(Pyinterp, ExtrapolationAboveTheShallowestCurveNeverPulls) {
  pyreset(1);
  pyprop(24, 4, 60);
  pypile(1, 0, 0);
  pysoil({{5, 0, 1200, 0, 0, 0, 0, 0}});
  PILEDAT.PYCRV[1] = -1;
  line(1, 120, 50);
  line(1, 240, 200);
  Nodes n(0.5);
  ASSERT_EQ(n.run(), 0);
  EXPECT_EQ(n.ES[2], 0.0) << "X = 60: the line gives -25";
  EXPECT_NEAR(n.ES[3], 50, 1e-12) << "X = 120, at the first curve";
  EXPECT_NEAR(n.ES[4], 125, 1e-12) << "X = 180, half-way";
  // U: 0 (X = 0, on the ground: the line gives -100), 0, 50, 125, 200.
  EXPECT_NEAR(PYWORDS.PUINT[1][1], 60.0 * (0 + 0 + 50 + 125 + 200), 1e-9);
}

TEST(Pyinterp, DeflectionsAndFactors) {
  struct Case {
    double y, pm, ym, rfp, es4, p4;
    const char* why;
  } cases[] = {
      {0.0, 1, 1, 1, 150, 0.0, "zero deflection: at 1e-14, the initial slopes"},
      {4.0, 1, 1, 1, 37.5, -200, "beyond the last point: its reaction"},
      {0.5, 0.5, 2, 1, 37.5, -100, "TABLE J1: ES times pm / ym, P without pm"},
      {0.5, 1, 1, 0.5, 75, -50, "group p-factor on ES and P"},
  };
  for (const Case& c : cases) {
    model();
    PILEDAT.RFP1[1] = c.rfp;
    OPTIONS.IRFDEP = 1;
    PILEDAT.RFLSET[1] = 1;
    RFLTAB.NRFSET = 1;
    RFLTAB.RFSNPT[1] = 2;
    RFLTAB.RFDEP[1][1] = 0, RFLTAB.RFPF[1][1] = c.pm, RFLTAB.RFYF[1][1] = c.ym;
    RFLTAB.RFDEP[1][2] = 900, RFLTAB.RFPF[1][2] = c.pm, RFLTAB.RFYF[1][2] = c.ym;
    Nodes n(c.y);
    ASSERT_EQ(n.run(), 0) << c.why;
    EXPECT_NEAR(n.ES[4], c.es4, 1e-9) << c.why;
    EXPECT_NEAR(n.P[4], c.p4, 1e-9) << c.why;
  }
}

TEST(Pyinterp, PileBelowItsCurves) {
  TempDir tmp;
  ASSERT_EQ(stream_open(LUNRES, "res.txt", STR_TEXT), 0);
  ASSERT_EQ(stream_open(LUNRUN, "run.txt", STR_TEXT), 0);
  model();
  PYCURV.PYCNC[1] = 2; // curves at 60 and 120 only; nodes down to X 240
  Nodes n(0.5);
  EXPECT_EQ(n.run(), 0) << "the status word is not touched";
  stream_close(LUNRES);
  stream_close(LUNRUN);
  const std::string msg =
      "\n\n  -  P-Y CURVES DO NOT EXTEND THE LENGTH OF THE PILE, PILE GROUP =     1\n";
  EXPECT_EQ(readtext("res.txt"), msg);
  EXPECT_EQ(readtext("run.txt"), msg);
  EXPECT_EQ(ASTATE.IAERR, 5);
  EXPECT_NEAR(n.ES[3], 100, 1e-12);
  EXPECT_EQ(n.ES[4], 99.0) << "the remaining nodes are left as they were";
  EXPECT_NEAR(PYWORDS.PUINT[1][1], 60.0 * (0 + 50 + 100), 1e-9) << "integral so far";
}

TEST(Pyinterp, OneCurveSet) {
  model();
  PYCURV.PYCNC[1] = 0;
  line(1, 150, 80); // the only curve of the set, at X 150
  Nodes n(0.5);
  n.run();
  EXPECT_NEAR(n.ES[2], 80, 1e-12) << "above the curve: the curve itself";
  EXPECT_NEAR(n.ES[3], 80, 1e-12);
  EXPECT_EQ(n.ES[4], 99.0) << "X 180, below the only curve: the coverage failure";
  EXPECT_EQ(ASTATE.IAERR, 5);
}

TEST(Pyinterp, CapPassUsesNodeOne) {
  // ICAP = 1: node 1 is first evaluated at X = 0.99 XHEAD with its own
  // deflection; head at X 150 (curves at 60, 120, 240): PCAP is the
  // unfactored reaction interpolated between 120 and 240.
  model();
  pypile(1, 150, -150);
  pylayers(1);
  OPTIONS.ICAP = 1;
  PILEDAT.RFP1[1] = 0.5;
  Nodes n(0.5);
  n.Y[4] = 7.0; // the slot the cap pass must not read
  ASSERT_EQ(n.run(), 0);
  const double d = 0.9900000095367432 * 150; // 0.99 as a float
  const double f = (240 - d) / 120;
  EXPECT_NEAR(PYWORDS.PCAP[1], 100 - f * (100 - 50), 1e-12);
}

TEST(Pyinterp, ReportModeGivesTheCurveToTheCurveFileOnly) {
  // The p-y print (CRVUSE 0) gets nothing from a user-curve layer; the curve
  // file (CRVUSE 1) gets the node's curve, kind 5: at X 180, half-way
  // between the secants 100 and 200 (by hand), 150 y up to y = 1 and flat
  // beyond, on the set's deflections 0, 1, 2 and then up to 4.
  struct Case {
    int crvuse, code, gen;
    double y2, p2, y17, p17;
    const char* why;
  } cases[] = {
      {0, 4, 0, 0.0, 0.0, 0.0, 0.0, "print mode: no curve, the kind left alone"},
      {1, 5, 1, 1.0, 150.0, 4.0, 150.0, "curve-file mode: the interpolated curve"},
  };
  for (const Case& c : cases) {
    model();
    pyreport(1, 180, 1, c.crvuse);
    PYSTATE.CRVCODE = 4;
    Nodes n(0.5);
    ASSERT_EQ(n.run(), 0) << c.why;
    EXPECT_EQ(n.ES[1], 99.0) << c.why;
    EXPECT_EQ(PYSTATE.CRVCODE, c.code) << c.why;
    EXPECT_EQ(PYSTATE.CRVGEN, c.gen) << c.why;
    EXPECT_EQ(PYSTATE.PYPTY[2], c.y2) << c.why;
    EXPECT_NEAR(PYSTATE.PYPTP[2], c.p2, 1e-12) << c.why;
    EXPECT_EQ(PYSTATE.PYPTY[17], c.y17) << c.why;
    EXPECT_NEAR(PYSTATE.PYPTP[17], c.p17, 1e-12) << c.why;
  }
}

TEST(Pyinterp, PileWithoutASetGetsNoResistance) {
  model();
  PILEDAT.PYCRV[1] = 0; // the pile cap, say
  Nodes n(0.5);
  ASSERT_EQ(n.run(), 0);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(n.ES[k], 0.0) << k;
    EXPECT_EQ(n.P[k], 0.0) << k;
  }
}
