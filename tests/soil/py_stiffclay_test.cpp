// The stiff-clay criteria through PYGEN: stiff clay with free water (soil
// code 2), without free water (3) and with an initial k (10). Expected
// values from tests/soil/data/pyref.py, a separate script of the Reese,
// Cox and Koop and the Welch and Reese curves with the engine's
// single-precision constants (tables "stiffwater", "stiffdry",
// "clay_layers", "stiffwater_report", "stiffdry_report").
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

// The unnamed namespace gives this function internal linkage, so it can share its name with the
// helper in the silt tests. The bound grows with the expected value: for the secant of 1.55e13 in
// the dry-clay table it is about 1600, while for an expected 0 it is 1e-10. A NaN fails the
// comparison.
bool near(double got, double want) {
  return std::fabs(got - want) <= 1e-10 * (1 + std::fabs(want));
}

} // namespace

// The deflections are multiples of a break. Static at x/b 0.5: y50 = 0.007 x 24 = 0.168 and As y50
// = 0.3415 x 0.168 = 0.0574; rows at 0.5, 3, 12 and 30 times that lie inside the four parts of the
// curve, and others sit on the breaks at 1, 6 and 18 times. Cyclic: yp = 4.1 x 0.245 x 0.168 =
// 0.1688, tried at 0.2, 0.45, 1.2 and 4 yp and on the breaks at 0.6 and 1.8 yp. Close neighbours
// are one part in a million away.
TEST(StiffClay, WithFreeWaterAgainstTheScript) {
  // Nodes at depth x in one layer (ca = c): As and Ac by x/b (0.3415 and
  // 0.245 at 0.5; 0.6 and 0.3 from 5), pc below and at 11 c b (transition
  // at 73.8 in for c 10 psi). Static: the square root to As y50, less the
  // 1.25 power to 6 As y50, the falling line to 18 As y50, the residual;
  // cyclic: the parabola peaking at 0.45 yp, the line from 0.6 yp, the
  // residual from 1.8 yp; defaults of E50 and k, and the cap Es y.
  struct Case {
    // istat also selects the default k. At x 12 and y = 0 es is 6000 = 500 x 12 for static and
    // 2400 = 200 x 12 for cyclic loading. Generic units (3) have no defaults, so their rows bring
    // their own e50 of 0.005 and k of 2.
    int units, istat;
    // p is built on pc. At x 12 it is 2 c b + gamma b x + 2.83 c x = 480 + 11.52 + 339.6 = 831.12,
    // less than 11 c b = 2640, and the static p at As y50 is 0.5 x 831.12 x sqrt(0.3415) =
    // 242.845. At x 120 the sum would be 3991.2, so 2640 is taken and p is 0.5 x 2640 x sqrt(0.6)
    // = 1022.468.
    double b, gam, c, e50, k, x, y, p, es;
    const char* why;
  } cases[] = {
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.0, 0.0, 6000.0, "English static, x/b 0.5, y = 0"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 1e-15, 6e-12, 6000.0,
       "English static, x/b 0.5, below 1e-14"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.028686001441195624, 171.71731659573334,
       5986.10151183818, "English static, x/b 0.5, first segment"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.17211600864717375, 311.89868752992714,
       1812.1422288457693, "English static, x/b 0.5, second segment"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.688464034588695, 146.82060054297187,
       213.25819965408365, "English static, x/b 0.5, third segment"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 1.7211600864717376, 40.38529465337433,
       23.463996737317718, "English static, x/b 0.5, residual"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.057371945510388364, 242.84483660149127,
       4232.815088299894, "English static, x/b 0.5, just below As y50"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.05737200288239125, 242.84495802400065,
       4232.812971891822, "English static, x/b 0.5, at As y50"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.057372060254394126, 242.84507800092163,
       4232.81083029125, "English static, x/b 0.5, just above As y50"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.3442316730623302, 253.07252788243233,
       735.1808322315778, "English static, x/b 0.5, just below 6 As y50"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.3442320172943475, 253.0723126448188,
       735.1794717817331, "English static, x/b 0.5, at 6 As y50"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.34423236152636477, 253.25579999726347,
       735.7117700215603, "English static, x/b 0.5, just above 6 As y50"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 1.0326950191869904, 40.3856139592921,
       39.107009532288124, "English static, x/b 0.5, just below 18 As y50"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 1.0326960518830424, 40.38529465337439,
       39.106661228862926, "English static, x/b 0.5, at 18 As y50"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 1.0326970845790941, 40.38529465337433,
       39.10662212224075, "English static, x/b 0.5, just above 18 As y50"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 72.0, 0.0, 0.0, 36000.0,
       "English static, x 72 below the transition, y = 0"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 72.0, 1e-15, 3.6000000000000005e-11, 36000.0,
       "English static, x 72 below the transition, below 1e-14"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 72.0, 0.04955999932676547, 702.4742582743621,
       14174.2184789535, "English static, x 72 below the transition, first segment"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 72.0, 0.2973599959605928, 1382.3274580943753,
       4648.6665216311285, "English static, x 72 below the transition, second segment"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 72.0, 1.1894399838423713, 797.9885183147929,
       670.8943108982834, "English static, x 72 below the transition, third segment"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 72.0, 2.973599959605928, 225.67675590820477,
       75.89344867293859, "English static, x 72 below the transition, residual"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 72.0, 0.09911999865353094, 993.4486232695832,
       10022.68600448769, "English static, x 72 below the transition, at As y50"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 72.0, 0.5947199919211856, 1369.7288762096423,
       2303.149204358954, "English static, x 72 below the transition, at 6 As y50"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 72.0, 1.784159975763557, 225.67675590820477,
       126.48908112156431, "English static, x 72 below the transition, at 18 As y50"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, 0.0, 0.0, 60000.0, "English static, x/b 5, y = 0"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, 1e-15, 6e-11, 60000.0,
       "English static, x/b 5, below 1e-14"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, 0.050400003558397355, 722.9937902714148,
       14345.11387352777, "English static, x/b 5, first segment"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, 0.30240002135038413, 1425.6201290402646,
       4714.351945724337, "English static, x/b 5, second segment"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, 1.2096000854015365, 825.4838977625332,
       682.4436503644154, "English static, x/b 5, third segment"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, 3.0240002135038413, 231.48387415909383,
       76.54889478029456, "English static, x/b 5, residual"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, 0.10080000711679471, 1022.467623713364,
       10143.527296864708, "English static, x/b 5, at As y50"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, 0.6048000427007683, 1418.9007473297315,
       2346.0658848394773, "English static, x/b 5, at 6 As y50"},
      {1, 1, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, 1.8144001281023048, 231.48387415909383,
       127.58149130049094, "English static, x/b 5, at 18 As y50"},
      {1, 0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.0, 0.0, 2400.0, "English cyclic, x/b 0.5, y = 0"},
      {1, 0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 1e-15, 2.4000000000000003e-12, 2400.0,
       "English cyclic, x/b 0.5, below 1e-14"},
      {1, 0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.07594019773452126, 182.25647456285103, 2400.0,
       "English cyclic, x/b 0.5, the parabola's peak"},
      {1, 0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.03375119988722202, 81.00287972933285, 2400.0,
       "English cyclic, x/b 0.5, rising parabola"},
      {1, 0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.20250719932333214, 148.01457320740937,
       730.9101785121359, "English cyclic, x/b 0.5, falling line"},
      {1, 0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.6750239977444404, 105.43671344126966,
       156.19698528286588, "English cyclic, x/b 0.5, residual"},
      {1, 0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.10125350243151894, 190.56200643803814,
       1882.0287877638748, "English cyclic, x/b 0.5, just below 0.6 yp"},
      {1, 0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.10125360368512262, 190.5618758132588,
       1882.025615659726, "English cyclic, x/b 0.5, at 0.6 yp"},
      {1, 0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.1012537049387263, 190.5923894999792,
       1882.3250923540645, "English cyclic, x/b 0.5, just above 0.6 yp"},
      {1, 0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.3037604871772941, 105.4368437624478,
       347.1051970657003, "English cyclic, x/b 0.5, just below 1.8 yp"},
      {1, 0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.30376079093808506, 105.43671602886948,
       347.1044294533735, "English cyclic, x/b 0.5, at 1.8 yp"},
      {1, 0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.30376109469887597, 105.43671344126966,
       347.10407383075517, "English cyclic, x/b 0.5, just above 1.8 yp"},
      {1, 0, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, 0.0, 0.0, 24000.0, "English cyclic, x/b 5, y = 0"},
      {1, 0, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, 1e-15, 2.4e-11, 24000.0,
       "English cyclic, x/b 5, below 1e-14"},
      {1, 0, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, 0.09298800193896874, 792.0000314712524,
       8517.228190267704, "English cyclic, x/b 5, the parabola's peak"},
      {1, 0, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, 0.04132800195658205, 609.8019023845712,
       14755.175026975914, "English cyclic, x/b 5, rising parabola"},
      {1, 0, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, 0.2479680117394923, 575.7048232588292,
       2321.689879352855, "English cyclic, x/b 5, falling line"},
      {1, 0, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, 0.826560039131641, 410.09762188510905,
       496.14982877220297, "English cyclic, x/b 5, residual"},
      {1, 0, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, 0.1239840107964279, 741.1931721156449,
       5978.135143027647, "English cyclic, x/b 5, at 0.6 yp"},
      {1, 0, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, 0.37195200775587495, 410.09763194961596,
       1102.5552313156952, "English cyclic, x/b 5, at 1.8 yp"},
      {2, 1, 0.6, 9.0, 100.0, 0.0, 0.0, 1.5, 0.0, 0.0, 407170.6875, "SI static, y = 0"},
      {2, 1, 0.6, 9.0, 100.0, 0.0, 0.0, 1.5, 1e-15, 4.071706875e-10, 407170.6875,
       "SI static, below 1e-14"},
      {2, 1, 0.6, 9.0, 100.0, 0.0, 0.0, 1.5, 0.0008549999701604249, 147.50383207161138,
       172519.107859074, "SI static, first segment"},
      {2, 1, 0.6, 9.0, 100.0, 0.0, 0.0, 1.5, 0.005129999820962549, 289.02198187679795,
       56339.56958356547, "SI static, second segment"},
      {2, 1, 0.6, 9.0, 100.0, 0.0, 0.0, 1.5, 0.020519999283850197, 165.73141417215626,
       8076.57991989266, "SI static, third segment"},
      {2, 1, 0.6, 9.0, 100.0, 0.0, 0.0, 1.5, 0.0512999982096255, 47.613168100519545,
       928.1319641758937, "SI static, residual"},
      {2, 1, 0.6, 9.0, 100.0, 0.0, 0.0, 1.5, 0.0017099999403208499, 208.60191981767633,
       121989.43105140462, "SI static, at As y50"},
      {2, 1, 0.6, 9.0, 100.0, 0.0, 0.0, 1.5, 0.010259999641925099, 283.72759131737143,
       27653.762302094507, "SI static, at 6 As y50"},
      {2, 1, 0.6, 9.0, 100.0, 0.0, 0.0, 1.5, 0.030779998925775296, 47.613168100519545,
       1546.886606959823, "SI static, at 18 As y50"},
      {2, 0, 0.6, 9.0, 100.0, 0.0, 0.0, 1.5, 0.0, 0.0, 162868.265625, "SI cyclic, y = 0"},
      {2, 0, 0.6, 9.0, 100.0, 0.0, 0.0, 1.5, 1e-15, 1.6286826562500002e-10, 162868.265625,
       "SI cyclic, below 1e-14"},
      {2, 0, 0.6, 9.0, 100.0, 0.0, 0.0, 1.5, 0.001660499946255235, 165.78000315427767,
       99837.4035049777, "SI cyclic, the parabola's peak"},
      {2, 0, 0.6, 9.0, 100.0, 0.0, 0.0, 1.5, 0.0007379999956637611, 120.19677932501429,
       162868.265625, "SI cyclic, rising parabola"},
      {2, 0, 0.6, 9.0, 100.0, 0.0, 0.0, 1.5, 0.004427999973982567, 120.50548437288263,
       27214.427525052437, "SI cyclic, falling line"},
      {2, 0, 0.6, 9.0, 100.0, 0.0, 0.0, 1.5, 0.014759999913275222, 85.84088680322593,
       5815.778272872493, "SI cyclic, residual"},
      {2, 0, 0.6, 9.0, 100.0, 0.0, 0.0, 1.5, 0.0022140000749677384, 155.1452039503116,
       70074.61549095581, "SI cyclic, at 0.6 yp"},
      {2, 0, 0.6, 9.0, 100.0, 0.0, 0.0, 1.5, 0.00664199978502094, 85.84088890991018,
       12923.952377038438, "SI cyclic, at 1.8 yp"},
      {3, 1, 24.0, 0.04, 10.0, 0.005, 2.0, 60.0, 0.0, 0.0, 120.0,
       "generic, k 2 caps the curve, y = 0"},
      {3, 1, 24.0, 0.04, 10.0, 0.005, 2.0, 60.0, 1e-15, 1.2000000000000002e-13, 120.0,
       "generic, k 2 caps the curve, below 1e-14"},
      {3, 1, 24.0, 0.04, 10.0, 0.005, 2.0, 60.0, 0.03419999957084656, 4.1039999485015874,
       120.00000000000001, "generic, k 2 caps the curve, first segment"},
      {3, 1, 24.0, 0.04, 10.0, 0.005, 2.0, 60.0, 0.20519999742507936, 24.623999691009523, 120.0,
       "generic, k 2 caps the curve, second segment"},
      {3, 1, 24.0, 0.04, 10.0, 0.005, 2.0, 60.0, 0.8207999897003174, 98.49599876403809, 120.0,
       "generic, k 2 caps the curve, third segment"},
      {3, 1, 24.0, 0.04, 10.0, 0.005, 2.0, 60.0, 2.0519999742507937, 192.62395698583055,
       93.87132524509876, "generic, k 2 caps the curve, residual"},
      {3, 1, 24.0, 0.04, 10.0, 0.005, 2.0, 60.0, 0.06839999914169312, 8.207999897003175,
       120.00000000000001, "generic, k 2 caps the curve, at As y50"},
      {3, 1, 24.0, 0.04, 10.0, 0.005, 2.0, 60.0, 0.4103999948501587, 49.247999382019046, 120.0,
       "generic, k 2 caps the curve, at 6 As y50"},
      {3, 1, 24.0, 0.04, 10.0, 0.005, 2.0, 60.0, 1.2311999845504762, 147.74399814605715,
       120.00000000000001, "generic, k 2 caps the curve, at 18 As y50"},
  };
  // The cap Es y can be seen at work in two groups. At the cyclic peak for x 12 the parabola would
  // reach 0.245 x 831.12 = 203.6 and is cut to 2400 x 0.07594 = 182.26. In the generic rows 120 y
  // rules up to 18 As y50, where it is 147.74; at y = 2.052 it would be 246.24, so the residual of
  // 192.62 takes over.
  for (const Case& c : cases) {
    // The case lists e50 before k, while the soil list takes k before e50, so the two cross here.
    // The rows that would show a mix-up are the generic ones with 0.005 and 2; in the others both
    // are 0.
    pyone(2, c.units, c.istat, c.b, c.x, {0, 0, 0, c.gam, c.c, c.k, c.e50, 0});
    const PyNodeOut r = pynode(c.y);
    EXPECT_EQ(r.status, 0) << c.why;
    // Some breaks are jumps, and the row on the break shows which side owns it. In the first
    // static model p is 253.0723 at 6 As y50 and 253.2558 just above, so the break belongs to the
    // second segment. The cyclic curve does the same at 0.6 yp, with 190.5619 on the break and
    // 190.5924 above it.
    EXPECT_TRUE(near(-r.p, c.p)) << c.why << ": p " << -r.p << " want " << c.p;
    // At y = 0 there is no quotient p / y, and es has to be the initial slope k x. At 1e-15 p is
    // too small for near to tell it from 0, so the branch below 1e-14 is checked by es.
    EXPECT_TRUE(near(r.es, c.es)) << c.why << ": es " << r.es << " want " << c.es;
  }
}

