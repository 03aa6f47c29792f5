// The rock criteria through PYGEN: weak rock (soil code 9) and vuggy
// limestone (6). Published anchor: Reese (1997), weak rock of qu 1000 psi,
// RQD 50 %, Er 1e5 psi, krm 0.0005 beside a 24 in pile at 36 in: pu =
// 49,600 lb/in, Kir = 3.0e7 lb/in2, yA = 3.3888e-4 in. Other expected
// values from tests/soil/data/pyref.py, a separate script of both curves
// with the engine's single-precision constants (tables "rock", "vuggy",
// "sand_under_rock", "rock_report").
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

// The tolerance is absolute for small values and relative for large ones: a modulus of 3e7 may
// differ by 0.003, a reaction of 3e-8 by 1e-10, which is still only a third of a percent of it. A
// NaN from the engine fails, since its comparison is false.
bool near(double got, double want) {
  return std::fabs(got - want) <= 1e-10 * (1 + std::fabs(want));
}

// Weak rock of one layer: qu, RQD (the J column), Er, krm (the E50
// column), unit weight 0.08 pci (or 20 kN/m3).
void rock(int units, double b, double qu, double rqd, double er, double krm, double x) {
  // The soil row is positional, in the order of the full rows given to pysoil below: unit weight,
  // strength, a zero, krm, RQD, a zero, Er. Swapping krm and RQD would still compile. Any unit
  // system other than 1 gets the metric weight, so generic units count as SI here.
  pyone(9, units, 1, b, x, {0, 0, 0, units == 1 ? 0.08 : 20.0, qu, 0, krm, rqd, 0, er});
}

} // namespace

// The three anchor numbers follow from the inputs. The strength is reduced by 1 - (2/3)(50/100) =
// 0.6667, so pu = 0.6667 x 1000 x 24 x (1 + 1.4 x 36 / 24) = 49,600. The modulus is 1e5 x (100 +
// 400 x 36 / 72) = 3.0e7. The published figures are rounded, hence tolerances of half a percent
// instead of near().
TEST(WeakRock, PublishedAnchor) {
  // With krm 0.0005 and b 24 the reference deflection yrm is 0.012 in, so the curve is flat from
  // 16 yrm = 0.192 in. The deflection of 1.0 used below is well past that, and half of yA is well
  // inside the straight branch.
  rock(1, 24, 1000, 50, 1e5, 0.0005, 36);
  const double ya = 3.3888e-4;
  EXPECT_NEAR(pynode(0.5 * ya).es, 3.0e7, 0.005 * 3.0e7) << "Kir on the straight branch";
  EXPECT_NEAR(-pynode(1.0).p, 49600, 0.005 * 49600) << "pu beyond 16 yrm";
  // The straight branch ends at yA: just below it p = Kir y, just above the
  // quarter-power branch, both 0.5 pu (yA / yrm)^0.25 there.
  EXPECT_NEAR(-pynode(0.999 * ya).p, 3.0e7 * 0.999 * ya, 0.005 * 3.0e7 * ya);
  // The reaction here is about 10,166 lb/in, so the tolerance of 50 is again about half a percent.
  // The two checks on either side of yA together show that the branches meet without a jump.
  EXPECT_NEAR(-pynode(1.001 * ya).p, 0.5 * 49600 * std::pow(ya / 0.012, 0.25), 0.005 * 1e4);
}

