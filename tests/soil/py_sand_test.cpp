// The sand criterion (soil code 4) through PYGEN. Expected values come from
// tests/soil/data/pyref.py, a separate script of the Reese, Cox and Koop
// sand curves with the engine's single-precision constants (tables "sand",
// "sand_report", "sand_under_clay"); the golden report files are written
// by the same script from the report layouts.
#include "control/test_support.h"
#include "soil/pymodel.h"

#include "base/status.h"
#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/pystate.h"
#include "records/pywords.h"
#include "records/runctl.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The tolerance is absolute near zero and relative for large values: a wanted 0 allows 1e-10, a
// wanted 27365.18 allows about 2.7e-6. A NaN result fails, because a comparison with NaN is false.
bool near(double got, double want) {
  return std::fabs(got - want) <= 1e-10 * (1 + std::fabs(want));
}

} // namespace

// Each row sets up one node, asks for the reaction at one deflection and compares both p and the
// secant modulus es. The deflections follow the breakpoints: with b = 24, ym = 0.4 and yu = 0.9,
// so 0.65 is the middle of the straight line and 2.7 is three times yu, while "just below" and
// "just above" are a breakpoint changed by one part in a million. Changing b in a row therefore
// means choosing its y again and recomputing p and es.
TEST(Sand, CurveAgainstTheScript) {
  // Nodes at the depth x (z = x, one layer), every segment of the curve and
  // both sides of each breakpoint; A and B at z/b 0.25 and 8 (2.655, 1.985;
  // 0.88, 0.50 static); the wedge (pst) above 407 in and the flow-around
  // resistance (psd) below it for 35 degrees and 24 in; default k by the
  // API fit above and below the water table; no default in generic units.
  struct Case {
    // Units 1 are English, 2 SI and 3 generic. An istat of 1 is static loading and 0 is cyclic,
    // the opposite of what a flag named for a state might suggest.
    int units, istat;
    // A k of 0 asks for the default in units 1 and 2 but is taken as a true 0 in units 3. The
    // default shows in es at y = 0, which is k times x: 855.162 / 6 and 27365.18 / 192 both give
    // 142.527. The wanted p is positive for a positive y.
    double b, gam, phi, k, x, y, p, es;
    const char* why;
  } cases[] = {
      {1, 1, 24.0, 0.06, 35.0, 0.0, 6.0, 0.0, 0.0, 855.1620209813118,
       "English static, z/b 0.25, y = 0"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 6.0, 1e-15, 8.551620209813118e-13, 855.1620209813118,
       "English static, z/b 0.25, below 1e-14"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 6.0, 0.023373986147775184, 19.988545232520615,
       855.1620209813119, "English static, z/b 0.25, initial line"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 6.0, 0.04674792554757807, 39.977050487950756, 855.1620209813117,
       "English static, z/b 0.25, just below yk"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 6.0, 0.04674797229555037, 39.97709046504123, 855.1620209813119,
       "English static, z/b 0.25, at yk"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 6.0, 0.04674801904352266, 39.97710125985664, 855.1613967350733,
       "English static, z/b 0.25, just above yk"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 6.0, 0.2233739861477752, 60.98613468450294, 273.0225472367986,
       "English static, z/b 0.25, parabola"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 6.0, 0.3999996, 71.37641794988754, 178.44122331594215,
       "English static, z/b 0.25, just below ym"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 6.0, 0.4, 71.37643722332685, 178.4410930583171,
       "English static, z/b 0.25, at ym"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 6.0, 0.4000004, 71.37645649675912, 178.440962800935,
       "English static, z/b 0.25, just above ym"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 6.0, 0.65, 83.42233239750796, 128.34204984231994,
       "English static, z/b 0.25, straight line"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 6.0, 0.8999990999999999, 95.46818420646645, 106.07586630527348,
       "English static, z/b 0.25, just below yu"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 6.0, 0.9, 95.46822757168907, 106.07580841298785,
       "English static, z/b 0.25, at yu"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 6.0, 0.9000009, 95.46822757168907, 106.07570233728552,
       "English static, z/b 0.25, just above yu"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 6.0, 2.7, 95.46822757168907, 35.35860280432928,
       "English static, z/b 0.25, beyond yu"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 192.0, 0.0, 0.0, 27365.184671401978,
       "English static, z/b 8, y = 0"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 192.0, 1e-15, 2.736518467140198e-11, 27365.184671401978,
       "English static, z/b 8, below 1e-14"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 192.0, 0.013077117075003804, 357.8577237270232,
       27365.18467140198, "English static, z/b 8, initial line"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 192.0, 0.21307711707500382, 2562.271966643529,
       12025.092144181777, "English static, z/b 8, parabola"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 192.0, 0.65, 5185.688205202021, 7977.981854156955,
       "English static, z/b 8, straight line"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 192.0, 2.7, 6613.6313211864, 2449.4930819208885,
       "English static, z/b 8, beyond yu"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 400.0, 0.0, 0.0, 57010.80139875412,
       "English static above the switch: pst, y = 0"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 400.0, 1e-15, 5.7010801398754126e-11, 57010.80139875412,
       "English static above the switch: pst, below 1e-14"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 400.0, 0.07156953189455355, 4080.236369042191,
       57010.80139875412, "English static above the switch: pst, initial line"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 400.0, 0.2715695318945536, 12045.200178641791,
       44354.019004307025, "English static above the switch: pst, parabola"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 400.0, 0.65, 21035.164162984118, 32361.791019975564,
       "English static above the switch: pst, straight line"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 400.0, 2.7, 26827.455691426352, 9936.094700528278,
       "English static above the switch: pst, beyond yu"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 420.0, 0.0, 0.0, 59861.341468691826,
       "English static below the switch: psd, y = 0"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 420.0, 1e-15, 5.986134146869184e-11, 59861.341468691826,
       "English static below the switch: psd, below 1e-14"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 420.0, 0.07459777279219774, 4465.522749917638,
       59861.34146869183, "English static below the switch: psd, initial line"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 420.0, 0.27459777279219777, 12941.556753726427,
       47129.139548848296, "English static below the switch: psd, parabola"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 420.0, 0.65, 22448.65353600261, 34536.39005538863,
       "English static below the switch: psd, straight line"},
      {1, 1, 24.0, 0.06, 35.0, 0.0, 420.0, 2.7, 28630.16677231654, 10603.765471228347,
       "English static below the switch: psd, beyond yu"},
      {1, 0, 24.0, 0.06, 35.0, 0.0, 6.0, 0.0, 0.0, 855.1620209813118,
       "English cyclic, z/b 0.25, y = 0"},
      {1, 0, 24.0, 0.06, 35.0, 0.0, 6.0, 1e-15, 8.551620209813118e-13, 855.1620209813118,
       "English cyclic, z/b 0.25, below 1e-14"},
      {1, 0, 24.0, 0.06, 35.0, 0.0, 6.0, 0.0046734375351668005, 3.9965462875031617,
       855.1620209813118, "English cyclic, z/b 0.25, initial line"},
      {1, 0, 24.0, 0.06, 35.0, 0.0, 6.0, 0.2046734375351668, 18.68923675336838, 91.31246818560524,
       "English cyclic, z/b 0.25, parabola"},
      {1, 0, 24.0, 0.06, 35.0, 0.0, 6.0, 0.65, 26.339162945590296, 40.521789147061995,
       "English cyclic, z/b 0.25, straight line"},
      {1, 0, 24.0, 0.06, 35.0, 0.0, 6.0, 2.7, 30.2046374259139, 11.186902750338481,
       "English cyclic, z/b 0.25, beyond yu"},
      {1, 0, 24.0, 0.03, 30.0, 0.0, 60.0, 0.0, 0.0, 2072.6950469613075,
       "English cyclic below water, y = 0"},
      {1, 0, 24.0, 0.03, 30.0, 0.0, 60.0, 1e-15, 2.072695046961308e-12, 2072.6950469613075,
       "English cyclic below water, below 1e-14"},
      {1, 0, 24.0, 0.03, 30.0, 0.0, 60.0, 0.04264806772357489, 88.39643873312409,
       2072.6950469613075, "English cyclic below water, initial line"},
      {1, 0, 24.0, 0.03, 30.0, 0.0, 60.0, 0.2426480677235749, 222.09035081682728, 915.27764016581,
       "English cyclic below water, parabola"},
      {1, 0, 24.0, 0.03, 30.0, 0.0, 60.0, 0.65, 281.4560806817481, 433.0093548949971,
       "English cyclic below water, straight line"},
      {1, 0, 24.0, 0.03, 30.0, 0.0, 60.0, 2.7, 315.23081649881357, 116.75215425881983,
       "English cyclic below water, beyond yu"},
      {2, 1, 0.6, 9.0, 32.0, 0.0, 3.0, 0.0, 0.0, 44485.78641593456, "SI static, y = 0"},
      {2, 1, 0.6, 9.0, 32.0, 0.0, 3.0, 1e-15, 4.4485786415934565e-11, 44485.78641593456,
       "SI static, below 1e-14"},
      {2, 1, 0.6, 9.0, 32.0, 0.0, 3.0, 0.0001630541463949461, 7.253591930758098, 44485.78641593456,
       "SI static, initial line"},
      {2, 1, 0.6, 9.0, 32.0, 0.0, 3.0, 0.005163054146394946, 77.78688257920598, 15066.059811423815,
       "SI static, parabola"},
      {2, 1, 0.6, 9.0, 32.0, 0.0, 3.0, 0.01625, 160.4494336057688, 9873.811298816541,
       "SI static, straight line"},
      {2, 1, 0.6, 9.0, 32.0, 0.0, 3.0, 0.0675, 204.63116129836627, 3031.5727599757965,
       "SI static, beyond yu"},
      {2, 0, 0.6, 19.0, 38.0, 0.0, 3.0, 0.0, 0.0, 170547.52830526436,
       "SI cyclic above water, y = 0"},
      {2, 0, 0.6, 19.0, 38.0, 0.0, 3.0, 1e-15, 1.7054752830526438e-10, 170547.52830526436,
       "SI cyclic above water, below 1e-14"},
      {2, 0, 0.6, 19.0, 38.0, 0.0, 3.0, 0.0003671051873779939, 62.60888233535779,
       170547.52830526436, "SI cyclic above water, initial line"},
      {2, 0, 0.6, 19.0, 38.0, 0.0, 3.0, 0.005367105187377994, 325.34738460379134, 60618.78298359458,
       "SI cyclic above water, parabola"},
      {2, 0, 0.6, 19.0, 38.0, 0.0, 3.0, 0.01625, 570.1844961563284, 35088.27668654328,
       "SI cyclic above water, straight line"},
      {2, 0, 0.6, 19.0, 38.0, 0.0, 3.0, 0.0675, 701.7655264181934, 10396.526317306569,
       "SI cyclic above water, beyond yu"},
      {3, 1, 24.0, 0.06, 35.0, 25.0, 60.0, 0.0, 0.0, 1500.0, "generic k 25: yk beyond ym, y = 0"},
      {3, 1, 24.0, 0.06, 35.0, 25.0, 60.0, 1e-15, 1.5e-12, 1500.0,
       "generic k 25: yk beyond ym, below 1e-14"},
      {3, 1, 24.0, 0.06, 35.0, 25.0, 60.0, 0.2, 300.0, 1500.0,
       "generic k 25: yk beyond ym, initial line, no parabola"},
      {3, 1, 24.0, 0.06, 35.0, 25.0, 60.0, 0.3999996, 599.9994, 1500.0,
       "generic k 25: yk beyond ym, just below ym"},
      {3, 1, 24.0, 0.06, 35.0, 25.0, 60.0, 0.4, 600.0, 1500.0, "generic k 25: yk beyond ym, at ym"},
      {3, 1, 24.0, 0.06, 35.0, 25.0, 60.0, 0.4000004, 600.0006, 1500.0,
       "generic k 25: yk beyond ym, just above ym"},
      {3, 1, 24.0, 0.06, 35.0, 25.0, 60.0, 0.65, 975.0, 1500.0,
       "generic k 25: yk beyond ym, straight line"},
      {3, 1, 24.0, 0.06, 35.0, 25.0, 60.0, 0.8999990999999999, 1152.551232322244, 1280.61376097181,
       "generic k 25: yk beyond ym, just below yu"},
      {3, 1, 24.0, 0.06, 35.0, 25.0, 60.0, 0.9, 1152.5518563869061, 1280.613173763229,
       "generic k 25: yk beyond ym, at yu"},
      {3, 1, 24.0, 0.06, 35.0, 25.0, 60.0, 0.9000009, 1152.5518563869061, 1280.6118931513358,
       "generic k 25: yk beyond ym, just above yu"},
      {3, 1, 24.0, 0.06, 35.0, 25.0, 60.0, 0.5276038856588164, 791.4058284882246, 1500.0,
       "generic k 25: yk beyond ym, below the line's crossing"},
      {3, 1, 24.0, 0.06, 35.0, 25.0, 60.0, 0.7776038856588164, 1067.6817566816776,
       1373.0406655274053, "generic k 25: yk beyond ym, above it"},
      {3, 1, 24.0, 0.06, 35.0, 25.0, 60.0, 2.7, 1152.5518563869061, 426.87105792107633,
       "generic k 25: yk beyond ym, beyond yu"},
      {3, 1, 24.0, 0.06, 35.0, 0.0, 60.0, 0.0, 0.0, 0.0, "generic k 0: no resistance, y = 0"},
      {3, 1, 24.0, 0.06, 35.0, 0.0, 60.0, 1e-15, 0.0, 0.0,
       "generic k 0: no resistance, below 1e-14"},
      {3, 1, 24.0, 0.06, 35.0, 0.0, 60.0, 0.2, 0.0, 0.0,
       "generic k 0: no resistance, initial line"},
      {3, 1, 24.0, 0.06, 35.0, 0.0, 60.0, 0.65, 0.0, 0.0,
       "generic k 0: no resistance, straight line"},
      {3, 1, 24.0, 0.06, 35.0, 0.0, 60.0, 2.7, 0.0, 0.0, "generic k 0: no resistance, beyond yu"},
  };
  // The checks in the loop do not stop it, so one run reports every row that disagrees, each with
  // its label.
  for (const Case& c : cases) {
    // The soil values go by position, in the order used by the layer rows of the last test: the
    // fourth is the unit weight, the sixth k and the ninth the friction angle. A value moved by
    // one place would still compile and describe another soil.
    pyone(4, c.units, c.istat, c.b, c.x, {0, 0, 0, c.gam, 0, c.k, 0, 0, c.phi});
    const PyNodeOut r = pynode(c.y);
    EXPECT_EQ(r.status, 0) << c.why;
    // The reaction opposes the deflection, so r.p is negative for a positive y and is negated
    // before the comparison with the table.
    EXPECT_TRUE(near(-r.p, c.p)) << c.why << ": p " << -r.p << " want " << c.p;
    // The modulus es is a secant, p / y, and not the slope of the curve: beyond yu, where p stays
    // at 95.468, y = 2.7 wants 95.468 / 2.7 = 35.359. Below 1e-14 the division is avoided and k z
    // is wanted instead.
    EXPECT_TRUE(near(r.es, c.es)) << c.why << ": es " << r.es << " want " << c.es;
  }
}

