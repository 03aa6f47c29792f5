// The silt criterion (soil code 7) through PYGEN. Expected values from
// tests/soil/data/pyref.py, a separate script of the cohesive-frictional
// curve with the engine's single-precision constants (tables "silt",
// "silt_report").
#include "control/test_support.h"
#include "soil/pymodel.h"

#include "base/status.h"
#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/pystate.h"
#include "records/pywords.h"
#include "records/runctl.h"
#include "records/soil.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The bound is relative for large expected values and turns into an absolute 1e-10 as want goes to
// 0: for want 2400 it is about 2.4e-7, for want 0 it is 1e-10, so the rows at y = 0 need no case
// of their own. A NaN or infinite result makes the comparison false and so counts as a mismatch.
bool near(double got, double want) {
  return std::fabs(got - want) <= 1e-10 * (1 + std::fabs(want));
}

} // namespace

// The deflections are derived from the breaks of the curve, so that a row lands in a known branch.
// For b 24 the breaks are ym = 24 / 60 = 0.4 and yu = 3 x 24 / 80 = 0.9. In the first model yk is
// 0.1408: the initial line is tried at yk / 2 = 0.0704, the parabola at (yk + ym) / 2 = 0.2704,
// the straight line at (ym + yu) / 2 = 0.65 and the ultimate at 3 yu = 2.7. Rows named just below
// or just above lie one part in a million off a break.
TEST(Silt, CurveAgainstTheScript) {
  // The three shapes by where the initial line k z y meets the rest: the
  // parabola (shape 1, with a rising or falling straight line), the
  // straight line (2) or the ultimate resistance (3); c = 0 (purely
  // frictional), 9 c b at depth, the default k (clay band plus friction
  // band) above and below the water table, static, cyclic and SI.
  struct Case {
    // units 1 is English and 2 is SI; istat 1 is static and 0 cyclic loading. Where k is 0 the
    // default can be read from the row at y = 0, whose es is k x: 165000 / 600 = 275 for c 5 and
    // 30 degrees, 9600 / 60 = 160 for the lighter soil of the cyclic rows.
    int units, istat;
    // es is the secant p / y: at y = 0.4 the first model has 355.9028 / 0.4 = 889.757. Cohesion
    // raises the peak at ym: at x 24 it is 355.9028 with c 1 and 237.3428 with c 0, and the
    // difference of 118.56 is (3 + 0.06 x 24 / 1 + 0.5 x 24 / 24) x 1 x 24. At yu both models give
    // the same 333.8621.
    double b, gam, c, phi, k, x, y, p, es;
    const char* why;
  } cases[] = {
      {1, 1, 24.0, 0.06, 1.0, 30.0, 100.0, 24.0, 0.0, 0.0, 2400.0,
       "shape 1, yk <= 0.75 ym, m < 0, y = 0"},
      {1, 1, 24.0, 0.06, 1.0, 30.0, 100.0, 24.0, 1e-15, 2.4000000000000003e-12, 2400.0,
       "shape 1, yk <= 0.75 ym, m < 0, below 1e-14"},
      {1, 1, 24.0, 0.06, 1.0, 30.0, 100.0, 24.0, 0.07040883769913873, 168.98121047793296, 2400.0,
       "shape 1, yk <= 0.75 ym, m < 0, initial line"},
      {1, 1, 24.0, 0.06, 1.0, 30.0, 100.0, 24.0, 0.27040883769913876, 349.06564583354873,
       1290.8810555294233, "shape 1, yk <= 0.75 ym, m < 0, parabola"},
      {1, 1, 24.0, 0.06, 1.0, 30.0, 100.0, 24.0, 0.65, 344.8824513597589, 530.5883867073213,
       "shape 1, yk <= 0.75 ym, m < 0, straight line"},
      {1, 1, 24.0, 0.06, 1.0, 30.0, 100.0, 24.0, 2.7, 333.8621384598159, 123.65264387400589,
       "shape 1, yk <= 0.75 ym, m < 0, ultimate"},
      {1, 1, 24.0, 0.06, 1.0, 30.0, 100.0, 24.0, 0.14081753458060206, 337.96208299344494, 2400.0,
       "shape 1, yk <= 0.75 ym, m < 0, just below yk"},
      {1, 1, 24.0, 0.06, 1.0, 30.0, 100.0, 24.0, 0.14081767539827747, 337.9624209558659, 2400.0,
       "shape 1, yk <= 0.75 ym, m < 0, at yk"},
      {1, 1, 24.0, 0.06, 1.0, 30.0, 100.0, 24.0, 0.14081781621595285, 337.96243769953963,
       2399.997718905492, "shape 1, yk <= 0.75 ym, m < 0, just above yk"},
      {1, 1, 24.0, 0.06, 1.0, 30.0, 100.0, 24.0, 0.3999996, 355.90274662719276, 889.7577563257382,
       "shape 1, yk <= 0.75 ym, m < 0, just below ym"},
      {1, 1, 24.0, 0.06, 1.0, 30.0, 100.0, 24.0, 0.4, 355.90276425970177, 889.7569106492543,
       "shape 1, yk <= 0.75 ym, m < 0, at ym"},
      {1, 1, 24.0, 0.06, 1.0, 30.0, 100.0, 24.0, 0.4000004, 355.9027466272011, 889.755976812026,
       "shape 1, yk <= 0.75 ym, m < 0, just above ym"},
      {1, 1, 24.0, 0.06, 1.0, 30.0, 100.0, 24.0, 0.8999990999999999, 333.86217813294235,
       370.95834666161596, "shape 1, yk <= 0.75 ym, m < 0, just below yu"},
      {1, 1, 24.0, 0.06, 1.0, 30.0, 100.0, 24.0, 0.9, 333.8621384598159, 370.95793162201767,
       "shape 1, yk <= 0.75 ym, m < 0, at yu"},
      {1, 1, 24.0, 0.06, 1.0, 30.0, 100.0, 24.0, 0.9000009, 333.8621384598159, 370.95756066445705,
       "shape 1, yk <= 0.75 ym, m < 0, just above yu"},
      {1, 1, 24.0, 0.06, 1.0, 30.0, 50.0, 60.0, 0.0, 0.0, 3000.0, "shape 1, yk > 0.75 ym, y = 0"},
      {1, 1, 24.0, 0.06, 1.0, 30.0, 50.0, 60.0, 1e-15, 3e-12, 3000.0,
       "shape 1, yk > 0.75 ym, below 1e-14"},
      {1, 1, 24.0, 0.06, 1.0, 30.0, 50.0, 60.0, 0.18969492343190558, 569.0847702957168,
       3000.0000000000005, "shape 1, yk > 0.75 ym, initial line"},
      {1, 1, 24.0, 0.06, 1.0, 30.0, 50.0, 60.0, 0.3896949234319056, 1145.856280115894,
       2940.3931414470126, "shape 1, yk > 0.75 ym, parabola"},
      {1, 1, 24.0, 0.06, 1.0, 30.0, 50.0, 60.0, 0.65, 972.3429778623097, 1495.9122736343224,
       "shape 1, yk > 0.75 ym, straight line"},
      {1, 1, 24.0, 0.06, 1.0, 30.0, 50.0, 60.0, 2.7, 791.2936791014832, 293.07173300054933,
       "shape 1, yk > 0.75 ym, ultimate"},
      {1, 1, 24.0, 0.06, 1.0, 30.0, 50.0, 60.0, 0.37938984686381116, 1138.1695405914336,
       3000.0000000000005, "shape 1, yk > 0.75 ym, at yk"},
      {1, 1, 24.0, 0.06, 1.0, 30.0, 50.0, 60.0, 0.4, 1153.3922766231362, 2883.4806915578406,
       "shape 1, yk > 0.75 ym, at ym"},
      {1, 1, 24.0, 0.06, 1.0, 30.0, 50.0, 60.0, 0.9, 791.2936791014832, 879.215199001648,
       "shape 1, yk > 0.75 ym, at yu"},
      {1, 1, 24.0, 0.06, 0.0, 30.0, 300.0, 24.0, 0.0, 0.0, 7200.0, "shape 1, c 0, m > 0, y = 0"},
      {1, 1, 24.0, 0.06, 0.0, 30.0, 300.0, 24.0, 1e-15, 7.200000000000001e-12, 7200.0,
       "shape 1, c 0, m > 0, below 1e-14"},
      {1, 1, 24.0, 0.06, 0.0, 30.0, 300.0, 24.0, 0.0049463667854848644, 35.61384085549103,
       7200.000000000001, "shape 1, c 0, m > 0, initial line"},
      {1, 1, 24.0, 0.06, 0.0, 30.0, 300.0, 24.0, 0.20494636678548486, 190.93818120143717,
       931.6495051668327, "shape 1, c 0, m > 0, parabola"},
      {1, 1, 24.0, 0.06, 0.0, 30.0, 300.0, 24.0, 0.65, 285.60245135975885, 439.3883867073213,
       "shape 1, c 0, m > 0, straight line"},
      {1, 1, 24.0, 0.06, 0.0, 30.0, 300.0, 24.0, 2.7, 333.8621384598159, 123.65264387400589,
       "shape 1, c 0, m > 0, ultimate"},
      {1, 1, 24.0, 0.06, 0.0, 30.0, 300.0, 24.0, 0.009892733570969729, 71.22768171098205,
       7200.000000000001, "shape 1, c 0, m > 0, at yk"},
      {1, 1, 24.0, 0.06, 0.0, 30.0, 300.0, 24.0, 0.4, 237.3427642597018, 593.3569106492545,
       "shape 1, c 0, m > 0, at ym"},
      {1, 1, 24.0, 0.06, 0.0, 30.0, 300.0, 24.0, 0.9, 333.8621384598159, 370.95793162201767,
       "shape 1, c 0, m > 0, at yu"},
      {1, 1, 24.0, 0.06, 0.0, 30.0, 20.0, 24.0, 0.0, 0.0, 480.0, "shape 2, m > 0, y = 0"},
      {1, 1, 24.0, 0.06, 0.0, 30.0, 20.0, 24.0, 1e-15, 4.800000000000001e-13, 480.0,
       "shape 2, m > 0, below 1e-14"},
      {1, 1, 24.0, 0.06, 0.0, 30.0, 20.0, 24.0, 0.279005029436765, 133.9224141296472, 480.0,
       "shape 2, m > 0, initial line"},
      {1, 1, 24.0, 0.06, 0.0, 30.0, 20.0, 24.0, 0.7290050294367649, 300.8534833595552,
       412.69054562215706, "shape 2, m > 0, line from yk2"},
      {1, 1, 24.0, 0.06, 0.0, 30.0, 20.0, 24.0, 2.7, 333.8621384598159, 123.65264387400589,
       "shape 2, m > 0, ultimate"},
      {1, 1, 24.0, 0.06, 0.0, 30.0, 20.0, 24.0, 0.558009500863471, 267.84456041446606,
       479.99999999999994, "shape 2, m > 0, just below yk2"},
      {1, 1, 24.0, 0.06, 0.0, 30.0, 20.0, 24.0, 0.55801005887353, 267.8448282592944, 480.0,
       "shape 2, m > 0, at yk2"},
      {1, 1, 24.0, 0.06, 0.0, 30.0, 20.0, 24.0, 0.5580106168835888, 267.84493597685776,
       479.99971303903544, "shape 2, m > 0, just above yk2"},
      {1, 1, 24.0, 0.06, 0.0, 30.0, 20.0, 24.0, 0.8999990999999999, 333.86196472494237,
       370.95810954137886, "shape 2, m > 0, just below yu"},
      {1, 1, 24.0, 0.06, 0.0, 30.0, 20.0, 24.0, 0.9, 333.8621384598159, 370.95793162201767,
       "shape 2, m > 0, at yu"},
      {1, 1, 24.0, 0.06, 0.0, 30.0, 20.0, 24.0, 0.9000009, 333.8621384598159, 370.95756066445705,
       "shape 2, m > 0, just above yu"},
      {1, 1, 24.0, 0.06, 5.0, 30.0, 20.0, 120.0, 0.0, 0.0, 2400.0, "shape 2, m < 0, y = 0"},
      {1, 1, 24.0, 0.06, 5.0, 30.0, 20.0, 120.0, 1e-15, 2.4000000000000003e-12, 2400.0,
       "shape 2, m < 0, below 1e-14"},
      {1, 1, 24.0, 0.06, 5.0, 30.0, 20.0, 120.0, 0.42748813863011287, 1025.9715327122708, 2400.0,
       "shape 2, m < 0, initial line"},
      {1, 1, 24.0, 0.06, 5.0, 30.0, 20.0, 120.0, 0.8774881386301129, 1955.477132246795,
       2228.4940914410313, "shape 2, m < 0, line from yk2"},
      {1, 1, 24.0, 0.06, 5.0, 30.0, 20.0, 120.0, 2.7, 1859.011199069048, 688.5226663218696,
       "shape 2, m < 0, ultimate"},
      {1, 1, 24.0, 0.06, 5.0, 30.0, 20.0, 120.0, 0.8549762772602257, 2051.9430654245416, 2400.0,
       "shape 2, m < 0, at yk2"},
      {1, 1, 24.0, 0.06, 5.0, 30.0, 20.0, 120.0, 0.9, 1859.0111990690484, 2065.567998965609,
       "shape 2, m < 0, at yu"},
      {1, 1, 24.0, 0.06, 0.0, 30.0, 5.0, 60.0, 0.0, 0.0, 300.0, "shape 3, y = 0"},
      {1, 1, 24.0, 0.06, 0.0, 30.0, 5.0, 60.0, 1e-15, 3.0000000000000003e-13, 300.0,
       "shape 3, below 1e-14"},
      {1, 1, 24.0, 0.06, 0.0, 30.0, 5.0, 60.0, 1.318822798502472, 395.6468395507416, 300.0,
       "shape 3, initial line"},
      {1, 1, 24.0, 0.06, 0.0, 30.0, 5.0, 60.0, 5.275291194009888, 791.2936791014832, 150.0,
       "shape 3, ultimate"},
      {1, 1, 24.0, 0.06, 0.0, 30.0, 5.0, 60.0, 2.637642959359347, 791.2928878078042, 300.0,
       "shape 3, just below yk3"},
      {1, 1, 24.0, 0.06, 0.0, 30.0, 5.0, 60.0, 2.637645597004944, 791.2936791014832, 300.0,
       "shape 3, at yk3"},
      {1, 1, 24.0, 0.06, 0.0, 30.0, 5.0, 60.0, 2.6376482346505408, 791.2936791014832,
       299.99970000030004, "shape 3, just above yk3"},
      {1, 1, 24.0, 0.06, 5.0, 30.0, 0.0, 600.0, 0.0, 0.0, 165000.0,
       "9 c b, default k static, y = 0"},
      {1, 1, 24.0, 0.06, 5.0, 30.0, 0.0, 600.0, 1e-15, 1.6500000000000002e-10, 165000.0,
       "9 c b, default k static, below 1e-14"},
      {1, 1, 24.0, 0.06, 5.0, 30.0, 0.0, 600.0, 0.0873756316072325, 14416.979215193362, 165000.0,
       "9 c b, default k static, initial line"},
      {1, 1, 24.0, 0.06, 5.0, 30.0, 0.0, 600.0, 0.2873756316072325, 34213.2700383449,
       119054.17953149733, "9 c b, default k static, parabola"},
      {1, 1, 24.0, 0.06, 5.0, 30.0, 0.0, 600.0, 0.65, 30094.59040260246, 46299.36985015763,
       "9 c b, default k static, straight line"},
      {1, 1, 24.0, 0.06, 5.0, 30.0, 0.0, 600.0, 2.7, 21855.49534913484, 8094.627907086977,
       "9 c b, default k static, ultimate"},
      {1, 1, 24.0, 0.06, 5.0, 30.0, 0.0, 600.0, 0.174751263214465, 28833.958430386723, 165000.0,
       "9 c b, default k static, at yk"},
      {1, 1, 24.0, 0.06, 5.0, 30.0, 0.0, 600.0, 0.4, 38333.68545607008, 95834.21364017519,
       "9 c b, default k static, at ym"},
      {1, 1, 24.0, 0.06, 5.0, 30.0, 0.0, 600.0, 0.9, 21855.49534913484, 24283.883721260932,
       "9 c b, default k static, at yu"},
      {1, 0, 24.0, 0.03, 2.0, 34.0, 0.0, 60.0, 0.0, 0.0, 9600.0,
       "cyclic, default k below water, y = 0"},
      {1, 0, 24.0, 0.03, 2.0, 34.0, 0.0, 60.0, 1e-15, 9.600000000000001e-12, 9600.0,
       "cyclic, default k below water, below 1e-14"},
      {1, 0, 24.0, 0.03, 2.0, 34.0, 0.0, 60.0, 0.016278684782216484, 156.27537390927824, 9600.0,
       "cyclic, default k below water, initial line"},
      {1, 0, 24.0, 0.03, 2.0, 34.0, 0.0, 60.0, 0.21627868478221648, 693.756275226283,
       3207.6960146343886, "cyclic, default k below water, parabola"},
      {1, 0, 24.0, 0.03, 2.0, 34.0, 0.0, 60.0, 0.65, 662.2446879237856, 1018.8379814212086,
       "cyclic, default k below water, straight line"},
      {1, 0, 24.0, 0.03, 2.0, 34.0, 0.0, 60.0, 2.7, 425.70306482203324, 157.66780178593822,
       "cyclic, default k below water, ultimate"},
      {1, 0, 24.0, 0.03, 2.0, 34.0, 0.0, 60.0, 0.03255736956443297, 312.5507478185565, 9600.0,
       "cyclic, default k below water, at yk"},
      {1, 0, 24.0, 0.03, 2.0, 34.0, 0.0, 60.0, 0.4, 898.786311025538, 2246.9657775638448,
       "cyclic, default k below water, at ym"},
      {1, 0, 24.0, 0.03, 2.0, 34.0, 0.0, 60.0, 0.9, 425.70306482203324, 473.0034053578147,
       "cyclic, default k below water, at yu"},
      {2, 1, 0.6, 19.0, 10.0, 33.0, 0.0, 2.0, 0.0, 0.0, 184584.04296875,
       "SI static, default k, y = 0"},
      {2, 1, 0.6, 19.0, 10.0, 33.0, 0.0, 2.0, 1e-15, 1.8458404296875e-10, 184584.04296875,
       "SI static, default k, below 1e-14"},
      {2, 1, 0.6, 19.0, 10.0, 33.0, 0.0, 2.0, 0.0005990724373954114, 110.57921252558842,
       184584.04296875, "SI static, default k, initial line"},
      {2, 1, 0.6, 19.0, 10.0, 33.0, 0.0, 2.0, 0.005599072437395412, 365.02387130723974,
       65193.63258622929, "SI static, default k, parabola"},
      {2, 1, 0.6, 19.0, 10.0, 33.0, 0.0, 2.0, 0.01625, 351.2160272432836, 21613.293984202064,
       "SI static, default k, straight line"},
      {2, 1, 0.6, 19.0, 10.0, 33.0, 0.0, 2.0, 0.0675, 261.6926530089801, 3876.9281927256307,
       "SI static, default k, ultimate"},
      {2, 1, 0.6, 19.0, 10.0, 33.0, 0.0, 2.0, 0.0011981448747908228, 221.15842505117683,
       184584.04296875, "SI static, default k, at yk"},
      {2, 1, 0.6, 19.0, 10.0, 33.0, 0.0, 2.0, 0.01, 440.73940147758714, 44073.940147758716,
       "SI static, default k, at ym"},
      {2, 1, 0.6, 19.0, 10.0, 33.0, 0.0, 2.0, 0.0225, 261.6926530089801, 11630.784578176892,
       "SI static, default k, at yu"},
  };
  // A straight-line row can be checked by hand, as its p is the mean of the values at ym and yu:
  // (355.9028 + 333.8621) / 2 = 344.8825 in the first model, where m is negative. With c 0 the
  // line rises instead, from 237.3428 to 333.8621, with 285.6025 in the middle.
  for (const Case& c : cases) {
    // The list has the order of the pysoil lists: code, top, bottom, unit weight, c, k, E50, J,
    // friction angle. Code and depth are separate arguments here, so the first three stay 0, as do
    // the E50 and J of the clay criteria. The model has to be set before pynode evaluates it.
    pyone(7, c.units, c.istat, c.b, c.x, {0, 0, 0, c.gam, c.c, c.k, 0, 0, c.phi});
    const PyNodeOut r = pynode(c.y);
    EXPECT_EQ(r.status, 0) << c.why;
    // The reaction opposes the deflection, so its sign is turned before the comparison. The bound
    // is tight enough to tell neighbours apart: p at yk and one millionth above it differ by
    // 1.7e-5, against a bound of 3.4e-8.
    EXPECT_TRUE(near(-r.p, c.p)) << c.why << ": p " << -r.p << " want " << c.p;
    // At y = 0 the secant cannot be formed as p / y and has to come from the initial slope k x,
    // 100 x 24 = 2400 in the first model. At y = 1e-15 p is about 1e-12, less than the 1e-10 floor
    // of near, so there it is this comparison that pins the branch.
    EXPECT_TRUE(near(r.es, c.es)) << c.why << ": es " << r.es << " want " << c.es;
  }
}

