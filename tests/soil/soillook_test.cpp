// Soil lookups by depth: the three point rules at layer boundaries, above
// and below the profile, the warnings and status codes beyond the deepest
// point, the depth averages, the default k, the x/b tables and HYPOT.
// Expected values are hand calculations of the straight lines between the
// points (noted per case); the warning texts are written from the layouts,
// with the E9.1 and E9.2 fields as gfortran 12 prints them.
#include "records/input.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/pywords.h"
#include "records/soil.h"
#include "soil/soil_support.h"
#include "soil/soillook.h"
#include "textout/unitcap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

void english() {
  OPTIONS.IUNITS = 1;
  UNITCAP(1, 0);
  CONST.EPS6 = 1e-6;
  CONST.PI = 3.141592653589793;
}

// Two layers touching at X = 10: points 0, 10 | 10, 30, values 50, 100 |
// 300, 500 in every curve (the unit-weight curve scaled by 1e-3).
void twolayers(double lowertop = 300, double upperbottom = 100) {
  english();
  soilpoints({0, 10, 10, 30});
  SoilcrvRec& s = SOILCRV;
  for (double* y : {s.CRVK, s.CRVER, s.CRVC, s.CRVPHI, s.CRVE50, s.CRVJ, s.CRVFMX, s.CRVQMX})
    curve(y, {50, upperbottom, lowertop, 500});
  curve(s.CRVGAM, {0.05, 0.1, 0.3, 0.5});
}

std::string warning(const std::string& line1, const std::string& line2) {
  return "\n" + std::string(29, ' ') + "**** WARNING ****\n     " + line1 + "\n     " + line2 +
         "\n";
}

} // namespace

TEST(SoilLookups, PointRulesAtBoundariesAndBetweenPoints) {
  using Fn = double (*)(double);
  auto soilc = [](double x) {
    int st = 0;
    return SOILC(x, st);
  };
  auto soilphi = [](double x) {
    int st = 0;
    return SOILPHI(x, st);
  };
  auto soilfmx = [](double x) {
    int st = 0;
    return SOILFMX(x, st);
  };
  auto soilqmx = [](double x) {
    int st = 0;
    return SOILQMX(x, st);
  };
  auto soilbphi = [](double x) {
    int st = 0;
    return SOILBPHI(x, st);
  };
  struct Case {
    Fn f;
    const char* name;
    double lowertop, upperbottom, x, want;
    const char* why;
  };
  const Case cases[] = {
      // Mean rule: at the boundary the mean of the two layer values.
      {SOILK, "SOILK", 300, 100, 10, 200, "boundary: (100 + 300) / 2"},
      {SOILK, "SOILK", 0, 100, 10, 100, "lower top 0 counts as absent: upper bottom"},
      {SOILK, "SOILK", 300, 0, 10, 300, "upper bottom 0 counts as absent: lower top"},
      {SOILK, "SOILK", 300, -5, 10, 300, "a negative value counts as absent too"},
      {SOILK, "SOILK", 300, 100, 5, 75, "inside layer 1: 50 + 5 * 50 / 10"},
      {SOILK, "SOILK", 300, 100, 20, 400, "inside layer 2: 300 + 10 * 200 / 20"},
      {SOILK, "SOILK", 300, 100, 30, 500, "the deepest point itself"},
      {SOILK, "SOILK", 300, 100, 0, 50, "the first point"},
      {SOILK, "SOILK", 300, 100, -4, 30, "above the profile: layer 1's line, 50 - 4 * 5"},
      {SOILK, "SOILK", 300, 100, 30.5, 0, "beyond: 0 without warning"},
      {SOILER, "SOILER", 300, 100, 10, 200, "mean rule"},
      {SOILE50, "SOILE50", 0, 100, 10, 100, "mean rule, lower value absent"},
      {SOILJ, "SOILJ", 300, 0, 10, 300, "mean rule, upper value absent"},
      {soilphi, "SOILPHI", 300, 100, 10, 200, "mean rule"},
      {soilphi, "SOILPHI", 300, 100, -4, 30, "extrapolated above the profile"},
      // Deeper rule: the lower layer's top value unless it is absent.
      {soilc, "SOILC", 300, 100, 10, 300, "boundary: the lower layer's top"},
      {soilc, "SOILC", 0, 100, 10, 100, "lower top 0: the upper bottom"},
      {soilc, "SOILC", 300, 100, 20, 400, "inside layer 2"},
      {soilc, "SOILC", 300, 100, -4, 30, "extrapolated above the profile"},
      // Interval rule: the strict search selects the lower layer's interval.
      {soilfmx, "SOILFMX", 300, 100, 10, 300, "boundary: the lower layer's top value"},
      {soilfmx, "SOILFMX", 0, 100, 10, 0, "boundary: the lower top even when it is 0"},
      {soilfmx, "SOILFMX", 300, 100, 30, 500, "the deepest point: the last interval"},
      {soilfmx, "SOILFMX", 300, 100, 5, 75, "inside layer 1"},
      {soilqmx, "SOILQMX", 300, 100, -4, 30, "extrapolated above the profile"},
      {soilbphi, "SOILBPHI", 300, 100, 10, 300, "boundary: the lower layer's top value"},
  };
  for (const Case& c : cases) {
    twolayers(c.lowertop, c.upperbottom);
    EXPECT_EQ(c.f(c.x), c.want) << c.name << "(" << c.x << "): " << c.why;
  }
}

