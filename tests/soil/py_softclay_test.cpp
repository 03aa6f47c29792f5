// The soft-clay criteria (codes 1, 13, 14) through PYGEN in the analysis.
// Expected reactions come from a separate script of the Matlock curve with
// the engine's float constants (cube-root exponent 0.3333333432674408,
// cyclic factor 0.7200000286102295, default e50 and k tables); the anchor
// node: c 5 psi, gamma 0.04 pci, b 24 in, x = z = 120 in, e50 by default
// 0.01: pu 775.2 lb/in, y50 0.6 in.
#include "soil/pymodel.h"

#include "records/input.h"
#include "records/nodes.h"
#include "records/piledat.h"
#include "records/pywords.h"
#include "records/runctl.h"
#include "soil/pygen.h"

#include "base/status.h"
#include "control/test_support.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr double Y50 = 0.5999999865889549; // 2.5 * 0.01 (float) * 24

struct Springs {
  double es, p; // of the node asked for
  int status;
};

// PYGEN on pile 1 (head and ground at X = 0, nodes every h) with every
// deflection y; the springs of node k.
Springs run(double y, int k) {
  double Y[8], ES[8], SM[8] = {}, ESM[8] = {}, P[8];
  for (int i = 0; i < 8; ++i)
    Y[i] = y, ES[i] = P[i] = -7;
  int status = 0;
  PYGEN(1, status, 1, 1, Y, ES, SM, SM, ESM, P);
  return {ES[k], P[k], status};
}

// English anchor model: one layer of code `code` down to X = 1200, nodes
// every 120 in (node 2 at x = 120).
void anchor(int code, int istat, double j = 0.5, double k = 0, double c = 5, double e50 = 0) {
  pyreset(1);
  pyprop(24, 5, 120);
  pypile(1, 0, 0);
  pysoil({{code, 0, 1200, 0.04, c, k, e50, j}});
  RUNCTL.ISTAT = istat;
}

void expectnode(const Springs& s, double y, double p, const char* why) {
  EXPECT_EQ(s.status, 0) << why;
  EXPECT_NEAR(-s.p, p, 1e-9 * (1 + p)) << why; // deflection > 0: reaction < 0
  EXPECT_NEAR(s.es, p / y, 1e-9 * (1 + p / y)) << why;
}

} // namespace

TEST(Softclay, MatlockCurveStaticAndCyclic) {
  struct Case {
    int code, istat, node;
    double f, p; // y = f * y50
    const char* why;
  } cases[] = {
      {1, 1, 2, 1, 387.59999999999997, "y50: half of pu"},
      {1, 1, 2, 3, 559.0159395521018, "3 y50: the cube root"},
      {1, 1, 2, 7.9, 771.9564632701173, "just below 8 y50: still the cube root"},
      {1, 1, 2, 8, 775.1999999999999, "8 y50: pu exactly (plateau from 8 y50 on)"},
      {1, 1, 2, 20, 775.1999999999999, "beyond 8 y50: pu"},
      {1, 0, 2, 3, 559.0159395521018, "cyclic at 3 y50: the cube root, above 0.72 pu"},
      {1, 0, 2, 8, 459.6936182665824, "cyclic z < xr, 8 y50: the falling line"},
      {1, 0, 2, 9, 440.00353748416893, "cyclic z < xr, 9 y50"},
      {1, 0, 2, 15, 321.863052789688, "cyclic z < xr, 15 y50: 0.72 pu z / xr"},
      {1, 0, 2, 30, 321.863052789688, "cyclic z < xr beyond 15 y50"},
      {1, 0, 3, 9, 777.6000308990479, "cyclic z >= xr (x = 240, pu = 9 c b): 0.72 pu"},
      {0, 1, 2, 3, 559.0159395521018, "code 0 is soft clay"},
      {15, 0, 2, 9, 440.00353748416893, "code 15 is soft clay"},
      {13, 1, 2, 1, 312.6, "code 13, J 0.25: Np = 3 + 0.96 + 1.25"},
      {13, 0, 2, 9, 307.9735322377682, "code 13 cyclic, xr = 6cb / (J c + gamma b)"},
      {13, 0, 2, 20, 165.8030465884209, "code 13 cyclic beyond 15 y50"},
  };
  for (const Case& c : cases) {
    anchor(c.code, c.istat, c.code == 13 ? 0.25 : 0.5);
    expectnode(run(c.f * Y50, c.node), c.f * Y50, c.p, c.why);
  }
}

