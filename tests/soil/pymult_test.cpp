// PYMULT over a TABLE J1 set and EQDEPTH by branch. Expected depths come
// from a separate script of the closed forms and step integrals of the
// engine (its float constants widened), with the x/b coefficient tables
// interpolated by straight lines.
#include "soil/pymodel.h"
#include "soil/pymult.h"

#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/pywords.h"
#include "records/runctl.h"
#include "records/soil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

// Set 1: depths 10, 20 with P-FACTORs 1.0, 0.5 and Y-FACTORs 1, 3; set 2
// has two points at depth 30 (factors 0.4 and 0.2).
void j1sets() {
  RfltabRec& t = RFLTAB;
  t.NRFSET = 2;
  t.RFSNPT[1] = 2;
  t.RFDEP[1][1] = 10, t.RFPF[1][1] = 1.0, t.RFYF[1][1] = 1.0;
  t.RFDEP[1][2] = 20, t.RFPF[1][2] = 0.5, t.RFYF[1][2] = 3.0;
  t.RFSNPT[2] = 3;
  t.RFDEP[2][1] = 10, t.RFPF[2][1] = 1.0, t.RFYF[2][1] = 1.0;
  t.RFDEP[2][2] = 30, t.RFPF[2][2] = 0.4, t.RFYF[2][2] = 1.5;
  t.RFDEP[2][3] = 30, t.RFPF[2][3] = 0.2, t.RFYF[2][3] = 2.5;
}

} // namespace

TEST(Pymult, FactorsAlongTheSet) {
  pyreset();
  j1sets();
  struct Case {
    int set;
    double x, pm, ym;
    const char* why;
  } cases[] = {
      {1, 15, 0.75, 2.0, "half-way: a straight line between the two points"},
      {1, 12.5, 0.875, 1.5, "a quarter of the way"},
      {1, 9, 1, 1, "above the set: no factor"},
      {1, 21, 1, 1, "below the set: no factor"},
      {1, 10, 1.0, 1.0, "exactly the first depth"},
      {1, 20, 0.5, 3.0, "exactly the last depth: the last point's factors"},
      {0, 15, 1, 1, "no set (RFLSET 0)"},
      {3, 15, 1, 1, "a set beyond NRFSET: no factor, nothing read"},
      {-2, 15, 1, 1, "a negative set"},
      {2, 20, 0.7, 1.25, "a set whose last two points share a depth"},
      {2, 30, 0.2, 2.5, "at the repeated depth: the later point, no division by zero"},
  };
  for (const Case& c : cases) {
    PILEDAT.RFLSET[1] = c.set;
    int set = -99;
    double pm = -1, ym = -1;
    PYMULT(1, set, c.x, pm, ym);
    EXPECT_EQ(set, c.set) << c.why;
    EXPECT_DOUBLE_EQ(pm, c.pm) << c.why;
    EXPECT_DOUBLE_EQ(ym, c.ym) << c.why;
  }
}

TEST(Pymult, SetNumberBeyondTheTablesReadsNothing) {
  // The echo refuses a set above NRFSET with IRFDEP 1 and leaves the column
  // unread with IRFDEP 0; PYMULT still reads no set past the tables' capacity,
  // whatever NRFSET holds.
  pyreset();
  j1sets();
  RFLTAB.NRFSET = INT_MAX;
  for (int set : {MXRFS + 1, INT_MAX, INT_MIN}) {
    PILEDAT.RFLSET[1] = set;
    int got = 0;
    double pm = -1, ym = -1;
    PYMULT(1, got, 15, pm, ym);
    EXPECT_EQ(got, set);
    EXPECT_EQ(pm, 1.0) << set;
    EXPECT_EQ(ym, 1.0) << set;
  }
}

namespace {

// Pile 1 (b = 24 in, head and ground at X = 0) and two layers, the lower
// of code `code` from X = 240; PUINT of layer 1 = s.
void eqmodel(int code, double s, int istat) {
  pyreset();
  pyprop(24, 10, 24);
  pypile(1, 0, 0);
  pysoil({{1, 0, 240, 0.04, 5, 0, 0, 0.5}, {code, 240, 1200, 0.04, 5, 0, 0, 0.5}});
  PYWORDS.XGS[1] = 0.0;
  PYWORDS.PUINT[1][1] = s;
  RUNCTL.ISTAT = istat;
}

constexpr double SANDXB[11] = {0, 0, 0.5, 1, 1.5, 2, 2.5, 3, 4, 5, 6};
constexpr double NOXB[11] = {};

} // namespace