TEST(SoilLookups, CloseAndCoincidentPoints) {
  english();
  // Points closer than the depth tolerance: the interval rule gives their mean.
  soilpoints({0, 10, 10.0000005, 30});
  curve(SOILCRV.CRVFMX, {50, 100, 300, 500});
  int st = 0;
  EXPECT_EQ(SOILFMX(10.0000002, st), 200) << "(100 + 300) / 2 across a 5e-7 gap";
  EXPECT_EQ(st, 0);

  // A first layer of zero thickness: above the profile the mean and deeper
  // rules would divide by the zero width; they give the point's value.
  soilpoints({5, 5, 5, 20});
  curve(SOILCRV.CRVK, {7, 9, 11, 13});
  curve(SOILCRV.CRVC, {7, 9, 11, 13});
  EXPECT_EQ(SOILK(2), 9) << "no division by a zero width";
  EXPECT_EQ(SOILC(2, st), 9);
  EXPECT_EQ(SOILFMX(2, st), 0) << "interval rule: the mean of two zero values";
  EXPECT_EQ(st, 0);
}

TEST(SoilLookups, BeyondTheDeepestPointWarnsWithItsStatus) {
  using Fn = double (*)(double, int&);
  struct Case {
    Fn f;
    const char* name;
    int status;
    std::string results, runtime;
  };
  const std::string c1 =
      warning("THE VALUE OF X =  0.3E+02 IS BEYOND THE EXTENT OF", "THE INPUT STRENGTH CURVE");
  const std::string gavg = warning("THE VALUE OF X = 0.31E+02IS BEYOND THE EXTENT OF",
                                   "THE INPUT CURVE FOR UNIT WEIGHT");
  const std::string cavg =
      warning("THE VALUE OF X = 0.31E+02IS BEYOND THE EXTENT OF THE", "INPUT CURVE FOR STRENGTH");
  const std::string phi =
      warning("THE VALUE OF X =  0.3E+02 IS BEYOND THE EXTENT OF", "THE INPUT PHI CURVE");
  const std::string fmx =
      warning("THE VALUE OF X = 0.31E+02 IS BEYOND THE EXTENT OF", "THE INPUT MAX. LOAD TRANSFER");
  const std::string qmx =
      warning("THE VALUE OF X = 0.31E+02IS BEYOND THE EXTENT OF", "THE INPUT MAX. LOAD TRANSFER");
  const std::string bphi =
      warning("THE VALUE OF X = 0.31E+02IS BEYOND THE EXTENT OF", "THE INPUT STRENGTH CURVE, BPHI");
  // X = 31 in lies below both layers (0 to 10 and 10 to 30 in): the
  // runtime file's block of a failing lookup says so in two lines more.
  const std::string below = "     THE PILE, OR THE CURVE BEING GENERATED, REACHES X = 31 IN,\n"
                            "     BELOW THE BOTTOM OF THE SOIL PROFILE AT X = 30 IN\n";
  const Case cases[] = {
      {SOILGAVG, "SOILGAVG", 22, gavg, gavg + below},
      {SOILC, "SOILC", 23, c1, c1 + below},
      {SOILCAVG, "SOILCAVG", 0, cavg, ""},
      {SOILPHI, "SOILPHI", 24, phi, phi + below},
      {SOILFMX, "SOILFMX", 25, " 31.0 4 30.0\n" + fmx, fmx + below},
      {SOILQMX, "SOILQMX", 26, qmx, qmx + below},
      {SOILBPHI, "SOILBPHI", 27, bphi, bphi + below},
  };
  for (const Case& c : cases) {
    SoilFiles files;
    twolayers();
    int st = 0;
    const double v = c.f(31, st);
    if (c.f != SOILCAVG) {
      EXPECT_EQ(v, 0) << c.name;
    }
    EXPECT_EQ(st, c.status) << c.name;
    EXPECT_EQ(files.results(), c.results) << c.name;
    EXPECT_EQ(files.runtime(), c.runtime) << c.name;
  }
  // The silent ones and the default k: no status; SOILKDEF warns with the
  // strength text in both files and takes c = 0.
  SoilFiles files;
  twolayers();
  EXPECT_EQ(SOILK(31), 0);
  EXPECT_EQ(SOILER(31), 0);
  EXPECT_EQ(SOILE50(31), 0);
  EXPECT_EQ(SOILJ(31), 0);
  EXPECT_EQ(SOILKDEF(31), 50) << "c = 0 lies in the first band";
  EXPECT_EQ(files.results(), c1);
  EXPECT_EQ(files.runtime(), c1) << "a warning without a status says nothing of the profile";
}