// The rows can be checked by hand. At x 72 the depth term reaches its limit, 1 + 1.4 x 3 = 5.2,
// giving pu = 16000 x 5.2 = 83,200 and Kir = 1e5 x 500 = 5e7; at x 71.9 both are still slightly
// lower. With RQD 0 there is no reduction and pu = 24000 x 5.2 = 124,800. With RQD 150 the
// reduction factor is 1 - 1 = 0.
TEST(WeakRock, CurveAgainstTheScript) {
  // The straight branch to yA (its secant Kir), the quarter-power branch to
  // pu at 16 yrm, pu beyond; x' on either side of 3 b; RQD 0, 100, 150 (no
  // resistance beyond the line) and 200 (taken as 150, never a negative
  // resistance).
  struct Case {
    // 1 selects English units (lb, in) and 2 SI (kN, m); the expected values are in the units of
    // the row.
    int units;
    // The p column holds a positive magnitude, while the engine returns the reaction against the
    // deflection, so the test negates it. The es column is the secant p / y, except at y = 0,
    // where it is the initial modulus Kir. In the RQD 150 and 200 rows yA is itself 0, so the rows
    // named after yA have a deflection of 0 and expect Kir with no reaction.
    double b, qu, rqd, er, krm, x, y, p, es;
    // The rows just below and above a break differ from it by one part in a million. Past yA the
    // secant falls with the power -0.75 of y, so that step lowers 30,000,000 to about
    // 29,999,977.5, a change near() can still tell from a straight branch that runs on too far.
    const char* why;
  } cases[] = {
      {1, 24.0, 1000.0, 50.0, 100000.0, 0.0005, 36.0, 0.0, 0.0, 30000000.00555556,
       "anchor, x 36, y = 0"},
      {1, 24.0, 1000.0, 50.0, 100000.0, 0.0005, 36.0, 1e-15, 3.000000000555556e-08,
       30000000.00555556, "anchor, x 36, below 1e-14"},
      {1, 24.0, 1000.0, 50.0, 100000.0, 0.0005, 36.0, 0.00016944033839416103, 5083.210152766167,
       30000000.00555556, "anchor, x 36, straight branch"},
      {1, 24.0, 1000.0, 50.0, 100000.0, 0.0005, 36.0, 0.096, 41708.4612182954, 434463.1376905771,
       "anchor, x 36, 8 yrm"},
      {1, 24.0, 1000.0, 50.0, 100000.0, 0.0005, 36.0, 0.36, 49599.99883661195, 137777.77454614433,
       "anchor, x 36, beyond 16 yrm"},
      {1, 24.0, 1000.0, 50.0, 100000.0, 0.0005, 36.0, 0.0003388803379076453, 10166.410139112028,
       30000000.00555556, "anchor, x 36, just below yA"},
      {1, 24.0, 1000.0, 50.0, 100000.0, 0.0005, 36.0, 0.00033888067678832206, 10166.42030553233,
       30000000.00555555, "anchor, x 36, at yA"},
      {1, 24.0, 1000.0, 50.0, 100000.0, 0.0005, 36.0, 0.00033888101566899884, 10166.422847136453,
       29999977.505575232, "anchor, x 36, just above yA"},
      {1, 24.0, 1000.0, 50.0, 100000.0, 0.0005, 36.0, 0.191999808, 49599.98643660759,
       258333.52102418558, "anchor, x 36, just below 16 yrm"},
      {1, 24.0, 1000.0, 50.0, 100000.0, 0.0005, 36.0, 0.192, 49599.99883661195, 258333.32727402056,
       "anchor, x 36, at 16 yrm"},
      {1, 24.0, 1000.0, 50.0, 100000.0, 0.0005, 36.0, 0.192000192, 49599.99883661195,
       258333.06894095166, "anchor, x 36, just above 16 yrm"},
      {1, 24.0, 1000.0, 50.0, 100000.0, 0.0005, 71.9, 0.0, 0.0, 49944444.449999996,
       "x' below 3b, y = 0"},
      {1, 24.0, 1000.0, 50.0, 100000.0, 0.0005, 71.9, 1e-15, 4.994444445e-08, 49944444.449999996,
       "x' below 3b, below 1e-14"},
      {1, 24.0, 1000.0, 50.0, 100000.0, 0.0005, 71.9, 0.00017089701703677584, 8535.356574063953,
       49944444.449999996, "x' below 3b, straight branch"},
      {1, 24.0, 1000.0, 50.0, 100000.0, 0.0005, 71.9, 0.096, 69884.09628444044, 727959.3362962545,
       "x' below 3b, 8 yrm"},
      {1, 24.0, 1000.0, 50.0, 100000.0, 0.0005, 71.9, 0.36, 83106.66452699181, 230851.84590831058,
       "x' below 3b, beyond 16 yrm"},
      {1, 24.0, 1000.0, 50.0, 100000.0, 0.0005, 71.9, 0.0003452119744142872, 17113.230820246652,
       49573108.95510579, "x' below 3b, above yA"},
      {1, 24.0, 1000.0, 50.0, 100000.0, 0.0005, 71.9, 0.192, 83106.66452699181, 432847.2110780823,
       "x' below 3b, 16 yrm"},
      {1, 24.0, 1000.0, 50.0, 100000.0, 0.0005, 72.0, 0.0, 0.0, 50000000.0,
       "x' just above 3b: deep, y = 0"},
      {1, 24.0, 1000.0, 50.0, 100000.0, 0.0005, 72.0, 1e-15, 5.0000000000000004e-08, 50000000.0,
       "x' just above 3b: deep, below 1e-14"},
      {1, 24.0, 1000.0, 50.0, 100000.0, 0.0005, 72.0, 0.00017089944898068338, 8544.972449034169,
       50000000.0, "x' just above 3b: deep, straight branch"},
      {1, 24.0, 1000.0, 50.0, 100000.0, 0.0005, 72.0, 0.096, 69962.57833584637, 728776.8576650663,
       "x' just above 3b: deep, 8 yrm"},
      {1, 24.0, 1000.0, 50.0, 100000.0, 0.0005, 72.0, 0.36, 83199.99594092373, 231111.09983589928,
       "x' just above 3b: deep, beyond 16 yrm"},
      {1, 24.0, 1000.0, 50.0, 100000.0, 0.0005, 72.0, 0.00034521688694098043, 17132.51047030884,
       49628251.451204, "x' just above 3b: deep, above yA"},
      {1, 24.0, 1000.0, 50.0, 100000.0, 0.0005, 72.0, 0.192, 83199.99594092373, 433333.3121923111,
       "x' just above 3b: deep, 16 yrm"},
      {1, 24.0, 1000.0, 0.0, 100000.0, 0.0005, 120.0, 0.0, 0.0, 50000000.0, "RQD 0, deep, y = 0"},
      {1, 24.0, 1000.0, 0.0, 100000.0, 0.0005, 120.0, 1e-15, 5.0000000000000004e-08, 50000000.0,
       "RQD 0, deep, below 1e-14"},
      {1, 24.0, 1000.0, 0.0, 100000.0, 0.0005, 120.0, 0.0002934465546761427, 14672.327733807135,
       50000000.0, "RQD 0, deep, straight branch"},
      {1, 24.0, 1000.0, 0.0, 100000.0, 0.0005, 120.0, 0.096, 104943.86877434526, 1093165.299732763,
       "RQD 0, deep, 8 yrm"},
      {1, 24.0, 1000.0, 0.0, 100000.0, 0.0005, 120.0, 0.36, 124799.99542236328, 346666.65395100915,
       "RQD 0, deep, beyond 16 yrm"},
      {1, 24.0, 1000.0, 0.0, 100000.0, 0.0005, 120.0, 0.000586892522459176, 29344.626122958798,
       50000000.0, "RQD 0, deep, just below yA"},
      {1, 24.0, 1000.0, 0.0, 100000.0, 0.0005, 120.0, 0.0005868931093522854, 29344.655467614262,
       49999999.99999999, "RQD 0, deep, at yA"},
      {1, 24.0, 1000.0, 0.0, 100000.0, 0.0005, 120.0, 0.0005868936962453947, 29344.66280377538,
       49999962.500032805, "RQD 0, deep, just above yA"},
      {1, 24.0, 1000.0, 0.0, 100000.0, 0.0005, 120.0, 0.191999808, 124799.96422235273,
       650000.4636585509, "RQD 0, deep, just below 16 yrm"},
      {1, 24.0, 1000.0, 0.0, 100000.0, 0.0005, 120.0, 0.192, 124799.99542236328, 649999.9761581421,
       "RQD 0, deep, at 16 yrm"},
      {1, 24.0, 1000.0, 0.0, 100000.0, 0.0005, 120.0, 0.192000192, 124799.99542236328,
       649999.326158816, "RQD 0, deep, just above 16 yrm"},
      {1, 24.0, 1000.0, 100.0, 100000.0, 0.0005, 120.0, 0.0, 0.0, 50000000.0, "RQD 100, y = 0"},
      {1, 24.0, 1000.0, 100.0, 100000.0, 0.0005, 120.0, 1e-15, 5.0000000000000004e-08, 50000000.0,
       "RQD 100, below 1e-14"},
      {1, 24.0, 1000.0, 100.0, 100000.0, 0.0005, 120.0, 6.782148798866891e-05, 3391.0743994334457,
       50000000.0, "RQD 100, straight branch"},
      {1, 24.0, 1000.0, 100.0, 100000.0, 0.0005, 120.0, 0.096, 34981.28789734746,
       364388.41559736937, "RQD 100, 8 yrm"},
      {1, 24.0, 1000.0, 100.0, 100000.0, 0.0005, 120.0, 0.36, 41599.99645948417, 115555.54572078938,
       "RQD 100, beyond 16 yrm"},
      {1, 24.0, 1000.0, 100.0, 100000.0, 0.0005, 120.0, 0.0001369994057371112, 6799.040956586875,
       49628251.451204, "RQD 100, above yA"},
      {1, 24.0, 1000.0, 100.0, 100000.0, 0.0005, 120.0, 0.192, 41599.99645948417,
       216666.64822648006, "RQD 100, 16 yrm"},
      {1, 24.0, 1000.0, 150.0, 100000.0, 0.0005, 120.0, 0.0, 0.0, 50000000.0,
       "RQD 150: no resistance beyond the line, y = 0"},
      {1, 24.0, 1000.0, 150.0, 100000.0, 0.0005, 120.0, 1e-15, 0.0, 0.0,
       "RQD 150: no resistance beyond the line, below 1e-14"},
      {1, 24.0, 1000.0, 150.0, 100000.0, 0.0005, 120.0, 0.0, 0.0, 50000000.0,
       "RQD 150: no resistance beyond the line, straight branch"},
      {1, 24.0, 1000.0, 150.0, 100000.0, 0.0005, 120.0, 0.096, 0.0, 0.0,
       "RQD 150: no resistance beyond the line, 8 yrm"},
      {1, 24.0, 1000.0, 150.0, 100000.0, 0.0005, 120.0, 0.36, 0.0, 0.0,
       "RQD 150: no resistance beyond the line, beyond 16 yrm"},
      {1, 24.0, 1000.0, 150.0, 100000.0, 0.0005, 120.0, 0.0, 0.0, 50000000.0,
       "RQD 150: no resistance beyond the line, above yA"},
      {1, 24.0, 1000.0, 150.0, 100000.0, 0.0005, 120.0, 0.192, 0.0, 0.0,
       "RQD 150: no resistance beyond the line, 16 yrm"},
      {1, 24.0, 1000.0, 200.0, 100000.0, 0.0005, 120.0, 0.0, 0.0, 50000000.0,
       "RQD 200 clamped as 150, y = 0"},
      {1, 24.0, 1000.0, 200.0, 100000.0, 0.0005, 120.0, 1e-15, 0.0, 0.0,
       "RQD 200 clamped as 150, below 1e-14"},
      {1, 24.0, 1000.0, 200.0, 100000.0, 0.0005, 120.0, 0.0, 0.0, 50000000.0,
       "RQD 200 clamped as 150, straight branch"},
      {1, 24.0, 1000.0, 200.0, 100000.0, 0.0005, 120.0, 0.096, 0.0, 0.0,
       "RQD 200 clamped as 150, 8 yrm"},
      {1, 24.0, 1000.0, 200.0, 100000.0, 0.0005, 120.0, 0.36, 0.0, 0.0,
       "RQD 200 clamped as 150, beyond 16 yrm"},
      {1, 24.0, 1000.0, 200.0, 100000.0, 0.0005, 120.0, 0.0, 0.0, 50000000.0,
       "RQD 200 clamped as 150, above yA"},
      {1, 24.0, 1000.0, 200.0, 100000.0, 0.0005, 120.0, 0.192, 0.0, 0.0,
       "RQD 200 clamped as 150, 16 yrm"},
      {2, 0.6, 5000.0, 70.0, 500000.0, 0.0001, 1.0, 0.0, 0.0, 161111112.22222224,
       "SI, x 1 m, y = 0"},
      {2, 0.6, 5000.0, 70.0, 500000.0, 0.0001, 1.0, 1e-15, 1.6111111222222225e-07,
       161111112.22222224, "SI, x 1 m, below 1e-14"},
      {2, 0.6, 5000.0, 70.0, 500000.0, 0.0001, 1.0, 5.387375179266675e-06, 867.9660070900479,
       161111112.22222224, "SI, x 1 m, straight branch"},
      {2, 0.6, 5000.0, 70.0, 500000.0, 0.0001, 1.0, 0.00048, 4484.780764262164, 9343293.258879507,
       "SI, x 1 m, 8 yrm"},
      {2, 0.6, 5000.0, 70.0, 500000.0, 0.0001, 1.0, 0.0018, 5333.333194087906, 2962962.8856043923,
       "SI, x 1 m, beyond 16 yrm"},
      {2, 0.6, 5000.0, 70.0, 500000.0, 0.0001, 1.0, 1.0882497862118683e-05, 1740.2556641388815,
       159913255.77895182, "SI, x 1 m, above yA"},
      {2, 0.6, 5000.0, 70.0, 500000.0, 0.0001, 1.0, 0.00096, 5333.333194087906, 5555555.410508235,
       "SI, x 1 m, 16 yrm"},
  };
  // The model is built again for each row, so a row depends on its own inputs and can be moved,
  // added or removed alone. The messages carry the row's name, since a failure inside the loop
  // would otherwise not tell which row it came from.
  for (const Case& c : cases) {
    rock(c.units, c.b, c.qu, c.rqd, c.er, c.krm, c.x);
    const PyNodeOut r = pynode(c.y);
    EXPECT_EQ(r.status, 0) << c.why;
    EXPECT_TRUE(near(-r.p, c.p)) << c.why << ": p " << -r.p << " want " << c.p;
    EXPECT_TRUE(near(r.es, c.es)) << c.why << ": es " << r.es << " want " << c.es;
  }
}