TEST(Eqdepth, ClosedFormsOfTheClays) {
  // b 24, gamma 0.04; codes 1, 13 (J 0.25) with c 5; codes 3, 10 with c 10
  // and ca 8. I(xr) of code 1 is 149826.6, so 200000 lies beyond it.
  struct Case {
    int code, istat;
    double s, c, ca, j, z;
    const char* why;
  } cases[] = {
      {1, 1, 0, 5, 0, 0.5, 0.0, "nothing above: depth 0"},
      {1, 1, 1000, 5, 0, 0.5, 2.741655966746677, "static, within the quadratic"},
      {1, 1, 50000, 5, 0, 0.5, 95.27097860770714, "static, deeper in the quadratic"},
      {1, 1, 200000, 5, 0, 0.5, 254.5493470348962, "static beyond I(xr): xr + rest / 9cb"},
      {1, 0, 1000, 5, 0, 0.5, 2.741655966746677, "cyclic, within the quadratic: unchanged"},
      {1, 0, 200000, 5, 0, 0.5, 326.5657977199712, "cyclic: 0.72 I(xr) and 0.72 D"},
      {13, 1, 1000, 5, 0, 0.25, 2.741655966746677, "J 0.25: the quadratic keeps 0.25c+0.5gb"},
      {13, 1, 200000, 5, 0, 0.25, 251.52731790126472, "J 0.25: I(xr) with J b gamma + 0.25 c"},
      {14, 0, 200000, 5, 0, 0.25, 327.96185781493784, "code 14 cyclic, J 0.25"},
      {3, 1, 1000, 10, 8, 0, 1.3809954138437297, "stiff clay, quadratic"},
      {10, 0, 400000, 10, 8, 0, 264.9693386093937, "stiff clay with k beyond xr, no cyclic factor"},
      {15, 1, 200000, 5, 0, 0.5, 254.5493470348962, "a code served by soft clay: its branch"},
  };
  for (const Case& c : cases) {
    eqmodel(c.code, c.s, c.istat);
    EQDEPTH(1, 2, 1, 24, c.c, c.ca, 0.04, 0, 0, 0, 0, 0, 0, 240, c.j, NOXB);
    EXPECT_NEAR(PYWORDS.EQDTOP[1][2], c.z, 1e-9 * (1 + c.z)) << c.why;
  }
}

TEST(Eqdepth, StepIntegralsOfStiffClayAndSands) {
  const double phi = 0.6108652381980153; // 35 degrees
  const double pi = 3.141592653589793;   // CONST.PI is set by the model below
  const double alpha = phi / 2, beta = pi / 4 + phi / 2;
  const double ka = std::pow(std::tan(pi / 4 - phi / 2), 2);
  const double t = std::pow(std::tan(beta), 2);
  const double k0 = 0.4000000059604645; // 0.4 as a float
  struct Case {
    int code, istat;
    double s, z;
    const char* why;
  } cases[] = {
      {2, 1, 1000, 25.440640695686923, "free water, static, within the 40 steps"},
      {2, 0, 1000, 18.292708001384213, "free water, cyclic"},
      {2, 1, 5e6, 21596.363768055846, "free water, beyond zt: 11 c F b of the last step"},
      {8, 1, 0, 0.0, "API sand, nothing above"},
      {8, 1, 2000, 14.041614281250594, "API sand static, A = max(0.9, 3 - 0.8 z/b)"},
      {8, 0, 2000, 24.50627774807242, "API sand cyclic, A = 0.9"},
      {8, 1, 5e6, 614.6614213895451, "API sand beyond zt: D with the node depth x = 240"},
      {4, 1, 2000, 14.508479950015499, "sand static, A by x/b"},
      {4, 0, 5e6, 620.7075589797292, "sand cyclic beyond zt"},
      {7, 1, 2000, 8.011625364865084, "silt static: A on the frictional term only"},
      {7, 0, 5e6, 592.793124639836, "silt cyclic beyond zt: D + 9 c b"},
  };
  for (const Case& c : cases) {
    eqmodel(c.code, c.s, c.istat);
    const double cc = c.code == 2 ? 10.0 : 2.0, ca = c.code == 2 ? 8.0 : 0.0;
    EQDEPTH(1, 2, 1, 24, cc, ca, 0.04, phi, alpha, beta, k0, ka, t, 240, 0, SANDXB);
    EXPECT_NEAR(PYWORDS.EQDTOP[1][2], c.z, 1e-8 * (1 + c.z)) << c.why;
  }
}

TEST(Eqdepth, UndefinedDepthsFallBackToTheTrueTop) {
  // The layer top lies at X = 240 with the head 12 below the ground
  // (GROUND -12): its true depth is 252.
  struct Case {
    int code;
    double b, c, gam, s;
    const char* why;
  } cases[] = {
      {1, 0, 5, 0.04, 1000, "zero width (CAPWZ 0)"},
      {1, 24, 0, 0.04, 1000, "zero strength: S / 0"},
      {1, 24, 0, 0, 0, "zero strength and unit weight: 0 / 0"},
      {13, 24, 0, 0.04, 1000, "code 13 of zero strength: 9 c b = 0"},
      {8, 0, 0, 0.04, 1000, "API sand of zero width"},
  };
  for (const Case& c : cases) {
    eqmodel(c.code, c.s, 1);
    PILEDAT.GROUND[1] = -12;
    EQDEPTH(1, 2, 1, c.b, c.c, 0, c.gam, 0.6, 0.3, 1.1, 0.4, 0.27, 3.7, 240, 0.5, NOXB);
    EXPECT_DOUBLE_EQ(PYWORDS.EQDTOP[1][2], 252.0) << c.why;
  }
}