TEST(SoilLookups, BeyondTheCurveButNotBelowTheLayersSaysNothingOfTheProfile) {
  // Layers given out of order, 0 to 30 in and then 5 to 8 in: the curves end
  // at the last layer's points, so X = 30 in lies beyond the interval rule's
  // last interval, though the first layer reaches it. The block of the
  // runtime file is the results file's, without the two lines of a depth
  // below the profile; X = 31 in lies below it and gets them.
  struct Case {
    double x;
    bool below;
    const char* why;
  };
  const Case cases[] = {
      {30, false, "the first layer's bottom, the deepest point of the profile"},
      {31, true, "below every layer"},
  };
  for (const Case& c : cases) {
    SoilFiles files;
    english();
    soilpoints({0, 30, 5, 8});
    int st = 0;
    EXPECT_EQ(SOILQMX(c.x, st), 0) << c.why;
    EXPECT_EQ(st, 26) << c.why;
    const std::string note = "BELOW THE BOTTOM OF THE SOIL PROFILE AT X = 30 IN\n";
    EXPECT_EQ(files.runtime().find(note) != std::string::npos, c.below) << c.why;
    EXPECT_EQ(files.runtime().substr(0, files.results().size()), files.results()) << c.why;
  }
}

TEST(SoilLookups, NoLayersIsBeyondEveryCurve) {
  SoilFiles files;
  english();
  soilpoints({});
  int st = 0;
  EXPECT_EQ(SOILK(5), 0);
  EXPECT_EQ(SOILGAVG(5, st), 0);
  EXPECT_EQ(st, 22);
  st = 0;
  EXPECT_EQ(SOILQMX(0, st), 0);
  EXPECT_EQ(st, 26);
  st = 0;
  EXPECT_EQ(SOILCAVG(5, st), 0);
  EXPECT_EQ(st, 0) << "SOILCAVG warns without a status";
  EXPECT_EQ(lines(files.results()).size(), 12u) << "three warning blocks of four lines";
}

TEST(SoilLookups, StatusIsStoredNeverCleared) {
  SoilFiles files;
  twolayers();
  int st = 26;
  EXPECT_EQ(SOILC(20, st), 400) << "a lookup inside the curve leaves the status alone";
  EXPECT_EQ(st, 26);
  EXPECT_EQ(SOILPHI(40, st), 0);
  EXPECT_EQ(st, 24) << "a failing lookup stores its own code";
}

