// Default and estimated soil parameters: every band table at and around its
// limits, in English, SI and generic units, as exact doubles. The values are
// the single-precision table constants widened to double; the polynomial
// values of the API sand fit were evaluated with Python 3 floats in the
// order the fit is written, ((a d + b) d + c) d + e.
#include "soil/soildefaults.h"

#include <gtest/gtest.h>

namespace {

constexpr double PI = 3.141592653589793;
// The multiplication comes before the division, and the exact comparisons below depend on that
// rounding: 30 degrees converts back to just under 30 and falls in the lower silt band.
double rad(double deg) {
  return deg * PI / 180;
}

// Band limits: c1 = 500 psf, c2 = 1000 psf as floats, in psi and kPa.
constexpr double C1 = 3.472222328186035, C1SI = 23.94013023376465;
// Each is exactly twice its c1 counterpart. Scaling by 2, 4 or 8 is exact in binary, so cases such
// as 8 * C1 add no rounding of their own when they probe a limit.
constexpr double C2 = 6.94444465637207, C2SI = 47.8802604675293;

} // namespace

TEST(SoilDefaults, ClayAndStiffClayE50) {
  struct Case {
    bool stiff;
    int units;
    double c, in, want;
    const char* why;
  };
  const Case cases[] = {
      {false, 1, 0, 9, 0.019999999552965164, "c = 0: band 1, 0.02"},
      {false, 1, C1, 9, 0.009999999776482582, "exactly c1: the upper band, 0.01"},
      {false, 1, 2 * C1, 9, 0.004999999888241291, "exactly 2 c1: 0.005"},
      {false, 1, 4 * C1, 9, 0.004999999888241291, "exactly 4 c1: still 0.005"},
      {false, 1, 8 * C1, 9, 0.004000000189989805, "exactly 8 c1: 0.004"},
      {false, 1, 30, 9, 0.004000000189989805, "30 psi, above 8 c1"},
      {false, 2, 30, 9, 0.009999999776482582, "SI 30 kPa: band 2"},
      {false, 2, C1SI, 9, 0.009999999776482582, "exactly c1 in kPa"},
      {false, 2, 23.9, 9, 0.019999999552965164, "SI just below c1"},
      {false, 3, 0, 9, 0.0010000000474974513, "generic units: 0.001"},
      {false, 3, 500, 9, 0.0010000000474974513, "generic units: 0.001 whatever c is"},
      {true, 1, 0, 9, 0.010999999940395355, "band 1: 0.011"},
      {true, 1, C2, 9, 0.007000000216066837, "exactly c2: 0.007"},
      {true, 1, 2 * C2, 9, 0.004999999888241291, "exactly 2 c2: band 3, 0.005"},
      {true, 1, 4 * C2, 9, 0.004000000189989805, "exactly 4 c2: 0.004"},
      {true, 1, 1000, 9, 0.004000000189989805, "far above: 0.004"},
      {true, 2, 47.9, 9, 0.007000000216066837, "SI just above c2 (47.88): 0.007"},
      {true, 2, C2SI - 1e-9, 9, 0.010999999940395355, "SI just below c2"},
      {true, 3, 20, 9, 9, "generic units: the caller's value"},
      {true, 3, 20, 0, 0, "generic units: a caller's 0 stays 0"},
  };
  for (const Case& c : cases) {
    // An input of 9 matches no table value, so getting 9 back shows that the function left e
    // untouched.
    double e = c.in;
    if (c.stiff)
      E50STIFF(c.c, e, c.units);
    else
      E50CLAY(c.c, e, c.units);
    // Equality is exact on purpose: the double 0.01 would not match the widened float
    // 0.009999999776482582.
    EXPECT_EQ(e, c.want) << (c.stiff ? "E50STIFF " : "E50CLAY ") << c.why;
  }
}