// The reaction and the modulus are checked apart because they are not tied by P = -ES y once
// factors are set: at y = 1e-4 the modulus stays 3.0e7 while the reaction is 1500 lb/in, half of
// Kir y.
TEST(WeakRock, StraightBranchModulusCarriesNoFactors) {
  // Group factors 0.5 (p) and 2 (y): on the straight branch ES = Kir and P
  // = -0.5 Kir y; beyond it ES = 0.5 p / (2 y).
  rock(1, 24, 1000, 50, 1e5, 0.0005, 36);
  // The factors are set after rock(), because building a model puts them back to 1; set before it
  // they would be lost.
  PILEDAT.RFP1[1] = 0.5;
  PILEDAT.RFY1[1] = 2;
  // This deflection lies below yA = 3.39e-4 whether or not it is divided by the y-factor, so the
  // straight branch is meant in either case.
  const double kir = 30000000.00555556, y = 1e-4;
  const PyNodeOut a = pynode(y);
  EXPECT_TRUE(near(a.es, kir));
  EXPECT_TRUE(near(a.p, -0.5 * kir * y));
  // A deflection of 1.0, or 0.5 once halved, is past 0.192, so the reaction is the full pu and the
  // expected modulus is 0.5 x 49,600 / 2 = 12,400. Taking y = 1 leaves the two factors as the only
  // thing that scales it.
  const PyNodeOut b = pynode(1.0);
  EXPECT_TRUE(near(b.es, 0.5 * 49599.99883661195 / 2));
}