TEST(SoilLookups, DepthAverages) {
  struct Case {
    bool gavg;
    double x, want;
    const char* why;
  };
  // Unit weights 0.03, 0.05 | 0.06, 0.06 and cohesions 2, 4 | 6, 6 over
  // points 0, 10 | 10, 30 (trapezoids of the straight lines, over X).
  const Case cases[] = {
      {true, -1, 0, "above the profile top: 0"},
      {true, 20, 0.05, "(0.4 + 0.6) / 20: whole first layer, half of the second"},
      {true, 5, 0.035, "(0.03 + 0.04) / 2 over the first half of layer 1"},
      {true, 30, 1.6 / 30, "the deepest point: (0.4 + 1.2) / 30"},
      {false, 20, 4.5, "(30 + 60) / 20"},
      {false, 10, 3, "(2 + 4) / 2"},
      {false, -0.5, 0, "above the profile top: 0"},
  };
  for (const Case& c : cases) {
    english();
    soilpoints({0, 10, 10, 30});
    curve(SOILCRV.CRVGAM, {0.03, 0.05, 0.06, 0.06});
    curve(SOILCRV.CRVC, {2, 4, 6, 6});
    int st = 0;
    const double v = c.gavg ? SOILGAVG(c.x, st) : SOILCAVG(c.x, st);
    EXPECT_NEAR(v, c.want, 1e-15) << (c.gavg ? "SOILGAVG(" : "SOILCAVG(") << c.x << "): " << c.why;
    EXPECT_EQ(st, 0);
  }

  // At the profile top the first positive unit weight; the top of the
  // cohesion average is SOILC there (the deeper rule).
  english();
  soilpoints({0, 10, 10, 30});
  curve(SOILCRV.CRVGAM, {0, 0, 0.07, 0.07});
  curve(SOILCRV.CRVC, {3, 5, 6, 6});
  int st = 0;
  EXPECT_EQ(SOILGAVG(0, st), 0.07) << "layer 1 weighs 0: the first positive point value";
  EXPECT_EQ(SOILGAVG(5e-7, st), 0.07) << "within the depth tolerance of the top";
  curve(SOILCRV.CRVGAM, {0, 0, 0, 0});
  EXPECT_EQ(SOILGAVG(0, st), 0) << "none positive: the last point's value";
  EXPECT_EQ(SOILCAVG(0, st), 3);
  EXPECT_EQ(st, 0);

  // Beyond the deepest point the cohesion average extends the last line:
  // a constant cohesion averages to itself.
  SoilFiles files;
  curve(SOILCRV.CRVC, {5, 5, 5, 5});
  EXPECT_NEAR(SOILCAVG(45, st), 5, 1e-15);
  EXPECT_EQ(st, 0);
  // A last layer of zero thickness has no line to extend: its value stands.
  soilpoints({0, 10, 10, 10});
  curve(SOILCRV.CRVC, {5, 5, 5, 5});
  EXPECT_NEAR(SOILCAVG(20, st), 5, 1e-15) << "no division by the zero width";
}

TEST(SoilLookups, DefaultSubgradeModulus) {
  struct Case {
    int units;
    double k, c, x, want;
    const char* why;
  };
  const Case cases[] = {
      {1, 0, 5, 5, 100, "5 psi lies in (3.47, 6.94]"},
      {2, 0, 100, 5, 271500, "100 kPa / 6.895 = 14.5 psi > 13.9: 1000 * 271.5"},
      {1, 0, 3.4700000286102295, 5, 50, "exactly 3.47 as a float: the lower band"},
      {1, 0, 3.4700001, 5, 100, "just above 3.47"},
      {1, 0, 6.940000057220459, 5, 100, "exactly 6.94 as a float"},
      {1, 0, 13.899999618530273, 5, 500, "exactly 13.9 as a float"},
      {1, 0, 27.799999237060547, 5, 1000, "exactly 27.8 as a float"},
      {1, 0, 28, 5, 2000, "above 27.8"},
      {3, 0, 5, 5, 100, "generic units use the numbers as they stand"},
      {1, 250, 5, 5, 250, "an input k stands"},
      {1, 5e-5, 5, 5, 100, "|k| below 0.0001 counts as no k"},
      {1, -250, 5, 5, -250, "|k| above 0.0001 stands, negative or not"},
      {1, 250, 5, -1, 0, "above the first point: 0"},
  };
  for (const Case& c : cases) {
    english();
    OPTIONS.IUNITS = c.units;
    soilpoints({0, 10});
    curve(SOILCRV.CRVK, {c.k, c.k});
    curve(SOILCRV.CRVC, {c.c, c.c});
    EXPECT_EQ(SOILKDEF(c.x), c.want) << c.why;
  }
}

