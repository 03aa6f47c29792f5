// The axial and torsional blocks of the curve file (CRVTZ, CRVTQ) on small
// models written straight into the records, read back from the binary form
// (exact doubles) by the independent reader of crv_support. Expected values
// are hand calculations from the curve file's rules: the alpha and beta
// methods of side friction (API RP 2A alpha after Randolph and Murphy;
// O'Neill and Reese beta for drilled shafts), the unit t-z shapes, the tip
// curves and the tip resistance rules (9 c At, Nq sigma'v At).
#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/soil.h"
#include "report/crv_support.h"
#include "report/crvtz.h"
#include "soil/pymodel.h"
#include "soil/soil_support.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double PIF = 3.1415927410125732; // pi as a float: the perimeter of the curves
constexpr double DEG = 3.141592653589793 / 180;

struct TzSoil {
  int code;
  double gam, c, phideg, fmx, qmx, e50;
};

// Pile 1 of property 1 (pile type ptype, length len, diameter d, tip area
// at), head at X = 0, ground at X = ground, in one layer from X = 0 to 4 len;
// CRVNINC n; the binary form.
void tzmodel(int units, int ptype, double len, double ground, double d, double at, const TzSoil& s,
             int n = 1) {
  pyreset(units);
  pyprop(d, 10, len / 10);
  PROPTAB.PTYPE[1] = ptype;
  PSECT.SECA1[1][1] = PSECT.SECA2[1][1] = at;
  pypile(1, 0.0, ground);
  pysoil({{s.code, 0.0, 4 * len, s.gam, s.c, 0.0, s.e50, 0.0}});
  for (int p : {1, 2}) {
    SOILCRV.CRVPHI[p] = s.phideg * DEG;
    SOILCRV.CRVFMX[p] = s.fmx;
    SOILCRV.CRVQMX[p] = s.qmx;
  }
  CRVOPT.CRVNINC = n;
  CRVOPT.CRVNTZ = 19;
  OPTIONS.ICRVUF = 1;
}

// One block of pile 1, read back as records.
std::vector<std::string> tzrun(void (*block)(int, int&), int& status) {
  return crvblockrun(block, 1, status);
}

CrvTzBlock tzblock(void (*block)(int, int&), int& status) {
  const std::vector<std::string> recs = tzrun(block, status);
  CrvTzBlock b;
  size_t r = 0;
  EXPECT_TRUE(crvtzblock(recs, r, b));
  EXPECT_EQ(r, recs.size());
  return b;
}

// The positive-branch force of slot j (1..10) of a node: point 9 + j.
double fpos(const CrvTzNode& nd, int j) {
  return nd.f[8 + j];
}
double dpos(const CrvTzNode& nd, int j) {
  return nd.d[8 + j];
}
// The force of slot j read from the negative branch, point 11 - j (j >= 2).
double fneg(const CrvTzNode& nd, int j) {
  return -nd.f[10 - j];
}

bool near(double got, double want, double rel = 1e-12) {
  return std::fabs(got - want) <= rel * std::max(1.0, std::fabs(want));
}

// The driven-pile sand hyperbola at slot 6 (z = 0.08 in) of the unit t-z
// shapes: t = z / (z / tmax + 144 / E), E in psf per inch.
double sandt6(double tmax, double e) {
  const double z = 0.07999999821186066;
  return z / (z / tmax + 144 / e);
}

} // namespace

