// The liquefied sand criterion (soil code 11) through PYGEN. Expected
// values from tests/soil/data/pyref.py, a separate script of the Rollins,
// Gerber, Lane and Ashford (2005) curve with the engine's single-precision
// constants (tables "liqsand", "liqsand_report").
#include "control/test_support.h"
#include "soil/pymodel.h"

#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/pystate.h"
#include "records/pywords.h"
#include "records/runctl.h"
#include "records/soil.h"
#include "soil/pygen.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

bool near(double got, double want) {
  return std::fabs(got - want) <= 1e-10 * (1 + std::fabs(want));
}

} // namespace

TEST(LiqSand, CurveAgainstTheScript) {
  // First-layer nodes: the power curve in millimetres, metres and kN/m,
  // limited to 15 kN/m Pd and to its value at 150 mm; Pd = 3.81 ln b + 5.6
  // from 0.3 m (as a float), b / 0.3 below; English inputs converted and
  // the reaction returned in lb/in; generic units as SI. A deflection of
  // exactly 0 takes the first print deflection (0.0001 ymax).
  struct Case {
    int units;
    double b, gam, x, y, p, es;
    const char* why;
  } cases[] = {
      {2, 0.6, 9.0, 3.0, 0.0, 1.911580622924341e-05, 1.9143074733999306,
       "SI 0.6 m at 3 m, y = 0: the first print deflection"},
      {2, 0.6, 9.0, 3.0, 0.005, 0.4360134342179218, 87.20268684358436, "SI 0.6 m at 3 m, 5 mm"},
      {2, 0.6, 9.0, 3.0, 0.04992877836442447, 17.90028596018724, 358.51640169393073,
       "SI 0.6 m at 3 m, ymax / 2"},
      {2, 0.6, 9.0, 3.0, 0.15, 54.80631460970731, 365.37543073138204, "SI 0.6 m at 3 m, 150 mm"},
      {2, 0.6, 9.0, 3.0, 0.4, 54.80631460970731, 137.01578652426826, "SI 0.6 m at 3 m, 400 mm"},
      {2, 0.3, 9.0, 10.0, 0.0, 0.0008146026967425646, 1448.953268507147,
       "SI 0.3 m at 10 m, y = 0: the first print deflection"},
      {2, 0.3, 9.0, 10.0, 0.005, 13.237146405177125, 2647.429281035425, "SI 0.3 m at 10 m, 5 mm"},
      {2, 0.3, 9.0, 10.0, 0.0028110041056066746, 7.163199842470617, 2548.270857443179,
       "SI 0.3 m at 10 m, ymax / 2"},
      {2, 0.3, 9.0, 10.0, 0.15, 14.999999403953575, 99.99999602635717, "SI 0.3 m at 10 m, 150 mm"},
      {2, 0.3, 9.0, 10.0, 0.4, 14.999999403953575, 37.49999850988394, "SI 0.3 m at 10 m, 400 mm"},
      {2, 0.29, 9.0, 10.0, 0.0, 0.0007874492735178123, 1400.6548262235754,
       "SI 0.29 m: Pd = b / 0.3, y = 0: the first print deflection"},
      {2, 0.29, 9.0, 10.0, 0.005, 12.79590819167122, 2559.181638334244,
       "SI 0.29 m: Pd = b / 0.3, 5 mm"},
      {2, 0.29, 9.0, 10.0, 0.0028110041056066746, 6.924426514388262, 2463.328495528406,
       "SI 0.29 m: Pd = b / 0.3, ymax / 2"},
      {2, 0.29, 9.0, 10.0, 0.15, 14.499999423821789, 96.6666628254786,
       "SI 0.29 m: Pd = b / 0.3, 150 mm"},
      {2, 0.29, 9.0, 10.0, 0.4, 14.499999423821789, 36.24999855955447,
       "SI 0.29 m: Pd = b / 0.3, 400 mm"},
      {2, 2.0, 9.0, 1.0, 0.0, 2.1490977874646674e-07, 0.014327318945036301,
       "SI 2 m at 1 m, y = 0: the first print deflection"},
      {2, 2.0, 9.0, 1.0, 0.005, 0.0554334545501625, 11.0866909100325, "SI 2 m at 1 m, 5 mm"},
      {2, 2.0, 9.0, 1.0, 0.075, 18.469711590438994, 246.26282120585327, "SI 2 m at 1 m, ymax / 2"},
      {2, 2.0, 9.0, 1.0, 0.15, 81.68877717018734, 544.591847801249, "SI 2 m at 1 m, 150 mm"},
      {2, 2.0, 9.0, 1.0, 0.4, 81.68877717018734, 204.22194292546834, "SI 2 m at 1 m, 400 mm"},
      {1, 24.0, 0.04, 120.0, 0.0, 0.00011939597296009914, 0.3091738499635867,
       "English 24 in at 10 ft, y = 0: the first print deflection"},
      {1, 24.0, 0.04, 120.0, 0.19685039665718373, 2.6687107362594458, 13.557050336591514,
       "English 24 in at 10 ft, 5 mm"},
      {1, 24.0, 0.04, 120.0, 0.0012457312537299738, 0.0007836231841574194, 0.6290467400661993,
       "English 24 in at 10 ft, ymax / 2"},
      {1, 24.0, 0.04, 120.0, 5.9055118997155125, 318.3635234905732, 53.90955583476342,
       "English 24 in at 10 ft, 150 mm"},
      {1, 24.0, 0.04, 120.0, 15.748031732574699, 318.3635234905732, 20.216083438036282,
       "English 24 in at 10 ft, 400 mm"},
      {3, 0.6, 9.0, 3.0, 0.0, 1.911580622924341e-05, 1.9143074733999306,
       "generic as SI, y = 0: the first print deflection"},
      {3, 0.6, 9.0, 3.0, 0.005, 0.4360134342179218, 87.20268684358436, "generic as SI, 5 mm"},
      {3, 0.6, 9.0, 3.0, 0.04992877836442447, 17.90028596018724, 358.51640169393073,
       "generic as SI, ymax / 2"},
      {3, 0.6, 9.0, 3.0, 0.15, 54.80631460970731, 365.37543073138204, "generic as SI, 150 mm"},
      {3, 0.6, 9.0, 3.0, 0.4, 54.80631460970731, 137.01578652426826, "generic as SI, 400 mm"},
  };
  for (const Case& c : cases) {
    pyone(11, c.units, 1, c.b, c.x, {0, 0, 0, c.gam, 0, 0, 0, 0});
    const PyNodeOut r = pynode(c.y);
    EXPECT_EQ(r.status, 0) << c.why;
    EXPECT_TRUE(near(-r.p, c.p) || (c.y == 0 && near(r.p, c.p))) << c.why << ": p " << r.p;
    EXPECT_TRUE(near(r.es, c.es)) << c.why << ": es " << r.es << " want " << c.es;
  }
}