namespace {

// Pile 1 of property 1 with a uniform diameter b over its length and the
// ground surface at X = 0.
void widthpile(double b) {
  PROPTAB.NSECT[1] = 1;
  PROPTAB.PLEN[1] = 1000;
  PSECT.SECFROM[1][1] = 0;
  PSECT.SECTO[1][1] = 1000;
  PSECT.SECD1[1][1] = b;
  PSECT.SECD2[1][1] = b;
  PSECT.SECFROM[1][2] = 1200.0000476837158; // the end marker, 1.2 PLEN
  PILEDAT.XHEAD[1] = 0;
  PYWORDS.XGS[1] = 0;
}

} // namespace

TEST(SoilLookups, CoefficientsByDepthOverWidth) {
  english();
  OPTIONS.IPYPRT = 0;
  const double AS0 = 0.22300000488758087, AS1 = 0.46000000834465027;
  const double AS2 = 0.550000011920929, AS3 = 0.5899999737739563, AS4 = 0.6000000238418579;
  const double AC1 = 0.28999999165534973, AC2 = 0.30000001192092896;
  double val[11], xb[11];
  for (int i = 1; i <= 10; ++i) {
    xb[i] = i - 1;
    val[i] = 10 * (i - 1);
  }
  val[10] = 100; // x/b 9 -> 100: the last interval rises by 20
  struct Case {
    int fn; // 1 ASCOEF, 2 ACCOEF, 3 COEFXB
    double b, x, want;
    const char* why;
  };
  const Case cases[] = {
      {1, 1, 0.5, 0.34150000661611557, "r = 0.5: 0.223 + 0.5 (0.46 - 0.223)"},
      {1, 1, 7, AS4, "r = 7: the last interval of two equal values"},
      {1, 2, 8, AS4, "r = 4: from x/b = 4 on the value is 0.6"},
      {1, 2, 5, AS2 + 0.5 * (AS3 - AS2), "r = 2.5"},
      {1, 1, -0.5, AS0 - 0.5 * (AS1 - AS0), "r < 0 extrapolates the first interval"},
      {1, 0, 3, AS4, "width 0: the last point's value instead of x/b = inf"},
      {1, 0, 0, AS4, "width 0 at the ground: 0/0 gives the last point's value"},
      {2, 1, 1.5, AC1 + 0.5 * (AC2 - AC1), "r = 1.5"},
      {2, 1, 9, AC2, "beyond the last point: the last interval extended"},
      {2, 0, 3, AC2, "width 0: the last point's value"},
      {3, 2, 7, 35, "r = 3.5 in the caller's table"},
      {3, 1, 9.5, 110, "r = 9.5 extends the last interval (slope 20)"},
      {3, 0, 9.5, 100, "width 0: the last point's value"},
  };
  for (const Case& c : cases) {
    widthpile(c.b);
    double v = 0;
    if (c.fn == 1) v = ASCOEF(1, 1, c.x);
    if (c.fn == 2) v = ACCOEF(1, 1, c.x);
    if (c.fn == 3) v = COEFXB(1, 1, c.x, val, xb);
    EXPECT_EQ(v, c.want) << c.why;
  }
  // The p-y print mode -1 uses the section diameter as every other mode.
  OPTIONS.IPYPRT = -1;
  widthpile(1);
  EXPECT_EQ(ASCOEF(1, 1, 0.5), 0.34150000661611557);
  OPTIONS.IPYPRT = 0;
  // The ground surface of the pile shifts r.
  PYWORDS.XGS[1] = 2;
  EXPECT_EQ(ACCOEF(1, 1, 3), AC1) << "r = (3 - 2) / 1";
}

TEST(SoilLookups, Hypot) {
  EXPECT_EQ(HYPOT(1e-30, 3), 3);
  EXPECT_EQ(HYPOT(3, 4), 5);
  EXPECT_EQ(HYPOT(-4, 3), 5);
  EXPECT_EQ(HYPOT(1e-25, -1e-25), 0) << "both below 1e-24 in magnitude";
  EXPECT_EQ(HYPOT(1e-20, 0), 1e-20) << "1e-20 is kept";
}