TEST(CurveFileAxial, DefaultSideFrictionByCodePileTypeAndUnits) {
  // Slot 6 of the one-increment curve at node 1: t6 x 0.5 pi Dm dL. The
  // driven clay shape and the API shape have t6 = tmax, the drilled clay
  // shape 0.945 tmax, the drilled sand shape 0.91 tmax (as floats).
  enum Shape { CLAY, API, DSCLAY, DSSAND, SAND14000, SAND6000 };
  struct Case {
    int units, ptype;
    TzSoil s;
    double ground, tmax;
    Shape shape;
    const char* why;
  } cases[] = {
      {1,
       1,
       {1, 0.03, 2, 0, 0, 100, 0.01},
       0,
       1.3416407864998738,
       CLAY,
       "driven clay: alpha = 0.5 / sqrt(c / (x gamma)), c = 2 psi, x gamma = 3.6 psi"},
      {1,
       1,
       {1, 1.0 / 120, 3, 0, 0, 100, 0.01},
       0,
       3.0,
       CLAY,
       "alpha = 0.5 / 3^0.25 = 0.38 below 0.5 with c below 3.47 psi: alpha = 1"},
      {1,
       1,
       {2, 1.0 / 120, 4, 0, 0, 100, 0.01},
       0,
       1.414213562373095,
       CLAY,
       "c = 4 psi is not below 3.47: alpha = 0.5 / 4^0.25 stays"},
      {2,
       1,
       {10, 1, 20, 0, 0, 100, 0.01},
       0,
       20.0,
       CLAY,
       "SI: alpha 0.35 below 0.5 with c below 24 kPa: alpha = 1"},
      {2,
       1,
       {13, 1, 30, 0, 0, 100, 0.01},
       0,
       9.584146563694087,
       CLAY,
       "SI, c = 30 kPa: alpha = 0.5 / 6^0.25"},
      {3,
       1,
       {14, 0.2, 3, 0, 0, 100, 0.01},
       0,
       1.139753528477389,
       CLAY,
       "generic units have no alpha = 1 rule"},
      {1, 1, {6, 0.03, 500, 0, 0, 100, 0.01}, 0, 50.0, CLAY, "vuggy limestone: 0.1 qu"},
      {2, 2, {9, 18, 1000, 0, 0, 100, 0.01}, 0, 100.0, DSCLAY, "drilled, weak rock: 0.1 qu"},
      {1,
       1,
       {4, 0.04, 0, 35, 0, 100, 0.01},
       0,
       2.2183895321485236,
       SAND14000,
       "driven sand: 0.8 sigma'v tan(phi - 0.087); E 14000 psf/in at 35 degrees"},
      {1,
       1,
       {7, 0.03, 2, 20, 0, 100, 0.01},
       0,
       2.11415702946155,
       SAND6000,
       "driven silt: the sand value plus alpha c"},
      {1, 2, {1, 0.03, 2, 0, 0, 100, 0.01}, 0, 1.1, DSCLAY, "drilled clay: 0.55 c"},
      {1,
       2,
       {8, 0.04, 0, 30, 0, 100, 0.01},
       0,
       5.15084407621089,
       DSSAND,
       "drilled sand: beta = 1.5 - 0.135 sqrt(10 ft) = 1.073"},
      {2,
       2,
       {7, 18, 10, 25, 0, 100, 0.01},
       0,
       91.2899508534296,
       DSSAND,
       "drilled silt, SI: 0.55 c + beta sigma'v, z in feet = 5 / 0.3048"},
      {3, 2, {4, 2, 0, 30, 0, 100, 0.01}, 0, 12.0, DSSAND, "generic units: beta = 1.2"},
      {1,
       2,
       {4, 0.04, 0, 30, 0, 100, 0.01},
       100,
       0.96,
       DSSAND,
       "a shallow middle (20 in): beta 1.33 is limited to 1.2"},
      {1, 1, {12, 0.03, 5, 0, 0, 100, 0.01}, 0, 0.0, API, "elastic subgrade: no default"},
      {1,
       1,
       {5, 0.03, 5, 0, 3, 100, 0.01},
       0,
       3.0,
       API,
       "an input side friction stands, also for code 5"},
      {1, 1, {1, 0.03, 2, 0, 2.5, 100, 0.01}, 0, 2.5, CLAY, "an input side friction stands"},
      {1,
       1,
       {1, 0, 2, 0, 0, 100, 0.01},
       0,
       2.0,
       CLAY,
       "x gamma = 0: c / 0 is infinite, alpha 0, with c below 3.47 psi alpha = 1"},
      {1, 1, {1, 0, 5, 0, 0, 100, 0.01}, 0, 0.0, CLAY, "x gamma = 0 with c = 5 psi: alpha 0"},
      {1, 1, {1, 0, 0, 0, 0, 100, 0.01}, 0, 0.0, CLAY, "no cohesion and no weight: 0, not 0/0"},
  };
  SoilFiles files;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const double len = c.units == 1 ? 240 : 10, d = c.units == 1 ? 18 : c.units == 2 ? 0.6 : 1;
    tzmodel(c.units, c.ptype, len, c.ground, d, 20, c.s);
    int status = 0;
    const CrvTzBlock b = tzblock(CRVTZ, status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(b.node.size(), 2u);
    double t6 = c.tmax;
    if (c.shape == DSCLAY) t6 = c.tmax * 0.9449999928474426;
    if (c.shape == DSSAND) t6 = c.tmax * 0.9100000262260437;
    if (c.shape == SAND14000) t6 = sandt6(c.tmax, 14000);
    if (c.shape == SAND6000) t6 = sandt6(c.tmax, 6000);
    const double f6 = fpos(b.node[0], 6);
    EXPECT_TRUE(near(f6, t6 * 0.5 * PIF * d * len)) << f6 << " for tmax " << c.tmax;
    for (double v : b.node[0].f)
      EXPECT_TRUE(std::isfinite(v));
  }
}

