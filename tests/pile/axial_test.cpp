// AXIAL, AXIAL2D and AXSLOPE: interpolation in a user load-settlement curve,
// the end rules for every combination of the extension option and the
// warning pass, the warning records byte for byte with their counters, and
// the load-transfer step of a generated curve (AXFAC on the node forces, no
// transfer after an apparent failure, a property without its generated
// table), and which piles take the load-transfer solution.
#include "pile/axial.h"

#include "pile/axial_support.h"
#include "records/curves.h"
#include "records/input.h"
#include "records/piledat.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// User curve 1 of pile 3: (-0.5, -1000), (0, 0), (0.5, 2000), (1, 3000).
void usercurve() {
  AxModel m;
  m.npile = 3;
  axmodel(m);
  LscurvRec& t = LSCURV;
  t.NLSUC = 1;
  t.LSUNP[1] = 4;
  const double d[] = {0, -0.5, 0, 0.5, 1.0};
  const double l[] = {0, -1000, 0, 2000, 3000};
  for (int k = 1; k <= 4; ++k) {
    t.LSUD[1][k] = d[k];
    t.LSUL[1][k] = l[k];
  }
  PILEDAT.LSCRV[3] = 1;
}

// The record of the pile warnings file, written by hand from its layout:
// an empty line; 5X, "** WARNING **  ", the text, 2X, "PILE GROUP", I5;
// 20X, "AX. DISP.=", E12.4, " > ", E12.4, 5X, "AX. FORCE=", E12.4.
std::string record(const std::string& text, const char* values) {
  return "\n     ** WARNING **  " + text + "  PILE GROUP    3\n" + values + "\n";
}

TEST(Axial, CurveCasesWithEndRulesRecordsAndCounters) {
  struct Case {
    int dim;
    int extend;
    int warn;
    double x;
    double force;
    int nfbrg, nfpul;
    std::string rec;
    const char* why;
  };
  const char* bearing = "                    AX. DISP.=  0.1500E+01 >   0.1000E+01     AX. FORCE=";
  const char* pullout = "                    AX. DISP.= -0.7500E+00 >  -0.5000E+00     AX. FORCE=";
  const std::string b3000 = std::string(bearing) + "  0.3000E+04";
  const std::string b0 = std::string(bearing) + "  0.0000E+00";
  const std::string pm1000 = std::string(pullout) + " -0.1000E+04";
  const std::string p0 = std::string(pullout) + "  0.0000E+00";
  const Case cases[] = {
      {3, 0, 1, 0.25, 1000, 0, 0, "", "inside a segment"},
      {3, 0, 1, 0.5, 2000, 0, 0, "", "at a curve point"},
      {3, 0, 1, 1.0, 3000, 0, 0, "", "at D(n): inside the curve"},
      {3, 0, 1, -0.5, -1000, 0, 0, "", "at D(1): inside the curve"},
      {3, 0, 1, 0.0, 0, 0, 0, "", "zero movement"},
      {3, 1, 1, 1.5, 3000, 1, 0, record("REACHED MAXIMUM LOAD IN BEARING  ", b3000.c_str()),
       "3-D, extended, bearing"},
      {3, 0, 1, 1.5, 0, 1, 0, record("APPARENT FAILURE IN BEARING    ,", b0.c_str()),
       "3-D, apparent failure in bearing (with its comma)"},
      {3, 1, 1, -0.75, -1000, 0, 1, record("REACHED MAXIMUM LOAD IN PULLOUT  ", pm1000.c_str()),
       "3-D, extended, pull-out"},
      {3, 0, 1, -0.75, 0, 0, 1, record("APPARENT FAILURE IN PULL OUT    ", p0.c_str()),
       "3-D, apparent failure in pull-out"},
      {2, 1, 1, 1.5, 3000, 1, 0, record("MAXIMUM LOAD REACHED IN BEARING  ", b3000.c_str()),
       "2-D, extended, bearing"},
      {2, 0, 1, 1.5, 0, 1, 0, record("APPARENT FAILURE IN BEARING     ", b0.c_str()),
       "2-D, apparent failure in bearing (no comma)"},
      {2, 1, 1, -0.75, -1000, 0, 1, record("MAXIMUM LOAD REACHED IN PULLOUT  ", pm1000.c_str()),
       "2-D, extended, pull-out"},
      {2, 0, 1, -0.75, 0, 0, 1, record("APPARENT FAILURE IN PULL OUT    ", p0.c_str()),
       "2-D, apparent failure in pull-out"},
      {3, 1, 0, 1.5, 3000, 0, 0, "", "no warning pass: end load, no record, no count"},
      {3, 0, 0, -0.75, 0, 0, 0, "", "no warning pass: no force, no record, no count"},
      {2, 1, 0, -0.75, -1000, 0, 0, "", "2-D without the warning pass"},
  };
  for (const Case& c : cases) {
    std::string text;
    {
      AxFiles files;
      usercurve();
      OPTIONS.IEXTLS = c.extend;
      ASTATE.IWARN = c.warn;
      double axw[MXNODE + 1], axq[MXNODE + 1], force = -1;
      axw[50] = axq[50] = 9; // cleared by the call
      int status = 0;
      if (c.dim == 3)
        AXIAL(3, force, c.x, axw, axq, status);
      else
        AXIAL2D(3, force, c.x, axw, axq, status);
      EXPECT_EQ(force, c.force) << c.why;
      EXPECT_EQ(axw[50], 0.0) << c.why;
      EXPECT_EQ(axq[50], 0.0) << c.why;
      EXPECT_EQ(ASTATE.NFBRG, c.nfbrg) << c.why;
      EXPECT_EQ(ASTATE.NFPUL, c.nfpul) << c.why;
      EXPECT_EQ(status, 0) << c.why;
      text = files.text(LUNWRN);
    }
    EXPECT_EQ(text, c.rec) << c.why;
  }
}