// Below 1e-14 the two outputs of code 3 part ways. At 1e-15 p still follows the curve, 395.76 x
// (1e-15 / 0.42)^0.25 = 0.0874, while es is the fixed 1.5546e13, whose product with y would be
// just 0.0155. With N 100 p drops to 0.0718 but es keeps the static value. In code 10 they agree,
// as 6000 x 1e-15 is the expected 6e-12.
TEST(StiffClay, WithoutFreeWaterAgainstTheScript) {
  // Code 3: 0.5 pu (y / y50)^0.25 to pu at 16 y50; under cyclic loading the
  // curve stretched by 1 + 0.6 log10 N (2.2 for 100 cycles, reaching pu at
  // 35.2 y50); no cycles count as one. Below 1e-14 the secant of the static
  // curve at 1e-14. Code 10: the same capped by k z y, whose k z is the
  // secant below 1e-14. Static loading leaves NCYCL at 1; cyclic leaves it.
  struct Case {
    // The loading is given by two fields: istat says whether cycles matter, and ncyc, a double
    // like the engine's NCYCL, says how many. The values 0 and -2 are deliberate inputs of cyclic
    // rows, and the 5 belongs to a static model that has to ignore it.
    int code, units, istat;
    // At x 12, pu = (3 + 0.04 x 12 / 10 + 0.5 x 12 / 24) x 10 x 24 = 791.52. Here y50 carries a
    // factor 2.5 that the curve with free water lacks: 2.5 x 0.007 x 24 = 0.42. So p is 395.76 at
    // y50, 395.76 x 4^0.25 = 559.689 at 4 y50 and pu from 16 y50 = 6.72 on.
    double ncyc, b, gam, c, e50, k, x, y, p, es;
    const char* why;
  } cases[] = {
      {3, 1, 1, 5.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.0, 0.0, 15546032504075.059,
       "code 3 English static, N 5 read as 1, y = 0"},
      {3, 1, 1, 5.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 1e-15, 0.0874217651979381,
       15546032504075.059, "code 3 English static, N 5 read as 1, below 1e-14"},
      {3, 1, 1, 5.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.42000001296401024, 395.76,
       942.2856852004732, "code 3 English static, N 5 read as 1, y50"},
      {3, 1, 1, 5.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 1.680000051856041, 559.6891594447761,
       333.1482989101335, "code 3 English static, N 5 read as 1, 4 y50"},
      {3, 1, 1, 5.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 6.719993487423956, 791.5198021199258,
       117.78579898941943, "code 3 English static, N 5 read as 1, just below 16 y50"},
      {3, 1, 1, 5.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 6.720000207424164, 791.52,
       117.78571065005914, "code 3 English static, N 5 read as 1, at 16 y50"},
      {3, 1, 1, 5.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 6.720006927424371, 791.52,
       117.78559286446628, "code 3 English static, N 5 read as 1, just above 16 y50"},
      {3, 1, 1, 5.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 25.200000777840614, 791.52,
       31.40952284001577, "code 3 English static, N 5 read as 1, beyond"},
      {3, 1, 0, 1.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.0, 0.0, 15546032504075.059,
       "code 3 cyclic N 1: the static curve, y = 0"},
      {3, 1, 0, 1.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 1e-15, 0.0874217651979381,
       15546032504075.059, "code 3 cyclic N 1: the static curve, below 1e-14"},
      {3, 1, 0, 1.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.42000001296401024, 395.76,
       942.2856852004732, "code 3 cyclic N 1: the static curve, y50"},
      {3, 1, 0, 1.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 1.680000051856041, 559.6891594447761,
       333.1482989101335, "code 3 cyclic N 1: the static curve, 4 y50"},
      {3, 1, 0, 1.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 6.720000207424164, 791.52,
       117.78571065005914, "code 3 cyclic N 1: the static curve, 16 y50"},
      {3, 1, 0, 1.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 6.720000207424164, 791.52,
       117.78571065005914, "code 3 cyclic N 1: the static curve, yref"},
      {3, 1, 0, 1.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 25.200000777840614, 791.52,
       31.40952284001577, "code 3 cyclic N 1: the static curve, beyond"},
      {3, 1, 0, 100.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.0, 0.0, 15546032504075.059,
       "code 3 cyclic N 100: stretched 2.2, y = 0"},
      {3, 1, 0, 100.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 1e-15, 0.07178172634083455,
       15546032504075.059, "code 3 cyclic N 100: stretched 2.2, below 1e-14"},
      {3, 1, 0, 100.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.42000001296401024, 324.9572455134858,
       773.7077035312648, "code 3 cyclic N 100: stretched 2.2, y50"},
      {3, 1, 0, 100.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 1.680000051856041, 459.5589437965752,
       273.5469819116141, "code 3 cyclic N 100: stretched 2.2, 4 y50"},
      {3, 1, 0, 100.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 6.719993487423956, 649.9143285482879,
       96.71353547656878, "code 3 cyclic N 100: stretched 2.2, just below 16 y50"},
      {3, 1, 0, 100.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 6.720000207424164, 649.9144910269716,
       96.7134629414081, "code 3 cyclic N 100: stretched 2.2, at 16 y50"},
      {3, 1, 0, 100.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 6.720006927424371, 649.9146535055334,
       96.71339040637436, "code 3 cyclic N 100: stretched 2.2, just above 16 y50"},
      {3, 1, 0, 100.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 14.783985992766963, 791.5198021199258,
       53.53899838021866, "code 3 cyclic N 100: stretched 2.2, just below the stretched 16 y50"},
      {3, 1, 0, 100.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 14.78400077676774, 791.52,
       53.538958225964855, "code 3 cyclic N 100: stretched 2.2, at the stretched 16 y50"},
      {3, 1, 0, 100.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 14.784015560768516, 791.52,
       53.53890468706017, "code 3 cyclic N 100: stretched 2.2, just above the stretched 16 y50"},
      {3, 1, 0, 100.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 25.200000777840614, 791.52,
       31.40952284001577, "code 3 cyclic N 100: stretched 2.2, beyond"},
      {3, 1, 0, 0.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.0, 0.0, 15546032504075.059,
       "code 3 cyclic N 0 counts one, y = 0"},
      {3, 1, 0, 0.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 1e-15, 0.0874217651979381,
       15546032504075.059, "code 3 cyclic N 0 counts one, below 1e-14"},
      {3, 1, 0, 0.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.42000001296401024, 395.76,
       942.2856852004732, "code 3 cyclic N 0 counts one, y50"},
      {3, 1, 0, 0.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 1.680000051856041, 559.6891594447761,
       333.1482989101335, "code 3 cyclic N 0 counts one, 4 y50"},
      {3, 1, 0, 0.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 6.720000207424164, 791.52,
       117.78571065005914, "code 3 cyclic N 0 counts one, 16 y50"},
      {3, 1, 0, 0.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 6.720000207424164, 791.52,
       117.78571065005914, "code 3 cyclic N 0 counts one, yref"},
      {3, 1, 0, 0.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 25.200000777840614, 791.52,
       31.40952284001577, "code 3 cyclic N 0 counts one, beyond"},
      {3, 2, 1, 1.0, 0.6, 9.0, 100.0, 0.0, 0.0, 8.0, 0.0, 0.0, 29013388321360.574,
       "code 3 SI static, 9 c b, y = 0"},
      {3, 2, 1, 1.0, 0.6, 9.0, 100.0, 0.0, 0.0, 8.0, 1e-15, 0.16315427236896102, 29013388321360.574,
       "code 3 SI static, 9 c b, below 1e-14"},
      {3, 2, 1, 1.0, 0.6, 9.0, 100.0, 0.0, 0.0, 8.0, 0.007499999832361937, 270.0, 36000.00080466272,
       "code 3 SI static, 9 c b, y50"},
      {3, 2, 1, 1.0, 0.6, 9.0, 100.0, 0.0, 0.0, 8.0, 0.029999999329447746, 381.8376618407357,
       12727.92234584909, "code 3 SI static, 9 c b, 4 y50"},
      {3, 2, 1, 1.0, 0.6, 9.0, 100.0, 0.0, 0.0, 8.0, 0.11999999731779099, 540.0, 4500.00010058284,
       "code 3 SI static, 9 c b, 16 y50"},
      {3, 2, 1, 1.0, 0.6, 9.0, 100.0, 0.0, 0.0, 8.0, 0.4499999899417162, 540.0, 1200.0000268220908,
       "code 3 SI static, 9 c b, beyond"},
      {3, 3, 0, 10.0, 24.0, 0.04, 10.0, 0.006, 0.0, 60.0, 0.0, 0.0, 21996417890192.938,
       "code 3 generic cyclic N 10, y = 0"},
      {3, 3, 0, 10.0, 24.0, 0.04, 10.0, 0.006, 0.0, 60.0, 1e-15, 0.10998208904124948,
       21996417890192.938, "code 3 generic cyclic N 10, below 1e-14"},
      {3, 3, 0, 10.0, 24.0, 0.04, 10.0, 0.006, 0.0, 60.0, 0.36, 479.06847127981666,
       1330.7457535550463, "code 3 generic cyclic N 10, y50"},
      {3, 3, 0, 10.0, 24.0, 0.04, 10.0, 0.006, 0.0, 60.0, 1.44, 677.5051293892623,
       470.4896731869877, "code 3 generic cyclic N 10, 4 y50"},
      {3, 3, 0, 10.0, 24.0, 0.04, 10.0, 0.006, 0.0, 60.0, 5.76, 958.1369425596333,
       166.3432191943808, "code 3 generic cyclic N 10, 16 y50"},
      {3, 3, 0, 10.0, 24.0, 0.04, 10.0, 0.006, 0.0, 60.0, 9.216000137329102, 1077.6,
       116.92708159098403, "code 3 generic cyclic N 10, yref"},
      {3, 3, 0, 10.0, 24.0, 0.04, 10.0, 0.006, 0.0, 60.0, 21.599999999999998, 1077.6,
       49.88888888888889, "code 3 generic cyclic N 10, beyond"},
      {10, 1, 1, 1.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.0, 0.0, 6000.0,
       "code 10 English static, default k, y = 0"},
      {10, 1, 1, 1.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 1e-15, 6e-12, 6000.0,
       "code 10 English static, default k, below 1e-14"},
      {10, 1, 1, 1.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.42000001296401024, 395.76,
       942.2856852004732, "code 10 English static, default k, y50"},
      {10, 1, 1, 1.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 1.680000051856041, 559.6891594447761,
       333.1482989101335, "code 10 English static, default k, 4 y50"},
      {10, 1, 1, 1.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 6.720000207424164, 791.52,
       117.78571065005914, "code 10 English static, default k, 16 y50"},
      {10, 1, 1, 1.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 25.200000777840614, 791.52,
       31.40952284001577, "code 10 English static, default k, beyond"},
      {10, 1, 1, 1.0, 24.0, 0.04, 10.0, 0.0, 0.0, 12.0, 0.008400000259280204, 50.40000155568123,
       6000.0, "code 10 English static, default k, 0.02 y50"},
      {10, 1, 1, 1.0, 24.0, 0.04, 10.0, 0.0, 1.0, 12.0, 0.0, 0.0, 12.0,
       "code 10, k 1: the k z y line, y = 0"},
      {10, 1, 1, 1.0, 24.0, 0.04, 10.0, 0.0, 1.0, 12.0, 1e-15, 1.2000000000000001e-14, 12.0,
       "code 10, k 1: the k z y line, below 1e-14"},
      {10, 1, 1, 1.0, 24.0, 0.04, 10.0, 0.0, 1.0, 12.0, 0.42000001296401024, 5.040000155568123,
       12.0, "code 10, k 1: the k z y line, y50"},
      {10, 1, 1, 1.0, 24.0, 0.04, 10.0, 0.0, 1.0, 12.0, 1.680000051856041, 20.16000062227249, 12.0,
       "code 10, k 1: the k z y line, 4 y50"},
      {10, 1, 1, 1.0, 24.0, 0.04, 10.0, 0.0, 1.0, 12.0, 6.719993487423956, 80.63992184908747, 12.0,
       "code 10, k 1: the k z y line, just below 16 y50"},
      {10, 1, 1, 1.0, 24.0, 0.04, 10.0, 0.0, 1.0, 12.0, 6.720000207424164, 80.64000248908997, 12.0,
       "code 10, k 1: the k z y line, at 16 y50"},
      {10, 1, 1, 1.0, 24.0, 0.04, 10.0, 0.0, 1.0, 12.0, 6.720006927424371, 80.64008312909245, 12.0,
       "code 10, k 1: the k z y line, just above 16 y50"},
      {10, 1, 1, 1.0, 24.0, 0.04, 10.0, 0.0, 1.0, 12.0, 25.200000777840614, 302.4000093340874, 12.0,
       "code 10, k 1: the k z y line, beyond"},
      {10, 1, 1, 1.0, 24.0, 0.04, 10.0, 0.0, 1.0, 12.0, 0.008400000259280204, 0.10080000311136245,
       12.0, "code 10, k 1: the k z y line, 0.02 y50"},
      {10, 1, 0, 100.0, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, 0.0, 0.0, 24000.0,
       "code 10 cyclic N 100, y = 0"},
      {10, 1, 0, 100.0, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, 1e-15, 2.4e-11, 24000.0,
       "code 10 cyclic N 100, below 1e-14"},
      {10, 1, 0, 100.0, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, 0.42000001296401024, 589.2190200638705,
       1402.9023854205468, "code 10 cyclic N 100, y50"},
      {10, 1, 0, 100.0, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, 1.680000051856041, 833.2815293825104,
       496.00089503682597, "code 10 cyclic N 100, 4 y50"},
      {10, 1, 0, 100.0, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, 6.720000207424164, 1178.438040127741,
       175.36279817756835, "code 10 cyclic N 100, 16 y50"},
      {10, 1, 0, 100.0, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, 14.78400077676774, 1435.1999999999998,
       97.07791697734075, "code 10 cyclic N 100, yref"},
      {10, 1, 0, 100.0, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, 25.200000777840614, 1435.1999999999998,
       56.95237919444945, "code 10 cyclic N 100, beyond"},
      {10, 1, 0, 100.0, 24.0, 0.04, 10.0, 0.0, 0.0, 120.0, 0.008400000259280204, 201.60000622272491,
       24000.0, "code 10 cyclic N 100, 0.02 y50"},
      {10, 2, 0, 1.0, 0.6, 9.0, 30.0, 0.0, 0.0, 1.5, 0.0, 0.0, 40717.06640625,
       "code 10 SI cyclic N 1, y = 0"},
      {10, 2, 0, 1.0, 0.6, 9.0, 30.0, 0.0, 0.0, 1.5, 1e-15, 4.0717066406250004e-11, 40717.06640625,
       "code 10 SI cyclic N 1, below 1e-14"},
      {10, 2, 0, 1.0, 0.6, 9.0, 30.0, 0.0, 0.0, 1.5, 0.016499999910593033, 42.3, 2563.636377527694,
       "code 10 SI cyclic N 1, y50"},
      {10, 2, 0, 1.0, 0.6, 9.0, 30.0, 0.0, 0.0, 1.5, 0.06599999964237213, 59.82123368838192,
       906.3823335231743, "code 10 SI cyclic N 1, 4 y50"},
      {10, 2, 0, 1.0, 0.6, 9.0, 30.0, 0.0, 0.0, 1.5, 0.2639999985694885, 84.6, 320.45454719096176,
       "code 10 SI cyclic N 1, 16 y50"},
      {10, 2, 0, 1.0, 0.6, 9.0, 30.0, 0.0, 0.0, 1.5, 0.2639999985694885, 84.6, 320.45454719096176,
       "code 10 SI cyclic N 1, yref"},
      {10, 2, 0, 1.0, 0.6, 9.0, 30.0, 0.0, 0.0, 1.5, 0.989999994635582, 84.6, 85.4545459175898,
       "code 10 SI cyclic N 1, beyond"},
      {10, 2, 0, 1.0, 0.6, 9.0, 30.0, 0.0, 0.0, 1.5, 0.00032999999821186065, 13.43663184125471,
       40717.06640625, "code 10 SI cyclic N 1, 0.02 y50"},
      // No cycles (0) or a negative count count as one, locally: the curve
      // of N 1 above, and NCYCL keeps what the case holds.
      {10, 2, 0, 0.0, 0.6, 9.0, 30.0, 0.0, 0.0, 1.5, 0.016499999910593033, 42.3, 2563.636377527694,
       "code 10 SI cyclic N 0 counts one, y50"},
      {10, 2, 0, 0.0, 0.6, 9.0, 30.0, 0.0, 0.0, 1.5, 0.2639999985694885, 84.6, 320.45454719096176,
       "code 10 SI cyclic N 0 counts one, 16 y50"},
      {10, 2, 0, -2.0, 0.6, 9.0, 30.0, 0.0, 0.0, 1.5, 0.06599999964237213, 59.82123368838192,
       906.3823335231743, "code 10 SI cyclic N -2 counts one, 4 y50"},
      {10, 2, 0, -2.0, 0.6, 9.0, 30.0, 0.0, 0.0, 1.5, 0.989999994635582, 84.6, 85.4545459175898,
       "code 10 SI cyclic N -2 counts one, beyond"},
  };
  // Code 10 takes the smaller of line and curve. With the default k at 0.02 y50 the line gives
  // 6000 x 0.0084 = 50.4, under the curve's 148.8; at y50 it would give 2520, so the curve's
  // 395.76 holds. With k 1 the line is 12 y and reaches 302.4 at the largest deflection, still
  // under 791.52, so that whole group lies on the line.
  for (const Case& c : cases) {
    // k and e50 change places between the case and the soil list, as in the test with free water.
    // The generic rows are the ones with an E50 of their own: 2.5 x 0.006 x 24 = 0.36 is the y50
    // they are tried at.
    pyone(c.code, c.units, c.istat, c.b, c.x, {0, 0, 0, c.gam, c.c, c.k, c.e50, 0});
    // The count is set after the model and before the evaluation that reads it. It stretches the
    // curve along y: N 10 gives 1 + 0.6 x 1 = 1.6, so pu is reached at 16 x 0.36 x 1.6 = 9.216,
    // and N 100 gives 2.2, so it is reached at 16 x 0.42 x 2.2 = 14.784.
    RUNCTL.NCYCL = c.ncyc;
    const PyNodeOut r = pynode(c.y);
    EXPECT_EQ(r.status, 0) << c.why;
    // EXPECT_TRUE reports no more than a false condition, so both values are added to the message
    // by hand. The sign is turned because a positive deflection gives a negative reaction.
    EXPECT_TRUE(near(-r.p, c.p)) << c.why << ": p " << -r.p << " want " << c.p;
    EXPECT_TRUE(near(r.es, c.es)) << c.why << ": es " << r.es << " want " << c.es;
    // An exact comparison fits, since the count is either left as it was or set to 1. The static
    // model with N 5 must come back with 1. The cyclic rows with 0 and -2 must keep those values
    // although they are computed as N 1: an engine that wrote its substitute back into NCYCL would
    // fail here and not in the p or es checks.
    EXPECT_EQ(RUNCTL.NCYCL, c.istat == 1 ? 1.0 : c.ncyc) << c.why;
  }
}