TEST(Silt, PrintModeOfEachShape) {
  // The four built-in lists: shape 1 with yk <= 0.75 ym and with yk > 0.75
  // ym, shape 2 (yk2 twice) and shape 3. The springs stay the caller's.
  TempDir tmp;
  // The four lists are collected in one capture and compared as one text, so adding, dropping or
  // reordering a node changes both golden files.
  const PyText r = pycapture([] {
    struct Node {
      // These are models of the curve test. With b 24, 0.75 ym is 0.3: {1, 100, 24} has yk 0.1408,
      // below it, and {1, 50, 60} has yk 0.3794, above it. {0, 20, 24} meets the straight line at
      // yk2 = 0.558, between 0.4 and 0.9, and {0, 5, 60} meets the ultimate at yk3 = 2.6376,
      // beyond 0.9.
      double c, k, x;
    } nodes[] = {{1, 100, 24}, {1, 50, 60}, {0, 20, 24}, {0, 5, 60}};
    for (const Node& n : nodes) {
      pyone(7, 1, 1, 24, n.x, {0, 0, 0, 0.06, n.c, n.k, 0, 0, 30});
      // The report request gets the same depth as the model, so the printed list belongs to the
      // shape chosen in the table above.
      pyreport(1, n.x, 1, 0);
      const PyNodeOut o = pynode(0.0, 1);
      EXPECT_EQ(o.status, 0);
      // In the analysis the first node would return k x = 2400 at y = 0, so an exact 0 tells the
      // two modes apart.
      EXPECT_EQ(o.es, 0.0) << "the frame's ES = 0 only";
      // -7 is the filler that the reaction holds before the call. The curve would give 0 at this
      // deflection, so finding -7 shows that no reaction was stored.
      EXPECT_EQ(o.p, -7.0) << "P untouched in report mode";
    }
  });
  EXPECT_EQ(r.echo, pygolden("py_silt.echo.txt"));
  EXPECT_EQ(r.plot, pygolden("py_silt.plot.txt"));
}

