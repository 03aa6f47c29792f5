// The unit t-z shapes and the tip q-w shape against their normalised tables
// (every decimal a single-precision constant), the band edges of the sand
// hyperbola, the write-back of a zero tmax, and the SI shapes against the
// English ones converted.
#include "soil/tzshapes.h"

#include "records/curves.h"
#include "records/input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Float-widened decimals, as the shapes use them.
double f32(double v) {
  return static_cast<double>(static_cast<float>(v));
}

struct Tables {
  std::vector<double> t = std::vector<double>(MXTZP * 3 + 1, -7.0);
  std::vector<double> z = std::vector<double>(MXTZP * 3 + 1, -7.0);
};

TEST(TzShapes, ScaledShapesFollowTheirTables) {
  struct Case {
    const char* name;
    double zr[11];
    double tr[11];
  };
  const Case cases[] = {
      {"TZDSSAND",
       {0, 0, .001, .002, .003, .005, .006, .008, .012, .016, .1},
       {0, 0, .335, .58, .72, .86, .91, .95, .965, .96, .95}},
      {"TZDSCLAY",
       {0, 0, .001, .002, .003, .005, .006, .008, .012, .016, .1},
       {0, 0, .51, .72, .9, .925, .945, .955, .925, .9, .835}},
      {"TZDPAPI",
       {0, 0, .0016, .0031, .0057, .008, .01, .02, .03, .05, .1},
       {0, 0, .3, .5, .75, .9, 1.0, .8, .8, .8, .8}},
  };
  const double d = 36.0;
  double tmax[4] = {0, 0, 2.5, 0};
  for (const Case& c : cases) {
    Tables tb;
    if (std::string(c.name) == "TZDSSAND") TZDSSAND(2, d, tb.t.data(), tb.z.data(), tmax);
    if (std::string(c.name) == "TZDSCLAY") TZDSCLAY(2, d, tb.t.data(), tb.z.data(), tmax);
    if (std::string(c.name) == "TZDPAPI") TZDPAPI(2, d, tb.t.data(), tb.z.data(), tmax);
    for (int j = 1; j <= 10; ++j) {
      EXPECT_EQ(tb.z[TZAT(2, j)], d * f32(c.zr[j])) << c.name << " z slot " << j;
      EXPECT_EQ(tb.t[TZAT(2, j)], 2.5 * f32(c.tr[j])) << c.name << " t slot " << j;
    }
    // Only slots 1..10 of column 2 are written.
    EXPECT_EQ(tb.t[TZAT(2, 11)], -7.0) << c.name;
    EXPECT_EQ(tb.z[TZAT(1, 10)], -7.0) << c.name;
    EXPECT_EQ(tb.t[TZAT(3, 1)], -7.0) << c.name;
  }
}

TEST(TzShapes, DrivenClayUsesFixedMovementsByUnitSystem) {
  const double zin[11] = {0, 0, .01, .02, .04, .06, .08, .12, .16, .5, 10};
  const double zm[11] = {0,       0,       .000254, .000508, .001016, .001524,
                         .002032, .003048, .004064, .0127,   .254};
  const double tr[11] = {0, 0, .18, .38, .79, .97, 1.0, .97, .93, .93, .93};
  double tmax[2] = {0, 4.0};
  for (int units : {1, 2, 3}) {
    OPTIONS.IUNITS = units;
    Tables tb;
    TZDPCLAY(1, tb.t.data(), tb.z.data(), tmax);
    for (int j = 1; j <= 10; ++j) {
      // Generic units take the metre movements, as SI does.
      EXPECT_EQ(tb.z[TZAT(1, j)], f32(units == 1 ? zin[j] : zm[j])) << units << " slot " << j;
      EXPECT_EQ(tb.t[TZAT(1, j)], 4.0 * f32(tr[j])) << units << " slot " << j;
    }
  }
}