namespace {

// A tip curve by the rows of the curve file's rules.
struct Tip {
  double w[11] = {}, q[11] = {};
};

Tip driven_sand(double qt, double d1, double e, double scale) {
  const double w[] = {0, 0, 0.0001, 0.005, 0.01, 0.05, 0.1, 0.2, 0.4, 0.8, 5.0};
  Tip t;
  for (int j = 2; j <= 10; ++j) {
    t.w[j] = w[j] * scale;
    t.q[j] = qt * std::pow(t.w[j] / (0.05 * d1), e);
  }
  return t;
}

Tip drilled(double qt, double d1, bool sand) {
  const double w[] = {0, 0, 0.005, 0.01, 0.015, 0.025, 0.03, 0.04, 0.05, 0.07, 0.1};
  const double qs[] = {0, 0, 0.175, 0.345, 0.485, 0.65, 0.73, 0.88, 1.015, 1.195, 1.46};
  const double qc[] = {0, 0, 0.395, 0.56, 0.7, 0.865, 0.9, 0.95, 0.97, 0.98, 0.99};
  Tip t;
  for (int j = 2; j <= 10; ++j) {
    t.w[j] = d1 * w[j];
    t.q[j] = qt * (sand ? qs[j] : qc[j]);
  }
  return t;
}

Tip driven_user(double qt, double d1) {
  const double w[] = {0, 0, 0.002, 0.013, 0.042, 0.073, 0.1, 0.12, 0.15, 0.18, 0.2};
  const double q[] = {0, 0, 0.25, 0.5, 0.75, 0.9, 1, 1, 1, 1, 1};
  Tip t;
  for (int j = 2; j <= 10; ++j) {
    t.w[j] = d1 * w[j];
    t.q[j] = qt * q[j];
  }
  return t;
}

Tip driven_clay(double qt, double dt, double e50) {
  Tip t;
  for (int j = 2; j <= 9; ++j)
    t.w[j] = (j - 1) * dt * e50;
  t.w[10] = 80 * dt * e50;
  for (int j = 2; j <= 8; ++j)
    t.q[j] = 0.5 * qt * std::sqrt(t.w[j] / (2 * dt * e50));
  t.q[9] = t.q[10] = qt;
  return t;
}

// The tip force at movement x: linear between the bracketing points, Q(10)
// beyond W(10).
double tipat(const Tip& t, double x) {
  for (int l = 2; l <= 10; ++l)
    if (x <= t.w[l])
      return t.q[l - 1] + (x - t.w[l - 1]) * (t.q[l] - t.q[l - 1]) / (t.w[l] - t.w[l - 1]);
  return t.q[10];
}

} // namespace