// The lower layer's strength varies with depth, so the test can tell apart three strengths that
// coincide in a uniform layer: the one at a node, the average over the nodes and the average of
// two end points.
TEST(StiffClay, TwoLayersIntegralEquivalentDepthAndAverageStrength) {
  // Soft clay (c 5 psi) from X 0 to 60 over a stiff clay whose strength
  // grows from 10 psi at X 60 to 48 psi at X 1200; nodes every 24 in, the
  // stiff layer's first at X 72. Code 2: a trapezoid of pc times the
  // residual factor, equivalent depth by 40 steps; codes 3 and 10: h pu
  // after the first node, the closed-form equivalent depth. At X 120 the
  // analysis averages c over the layer's nodes (72 .. 120: 11.2 psi), the
  // report mode between the layer top and the node (60, 120: 11 psi).
  struct Case {
    int code;
    // For codes 3 and 10 eqdtop solves 748.8 z + 3.08 z^2 = 23258.88, the resistance of the clay
    // above, which gives z = 27.867. Here 748.8 is 3 c b and 3.08 is (0.04 x 24 + 0.5 c) / 2 with
    // c = 10.4 psi, the strength at the layer's first node at X 72 and not the 10 psi at its top.
    // Code 2 matches the same resistance with its reduced pc and gets a much greater depth,
    // 130.68.
    double eqdtop, puint2;
  } cases[] = {{2, 130.67878971598364, 51449.5717017262},
               {3, 27.8672561300801, 312426.8341791207},
               {10, 27.8672561300801, 312426.8341791207}};
  for (const Case& c : cases) {
    pyreset(1);
    pyprop(24, 10, 24);
    pypile(1, 0, 0);
    // The k of 1e9 lifts the line k z y of code 10 far above its curve. That is why codes 3 and 10
    // share their expected values, and a smaller k could make the line govern p.
    pysoil({{1, 0, 60, 0.04, 5, 0, 0, 0.5}, {c.code, 60, 1200, 0.04, 10, 1e9, 0, 0}});
    // The entry holds the strength at the bottom of the second layer, set once pysoil has put in
    // the layers. The strength then runs as 10 + 38 (X - 60) / 1140: 10.4 psi at X 72, 11.2 at X
    // 96 and 12 at X 120.
    SOILCRV.CRVC[4] = 48;
    const double y50 = 0.42000001296401024; // 2.5 x 0.007 (c 12 psi) x 24
    // Node 1 is the head, so node 6 lies at X = 5 x 24 = 120. At a deflection of y50 the curve of
    // codes 3 and 10 gives half of pu, and p can be checked without the fourth root.
    const PyNodeOut r = pynode(y50, 6);
    // The integrals and depths read below are results of this evaluation, so a failure ends the
    // test here.
    ASSERT_EQ(r.status, 0) << c.code;
    // The soft clay's value does not depend on the code below it. It equals 24 x (443.04 +
    // 526.08), the spacing times pu at the nodes X 24 and X 48, with pu = 360 + 3.46 X.
    EXPECT_TRUE(near(PYWORDS.PUINT[1][1], 23258.880000000005)) << c.code;
    EXPECT_TRUE(near(PYWORDS.EQDTOP[1][2], c.eqdtop)) << c.code << ": " << PYWORDS.EQDTOP[1][2];
    EXPECT_TRUE(near(PYWORDS.PUINT[1][2], c.puint2)) << c.code << ": " << PYWORDS.PUINT[1][2];
    if (c.code == 2) continue; // pc is 11 c b at X 120 whatever the average
    // pu is 3 x 11.2 x 24 + 0.04 x 24 x 120 + 0.5 x 11.2 x 87.867 = 806.4 + 115.2 + 492.06 =
    // 1413.66. The weight term uses the true depth of 120, the last term the equivalent depth 120
    // - 60 + 27.867. The average strength enters here, while y50 rests on the 12 psi at the node.
    EXPECT_TRUE(near(-r.p, 0.5 * 1413.6566343284485)) << c.code << ": " << -r.p;
    // The same model is now switched to report mode for X 120 in layer 2. It follows the analysis
    // without a reset, so the layers and the changed strength at the bottom still apply.
    pyreport(1, 120, 2, 1, 1);
    // The report takes its deflection from this table and not from the argument of pynode, which
    // is 0.0 below. With y50 in the first entry the stored reaction is again half of pu.
    CRVOPT.CRVY[1] = y50;
    ASSERT_EQ(pynode(0.0).status, 0);
    // With 11 psi in place of 11.2, pu is 792 + 115.2 + 0.5 x 11 x 87.867 = 1390.47. The
    // difference of about 23 from the analysis is far beyond the bound of near, so the two
    // averages cannot be confused. The report stores the reaction as a positive number, hence no
    // change of sign.
    EXPECT_TRUE(near(PYSTATE.PYPTP[1], 0.5 * 1390.4699087154404)) << c.code;
    // The report also records the code of the layer it used, which has to be that of the lower
    // clay and not the 1 of the layer above.
    EXPECT_EQ(PYSTATE.CRVCODE, c.code);
  }
}