// The load-transfer step of a generated curve: the head force is the node
// force at the head before AXFAC; the node forces carry AXFAC.
TEST(Axial, LoadTransferStepAndItsSkips) {
  AxFiles files;
  AxModel m;
  axmodel(m);
  int status = 0;
  axgenerate(status);
  ASSERT_EQ(status, 0);
  PILEDAT.AXFAC[1] = 2.0;
  RUNCTL.IAXVAR = 1;
  double axw[MXNODE + 1], axq[MXNODE + 1], force = 0;

  AXIAL(1, force, 0.05, axw, axq, status);
  EXPECT_GT(force, 0);
  EXPECT_EQ(axq[4], 2.0 * force) << "node forces times AXFAC, head force without";
  EXPECT_NEAR(axw[4], 0.05, 1e-4 * 0.05);
  EXPECT_LT(axq[m.ninc + 4], axq[4]) << "the load decreases down the pile";
  EXPECT_EQ(axq[m.ninc + 5], 0.0) << "slots below the tip stay 0";

  // x = 0 returns at once, also with the load transfer.
  AXIAL(1, force, 0.0, axw, axq, status);
  EXPECT_EQ(force, 0.0);
  EXPECT_EQ(axq[4], 0.0);

  // Beyond the curve: with the extension the transfer still runs; its one
  // iteration from the table's end point stands, so the head sits at that
  // point's movement with its load. Without the extension there is no force
  // and no transfer.
  const double dn = LSCURV.LSGD[1][19];
  OPTIONS.IEXTLS = 1;
  AXIAL(1, force, dn + 1.0, axw, axq, status);
  EXPECT_NEAR(force, LSCURV.LSGL[1][19], 1e-9 * force);
  EXPECT_EQ(axq[4], 2.0 * force);
  EXPECT_NEAR(axw[4], dn, 1e-12);
  EXPECT_GT(axw[m.ninc + 4], 0.0);
  OPTIONS.IEXTLS = 0;
  AXIAL(1, force, dn + 1.0, axw, axq, status);
  EXPECT_EQ(force, 0.0);
  for (int s = 1; s <= MXNODE; ++s) {
    EXPECT_EQ(axw[s], 0.0);
    EXPECT_EQ(axq[s], 0.0);
  }

  // Without the variation of axial load the node arrays stay 0.
  RUNCTL.IAXVAR = 0;
  AXIAL(1, force, 0.05, axw, axq, status);
  EXPECT_GT(force, 0);
  EXPECT_EQ(axq[4], 0.0);

  // A property without its generated table (its generated curve came from
  // another property), or a property number outside the table (the reader
  // refuses it): no solve; the head force from the curve, and node arrays
  // left 0, as for a user curve. The lateral analysis then takes the head
  // force at every node.
  RUNCTL.IAXVAR = 1;
  LSMOVE.LSMSET[1] = 0;
  AXIAL(1, force, 0.05, axw, axq, status);
  const double interp = force;
  EXPECT_GT(interp, 0.0);
  EXPECT_FALSE(has_load_transfer(1));
  for (int s = 1; s <= MXNODE; ++s) {
    EXPECT_EQ(axq[s], 0.0) << s;
    EXPECT_EQ(axw[s], 0.0) << s;
  }
  LSMOVE.LSMSET[1] = 3;
  EXPECT_TRUE(has_load_transfer(1));
  for (int prop : {0, MXPTAB + 1, 1 << 20}) {
    PILEDAT.PILPROP[1] = prop;
    AXIAL(1, force, 0.05, axw, axq, status);
    EXPECT_FALSE(has_load_transfer(1)) << prop;
    EXPECT_EQ(force, interp) << prop;
    EXPECT_EQ(axq[4], 0.0) << prop;
    EXPECT_EQ(axw[4], 0.0) << prop;
  }
  PILEDAT.PILPROP[1] = 1;
  EXPECT_EQ(status, 0);
}