TEST(CurveFileAxial, TipCurveRowsAndTipResistanceRules) {
  // One increment: node 1 and the tip node 2 both carry the half of
  // increment 1. At the tip the positive branch is f(j) + q(d(j)), the
  // negative branch -f(j) alone (pulling out mobilises the shaft only).
  struct Case {
    int units, ptype;
    TzSoil s;
    double d, at;
    Tip tip;
    const char* why;
  } cases[] = {
      {1,
       1,
       {8, 0.04, 0, 30, 1, 100, 0.01},
       18,
       20,
       driven_sand(2000, 18, 0.5, 1),
       "driven, sand: Qt (W / 0.05 D1)^0.5 up to 31 degrees, W in inches"},
      {2,
       1,
       {12, 18, 0, 35, 0, 5000, 0.01},
       0.6,
       0.1,
       driven_sand(500, 0.6, 0.333, 0.0254),
       "driven, elastic subgrade tip in SI: exponent 0.333 above 31 degrees, W times 0.0254"},
      {3,
       1,
       {9, 1, 50, 40, 1, 100, 0.01},
       1,
       2,
       driven_sand(200, 1, 0.25, 1),
       "driven, weak rock in generic units: exponent 0.25 above 38 degrees, W unchanged"},
      {1,
       1,
       {11, 0.04, 0, 30, 1, 100, 0.01},
       18,
       20,
       driven_sand(2000, 18, 0.5, 1),
       "liquefied sand: the shaft's 10 in lies beyond W(10) = 5 in, where q = Q(10)"},
      {1,
       2,
       {4, 0.04, 0, 35, 1, 50, 0.01},
       24,
       452.39,
       drilled(50 * 452.39, 24, true),
       "drilled, sand: W = D1 x 0.005 .. 0.1, Q = Qt x 0.175 .. 1.46"},
      {2,
       2,
       {1, 18, 50, 0, 1, 2000, 0.01},
       0.6,
       0.2,
       drilled(400, 0.6, false),
       "drilled, clay: Q = Qt x 0.395 .. 0.99"},
      {1,
       1,
       {5, 0.04, 0, 0, 1, 100, 0.01},
       18,
       20,
       driven_user(2000, 18),
       "driven, user p-y layer: W = D1 x 0.002 .. 0.2, Q = Qt x 0.25 .. 1"},
      {1,
       1,
       {2, 0.04, 10, 0, 1, 100, 0.007},
       18,
       20,
       driven_clay(2000, 18, 0.007),
       "driven, clay: W = (j - 1) Dt E50, 80 Dt E50; Q = 0.5 Qt sqrt(W / 2 Dt E50)"},
      {1,
       1,
       {1, 0.04, 5, 0, 1, 0, 0.01},
       18,
       20,
       driven_clay(900, 18, 0.01),
       "no input tip resistance in clay: Qt = 9 c At"},
      {1,
       1,
       {4, 0.04, 0, 32, 1, 0, 0.01},
       18,
       20,
       driven_sand(28.000492572501884 * 0.04 * 240 * 20, 18, 0.333, 1),
       "driven, sand without tip resistance: Nq = 28 at 32 degrees, Qt = Nq gamma xt At"},
      {1,
       2,
       {4, 0.04, 0, 25, 1, 0, 0.01},
       24,
       452.39,
       drilled(0.1, 24, true),
       "drilled, sand below 0.5236 rad: Qt = 0.1, not proportional to the area"},
      {1,
       2,
       {8, 0.04, 0, 32, 1, 0, 0.01},
       24,
       452.39,
       drilled(222.2 * 452.39, 24, true),
       "drilled, sand from 0.5236 to 0.628 rad: 222.2 At in English units"},
      {2,
       2,
       {4, 18, 0, 32, 1, 0, 0.01},
       0.6,
       0.2,
       drilled(1530 * 0.2, 0.6, true),
       "the same in SI units: 1530 At"},
      {2,
       2,
       {7, 18, 0, 40, 1, 0, 0.01},
       0.6,
       0.2,
       drilled(3830 * 0.2, 0.6, true),
       "drilled, silt at 0.628 rad and more, SI: 3830 At"},
      {3,
       2,
       {4, 2, 0, 40, 1, 0, 0.01},
       1,
       2,
       drilled(0, 1, true),
       "generic units leave the drilled-shaft tip resistance at 0"},
      {1,
       1,
       {4, 0.04, 5, 0, 1, 0, 0.01},
       18,
       20,
       driven_clay(900, 18, 0.01),
       "cohesion above 0.1 and no friction angle at the tip: a clay tip (code 3)"},
  };
  SoilFiles files;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const double len = c.units == 1 ? 240 : 10;
    tzmodel(c.units, c.ptype, len, 0, c.d, c.at, c.s);
    int status = 0;
    const CrvTzBlock b = tzblock(CRVTZ, status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(b.node.size(), 2u);
    const CrvTzNode &top = b.node[0], &tip = b.node[1];
    ASSERT_EQ(tip.npt, 19);
    for (int j = 1; j <= 10; ++j) {
      EXPECT_EQ(dpos(tip, j), dpos(top, j)) << j;
      if (j >= 2) {
        EXPECT_EQ(fneg(tip, j), fpos(top, j)) << "negative branch, slot " << j;
      }
      const double q = fpos(tip, j) - fpos(top, j);
      const double want = tipat(c.tip, dpos(tip, j));
      EXPECT_TRUE(near(q, want, 1e-9)) << "slot " << j << ": q " << q << ", want " << want;
    }
  }
}