TEST(StiffClay, PrintMode) {
  TempDir tmp;
  // Two nodes go into one capture, first English static at X 120 and then SI cyclic at 1.5 m, so
  // one pair of golden files covers both loadings and both unit systems. Their order is part of
  // the expected text.
  const PyText w = pycapture([] {
    pyone(2, 1, 1, 24, 120, {0, 0, 0, 0.04, 10, 0, 0, 0});
    // The report request names the depth that was given to the model and follows it, and pynode
    // then does the printing. Its deflection of 0.0 plays no part in the list.
    pyreport(1, 120, 1, 0);
    EXPECT_EQ(pynode(0.0).status, 0);
    pyone(2, 2, 0, 0.6, 1.5, {0, 0, 0, 9, 100, 0, 0, 0});
    pyreport(1, 1.5, 1, 0);
    EXPECT_EQ(pynode(0.0).status, 0);
  });
  EXPECT_EQ(w.echo, pygolden("py_stiffwater.echo.txt"));
  EXPECT_EQ(w.plot, pygolden("py_stiffwater.plot.txt"));
  // The second pair of golden files joins codes 3 and 10, the two criteria without free water:
  // first the plain curve, then the one with an initial k, here with the SI default as k is 0.
  const PyText d = pycapture([] {
    pyone(3, 1, 1, 24, 12, {0, 0, 0, 0.04, 10, 0, 0, 0});
    pyreport(1, 12, 1, 0);
    EXPECT_EQ(pynode(0.0).status, 0);
    pyone(10, 2, 0, 0.6, 1.5, {0, 0, 0, 9, 30, 0, 0, 0});
    // The count is set for this node, before its report is requested and evaluated; with cyclic
    // loading the printed curve is stretched by 2.2. The static node before it needs no count.
    RUNCTL.NCYCL = 100;
    pyreport(1, 1.5, 1, 0);
    EXPECT_EQ(pynode(0.0).status, 0);
  });
  EXPECT_EQ(d.echo, pygolden("py_stiffdry.echo.txt"));
  EXPECT_EQ(d.plot, pygolden("py_stiffdry.plot.txt"));
}

