// SIDETIP: estimated unit side friction and tip resistance by soil code.
// Expected values are hand calculations with the published rules as the
// engine writes them (alpha = 0.5 / sqrt(c / sigma'v) or 0.5 (c /
// sigma'v)^-0.25, 0.8 sigma'v tan(phi - 0.087), beta = 1.5 - 0.135 sqrt(z
// ft), Nq by phi), evaluated with Python 3 floats in the routine's order of
// operations with the single-precision constants widened to double.
#include "control/itarno_api.h"
#include "control/test_support.h"
#include "records/input.h"
#include "records/soil.h"
#include "soil/sidetip.h"
#include "soil/soil_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double PI = 3.141592653589793;

// One layer of soil code `code` from X = 0 to `bottom` with constant unit
// weight, cohesion, friction angle (degrees), side friction and tip
// resistance.
void onelayer(int code, double gamma, double c, double phideg, double fmx = 0, double qmx = 0,
              double bottom = 240, int units = 1) {
  OPTIONS.IUNITS = units;
  CONST.EPS6 = 1e-6;
  CONST.PI = PI;
  soilpoints({0, bottom});
  SOILLAY.LCODE[1] = code;
  curve(SOILCRV.CRVGAM, {gamma, gamma});
  curve(SOILCRV.CRVC, {c, c});
  curve(SOILCRV.CRVPHI, {phideg * PI / 180, phideg * PI / 180});
  curve(SOILCRV.CRVFMX, {fmx, fmx});
  curve(SOILCRV.CRVQMX, {qmx, qmx});
}

struct Out {
  int sflag = -7, tflag = -7;
  double sdrv = -7, sdrl = -7, tdrv = -7, tdrl = -7;
  int status = 0;
};

Out sidetip(int code, double x, int status = 0) {
  Out o;
  o.status = status;
  SIDETIP(code, x, o.sflag, o.sdrv, o.sdrl, o.tflag, o.tdrv, o.tdrl, o.status);
  return o;
}

} // namespace