// Each case sets one input to zero that the curve divides by or takes a power of: krm makes yrm 0,
// Er makes Kir 0, and qu makes pu 0. Only finiteness and a zero status are asked for, so the test
// does not fix which finite values come out.
TEST(WeakRock, DegenerateValuesStayFinite) {
  // No reference deflection (krm 0), no rock modulus, no strength at the
  // layer's first node: finite springs.
  struct Case {
    double qu, er, krm;
    const char* why;
  } cases[] = {{1000, 1e5, 0, "krm 0: pu from the end of the line"},
               {1000, 0, 0.0005, "Er 0: no straight branch"},
               {0, 1e5, 0.0005, "qa 0"}};
  // The deflections cover exactly zero, a value under the 1e-14 limit, a small one and a large
  // one, so that a division by zero in any part of the curve would show as a NaN or an infinity.
  for (const Case& c : cases)
    for (double y : {0.0, 1e-15, 1e-4, 0.1}) {
      pyreset(1);
      // Nodes 36 in apart fall at 0, 36 and 72, so the rock from 36 to 60 holds the second one
      // only. A smaller spacing would put another node in the layer, and the case without strength
      // would then stop with a status instead of giving springs.
      pyprop(24, 5, 36);
      pypile(1, 0, 0);
      // A rock layer holding node 2 alone, its first node: a zero strength
      // there passes the strength check.
      pysoil({{1, 0, 36, 0.04, 5, 0, 0, 0.5},
              {9, 36, 60, 0.08, c.qu, 0, c.krm, 50, 0, c.er},
              {1, 60, 1200, 0.04, 5, 0, 0, 0.5}});
      // The node is named because the rock is the second layer here: node 1, on the ground, lies
      // in the clay above.
      const PyNodeOut r = pynode(y, 2);
      EXPECT_EQ(r.status, 0) << c.why;
      EXPECT_TRUE(std::isfinite(r.es) && std::isfinite(r.p)) << c.why << " " << y;
    }
}