TEST(Sand, PrintModeAtTwoDepths) {
  // English, 35 degrees, 0.06 pci, 24 in: at 10 ft with the default k the
  // list starts 0, yk / 2, yk; at 5 ft with k 25 pci the initial line meets
  // no parabola (yk beyond ym) and the list starts 0, ym / 20, ym / 10.
  TempDir tmp;
  // Both depths are printed inside one capture, so each golden file holds the 120 in curve
  // followed by the 60 in curve. Changing the order of the loop would break the comparison.
  const PyText r = pycapture([] {
    for (const double x : {120.0, 60.0}) {
      // The depth given here stays 120 in both rounds; the depth of the printed curve is the x
      // passed to pyreport. The k of 25 goes with x = 60 only, where it moves yk beyond ym.
      pyone(4, 1, 1, 24, 120, {0, 0, 0, 0.06, 0, x == 60 ? 25.0 : 0.0, 0, 0, 35});
      pyreport(1, x, 1, 0);
      // The node's own deflection is 0 here, as the printed list supplies its own deflections.
      EXPECT_EQ(pynode(0.0).status, 0);
    }
  });
  // The text is compared whole, so a changed space, heading or last digit fails the test as much
  // as a changed value does.
  EXPECT_EQ(r.echo, pygolden("py_sand_en.echo.txt"));
  EXPECT_EQ(r.plot, pygolden("py_sand_en.plot.txt"));
}