TEST(SideTip, EstimatesBySoilCode) {
  struct Case {
    int code, units;
    double gamma, c, phi, fmx, qmx, bottom, x;
    Out want;
    double tol; // 0: exact
    const char* why;
  };
  const Case cases[] = {
      {1,
       1,
       0.03,
       2,
       0,
       0,
       0,
       240,
       120,
       {1, 1, 1.3416407864998738, 1.100000023841858, 18, 18},
       1e-15,
       "soft clay at z = 10 ft: alpha = 0.5 / sqrt(2 / 3.6) = 0.671; 0.55 c; tip 9 c"},
      {1,
       1,
       0.01,
       3,
       0,
       0,
       0,
       240,
       100,
       {1, 1, 3, 1.6500000357627869, 27, 27},
       0,
       "c / sigma'v = 3: alpha 0.38 < 0.5 and c < 3.47 psi, so alpha = 1"},
      {1,
       3,
       0.01,
       3,
       0,
       0,
       0,
       240,
       100,
       {1, 1, 1.1397535284773888, 1.6500000357627869, 27, 27},
       1e-15,
       "generic units keep alpha = 0.38"},
      {1,
       2,
       0.5,
       20,
       0,
       0,
       0,
       20,
       10,
       {1, 1, 20, 11.000000238418579, 180, 180},
       0,
       "SI: alpha 0.354 < 0.5 and c < 24 kPa, so alpha = 1"},
      {4,
       1,
       0.04,
       0,
       32,
       0,
       0,
       240,
       120,
       {1, 1, 1.9578668023025545, 5.150843994784751, 134.4023797287232, 222.1999969482422},
       1e-13,
       "sand at 32 deg: Nq = 28.0005; drilled tip 222.2 psi"},
      {8,
       1,
       0.04,
       0,
       30,
       0,
       0,
       240,
       120,
       {1, 1, -7, -7, 96.0022309956779, 0.10000000149011612},
       1e-13,
       "30 deg in radians lies below 0.5236: drilled tip 0.1"},
      {7,
       1,
       0.04,
       5,
       0,
       0,
       0,
       240,
       120,
       {1, 1, -7, -7, 45, 45},
       0,
       "silt with c = 5, phi = 0: the tip of a clay, 9 c"},
      {4,
       1,
       0.04,
       0,
       32,
       0,
       0,
       240,
       0,
       {1, 1, 0.01631555668585462, 0.048000001907348634, 1.1200198310726932, 222.1999969482422},
       1e-15,
       "at the top of the profile z is taken as 1"},
      {1,
       1,
       0.03,
       2,
       0,
       0.5,
       0,
       240,
       120,
       {0, 1, 0, 0, 18, 18},
       0,
       "input side friction 0.5 stands: flag 0, both 0"},
      {1,
       1,
       0.03,
       2,
       0,
       0,
       30,
       240,
       120,
       {1, 0, 1.3416407864998738, 1.100000023841858, 0, 0},
       1e-15,
       "input tip resistance stands: flag 0, both 0"},
      {6,
       1,
       0.03,
       500,
       0,
       0,
       0,
       240,
       120,
       {1, 1, 50.00000074505806, 50.00000074505806, 4500, 4500},
       1e-12,
       "vuggy limestone: 0.1 qu and 9 qu"},
      {12,
       1,
       0.03,
       0.05,
       0,
       0,
       0,
       240,
       120,
       {1, 1, 0, 0, 0, 0},
       0,
       "elastic subgrade: the input value (0) and no tip value"},
      {12,
       1,
       0.03,
       2,
       0,
       0,
       0,
       240,
       120,
       {1, 1, 0, 0, 18, 18},
       0,
       "c > 0.1 with phi = 0: any code takes the clay tip, 9 c"},
      {1,
       1,
       0,
       2,
       0,
       0,
       0,
       240,
       120,
       {1, 1, 2, 1.100000023841858, 18, 18},
       0,
       "unit weight 0: c / 0 is infinite, alpha 0 < 0.5, so alpha = 1"},
      {1,
       1,
       0,
       0,
       0,
       0,
       0,
       240,
       120,
       {1, 1, 0, 0, 0, 0},
       0,
       "unit weight 0 and c = 0: no NaN, the 1e-10 floor applies"},
      // Below 5 degrees 0.8 sigma'v tan(phi - 0.087) is negative; the driven
      // pile's t-z curve of a sand, which the analysis uses, raises it to
      // its floor, 0.001 psi (kPa), and so does the estimate.
      {8,
       1,
       0.04,
       0,
       3,
       0,
       0,
       240,
       120,
       {1, 1, 0.0010000000474974513, 5.150843994784751, -7, -7},
       0,
       "API sand at 3 deg: 0.8 x 4.8 psi x tan(-0.0347) = -0.133 psi, taken as 0.001"},
      {4,
       2,
       10,
       0,
       0,
       0,
       0,
       20,
       10,
       {1, 1, 0.0010000000474974513, -7, -7, -7},
       0,
       "SI, sand at 0 deg: 0.8 x 100 kPa x tan(-0.087) = -6.98 kPa, taken as 0.001"},
      {7,
       1,
       0.04,
       0.05,
       0,
       0,
       0,
       240,
       120,
       {1, 1, 0.0010000000474974513, -7, -7, -7},
       0,
       "silt at 0 deg: -0.335 psi + alpha c (4.90 x 0.05) = -0.090 psi, taken as 0.001"},
  };
  for (const Case& c : cases) {
    SoilFiles files;
    onelayer(c.code, c.gamma, c.c, c.phi, c.fmx, c.qmx, c.bottom, c.units);
    const Out o = sidetip(c.code, c.x);
    EXPECT_EQ(o.status, 0) << c.why;
    EXPECT_EQ(o.sflag, c.want.sflag) << c.why;
    EXPECT_EQ(o.tflag, c.want.tflag) << c.why;
    const double got[4] = {o.sdrv, o.sdrl, o.tdrv, o.tdrl};
    const double want[4] = {c.want.sdrv, c.want.sdrl, c.want.tdrv, c.want.tdrl};
    for (int i = 0; i < 4; ++i) {
      if (want[i] == -7) continue; // not checked
      EXPECT_FALSE(std::isnan(got[i])) << c.why;
      if (c.tol == 0)
        EXPECT_EQ(got[i], want[i]) << "value " << i << ": " << c.why;
      else
        EXPECT_NEAR(got[i], want[i], c.tol * std::fabs(want[i]) + 1e-300)
            << "value " << i << ": " << c.why;
    }
  }
}