TEST(LiqSand, DiameterFactorAtThreeTenthsOfAMetre) {
  // The limit is the float 0.3 (0.30000001192092896): a width of exactly
  // that value takes 3.81 ln b + 5.6 (1.0129), the double 0.3 just below it
  // b / 0.3 (0.99999996); at 10 m both curves reach 15 kN/m times Pd.
  pyone(11, 2, 1, 0.30000001192092896, 10, {0, 0, 0, 9, 0, 0, 0, 0});
  EXPECT_TRUE(near(-pynode(1.0).p, 15 * 1.012863740438421));
  pyone(11, 2, 1, 0.3, 10, {0, 0, 0, 9, 0, 0, 0, 0});
  EXPECT_TRUE(near(-pynode(1.0).p, 15 * 0.9999999602635717));
}

TEST(LiqSand, DeflectionOfTheAnalysis) {
  // SI, 0.6 m at 3 m, Y = 0.02: with the group y-factor 2 the curve is
  // evaluated at 0.01 and the secant is p(0.01) / 0.02; with soil movement
  // (s = 0.005) at |Y - s| = 0.015, undivided.
  pyone(11, 2, 1, 0.6, 3, {0, 0, 0, 9, 0, 0, 0, 0});
  PILEDAT.RFY1[1] = 2;
  const PyNodeOut r = pynode(0.02);
  EXPECT_TRUE(near(r.es, 66.74834553748204));
  EXPECT_TRUE(near(-r.p, 1.334966910749641));
  SMVDAT.NSMV = 1;
  double Y[8], ES[8], SMY[8], SMZ[8] = {}, ESM[8], P[8];
  for (int k = 0; k < 8; ++k)
    Y[k] = 0.02, SMY[k] = 0.005;
  int status = 0;
  PYGEN(1, status, 1, 1, Y, ES, SMY, SMZ, ESM, P);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(near(ES[2] * 2, 171.25917097084442)) << "RFY1 divides the secant only";
  // Soil moving with the pile: the first print deflection, no 0/0.
  for (int k = 0; k < 8; ++k)
    SMY[k] = 0.02;
  PYGEN(1, status, 1, 1, Y, ES, SMY, SMZ, ESM, P);
  EXPECT_TRUE(std::isfinite(ES[2]) && ES[2] > 0.0);
}