TEST(Sand, CurveFileModeLeavesFactoredPoints) {
  // Group factors 0.5 (p) and 2 (y) act on the stored points; the curve
  // kind is 4. The node at z/b 8 of the case table: y = yk / 2 on the
  // initial line and 0.65 in on the straight line.
  TempDir tmp;
  // The echo stream is opened before the node is computed so that any printed table would land in
  // this file; the check below that it is empty shows that this mode prints none.
  stream_open(LUNECH, "echo.txt", STR_TEXT);
  pyone(4, 1, 1, 24, 192, {0, 0, 0, 0.06, 0, 0, 0, 0, 35});
  // The factors are set before pynode runs, since they act while the points are being stored. Both
  // are different from 1 and from each other, so swapping them would show.
  PILEDAT.RFP1[1] = 0.5;
  PILEDAT.RFY1[1] = 2;
  // Against the print test, the fourth argument is 1 instead of 0, which selects the stored points
  // in place of the printed table. The final 2 agrees with the two deflections set on the next
  // line.
  pyreport(1, 192, 1, 1, 2);
  // These are the deflections before the y factor is applied, and the arrays are filled from index
  // 1.
  CRVOPT.CRVY[1] = 0.013077117075003804, CRVOPT.CRVY[2] = 0.65;
  EXPECT_EQ(pynode(0.0).status, 0);
  // The stream is closed before the file is read back, so that buffered text could not be missed.
  stream_close(LUNECH);
  EXPECT_EQ(readtext("echo.txt"), "");
  EXPECT_EQ(PYSTATE.CRVCODE, 4);
  EXPECT_EQ(PYSTATE.CRVGEN, 1);
  EXPECT_DOUBLE_EQ(PYSTATE.CRVDEP, 192);
  // The curve is evaluated at the unfactored deflection and the factors are applied to the result.
  // The second point is thus p at 0.65, not at 0.325: it is stored as y = 2 * 0.65 = 1.3 with p =
  // 0.5 * 5185.688 = 2592.844.
  EXPECT_DOUBLE_EQ(PYSTATE.PYPTY[1], 2 * 0.013077117075003804);
  EXPECT_TRUE(near(PYSTATE.PYPTP[1], 0.5 * 357.8577237270232));
  EXPECT_DOUBLE_EQ(PYSTATE.PYPTY[2], 1.3);
  EXPECT_TRUE(near(PYSTATE.PYPTP[2], 0.5 * 5185.688205202021));
}