TEST(Silt, NoFrictionAngleStopsTheRun) {
  // A silt without friction angle. In the first layer (head at the ground)
  // the first node evaluated is the layer's second: status 28, its warning
  // in the echo file and then the runtime file. Under a clay layer the
  // silt's first node is evaluated: the slope test gives status 29, its
  // warning in the runtime file and then the echo file.
  const std::string w28 = "\n       --------------------WARNING----------------------\n"
                          "       THE FRICTION ANGLE IS 0 FOR SILT ACCORING TO THE INPUT\n"
                          "       DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n";
  // Blank lines and trailing blanks in both warnings count, because the files are compared as
  // whole strings.
  const std::string w29 = "\n\n       WARNING-------The Angle of the slope can not\n"
                          "                     be greater than the internal  \n"
                          "                     friction angle of the silt.   \n\n";
  // top is the X of the silt's top: 0.0 makes the silt the first layer, 24.0 puts it under 24 in
  // of clay. The == tests below are exact because the values come unchanged from this list.
  for (const double top : {0.0, 24.0}) {
    TempDir tmp;
    // Both streams must be open before pynode, since the warnings are written during the
    // evaluation. ASSERT leaves the test if one cannot be opened, as the file comparisons would
    // then say nothing about the engine.
    ASSERT_EQ(stream_open(LUNRUN, "run.txt", STR_TEXT), 0);
    ASSERT_EQ(stream_open(LUNECH, "echo.txt", STR_TEXT), 0);
    pyreset(1);
    // Nodes every 24 in put node 2 at X 24. That is the silt's second node when the silt starts at
    // 0, and its top node when the clay lies above, which is what leads to the two different
    // statuses.
    pyprop(24, 5, 24);
    pypile(1, 0, 0);
    if (top == 0.0)
      pysoil({{7, 0, 1200, 0.06, 1, 0, 0, 0, 0}});
    else
      pysoil({{1, 0, 24, 0.06, 5, 0, 0, 0.5}, {7, 24, 1200, 0.06, 1, 0, 0, 0, 0}});
    const int want = top == 0.0 ? 28 : 29;
    EXPECT_EQ(pynode(0.1).status, want);
    // The streams are closed before the files are read, so that text still held in a buffer
    // reaches them.
    stream_close(LUNRUN);
    stream_close(LUNECH);
    // Equality, not a search, is asked for: the file may hold the one warning and nothing before
    // or after it.
    EXPECT_EQ(readtext("run.txt"), want == 28 ? w28 : w29) << want;
    EXPECT_EQ(readtext("echo.txt"), want == 28 ? w28 : w29) << want;
  }
}