TEST(SideTip, StatusEndsTheCall) {
  // Beyond the profile SOILFMX stores 25 and nothing is set.
  {
    SoilFiles files;
    onelayer(1, 0.03, 2, 0);
    const Out o = sidetip(1, 300);
    EXPECT_EQ(o.status, 25);
    EXPECT_EQ(o.sflag, -7);
    EXPECT_EQ(o.sdrv, -7);
    EXPECT_EQ(o.tflag, -7);
    EXPECT_EQ(lines(files.runtime()).size(), 6u)
        << "one warning (with its two lines of a depth below the profile), then the call ended";
  }
  // A status found on entry ends it before any lookup.
  {
    SoilFiles files;
    onelayer(1, 0.03, 2, 0);
    const Out o = sidetip(1, 120, 23);
    EXPECT_EQ(o.status, 23);
    EXPECT_EQ(o.sflag, -7);
    EXPECT_EQ(o.tdrl, -7);
    EXPECT_EQ(files.results(), "");
  }
}

// apisand2x2 with layer 2 given by one property record whose side friction
// is 0 (NLPT 1: at the layer's bottom, X = 100 ft, every value is 0, the
// friction angle too). TABLE F estimates the side friction of the driven
// piles there, and the analysis samples its t-z curve 0.1 in above the
// bottom, where the estimate is as negative (0.8 sigma'v tan(phi - 0.087)
// with phi 0.0035 deg): TABLE F prints the 0.001 psi that the analysis
// uses, 0.144 psf or 1.44E-04 kip/ft2 (the transfer curve report: t of
// 0.1000E-02 psi at 0.5 in and beyond), where it printed -0.30422 (P).
TEST(SideTip, TableFPrintsTheSideFrictionTheAnalysisUses) {
  TempDir tmp;
  const std::string dir = std::string(TARNO_EXAMPLES) + "/apisand2x2/";
  writetext("Names.dat", readtext(dir + "Names.dat"));
  std::ostringstream in;
  const std::vector<std::string> l = lines(readtext(dir + "apisand2x2.inp"));
  for (size_t k = 0; k < l.size(); ++k) {
    in << l[k] << "\n";
    if (l[k].rfind("15 100 ", 0) != 0) continue; // layer 2's XTOP XBOT
    ASSERT_EQ(l.at(k + 1).rfind("2 9 ", 0), 0u);
    ASSERT_EQ(l.at(k + 2).rfind("62 0 36 0 0 0 0 800 60000", 0), 0u);
    in << "1 9\n62 0 36 0 0 0 0 0 60000\n";
    k += 3; // the bottom record left out
  }
  writetext("apisand2x2.inp", in.str());
  ASSERT_EQ(ITARNO(12), 0) << readtext("apisand2x2.run");
  const std::string echo = readtext("apisand2x2.ech");
  const size_t at = echo.find("LAYER  2");
  ASSERT_NE(at, std::string::npos);
  const size_t row = echo.find("ULTIMATE UNIT SIDE FRICTION", at);
  ASSERT_NE(row, std::string::npos);
  const std::string side = echo.substr(row, echo.find('\n', row) - row);
  EXPECT_NE(side.find("1.44000E-04 (P)"), std::string::npos) << side;
  EXPECT_EQ(side.find(" -"), std::string::npos) << side;
  // The analysis: the last sample of layer 2, at 1199.9 in, rises to 0.001
  // psi.
  const std::vector<std::string> trc = lines(readtext("apisand2x2.trc"));
  bool seen = false;
  for (size_t k = 0; k + 10 < trc.size() && !seen; ++k) {
    const std::vector<double> v = line_numbers(trc[k]);
    if (v.size() != 3 || v[2] != 1200.0) continue;
    seen = true;
    EXPECT_EQ(line_numbers(trc[k + 10]).at(0), 0.001) << trc[k + 10];
  }
  EXPECT_TRUE(seen);
}