TEST(LiqSand, LowerLayerDepthFromTheOverburden) {
  // Below the first layer the depth parameter is gamma x / 10 (SI) or
  // 0.6894 gamma x (English): under 2 m of soft clay (9 kN/m3) the node at
  // 3 m works with 2.7 m; under 60 in (0.04 pci) the node at 120 in with
  // 3.309 m.
  struct Case {
    int units;
    double b, gam, xtop, h, y, p;
  } cases[] = {{2, 0.6, 9, 2, 3, 0.01, 0.9857685637340132},
               {1, 24, 0.04, 60, 120, 0.5, 15.129344720571062}};
  for (const Case& c : cases) {
    pyreset(c.units);
    pyprop(c.b, 5, c.h);
    pypile(1, 0, 0);
    pysoil({{1, 0, c.xtop, c.gam, c.units == 1 ? 5.0 : 30.0, 0, 0, 0.5},
            {11, c.xtop, 20 * c.h, c.gam, 0, 0, 0, 0}});
    const PyNodeOut r = pynode(c.y);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(near(-r.p, c.p)) << c.units << ": " << -r.p;
  }
}

TEST(LiqSand, IntegralCyclesAndNoCapReaction) {
  // Nodes every 1 m from the ground, the layer to 10 m: a trapezoid of pu
  // from 0 at the first node (on the ground) and (10 - 5) pu from the last.
  // No cycles count as one; the criterion never writes the cap reaction.
  pyone(11, 2, 1, 0.6, 1, {0, 0, 0, 9, 0, 0, 0, 0});
  RUNCTL.NCYCL = -3;
  OPTIONS.ICAP = 1;
  PILECAP.CAPWZ = 2;
  PYWORDS.PCAP[1] = -5;
  ASSERT_EQ(pynode(0.01).status, 0);
  EXPECT_TRUE(near(PYWORDS.PUINT[1][1], 502.0719344534634)) << PYWORDS.PUINT[1][1];
  EXPECT_EQ(RUNCTL.NCYCL, 1.0);
  EXPECT_EQ(PYWORDS.PCAP[1], -5.0);
}

TEST(LiqSand, PrintMode) {
  TempDir tmp;
  const PyText r = pycapture([] {
    pyone(11, 2, 1, 0.6, 3, {0, 0, 0, 9, 0, 0, 0, 0});
    pyreport(1, 3, 1, 0);
    EXPECT_EQ(pynode(0.0).status, 0);
    pyone(11, 1, 1, 24, 120, {0, 0, 0, 0.04, 0, 0, 0, 0});
    pyreport(1, 120, 1, 0);
    EXPECT_EQ(pynode(0.0).status, 0);
  });
  EXPECT_EQ(r.echo, pygolden("py_liqsand.echo.txt"));
  EXPECT_EQ(r.plot, pygolden("py_liqsand.plot.txt"));
}

TEST(LiqSand, CurveFileCodeAndPoints) {
  // Kind 11; the built-in list in inches under English units, the points
  // with the group factors.
  pyone(11, 1, 1, 24, 120, {0, 0, 0, 0.04, 0, 0, 0, 0});
  PILEDAT.RFP1[1] = 0.5;
  pyreport(1, 120, 1, 1);
  EXPECT_EQ(pynode(0.0).status, 0);
  EXPECT_EQ(PYSTATE.CRVCODE, 11);
  const double ymax = 0.09808907656999846; // m
  EXPECT_TRUE(near(PYSTATE.PYPTY[16], ymax * 1000 / 25.399999618530273));
  EXPECT_TRUE(PYSTATE.PYPTP[17] > 0.0 &&
              PYSTATE.PYPTP[17] <= 0.5 * 318.3635234905732 * (1 + 1e-12));
  // Points 1, 8, 16 and 17 of the list (0.0001, 0.25, 1.0 and 1.1 ymax in
  // inches) from Rollins et al. (2005) in the criterion's units, computed
  // apart from the engine: z' = 3.048 m, Pd = 3.81 ln 0.6096 + 5.6, p in
  // lb/in through 5.7143, limited to pu = 15 kN/m Pd; points carry RFP1.
  struct Point {
    int m;
    double y, p;
  } points[] = {{1, 0.0003861774628551578, 0.00011939597296009914},
                {8, 0.9654436815270533, 34.33396181776094},
                {16, 3.861774726108213, 318.363523490573},
                {17, 4.247952290790919, 318.3635234905732}};
  for (const Point& q : points) {
    EXPECT_TRUE(near(PYSTATE.PYPTY[q.m], q.y)) << q.m << ": " << PYSTATE.PYPTY[q.m];
    EXPECT_TRUE(near(PYSTATE.PYPTP[q.m], 0.5 * q.p)) << q.m << ": " << PYSTATE.PYPTP[q.m];
  }
}