TEST(Sand, NoFrictionAngleGivesNoResistance) {
  // A friction angle of 0 leaves no wedge and no flow-around resistance:
  // the springs are 0, never the 0/0 of the curve parameters.
  for (int istat : {1, 0})
    for (double y : {0.0, 1e-15, 0.1, 5.0}) {
      // A k of 100 at a depth of 60 gives k z = 6000, a nonzero start modulus, so a zero reaction
      // can only come from the missing friction angle and not from k.
      pyone(4, 1, istat, 24, 60, {0, 0, 0, 0.06, 0, 100, 0, 0, 0});
      const PyNodeOut r = pynode(y);
      EXPECT_EQ(r.status, 0);
      // The zero is exact. At y = 1e-15 the product k z y would be 6e-12, which fails here, so in
      // this case es is not p / y.
      EXPECT_EQ(r.p, 0.0) << y;
      EXPECT_TRUE(std::isfinite(r.es)) << y;
      EXPECT_EQ(y < 1e-14 ? 6000.0 : 0.0, r.es) << y << ": Es = k z below 1e-14";
    }
}

TEST(Sand, NegativeKWithoutDefaultEndsTheRun) {
  // Generic units have no default k: a negative one would give negative
  // reactions. The run ends with status 43 and a block naming the layer.
  TempDir tmp;
  // The run log must be open before pynode is called, because the fatal block is written to it
  // during that call.
  ASSERT_EQ(stream_open(LUNRUN, "run.txt", STR_TEXT), 0);
  pyone(4, 3, 1, 24, 60, {0, 0, 0, 0.06, 0, -5, 0, 0, 35});
  // The refusal comes back as the node's status, so the test continues and can read the log.
  EXPECT_EQ(pynode(0.1).status, IRS_VALUE);
  stream_close(LUNRUN);
  const std::string run = readtext("run.txt");
  EXPECT_NE(run.find("**** FATAL ERROR ****"), std::string::npos) << run;
  EXPECT_NE(run.find("SOIL LAYER 1, SOIL CODE 4"), std::string::npos) << run;
  EXPECT_NE(run.find("FIELD: K (P-Y MODULUS)"), std::string::npos) << run;
}