TEST(Softclay, GroundLevelOfTheResistanceBelowAnElasticLayer) {
  // An elastic layer (no resistance integral) above soft clay: the soft
  // clay's equivalent depth is 0, so at its top node z = 0 while x = 120:
  // pu = (3 + gamma x / c) c b = 475.2 and the cyclic curve falls to 0.
  struct Case {
    int code, istat;
    double f, p;
    const char* why;
  } cases[] = {
      {1, 1, 1, 237.60000000000002, "static: the cube root of pu(z = 0)"},
      {1, 1, 20, 475.20000000000005, "static plateau"},
      {1, 0, 9, 171.07200679779055, "cyclic: half-way down the line to 0"},
      {1, 0, 15, 0.0, "cyclic at 15 y50: 0"},
      {1, 0, 20, 0.0, "cyclic beyond 15 y50: stays 0"},
      {14, 1, 1, 0.0, "code 14 at z = 0: the k line k z y is 0"},
  };
  for (const Case& c : cases) {
    pyreset(1);
    pyprop(24, 5, 120);
    pypile(1, 0, 0);
    pysoil({{12, 0, 120, 0.04, 0, 10, 0, 0}, {c.code, 120, 1200, 0.04, 5, 1e6, 0, 0.5}});
    RUNCTL.ISTAT = c.istat;
    const Springs s = run(c.f * Y50, 2);
    EXPECT_EQ(s.status, 0) << c.why;
    EXPECT_DOUBLE_EQ(PYWORDS.EQDTOP[1][2], 0.0) << c.why;
    EXPECT_NEAR(-s.p, c.p, 1e-9 * (1 + c.p)) << c.why;
  }
}

TEST(Softclay, ModifiedSoftClayFollowsTheSmallerOfCurveAndKLine) {
  struct Case {
    int units;
    double k, p;
    const char* why;
  } cases[] = {
      {1, 1.0, 71.99999839067459, "small k: the line k z y (120 y50)"},
      {1, 1e6, 387.59999999999997, "large k: the soft-clay curve"},
      {3, 0.0, 0.0, "generic units, k = 0 and no default: the line k z y is 0"},
      {1, -5.0, 387.59999999999997,
       "English units: a k below 0 takes the default by c, whose "
       "line lies above the curve"},
  };
  for (const Case& c : cases) {
    anchor(14, 1, 0.5, c.k);
    OPTIONS.IUNITS = c.units;
    const Springs s = run(Y50, 2);
    EXPECT_EQ(s.status, 0) << c.why;
    EXPECT_NEAR(-s.p, c.p, 1e-9 * (1 + c.p)) << c.why;
    EXPECT_GE(s.es, 0.0) << c.why;
  }
}

TEST(Softclay, NegativeKOfModifiedSoftClayEndsTheRunInGenericUnits) {
  // Generic units have no default k: a negative one would make the line
  // k z y, and so the reaction, negative. The run ends with status 43 and a
  // block naming the layer and the field, where it used to go on with no
  // reaction from the layer.
  TempDir tmp;
  ASSERT_EQ(stream_open(LUNRUN, "run.txt", STR_TEXT), 0);
  anchor(14, 1, 0.5, -5.0);
  OPTIONS.IUNITS = 3;
  EXPECT_EQ(run(Y50, 2).status, IRS_VALUE);
  stream_close(LUNRUN);
  const std::string rt = readtext("run.txt");
  for (const char* line :
       {"SOIL LAYER 1, SOIL CODE 14", "FIELD: K (P-Y MODULUS)", "VALUE: -5", "ALLOWED: 0 OR MORE"})
    EXPECT_NE(rt.find(line), std::string::npos) << line << "\n" << rt;
}