// t(j) = z(j) / (z(j) / tmax + 144 / E) with E by the friction angle.
TEST(TzShapes, DrivenSandModulusBands) {
  const double slope = f32(1333.3);
  struct Case {
    double phi;
    double e;
    const char* why;
  };
  const Case cases[] = {
      {20, 6000, "below 28"},
      {28, 6000, "edge 28 stays in the first band"},
      {31, 6000 + slope * 3, "edge 31 takes the lower band (9999.9)"},
      {31.5, 10000, "flat band 31..32"},
      {32, 10000, "edge 32"},
      {34, 10000 + slope * 2, "edge 34 takes the lower band (12666.6)"},
      {35, 14000, "edge 35"},
      {36, 14000 + slope * 1, "inside 35..38"},
      {38, 14000 + slope * 3, "edge 38 takes the lower band (17999.9)"},
      {38.5, 18000, "above 38"},
  };
  OPTIONS.IUNITS = 1;
  const double zs[11] = {0, 0, .01, .02, .04, .06, .08, .12, .16, .5, 2.5};
  for (const Case& c : cases) {
    Tables tb;
    double tmax[2] = {0, 3.0};
    double phi[2] = {0, c.phi};
    TZDPSAND(1, tb.t.data(), tb.z.data(), tmax, phi);
    EXPECT_EQ(tb.t[TZAT(1, 1)], 0.0) << c.why;
    for (int j = 2; j <= 10; ++j) {
      const double z = f32(zs[j]);
      EXPECT_EQ(tb.z[TZAT(1, j)], z) << c.why;
      EXPECT_DOUBLE_EQ(tb.t[TZAT(1, j)], z / (z / 3.0 + 144 / c.e)) << c.why << " slot " << j;
    }
  }
}

TEST(TzShapes, DrivenSandRaisesAZeroTmaxAndWritesItBack) {
  OPTIONS.IUNITS = 1;
  struct Case {
    double tmax;
    double after;
    const char* why;
  };
  const Case cases[] = {{0.0, f32(0.001), "zero is raised"},
                        {f32(1e-15), f32(0.001), "1e-15 (a float) is raised"},
                        {2e-15, 2e-15, "above 1e-15 stays"}};
  for (const Case& c : cases) {
    Tables tb;
    double tmax[2] = {0, c.tmax};
    double phi[2] = {0, 30};
    TZDPSAND(1, tb.t.data(), tb.z.data(), tmax, phi);
    EXPECT_EQ(tmax[1], c.after) << c.why;
    EXPECT_GT(tb.t[TZAT(1, 10)], 0.0) << c.why;
  }
  // The other shapes give a curve of zeros for tmax = 0.
  Tables tb;
  double tmax[2] = {0, 0};
  TZDSCLAY(1, 12, tb.t.data(), tb.z.data(), tmax);
  for (int j = 1; j <= 10; ++j)
    EXPECT_EQ(tb.t[TZAT(1, j)], 0.0);
}

// SI shapes against English shapes converted: 1 psi = 6.894757 kPa,
// 1 in = 0.0254 m; the single-precision constants (20.88 psf per kPa) keep
// the two within 0.1 %.
TEST(TzShapes, SIAgreesWithConvertedEnglish) {
  const double kpa = 6.894757293168361; // per psi
  for (double phi : {25.0, 30.0, 33.0, 36.5, 40.0}) {
    Tables en, si;
    double tin[2] = {0, 2.0};
    double tsi[2] = {0, 2.0 * kpa};
    double ph[2] = {0, phi};
    OPTIONS.IUNITS = 1;
    TZDPSAND(1, en.t.data(), en.z.data(), tin, ph);
    OPTIONS.IUNITS = 2;
    TZDPSAND(1, si.t.data(), si.z.data(), tsi, ph);
    EXPECT_NEAR(tsi[1], 2.0 * kpa, 1e-12) << "tmax rewritten with the same value";
    for (int j = 2; j <= 10; ++j) {
      EXPECT_NEAR(si.z[TZAT(1, j)], en.z[TZAT(1, j)] * 0.0254, 1e-3 * si.z[TZAT(1, j)]);
      EXPECT_NEAR(si.t[TZAT(1, j)], en.t[TZAT(1, j)] * kpa, 1e-3 * si.t[TZAT(1, j)])
          << "phi " << phi << " slot " << j;
    }
  }
  Tables en, si;
  double tin[2] = {0, 2.0};
  double tsi[2] = {0, 2.0 * kpa};
  OPTIONS.IUNITS = 1;
  TZDPCLAY(1, en.t.data(), en.z.data(), tin);
  OPTIONS.IUNITS = 2;
  TZDPCLAY(1, si.t.data(), si.z.data(), tsi);
  for (int j = 2; j <= 10; ++j) {
    EXPECT_NEAR(si.z[TZAT(1, j)], en.z[TZAT(1, j)] * 0.0254, 1e-3 * si.z[TZAT(1, j)]);
    EXPECT_NEAR(si.t[TZAT(1, j)], en.t[TZAT(1, j)] * kpa, 1e-3 * si.t[TZAT(1, j)]);
  }
}