TEST(StiffClay, PrintFlagMinusOneStillPrintsAndReturns) {
  // A p-y print option of -1 in report mode is taken as print mode.
  TempDir tmp;
  // The single node is the first of the two in the print-mode test, with the same model, so its
  // text must match the start of that golden file.
  const PyText w = pycapture([] {
    pyone(2, 1, 1, 24, 120, {0, 0, 0, 0.04, 10, 0, 0, 0});
    pyreport(1, 120, 1, 0);
    // The option is changed after pyreport and before pynode, so the evaluation sees -1 together
    // with the rest of the report request.
    OPTIONS.IPYPRT = -1;
    EXPECT_EQ(pynode(0.0).status, 0);
  });
  const std::string gold = pygolden("py_stiffwater.echo.txt");
  // The golden text goes on with the SI node, so it is cut to the length of what was printed here.
  // If the output were longer than the file, substr would return the whole file and the comparison
  // would fail.
  EXPECT_EQ(w.echo, gold.substr(0, w.echo.size()));
  // An empty echo would equal an empty prefix and pass the comparison above; the minimum length
  // excludes that and a list that breaks off early.
  EXPECT_GT(w.echo.size(), 1000u);
}

TEST(StiffClay, ValuesWithoutDefaultEndTheRun) {
  // Generic units have no default E50 or k: an E50 that is not positive
  // (y50 of 0) or a negative k ends the run with status 43 and a block
  // naming the layer and the field; k = 0 is no resistance.
  struct Case {
    // One value is bad in each row and the other checked value is acceptable, so the field named
    // in the block is unambiguous. Both kinds of E50 that are not positive occur, 0 and -0.01; the
    // rows with k -1 carry a usable E50 of 0.005.
    int code;
    double e50, k;
    const char* field;
  } cases[] = {{2, 0, 100, "FIELD: E50"},
               {3, -0.01, 0, "FIELD: E50"},
               {10, 0, 100, "FIELD: E50"},
               {2, 0.005, -1, "FIELD: K (P-Y MODULUS)"},
               {10, 0.005, -1, "FIELD: K (P-Y MODULUS)"}};
  for (const Case& c : cases) {
    // The directory object is made anew in each round and lives until the round's file has been
    // read.
    TempDir tmp;
    ASSERT_EQ(stream_open(LUNRUN, "run.txt", STR_TEXT), 0);
    // Units 3 are needed, as a default would otherwise replace the 0. The list takes k before e50,
    // the reverse of the order in the struct.
    pyone(c.code, 3, 1, 24, 60, {0, 0, 0, 0.04, 10, c.k, c.e50, 0});
    EXPECT_EQ(pynode(0.1).status, IRS_VALUE) << c.code;
    // Closing comes before reading, so that the whole block has reached the file.
    stream_close(LUNRUN);
    const std::string run = readtext("run.txt");
    // The code is part of the text searched for, so a block that names another criterion fails. A
    // search and not an equality is used, which leaves the rest of the block free to change.
    EXPECT_NE(run.find("SOIL LAYER 1, SOIL CODE " + std::to_string(c.code)), std::string::npos)
        << run;
    EXPECT_NE(run.find(c.field), std::string::npos) << run;
  }
  // This is the limit between the two outcomes: k = 0 is accepted where -1 ends the run. E50 is
  // 0.005, so the curve itself is valid and k alone decides. No runtime file is needed, since
  // nothing is expected to be reported.
  pyone(10, 3, 1, 24, 60, {0, 0, 0, 0.04, 10, 0, 0.005, 0});
  const PyNodeOut r = pynode(0.1);
  EXPECT_EQ(r.status, 0);
  // The comparison is exact because the smaller of the curve and a line of slope 0 is 0 itself,
  // not a small remainder. A negative zero would compare equal too.
  EXPECT_EQ(r.p, 0.0) << "k = 0: the line k z y is 0";
}