TEST(Softclay, SmallDeflectionsReturnTheInitialModulusWithoutFactors) {
  // Below 1e-14 the secant of codes 1 and 13 is k0 = 0.5 pu (y50 / 1e-14)^(2/3)
  // / y50 and that of code 14 is k z; the group factors (0.5, 2) do not
  // enter ES, while P = -RFP k0 y.
  const double k0 = 990072418097.6503;
  for (double y : {1e-15, 0.0}) {
    anchor(1, 1);
    PILEDAT.RFP1[1] = 0.5;
    PILEDAT.RFY1[1] = 2.0;
    const Springs s = run(y, 2);
    EXPECT_NEAR(s.es, k0, 1e-6 * k0) << y;
    EXPECT_NEAR(s.p, -0.5 * k0 * y, 1e-20) << y;
  }
  anchor(14, 1, 0.5, 3.0);
  PILEDAT.RFP1[1] = 0.5;
  EXPECT_DOUBLE_EQ(run(1e-15, 2).es, 3.0 * 120);
}

TEST(Softclay, DefaultE50ByStrength) {
  // p at a fixed deflection from a separate evaluation with the expected
  // default e50 of the strength band.
  struct Case {
    int units;
    double c, b, gam, x, y, p;
    const char* why;
  } cases[] = {
      {1, 500.0 / 144, 24, 0.04, 120, 1.0, 269.8577667372798,
       "500 psf = 3.4722222 psi lies below 3.472222328: 0.02"},
      {1, 3.5, 24, 0.04, 120, 1.0, 342.1731401777234, "3.5 psi: 0.01"},
      {3, 5.0, 24, 0.04, 120, 1.0, 775.1999999999999, "generic units: 0.001 (y beyond 8 y50)"},
      {2, 23.9, 0.6, 10, 3, 0.01, 33.58295320687013, "SI below 23.94 kPa: 0.02"},
      {2, 24.0, 0.6, 10, 3, 0.01, 42.456010731496065, "SI above 23.94 kPa: 0.01"},
  };
  for (const Case& c : cases) {
    pyreset(c.units);
    pyprop(c.b, 5, c.x);
    pypile(1, 0, 0);
    pysoil({{1, 0, 10 * c.x, c.gam, c.c, 0, 0, 0.5}});
    const Springs s = run(c.y, 2);
    EXPECT_NEAR(-s.p, c.p, 1e-9 * c.p) << c.why;
  }
}

TEST(Softclay, DefaultKOfModifiedSoftClayByStrengthAndLoading) {
  // ES below 1e-14 is k z; z = 120 in (English) or 3 m (SI). Bands of
  // c0 = 1000 psf = 6.94444465637207 psi or 47.8802604675293 kPa; a
  // strength at a band limit takes the upper band.
  struct Case {
    int units, istat;
    double c, k;
    const char* why;
  } cases[] = {
      {1, 1, 5, 250, "English static, c < c0"},
      {1, 0, 5, 100, "English cyclic, c < c0"},
      {1, 1, 6.94444465637207, 500, "English, c = c0: upper band"},
      {1, 0, 7, 200, "English cyclic, c0 <= c < 2 c0"},
      {1, 1, 20, 1000, "English static, 2 c0 <= c < 4 c0"},
      {1, 0, 30, 800, "English cyclic, c >= 4 c0"},
      {2, 1, 40, 67861.78125, "SI static, c < c0"},
      {2, 1, 47.8802604675293, 135723.5625, "SI, c = c0"},
      {2, 0, 100, 108578.84375, "SI cyclic, 2 c0 <= c < 4 c0"},
      {2, 1, 200, 542894.25, "SI static, c >= 4 c0"},
      {2, 0, 200, 217157.6875, "SI cyclic, c >= 4 c0"},
      {3, 1, 5, 0, "generic units: no default"},
  };
  for (const Case& c : cases) {
    const bool si = c.units == 2;
    pyreset(c.units);
    pyprop(si ? 0.6 : 24, 5, si ? 3 : 120);
    pypile(1, 0, 0);
    pysoil({{14, 0, si ? 30.0 : 1200.0, si ? 10 : 0.04, c.c, 0, 0, 0.5}});
    RUNCTL.ISTAT = c.istat;
    EXPECT_DOUBLE_EQ(run(1e-15, 2).es, c.k * (si ? 3 : 120)) << c.why;
  }
}