TEST(TzShapes, TipCurveByPileTypeAndSoil) {
  double w[11], q[11];
  const double wdef[11] = {0, 0, 1e-4, .005, .01, .05, .1, .2, .4, .8, 5.0};
  // Driven pile in sand: Q (w / 0.05 D)^e, e by the friction angle.
  struct Case {
    double phlast;
    double e;
    const char* why;
  };
  for (const Case& c : {Case{31, 0.5, "31 degrees: 0.5"}, Case{38, f32(0.333), "38: 0.333"},
                        Case{38.1, 0.25, "above 38: 0.25"}}) {
    tip_curve_shape(4, 1, 1000, 24, 24, 0.01, c.phlast, 1, w, q);
    EXPECT_EQ(q[1], 0.0);
    for (int j = 2; j <= 10; ++j) {
      EXPECT_EQ(w[j], f32(wdef[j]));
      EXPECT_DOUBLE_EQ(q[j], 1000 * std::pow(f32(wdef[j]) / (f32(0.05) * 24), c.e)) << c.why;
    }
  }
  // SI: the default movements in metres.
  tip_curve_shape(8, 1, 1000, 0.6, 0.6, 0.01, 30, 2, w, q);
  EXPECT_EQ(w[10], 5.0 * f32(0.0254));
  // Driven pile in clay: wmax = 8 Dn E50, q = Q sqrt(w / wmax), then Q.
  tip_curve_shape(1, 1, 800, 24, 18, 0.01, 0, 1, w, q);
  const double wmax = 8 * 18 * 0.01;
  for (int j = 1; j <= 8; ++j) {
    EXPECT_DOUBLE_EQ(w[j], wmax * (j - 1) / 8);
    EXPECT_DOUBLE_EQ(q[j], 800 * std::sqrt((j - 1) / 8.0));
  }
  EXPECT_DOUBLE_EQ(w[9], wmax);
  EXPECT_DOUBLE_EQ(w[10], 10 * wmax);
  EXPECT_EQ(q[9], 800);
  EXPECT_EQ(q[10], 800);
  // Drilled shaft in clay and in sand: the normalised tables of w / D.
  tip_curve_shape(2, 2, 100, 40, 40, 0, 0, 1, w, q);
  EXPECT_DOUBLE_EQ(w[10], 40 * f32(0.1));
  EXPECT_DOUBLE_EQ(q[2], 100 * f32(0.395));
  tip_curve_shape(7, 2, 100, 40, 40, 0, 0, 1, w, q);
  EXPECT_DOUBLE_EQ(q[10], 100 * f32(1.46));
  // Driven pile, code 5: its own table.
  tip_curve_shape(5, 1, 100, 40, 40, 0, 0, 1, w, q);
  EXPECT_DOUBLE_EQ(w[5], 40 * f32(0.073));
  EXPECT_DOUBLE_EQ(q[5], 100 * f32(0.9));
  // Unknown pile type: default movements, no resistance.
  tip_curve_shape(1, 3, 100, 40, 40, 0.01, 0, 1, w, q);
  for (int j = 1; j <= 10; ++j)
    EXPECT_EQ(q[j], 0.0);
}

} // namespace