TEST(Sand, ResistanceIntegralAndEquivalentDepthUnderSoftClay) {
  // Soft clay (c 5 psi, 0.04 pci) from X 0 to 96 over sand (35 degrees,
  // 0.06 pci) to 1200; 24 in pile, nodes every 24 in. The clay's integral
  // gives the sand's equivalent depth (50 steps, the sand's A), and the
  // sand integrates h pu over its nodes after the first and reaches its
  // bottom from the last node (1200 - 240) pu.
  pyreset(1);
  // The calls go from the pile to the soil and end with pynode, which computes everything checked
  // below. Nodes lie 24 in apart from X 0, so node 5 is exactly on the layer boundary at X 96 and
  // node 6 is the first one inside the sand.
  pyprop(24, 10, 24);
  pypile(1, 0, 0);
  // Each row starts with the soil code and the X of the layer's top and bottom; the sand's top
  // repeats the clay's bottom.
  pysoil({{1, 0, 96, 0.04, 5, 0, 0, 0.5}, {4, 96, 1200, 0.06, 0, 0, 0, 0, 35}});
  const PyNodeOut r = pynode(0.1, 6);
  // This one stops the test, since the stored integrals mean nothing if the node failed.
  ASSERT_EQ(r.status, 0);
  // The indices are pile, then layer. The number equals 24 times the sum of the clay's pu at X 24,
  // 48 and 72, with pu = (3 + 0.04 x / 5 + 0.5 x / 24) * 5 * 24: 443.04 + 526.08 + 609.12 =
  // 1578.24, times 24 is 37877.76.
  EXPECT_TRUE(near(PYWORDS.PUINT[1][1], 37877.76000000001));
  // The equivalent depth is less than the real 96 in, so the sand's curves are computed as for a
  // shallower layer.
  EXPECT_TRUE(near(PYWORDS.EQDTOP[1][2], 72.6015513053917)) << PYWORDS.EQDTOP[1][2];
  EXPECT_TRUE(near(PYWORDS.PUINT[1][2], 8303287.3292781)) << PYWORDS.PUINT[1][2];
  // Node 6 is 24 in below the sand's top, so its curve uses z = 72.60 + 24 = 96.60 and not its X
  // of 120. This check fails if the equivalent depth is stored but not used.
  EXPECT_TRUE(near(-r.p, 474.6580881657124)) << "node 6 at X 120, z = EQDTOP + 24";
}