TEST(CurveFileAxial, ClayTipWithoutE50OrResistanceEndsTheBlockAndLaterBlocks) {
  struct Case {
    double e50, c, qmx;
    int status;
    const char* message;
    const char* why;
  } cases[] = {
      {1e-15, 5, 0, 32, "THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE",
       "a tiny positive E50 is used as given"},
      {0.01, 0, 0, 33, "THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE",
       "no cohesion and no input tip resistance"},
      {0, 5, 0, 0, nullptr, "a zero E50 takes the clay default by c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SoilFiles files;
    tzmodel(1, 1, 240, 0, 18, 20, {1, 0.04, c.c, 0, 1, c.qmx, c.e50});
    int status = 0;
    std::vector<std::string> recs = tzrun(CRVTZ, status);
    EXPECT_EQ(status, c.status);
    if (c.status == 0) {
      EXPECT_EQ(recs.size(), 1u + 2 * (2 + 19));
      continue;
    }
    // The header, node 1's position and header; the tip curve of increment
    // 1 ends the block before node 1's points.
    ASSERT_EQ(recs.size(), 3u);
    EXPECT_EQ(crvint(recs[2], 0), 1);
    const std::string block =
        std::string("\n                             **** WARNING ****\n     ") + c.message + "\n";
    EXPECT_NE(files.results().find(block), std::string::npos);
    EXPECT_NE(files.runtime().find(block), std::string::npos);

    // The code stays: the torsional block ends at its first lookup.
    recs = tzrun(CRVTQ, status);
    EXPECT_EQ(status, c.status);
    ASSERT_EQ(recs.size(), 3u);
    EXPECT_EQ(crvint(recs[0], 8), 3);
  }
}

TEST(CurveFileAxial, ZeroDiametersGiveZeroCurvesAndOneWarning) {
  struct Case {
    void (*block)(int, int&);
    int code;
    double d1, dt; // diameters at the top and the bottom of the one section
    const char* name;
    const char* why;
  } cases[] = {
      {CRVTZ, 8, 0, 18, "D1 AT THE TOP OF THE PILE", "driven sand tip: W / (0.05 D1)"},
      {CRVTZ, 2, 18, 0, "DT AT THE PILE TIP", "driven clay tip: W / (2 Dt E50)"},
      {CRVTQ, 2, 0, 0, "DM OF AN INCREMENT", "torsion: z / (Dm / 2), at both increments"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SoilFiles files;
    tzmodel(1, 1, 240, 0, 18, 20, {c.code, 0.04, 5, 30, 1, 100, 0.01}, 2);
    PSECT.SECD1[1][1] = c.d1;
    PSECT.SECD2[1][1] = c.dt;
    int status = 0;
    const CrvTzBlock b = tzblock(c.block, status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(b.node.size(), 3u);
    for (const CrvTzNode& nd : b.node)
      for (int j = 0; j < nd.npt; ++j) {
        EXPECT_TRUE(std::isfinite(nd.d[j]) && std::isfinite(nd.f[j]));
        if (c.block == CRVTQ) {
          EXPECT_EQ(nd.f[j], 0.0);
        }
      }
    if (c.block == CRVTZ) {
      const CrvTzNode& tip = b.node[2];
      EXPECT_EQ(fpos(tip, 1), 0.0);
      for (int j = 2; j <= 10; ++j)
        EXPECT_EQ(fpos(tip, j), fneg(tip, j)) << "no tip force, slot " << j;
    }
    const std::string run = files.runtime();
    const std::string text = std::string("THE DIAMETER ") + c.name + " IS ZERO,";
    const size_t at = run.find(text);
    EXPECT_NE(at, std::string::npos) << run;
    EXPECT_NE(run.find("CURVE FILE, PILE     1:"), std::string::npos) << run;
    EXPECT_EQ(run.find(text, at + 1), std::string::npos) << "one warning per block";
  }
}