// The same zero strength that is let through at a layer's first node ends the run here, because
// the node asked for lies deeper in the layer. The two tests together fix where the check applies.
TEST(WeakRock, NoStrengthStopsTheRun) {
  // Below the layer's first node a strength below 1e-10: status 21, the
  // warning in the echo file and then the runtime file.
  TempDir tmp;
  // Both streams must be open before the springs are asked for, as the warning is written during
  // that call, and the temporary directory comes first so that the files land in it.
  ASSERT_EQ(stream_open(LUNRUN, "run.txt", STR_TEXT), 0);
  ASSERT_EQ(stream_open(LUNECH, "echo.txt", STR_TEXT), 0);
  rock(1, 24, 0, 50, 1e5, 0.0005, 36);
  EXPECT_EQ(pynode(1e-3).status, 21);
  // Closing flushes the text to disk; reading the files before that could return an empty or
  // partial warning.
  stream_close(LUNRUN);
  stream_close(LUNECH);
  // The text is compared character for character, including the leading newline, the spelling and
  // the blank after ROCK, so any change to the message has to be made here too.
  const std::string want = "\n       --------------------WARNING----------------------\n"
                           "       THE UNIAXIAL COMPRESION STRENGTH IS 0 FOR WEAK ROCK \n"
                           "       ACCORDING TO THE INPUT DATA.\n"
                           "       PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n";
  EXPECT_EQ(readtext("echo.txt"), want);
  EXPECT_EQ(readtext("run.txt"), want);
}