TEST(Silt, DegenerateValuesStayFinite) {
  // No cohesion and no unit weight (gamma x / c would be 0/0), no initial
  // modulus (generic units, k 0), no width of a cap curve: finite springs.
  struct Case {
    // The two rows with k 0 use units 3, which have no default k. In English units a k of 0 is
    // replaced by the default and the case would be lost.
    int units;
    double gam, c, k;
    const char* why;
  } cases[] = {{1, 0.0, 0.0, 100, "c 0 and gamma 0"},
               {3, 0.06, 0.0, 0.0, "generic k 0"},
               {3, 0.06, 2.0, 0.0, "generic k 0 with cohesion"}};
  // The four deflections reach different branches: exactly 0, below the 1e-14 limit, ahead of ym =
  // 0.4 and beyond yu = 0.9.
  for (const Case& c : cases)
    for (double y : {0.0, 1e-15, 0.1, 2.0}) {
      pyone(7, c.units, 1, 24, 60, {0, 0, 0, c.gam, c.c, c.k, 0, 0, 30});
      const PyNodeOut r = pynode(y);
      EXPECT_EQ(r.status, 0) << c.why;
      EXPECT_TRUE(std::isfinite(r.es) && std::isfinite(r.p)) << c.why << " " << y;
      // The resistance has to vanish, not just be finite. With k 0 the initial line is 0 whatever
      // the cohesion. With c and gamma 0 the strength is 0, although the line k x y alone would
      // give 100 x 60 x 0.1 = 600, a value that isfinite would accept.
      EXPECT_LE(std::fabs(r.p), 1e-9) << c.why << " " << y;
    }
}

