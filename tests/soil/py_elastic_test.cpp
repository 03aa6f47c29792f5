// The elastic-subgrade criterion (code 12): the line b ES y capped at b ST,
// its modulus at zero deflection, and its built-in report deflections.
// Expected values by hand: b = 24 in.
#include "soil/pymodel.h"

#include "records/input.h"
#include "records/piledat.h"
#include "records/pystate.h"
#include "records/pywords.h"
#include "soil/pygen.h"

#include "base/status.h"
#include "control/test_support.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void model(double st, double es) {
  pyreset(1);
  pyprop(24, 5, 120);
  pypile(1, 0, 0);
  pysoil({{12, 0, 1200, 0.04, st, es, 0, 0}});
}

} // namespace

TEST(Elastic, LineCapAndZeroDeflection) {
  struct Case {
    double st, es, rfp, rfy, y, es_out, p;
    const char* why;
  } cases[] = {
      {0, 10, 1, 1, 0.5, 240, 120, "ST = 0: the line kb y without limit"},
      {0, 10, 1, 1, 50, 240, 12000, "ST = 0: no cap however far"},
      {5, 10, 1, 1, 0.25, 240, 60, "ST > 0 below ST / ES: the line"},
      {5, 10, 1, 1, 0.5, 240, 120, "y = ST / ES: pmax = b ST"},
      {5, 10, 1, 1, 2, 60, 120, "beyond: pmax stays"},
      {5, 10, 0.5, 2, 2, 15, 60, "group factors: ES = RFP p / (y RFY), P = RFP p"},
      {5, 10, 0.5, 2, 0, 120, 0, "y = 0: ES = kb / RFY, the p-factor does not enter"},
      {5, 0, 1, 1, 1, 0, 0, "ES = 0 with ST > 0: no reaction, not infinity"},
      {5, 0, 1, 1, 0, 0, 0, "ES = 0 at y = 0: a modulus of 0"},
  };
  for (const Case& c : cases) {
    model(c.st, c.es);
    PILEDAT.RFP1[1] = c.rfp;
    PILEDAT.RFY1[1] = c.rfy;
    double Y[8], ES[8], SM[8] = {}, ESM[8] = {}, P[8];
    for (int i = 0; i < 8; ++i)
      Y[i] = c.y, ES[i] = P[i] = -7;
    int status = 0;
    PYGEN(1, status, 1, 1, Y, ES, SM, SM, ESM, P);
    ASSERT_EQ(status, 0) << c.why;
    EXPECT_DOUBLE_EQ(ES[2], c.es_out) << c.why;
    EXPECT_DOUBLE_EQ(P[2], -c.p) << c.why;
    EXPECT_DOUBLE_EQ(PYWORDS.PUINT[1][1], 0.0) << c.why;
  }
}

TEST(Elastic, NegativeModulusEndsTheRunInAnyUnits) {
  // The elastic subgrade has no default modulus in any unit system: a
  // negative ES ends the run with status 43 and a block naming the layer and
  // the field, where it used to give the layer no reaction without a word.
  for (int units : {1, 2, 3}) {
    TempDir tmp;
    ASSERT_EQ(stream_open(LUNRUN, "run.txt", STR_TEXT), 0);
    pyone(12, units, 1, 24, 60, {0, 0, 0, 0.04, 5, -3, 0, 0});
    EXPECT_EQ(pynode(0.1).status, IRS_VALUE) << units;
    stream_close(LUNRUN);
    const std::string run = readtext("run.txt");
    for (const char* line : {"SOIL LAYER 1, SOIL CODE 12", "FIELD: K (P-Y MODULUS)", "VALUE: -3",
                             "ALLOWED: 0 OR MORE"})
      EXPECT_NE(run.find(line), std::string::npos) << units << ": " << line << "\n" << run;
  }
}

TEST(Elastic, CurveFilePointsOfTheBuiltInList) {
  // 17 equal steps from 0: (ST / ES) / 10 with ST > 0, so the list ends at
  // 1.6 ST / ES; 0.003125 b otherwise (0.003125 as a float). Curve kind 6.
  constexpr double STEP = 0.0031250000465661287 * 24;
  struct Case {
    double st, es, dy, pmax, rfy;
    int npt;
    const char* why;
  } cases[] = {
      {5, 10, 0.05, 120, 1, 0, "ST > 0: ends at 1.6 ST / ES = 0.8"},
      {5, 10, 0.05, 120, 2, 0, "the written deflection is y RFY"},
      {0, 10, STEP, 1e300, 1, 0, "ST = 0: 0.003125 b"},
      {5, 0, STEP, 0, 1, 0, "ES = 0: the step of 0.003125 b and no reaction"},
      {5, 10, 0.05, 120, 1, -3, "a negative list count: the built-in list"},
  };
  for (const Case& c : cases) {
    model(c.st, c.es);
    PILEDAT.RFY1[1] = c.rfy;
    pyreport(1, 120, 1, 1, c.npt);
    double Y[8] = {}, ES[8], SM[8] = {}, ESM[8] = {}, P[8];
    int status = 0;
    PYGEN(1, status, 1, 1, Y, ES, SM, SM, ESM, P);
    ASSERT_EQ(status, 0) << c.why;
    EXPECT_EQ(PYSTATE.CRVCODE, 6) << c.why;
    EXPECT_EQ(PYSTATE.CRVGEN, 1) << c.why;
    EXPECT_DOUBLE_EQ(PYSTATE.CRVDEP, 120) << c.why;
    for (int m = 1; m <= 17; ++m) {
      const double y = (m - 1) * c.dy;
      const double p = c.es > 0 ? std::min(24 * c.es * y, c.pmax) : 0.0;
      EXPECT_NEAR(PYSTATE.PYPTY[m], y * c.rfy, 1e-12) << c.why << " point " << m;
      EXPECT_NEAR(PYSTATE.PYPTP[m], p, 1e-9) << c.why << " point " << m;
    }
    EXPECT_EQ(PYSTATE.PYPTY[18], 0.0) << c.why;
  }
}