// Which piles take their axial force and movement along the pile from the
// load-transfer solution: only a pile with a generated curve whose own
// property made one (both branches of its generated table), whatever curve
// number the pile names; and only in a case with IAXVAR 1.
TEST(Axial, LoadTransferPilesAreThoseWhosePropertyMadeAGeneratedCurve) {
  struct Case {
    int lscrv, prop, lsmset, iaxvar;
    bool has, varies;
    const char* why;
  };
  const Case cases[] = {
      {-1, 1, 3, 1, true, true, "generated curve of its own property"},
      {-2, 1, 3, 1, true, true, "another generated curve: the table is the property's"},
      {-1, 1, 3, 0, true, false, "a case without the variation of axial load"},
      {1, 1, 3, 1, false, false, "a user curve"},
      {-1, 2, 0, 1, false, false, "a property that made no generated curve"},
      {-1, 2, 2, 1, false, false, "only the settlement branch of the table"},
      {-1, 0, 3, 1, false, false, "a property number outside the table"},
  };
  for (const Case& c : cases) {
    AxModel m;
    axmodel(m);
    PILEDAT.LSCRV[1] = c.lscrv;
    PILEDAT.PILPROP[1] = c.prop;
    LSMOVE.LSMSET[1] = 3; // property 1 made a generated curve
    if (c.prop >= 1) LSMOVE.LSMSET[c.prop] = c.lsmset;
    RUNCTL.IAXVAR = c.iaxvar;
    EXPECT_EQ(has_load_transfer(1), c.has) << c.why;
    EXPECT_EQ(axial_load_varies(1), c.varies) << c.why;
  }
  EXPECT_FALSE(has_load_transfer(0));
  EXPECT_FALSE(has_load_transfer(MXPSLT + 1));
}

// A generated curve, the pile's reference gone: no curve, no force, no crash.
TEST(Axial, PileWithoutACurveGetsNoForce) {
  usercurve();
  for (int ref : {0, 2, -1}) {
    PILEDAT.LSCRV[3] = ref;
    double axw[MXNODE + 1], axq[MXNODE + 1], force = -1;
    int status = 0;
    AXIAL(3, force, 0.25, axw, axq, status);
    EXPECT_EQ(force, 0.0) << ref;
    double slope = -1;
    AXSLOPE(3, 1, slope);
    EXPECT_EQ(slope, 0.0) << ref;
  }
  // A one-point curve is no curve either.
  PILEDAT.LSCRV[3] = 1;
  LSCURV.LSUNP[1] = 1;
  double axw[MXNODE + 1], axq[MXNODE + 1], force = -1;
  int status = 0;
  AXIAL(3, force, 0.25, axw, axq, status);
  EXPECT_EQ(force, 0.0);
}

TEST(Axial, InitialSlope) {
  struct Case {
    double d[5];
    double l[5];
    double slope;
    const char* why;
  };
  const Case cases[] = {
      {{0, -0.5, 0, 0.5, 1}, {0, -1000, 0, 2000, 3000}, 2000, "segment ending at D = 0"},
      {{0, -0.5, 0.25, 0.5, 1}, {0, -1000, 500, 2000, 3000}, 2000, "first D >= 0 is point 2"},
      {{0, -2, -1.5, -1, -0.5}, {0, -4, -3, -2, -1}, 2, "all negative: the last segment"},
      {{0, 0, 0, 0.5, 1}, {0, 0, 100, 1100, 1600}, 2000, "zero-width segment: the next one"},
  };
  for (const Case& c : cases) {
    usercurve();
    for (int k = 1; k <= 4; ++k) {
      LSCURV.LSUD[1][k] = c.d[k];
      LSCURV.LSUL[1][k] = c.l[k];
    }
    double slope = 0;
    AXSLOPE(3, 1, slope);
    EXPECT_DOUBLE_EQ(slope, c.slope) << c.why;
  }
}

// Two first points at the same displacement: a movement there takes the
// load of the point found (no 0/0).
TEST(Axial, EqualCurvePointsTakeThePointsValue) {
  usercurve();
  const double d[] = {0, 0.2, 0.2, 0.5, 1.0};
  const double l[] = {0, 100, 400, 2000, 3000};
  for (int k = 1; k <= 4; ++k) {
    LSCURV.LSUD[1][k] = d[k];
    LSCURV.LSUL[1][k] = l[k];
  }
  double axw[MXNODE + 1], axq[MXNODE + 1], force = -1;
  int status = 0;
  AXIAL(3, force, 0.2, axw, axq, status);
  EXPECT_EQ(force, 400.0);
}

} // namespace