TEST(Silt, ResistanceIntegralAndEquivalentDepthInTwoLayers) {
  // Silt (c 1 psi, 30 degrees, 0.06 pci, k 100 pci) to X 96 over soft clay
  // (c 5 psi): a trapezoid of pu over the silt's nodes reaching its bottom
  // from the last (head at the ground), or, with the head 12 in below the
  // ground, half of 3 c b + pu over the layer's 108 in; the clay's closed
  // form takes it. Soft clay to X 96 over the same silt: the silt's top by
  // 50 steps of its wedge plus cohesion integral.
  struct Case {
    // eqdtop solves 360 z + 1.97 z^2 = puint, where 360 is 3 c b of the clay (3 x 5 x 24) and 1.97
    // is (0.06 x 24 + 0.5 x 5) / 2, with the unit weight of the silt above. For 57187.8 this gives
    // z = 101.96, for 63788.1 it gives 110.44.
    double ground, puint, eqdtop;
  } cases[] = {{0.0, 57187.79566956225, 101.96313460416225},
               {-12.0, 63788.105380389825, 110.44204742967929}};
  for (const Case& c : cases) {
    pyreset(1);
    pyprop(24, 10, 24);
    pypile(1, 0, c.ground);
    pysoil({{7, c.ground, 96, 0.06, 1, 100, 0, 0, 30}, {1, 96, 1200, 0.04, 5, 0, 0, 0.5}});
    // PUINT and EQDTOP are filled in the course of the evaluation, so they are read after it, and
    // a failed evaluation ends the test before they are looked at.
    ASSERT_EQ(pynode(0.1).status, 0);
    // The indices count from 1, pile first and then layer: [1][1] is the resistance summed over
    // the upper layer, and [1][2] below is the equivalent depth of the lower layer's top.
    EXPECT_TRUE(near(PYWORDS.PUINT[1][1], c.puint)) << c.ground << ": " << PYWORDS.PUINT[1][1];
    EXPECT_TRUE(near(PYWORDS.EQDTOP[1][2], c.eqdtop)) << c.ground << ": " << PYWORDS.EQDTOP[1][2];
  }
  pyreset(1);
  pyprop(24, 10, 24);
  pypile(1, 0, 0);
  pysoil({{1, 0, 96, 0.04, 5, 0, 0, 0.5}, {7, 96, 1200, 0.06, 1, 100, 0, 0, 30}});
  ASSERT_EQ(pynode(0.1).status, 0);
  // The equivalent depth is less than the true 96 in, because the soft clay above gathers less
  // resistance over that length than the silt would. With the layers the other way round, in the
  // loop, it comes out greater than 96.
  EXPECT_TRUE(near(PYWORDS.EQDTOP[1][2], 75.66803112047626)) << PYWORDS.EQDTOP[1][2];
}

TEST(Silt, NegativeKWithoutDefaultEndsTheRun) {
  TempDir tmp;
  ASSERT_EQ(stream_open(LUNRUN, "run.txt", STR_TEXT), 0);
  // Units 3 matter here: there is no default that could take the place of the -3.
  pyone(7, 3, 1, 24, 60, {0, 0, 0, 0.06, 1, -3, 0, 0, 30});
  EXPECT_EQ(pynode(0.1).status, IRS_VALUE);
  stream_close(LUNRUN);
  const std::string run = readtext("run.txt");
  // The block is searched for the layer, the code and the field name, so its layout may change
  // without breaking the test.
  EXPECT_NE(run.find("SOIL LAYER 1, SOIL CODE 7"), std::string::npos) << run;
  EXPECT_NE(run.find("FIELD: K (P-Y MODULUS)"), std::string::npos) << run;
}