// The count is written back to the shared run record, not just used inside the call, so a caller
// sees the corrected value afterwards. A positive count such as 7 must come through untouched,
// which the second half checks on the same model.
TEST(WeakRock, ZeroCyclesAreCountedAsOne) {
  rock(1, 24, 1000, 50, 1e5, 0.0005, 36);
  RUNCTL.ISTAT = 0;
  RUNCTL.NCYCL = 0;
  EXPECT_EQ(pynode(1e-3).status, 0);
  EXPECT_EQ(RUNCTL.NCYCL, 1.0);
  RUNCTL.NCYCL = 7;
  EXPECT_EQ(pynode(1e-3).status, 0);
  EXPECT_EQ(RUNCTL.NCYCL, 7.0);
}

// The rock's integral can be checked by hand. Its nodes at 24, 48 and 72 have pu of 38,400, 60,800
// and 83,200, so 24 x 182,400 = 4,377,600, and the last node adds 24 x 83,200 = 1,996,800:
// together 6,374,400, which the single-precision constants bring just below.
TEST(WeakRock, SandUnderRockTakesTheRockIntegral) {
  // Weak rock (0.08 pci) from X 0 to 96 over sand (35 degrees, 0.06 pci):
  // the rock integrates h pu after its first node and (96 - 72) pu from its
  // last; the sand's equivalent depth is the 50-step integral of that sum.
  pyreset(1);
  // The spacing of 24 in sets the nodes that the rock sums over; another spacing gives another
  // integral and another equivalent depth.
  pyprop(24, 10, 24);
  pypile(1, 0, 0);
  pysoil({{9, 0, 96, 0.08, 1000, 0, 0.0005, 50, 0, 1e5}, {4, 96, 1200, 0.06, 0, 0, 0, 0, 35}});
  ASSERT_EQ(pynode(0.01).status, 0);
  EXPECT_TRUE(near(PYWORDS.PUINT[1][1], 6374399.749321713)) << PYWORDS.PUINT[1][1];
  // The second index is the layer, so this is the depth at which the sand alone would have built
  // up the rock's resistance. It comes out at 523 in against a real depth of 96, because the rock
  // is far stronger than the sand.
  EXPECT_TRUE(near(PYWORDS.EQDTOP[1][2], 523.0925046956459)) << PYWORDS.EQDTOP[1][2];
}