// KSILT adds a cohesion term and a friction term, and cyclic loading lowers only the first: at 32
// degrees in wet soil, 250 + 60 = 310 static becomes 100 + 60 = 160. Loading 1 is static and 0
// cyclic.
TEST(SoilDefaults, ClaySiltAndSandModulus) {
  enum { CLAY, SILT, API };
  struct Case {
    int fn, units, loading;
    double c, phi, gamma, want;
    const char* why;
  };
  // The API cap goes by angle and must not become a clamp on k: 45 degrees expects 228.765593,
  // slightly more than the capped 228.765564 at 50. The SI silt results are sums of two floats
  // taken in double; the dry total, 92292.021484375, does not fit a float.
  const Case cases[] = {
      {CLAY, 1, 1, 10, 0, 0, 500, "10 psi: band 2 static"},
      {CLAY, 1, 1, C2, 0, 0, 500, "exactly c2: band 2"},
      {CLAY, 1, 0, 10, 0, 0, 200, "band 2 cyclic"},
      {CLAY, 1, 1, 0, 0, 0, 250, "band 1"},
      {CLAY, 1, 0, 4 * C2, 0, 0, 800, "band 4 cyclic"},
      {CLAY, 2, 1, 100, 0, 0, 271447.125, "SI 100 kPa: band 3 (2 c2 = 95.76)"},
      {CLAY, 2, 0, 10, 0, 0, 27144.7109375, "SI band 1 cyclic"},
      {CLAY, 3, 1, 10, 0, 0, -1, "generic units: k as passed"},
      {SILT, 1, 1, 0, rad(32), 0.06, 340, "250 + 90: dry, 30 < phi <= 36"},
      {SILT, 1, 1, 0, rad(32), 0.04, 310, "250 + 60: below the water table"},
      {SILT, 1, 0, 0, rad(32), 0.04, 160, "cyclic: 100 + 60"},
      {SILT, 1, 1, 0, rad(30), 0.06, 275, "30 deg converts back to 29.999999999999996: +25"},
      {SILT, 1, 1, 0, rad(36), 0.06, 340, "36 deg converts back to 36: +90"},
      {SILT, 1, 1, 0, rad(37), 0.06, 475, "above 36 deg, dry: +225"},
      {SILT, 1, 1, 0, rad(37), 0.04500000178813934, 375, "0.045 pci exactly is wet: +125"},
      {SILT, 1, 1, C2, rad(20), 0.06, 525, "band 2 plus 25"},
      {SILT, 2, 1, 0, rad(32), 13, 67861.78125 + 24430.240234375, "SI dry"},
      {SILT, 2, 0, 0, rad(40), 12.225000381469727, 27144.7109375 + 33930.8984375, "SI wet"},
      {SILT, 3, 1, 0, rad(32), 0.06, -1, "generic units: k as passed"},
      {API, 1, 1, 0, rad(30), 0.04, 34.544917449355125, "30 deg below the water table"},
      {API, 1, 1, 0, rad(30), 0.05, 47.694003939628544, "30 deg above"},
      {API, 1, 1, 0, rad(45), 0.04, 228.76559343375266, "45 deg: the cubic, near the cap"},
      {API, 1, 1, 0, rad(50), 0.04, 228.76556396484375, "50 deg: the cap below water"},
      {API, 1, 1, 0, rad(50), 0.05, 394.7129821777344, "50 deg: the cap above water"},
      {API, 1, 1, 0, rad(20), 0.04, 7.384860306615976, "below 27.64 deg: the straight line"},
      {API, 2, 1, 0, rad(30), 10, 9377.11916595993, "SI: the cubic times 271.447"},
      {API, 2, 1, 0, rad(50), 10, 62097.7578125, "SI cap below water"},
      {API, 2, 1, 0, rad(50), 13, 107143.7109375, "SI cap above water"},
      {API, 3, 1, 0, rad(30), 0.04, -1, "generic units: k as passed"},
  };
  for (const Case& c : cases) {
    // No table gives a negative modulus, so -1 surviving the call marks the generic-unit cases.
    double k = -1;
    if (c.fn == CLAY) KCLAY(c.c, k, c.units, c.loading);
    // KSILT takes gamma first and KAPIFIT takes phi first; both are doubles, so a swap would
    // compile unnoticed.
    if (c.fn == SILT) KSILT(c.gamma, c.c, c.phi, k, c.units, c.loading);
    if (c.fn == API) KAPIFIT(c.phi, c.gamma, k, c.units);
    EXPECT_EQ(k, c.want) << c.why;
  }
}

// A positive input k is copied to both results with both flags 0; zero or a negative k asks for an
// estimate chosen by soil code. The flags are separate because sand gets a static estimate only,
// and a flag of 1 does not promise a table value: code 1 is flagged yet returns the input k.
TEST(SoilDefaults, EstimatedSubgradeModulus) {
  struct Case {
    int code, units;
    double c, phi, gamma, kin;
    double stat, cyc;
    int est, cycest;
    const char* why;
  };
  const Case cases[] = {
      {2, 1, 10, 0, 0.03, 100, 100, 100, 0, 0, "an input k stands"},
      {2, 1, 10, 0, 0.03, 0, 500, 200, 1, 1, "clay band 2"},
      {10, 2, 10, 0, 8, 0, 67861.78125, 27144.7109375, 1, 1, "SI clay band 1"},
      {14, 1, 30, 0, 0.03, -5, 2000, 800, 1, 1, "a negative k is estimated"},
      {2, 3, 10, 0, 0.03, 0, 0, 0, 1, 1, "generic units: both stay k in"},
      {4, 1, 0, rad(45), 0.04, 0, 228.76559343375266, 0, 1, 0, "sand: the API fit, no cyclic"},
      {8, 1, 0, rad(50), 0.04, 0, 228.76556396484375, 0, 1, 0, "50 deg: the cap"},
      {7, 1, 0, rad(32), 0.06, 0, 340, 190, 1, 1, "silt: 250 + 90 and 100 + 90"},
      {1, 1, 10, 0, 0.03, 0, 0, 0, 1, 0, "no rule for soft clay: flagged, k in"},
  };
  for (const Case& c : cases) {
    // None of the cases expects -9, so an output that ESTK fails to store is caught, including the
    // zeros expected in generic units.
    double ks = -9, kc = -9;
    int est = -9, cyc = -9;
    ESTK(c.c, c.phi, c.gamma, c.kin, ks, kc, c.units, c.code, est, cyc);
    EXPECT_EQ(ks, c.stat) << c.why;
    EXPECT_EQ(kc, c.cyc) << c.why;
    EXPECT_EQ(est, c.est) << c.why;
    EXPECT_EQ(cyc, c.cycest) << c.why;
  }
}

// ESTE50 reads the input and writes a separate result, whereas E50SOIL overwrites its argument.
// The code groups differ from those of ESTK: code 10 uses the stiff-clay table here but the
// ordinary clay modulus there.
TEST(SoilDefaults, EstimatedE50AndTipSoilE50) {
  struct Case {
    int code, units;
    double c, in, want;
    int est;
    const char* why;
  };
  const Case cases[] = {
      {1, 2, 30, 0, 0.009999999776482582, 1, "SI 30 kPa: clay band 2"},
      {1, 1, 30, 0.02, 0.02, 0, "an input E50 stands"},
      {7, 1, 2, -1, 0.019999999552965164, 1, "silt takes the clay table"},
      {13, 3, 2, 0, 0.0010000000474974513, 1, "generic units: 0.001 for the clay table"},
      {3, 3, 2, 0, 0, 1, "generic units: the stiff-clay table keeps 0"},
      {3, 1, 2 * C2, 0, 0.004999999888241291, 1, "stiff clay at 2 c2: band 3"},
      {10, 1, 1, 0, 0.010999999940395355, 1, "stiff clay band 1"},
      {4, 1, 2, 0, 0, 1, "no rule for sand: flagged, E50 in"},
  };
  for (const Case& c : cases) {
    double e = -9;
    int est = -9;
    ESTE50(c.c, c.in, e, c.units, c.code, est);
    EXPECT_EQ(e, c.want) << c.why;
    EXPECT_EQ(est, c.est) << c.why;
  }
  // E50SOIL applies the tables whatever E50 holds; other codes keep it.
  double e = 0.5;
  // With c = 2 psi, below both c1 and c2, either table answers from its first band, so 0.02 or
  // 0.011 tells which one the code selected.
  E50SOIL(2, e, 14, 1);
  EXPECT_EQ(e, 0.019999999552965164) << "code 14, c = 2 psi: clay band 1";
  e = 0.5;
  E50SOIL(2, e, 2, 1);
  EXPECT_EQ(e, 0.010999999940395355) << "code 2: the stiff-clay table";
  e = 0.5;
  // The starting 0.5 is in neither table, so its survival shows that nothing was stored.
  E50SOIL(2, e, 8, 1);
  EXPECT_EQ(e, 0.5) << "code 8 has no rule";
}