// The strength su is half of qu. For the English rows su = 100, so the first line has slope
// 200,000 and reaches 1920 at y1 = 0.0096; the second, with slope 10,000, needs another 0.048 to
// reach b su = 2400, which puts y2 at 0.0576. For the SI rows su = 1000 and the corners are 480
// and 600.
TEST(Vuggy, CurveAgainstTheScript) {
  // 2000 su y to y1 = 0.0004 b, then 100 su per unit deflection to b su at
  // y2 (about 0.0024 b), b su beyond; below 1e-14 the secant 2000 su.
  struct Case {
    int units;
    // The column qu is the uniaxial strength as entered, not su. As for weak rock, p is a
    // magnitude and es the secant, with 2000 su standing in for it at y = 0.
    double b, qu, x, y, p, es;
    const char* why;
  } cases[] = {
      {1, 24.0, 200.0, 60.0, 0.0, 0.0, 200000.0, "English, y = 0"},
      {1, 24.0, 200.0, 60.0, 1e-15, 2e-10, 200000.0, "English, below 1e-14"},
      {1, 24.0, 200.0, 60.0, 0.004799999878741801, 959.9999757483602, 200000.0,
       "English, first line"},
      {1, 24.0, 200.0, 60.0, 0.009599990157483845, 1919.9980314967688, 200000.0,
       "English, just below y1"},
      {1, 24.0, 200.0, 60.0, 0.009599999757483602, 1919.9999514967203, 200000.0, "English, at y1"},
      {1, 24.0, 200.0, 60.0, 0.009600009357483359, 1920.0000474967178, 199999.81000019,
       "English, just above y1"},
      {1, 24.0, 200.0, 60.0, 0.03360000218264758, 2159.99997574836, 64285.709387955714,
       "English, second line"},
      {1, 24.0, 200.0, 60.0, 0.05759994700780696, 2399.999423999954, 41666.69500016491,
       "English, just below y2"},
      {1, 24.0, 200.0, 60.0, 0.05760000460781157, 2400.0, 41666.66333346991, "English, at y2"},
      {1, 24.0, 200.0, 60.0, 0.057600062207816174, 2400.0, 41666.621666848245,
       "English, just above y2"},
      {1, 24.0, 200.0, 60.0, 0.1728000138234347, 2400.0, 13888.887777823302,
       "English, beyond y2: b su"},
      {2, 0.6, 2000.0, 2.0, 0.0, 0.0, 2000000.0, "SI, y = 0"},
      {2, 0.6, 2000.0, 2.0, 1e-15, 2e-09, 2000000.0, "SI, below 1e-14"},
      {2, 0.6, 2000.0, 2.0, 0.00011999999696854502, 239.99999393709004, 2000000.0,
       "SI, first line"},
      {2, 0.6, 2000.0, 2.0, 0.0002399997539370961, 479.9995078741922, 2000000.0,
       "SI, just below y1"},
      {2, 0.6, 2000.0, 2.0, 0.00023999999393709004, 479.9999878741801, 2000000.0, "SI, at y1"},
      {2, 0.6, 2000.0, 2.0, 0.00024000023393708396, 480.00001187417945, 1999998.1000019,
       "SI, just above y1"},
      {2, 0.6, 2000.0, 2.0, 0.0008400000545661896, 539.99999393709, 642857.0938795571,
       "SI, second line"},
      {2, 0.6, 2000.0, 2.0, 0.001439998675195174, 599.9998559999884, 416666.9500016491,
       "SI, just below y2"},
      {2, 0.6, 2000.0, 2.0, 0.0014400001151952892, 600.0, 416666.6333346991, "SI, at y2"},
      {2, 0.6, 2000.0, 2.0, 0.0014400015551954042, 600.0, 416666.21666848246, "SI, just above y2"},
      {2, 0.6, 2000.0, 2.0, 0.004320000345585867, 600.0, 138888.87777823303, "SI, beyond y2: b su"},
  };
  for (const Case& c : cases) {
    pyone(6, c.units, 1, c.b, c.x, {0, 0, 0, c.units == 1 ? 0.08 : 20.0, c.qu, 0, 0, 0});
    const PyNodeOut r = pynode(c.y);
    EXPECT_EQ(r.status, 0) << c.why;
    EXPECT_TRUE(near(-r.p, c.p)) << c.why << ": p " << -r.p << " want " << c.p;
    EXPECT_TRUE(near(r.es, c.es)) << c.why << ": es " << r.es << " want " << c.es;
  }
}

TEST(Vuggy, FactorsAndZeroStrength) {
  // Group factors 0.5 (p) and 2 (y): below 1e-14 ES = 2000 su / 2; beyond
  // y2 the reaction b su carries the p-factor like the rest of the curve.
  pyone(6, 1, 1, 24, 60, {0, 0, 0, 0.08, 200, 0, 0, 0});
  PILEDAT.RFP1[1] = 0.5;
  PILEDAT.RFY1[1] = 2;
  // The p-factor does not enter the modulus at zero deflection: 200,000 is divided by the y-factor
  // alone, and 50,000 would mean that both were applied.
  EXPECT_EQ(pynode(0.0).es, 100000.0);
  EXPECT_EQ(pynode(1.0).p, -0.5 * 2400);
  // No strength: no resistance, nothing infinite.
  pyone(6, 1, 1, 24, 60, {0, 0, 0, 0.08, 0, 0, 0, 0});
  // The corners depend on the width and not on the strength, so with su = 0 these values still
  // fall at zero, under the 1e-14 limit, between y1 and y2, and beyond y2. The reaction may come
  // back as -0.0, which compares equal to 0.0.
  for (double y : {0.0, 1e-15, 0.01, 1.0}) {
    const PyNodeOut r = pynode(y);
    EXPECT_EQ(r.es, 0.0) << y;
    EXPECT_EQ(r.p, 0.0) << y;
  }
}

TEST(Vuggy, ClayUnderVuggyLimestoneStartsAtTheSurface) {
  // Vuggy limestone leaves no resistance integral: the soft clay below
  // starts its resistance profile at the ground (equivalent depth 0), so at
  // its top node (x 120, z 0) pu = (3 + gamma x / c) c b = 475.2.
  pyreset(1);
  // Nodes 120 in apart put node 2 exactly on the boundary at x 120, and a node on a boundary
  // belongs to the layer below it, so this node gets the clay's curve.
  pyprop(24, 5, 120);
  pypile(1, 0, 0);
  pysoil({{6, 0, 120, 0.04, 200, 0, 0, 0}, {1, 120, 1200, 0.04, 5, 0, 0, 0.5}});
  // With z = 0 the J term of the clay drops out, and pu = (3 + 0.04 x 120 / 5) x 5 x 24 = 3.96 x
  // 120 = 475.2. The deflection of 5 in is large enough for the curve to give this value in full.
  // A non-zero equivalent depth would raise it.
  const PyNodeOut r = pynode(5.0, 2);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(PYWORDS.PUINT[1][1], 0.0);
  EXPECT_EQ(PYWORDS.EQDTOP[1][2], 0.0);
  EXPECT_NEAR(-r.p, 475.2, 1e-9);
}

TEST(RockReport, PrintMode) {
  TempDir tmp;
  // All three reports are written in one capture, so the expected files hold them in this order:
  // weak rock, then vuggy limestone in English and in SI units. Adding or moving a report means
  // renewing both files.
  const PyText r = pycapture([] {
    rock(1, 24, 1000, 50, 1e5, 0.0005, 36);
    // The fourth argument chooses the kind of report: 0 prints the curve, 1 stores its points for
    // the curve file, as in the next test.
    pyreport(1, 36, 1, 0);
    EXPECT_EQ(pynode(0.0).status, 0);
    pyone(6, 1, 1, 24, 60, {0, 0, 0, 0.08, 200, 0, 0, 0});
    pyreport(1, 60, 1, 0);
    EXPECT_EQ(pynode(0.0).status, 0);
    pyone(6, 2, 1, 0.6, 2, {0, 0, 0, 20, 2000, 0, 0, 0});
    pyreport(1, 2, 1, 0);
    EXPECT_EQ(pynode(0.0).status, 0);
  });
  EXPECT_EQ(r.echo, pygolden("py_rock.echo.txt"));
  EXPECT_EQ(r.plot, pygolden("py_rock.plot.txt"));
}

TEST(RockReport, CurveFileCodesAndPoints) {
  // Weak rock from 0.0005 yrm, its points with the factors; vuggy
  // limestone's kind 6.
  rock(1, 24, 1000, 50, 1e5, 0.0005, 36);
  PILEDAT.RFP1[1] = 0.5;
  pyreport(1, 36, 1, 1);
  // The deflection passed in does not decide the stored points: they come from the built-in list,
  // so 0 serves as well as any other.
  EXPECT_EQ(pynode(0.0).status, 0);
  EXPECT_EQ(PYSTATE.CRVCODE, 9);
  EXPECT_TRUE(near(PYSTATE.PYPTY[1], 0.0005000000237487257 * 0.012));
  // The first point, 0.0005 x 0.012 = 6e-6 in, is far below yA, so its reaction is 0.5 x 3.0e7 x
  // 6e-6 = 90 lb/in. The constant is 0.0005 in single precision; the plain double would miss this
  // value by about 4e-6, far outside the tolerance of near().
  EXPECT_TRUE(near(PYSTATE.PYPTP[1], 0.5 * 30000000.00555556 * 0.0005000000237487257 * 0.012));
  pyone(6, 1, 1, 24, 60, {0, 0, 0, 0.08, 200, 0, 0, 0});
  pyreport(1, 60, 1, 1);
  EXPECT_EQ(pynode(0.0).status, 0);
  EXPECT_EQ(PYSTATE.CRVCODE, 6);
  EXPECT_EQ(PYSTATE.PYPTY[1], 0.0);
  // The list starts at 0 and rises in steps of y2 / 15, so point 16 is y2 and point 17, the last,
  // lies one step beyond it, at about 0.0614 in.
  EXPECT_TRUE(near(PYSTATE.PYPTY[17], 16 * 0.05760000460781157 / 15));
  // The last point is past y2 and takes b su = 24 x 100. That it is not 1200 also shows that the
  // p-factor of 0.5 set for the weak rock does not carry over into the new model.
  EXPECT_EQ(PYSTATE.PYPTP[17], 2400.0);
}
