// The passive load on an embedded pile cap: the trapezoid core (embedment
// deeper and shallower than the cap, a cap not embedded, no piles), the
// three-dimensional split between Y and Z with its tangent, and the
// two-dimensional form with the sign-change term of its tangent. Expected
// values by hand from the trapezoid: a rectangle ptop over e acting at e/2
// above the cap bottom plus a triangle (pbot - ptop) acting at e/3.
#include "equilib/fvec.h"
#include "equilib/fvec2d.h"
#include "base/numeric.h"
#include "equilib/passive_load.h"
#include "records/input.h"
#include "records/piledat.h"
#include "records/pystate.h"
#include "records/pywords.h"
#include "records/runctl.h"
#include "records/runstate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

namespace {

std::atomic<int> HEADCALLS{0};

// A pile head that carries nothing and leaves PCAP as the test set it.
void nohead(int /*pile*/, double* F, const double* /*u*/, int& /*status*/) {
  for (int k = 0; k <= 6; ++k)
    F[k] = 0.0;
  HEADCALLS.fetch_add(1);
}
void nopile2(int /*pile*/, double* f, const double* /*d*/, const double* /*A*/, int& /*status*/) {
  for (int k = 0; k <= 3; ++k)
    f[k] = 0.0;
  HEADCALLS.fetch_add(1);
}

// npile piles with heads at X = xhead, ground at X = g (GROUND = g - xhead),
// PCAP = p at every pile; cap thickness tx; a zero-force seam.
class Passive : public ::testing::Test {
protected:
  void SetUp() override {
    keep3 = CAPEVAL.HEADF;
    keep2 = CAPEVAL2D.PILEF;
    CAPEVAL.HEADF = nohead;
    CAPEVAL2D.PILEF = nopile2;
    HEADCALLS = 0;
    OPTIONS.NDIM = 3;
    OPTIONS.IUNITS = 1;
    RUNCTL.NTHRD = 1;
    ASTATE = AstateRec{};
  }
  void TearDown() override {
    CAPEVAL.HEADF = keep3;
    CAPEVAL2D.PILEF = keep2;
  }
  static void group(int npile, double xhead, double g, double p, double tx) {
    PiledatRec& d = PILEDAT;
    d.NPILE = npile;
    for (int i = 1; i <= npile; ++i) {
      d.CORX[i] = d.XHEAD[i] = xhead;
      d.CORY[i] = d.CORZ[i] = d.YHEAD[i] = 0.0;
      d.ALPHA[i] = d.THETA[i] = d.SLOPE[i] = 0.0;
      d.BETA[i] = M_PI / 2;
      d.NOPILE[i] = 1.0;
      d.GROUND[i] = g - xhead;
      PYWORDS.PCAP[i] = p;
    }
    PILECAP.CAPTX = tx;
  }
  decltype(CAPEVAL.HEADF) keep3;
  decltype(CAPEVAL2D.PILEF) keep2;
};

} // namespace

TEST_F(Passive, CoreTrapezoidByEmbedment) {
  const double tx = 30.0, p = 12.0;
  struct Case {
    int npile;
    double xhead, g; // pile heads and ground surface (X)
    double F, A, pos;
    const char* why;
  };
  const Case cases[] = {
      // h = 2 tx: e = tx, ptop = p/2; F = 0.75 p tx; A = p/2 tx^2/2 + p/2
      // tx^2/6 = p tx^2/3; the resultant 4 tx/9 above the bottom.
      {2, 0.0, -60.0, 0.75 * p * tx, p * tx * tx / 3.0, -4.0 * tx / 9.0,
       "embedded deeper than the cap: e = CAPTX, ptop = pbot/2"},
      // h = tx/2 = 15: ptop = 0, F = 0.5 p h = 90, resultant h/3 above the
      // bottom, which lies at X = 2.
      {3, 2.0, -15.0, 0.5 * p * 15.0, p * 15.0 * 15.0 / 6.0, 2.0 - 5.0,
       "embedded half the cap: a triangle, h/3 above the cap bottom"},
      {2, 0.0, -1e-7, 0.0, 0.0, 0.0, "ground 1e-7 above the origin (above -1e-6): not embedded"},
      {2, 4.0, 3.0, 0.0, 0.0, 4.0, "ground below the origin: none, position at the cap bottom"},
      {0, 0.0, -60.0, 0.0, 0.0, 0.0, "no piles: no mean, no load, no pile looked up"},
  };
  for (const Case& c : cases) {
    group(c.npile, c.xhead, c.g, p, tx);
    PILEDAT.XHEAD[0] = 1e9; // a lookup of slot 0 would show
    const CapPassive r = passive_load();
    EXPECT_NEAR(r.F, c.F, 1e-9) << c.why;
    EXPECT_NEAR(r.A, c.A, 1e-9) << c.why;
    EXPECT_NEAR(passive_position(r), c.pos, 1e-12) << c.why;
    if (r.F != 0.0) {
      EXPECT_NEAR(-r.M / r.F, c.pos, 1e-12) << c.why << ": M about the origin";
    }
    EXPECT_EQ(PYSTATE.PRGMEAN, c.npile > 0 ? c.g : 0.0) << c.why;
    EXPECT_EQ(PYSTATE.PRSMEAN, c.npile > 0 ? p : 0.0) << c.why;
  }
}

TEST_F(Passive, ThreeDimensionalSplitFollowsTheMovement) {
  // h = 2 tx: F = 0.75 p tx = 270, M = -F x position = 270 x 40/3 = 3600.
  group(2, 0.0, -60.0, 12.0, 30.0);
  const double F = 270.0, M = 3600.0;
  struct Case {
    double u2, u3;
    double fp[7];
    const char* why;
  };
  const Case cases[] = {
      {2e-3, 1e-3, {0, 0, -2 * F / 3, -F / 3, 0, -M / 3, 2 * M / 3},
       "U2 = 2 U3: two thirds against Y, one third against Z"},
      {0.0, 0.0, {}, "no horizontal movement (the first iteration): nothing"},
      {0.0, 1e-3, {0, 0, 0, -F, 0, -M, 0}, "movement along Z only: the whole load in -Z"},
      {-1e-3, 0.0, {0, 0, F, 0, 0, 0, -M}, "movement along -Y: the load acts in +Y"},
  };
  for (const Case& c : cases) {
    const double U[7] = {0, 1e-3, c.u2, c.u3, 0, 0, 0};
    double Fp[7];
    int status = 0;
    PRFVEC(Fp, U, status);
    EXPECT_EQ(status, 0);
    for (int k = 1; k <= 6; ++k)
      EXPECT_NEAR(Fp[k], c.fp[k], 1e-9) << c.why << ", component " << k;
    EXPECT_NEAR(PYSTATE.YCAP, std::hypot(c.u2, c.u3), 1e-18) << c.why;
    if (c.u2 != 0.0 || c.u3 != 0.0)
      EXPECT_NEAR(passive_position3(Fp, 0.0), -M / F, 1e-9) << c.why;
    else
      EXPECT_EQ(passive_position3(Fp, 7.0), 7.0) << c.why;
  }
}

// The tangent of the split: with s = U2 / (U2 + U3) for U2, U3 > 0, Fp2 =
// -F s, so dFp2/dU2 = -F U3 / (U2 + U3)^2 and dFp2/dU3 = F U2 / (U2 +
// U3)^2; Fp6 = M s, Fp3 = -F (1 - s), Fp5 = -M (1 - s) alike. Twelve
// perturbed states, each with two cap force evaluations.
TEST_F(Passive, ThreeDimensionalTangentOfTheSplit) {
  group(1, 0.0, -60.0, 12.0, 30.0);
  const double F = 270.0, M = 3600.0;
  const double u2 = 0.02, u3 = 0.01, sum = u2 + u3;
  const double U[7] = {0, 0.005, u2, u3, 1e-4, 2e-4, 3e-4};
  const double dU[7] = {0, 1, 1, 1, 1, 1, 1};
  double Kp[37];
  int status = 0;
  HEADCALLS = 0;
  PRSTIFF(Kp, U, dU, 3, 1, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(HEADCALLS.load(), 24) << "24 cap force evaluations of one pile";
  const double ds2 = u3 / (sum * sum), ds3 = -u2 / (sum * sum); // ds/dU2, ds/dU3
  double want[37] = {};
  want[MIDX(2, 2, 6)] = -F * ds2;
  want[MIDX(2, 3, 6)] = -F * ds3;
  want[MIDX(3, 2, 6)] = F * ds2;
  want[MIDX(3, 3, 6)] = F * ds3;
  want[MIDX(5, 2, 6)] = M * ds2;
  want[MIDX(5, 3, 6)] = M * ds3;
  want[MIDX(6, 2, 6)] = M * ds2;
  want[MIDX(6, 3, 6)] = M * ds3;
  for (int j = 1; j <= 6; ++j)
    for (int i = 1; i <= 6; ++i)
      EXPECT_NEAR(Kp[MIDX(i, j, 6)], want[MIDX(i, j, 6)], 1e-4 * M * ds2)
          << "(" << i << ", " << j << ")";
}

TEST_F(Passive, TwoDimensionalFormAndItsSignChangeTerm) {
  OPTIONS.NDIM = 2;
  group(2, 0.0, -60.0, 12.0, 30.0);
  const double F = 270.0, M = 3600.0, ht = 1e-5, hr = 1e-8;
  struct Case {
    double u2;
    double fh, k22, k32; // passive force; tangent terms the solver adds (-Kp)
    const char* why;
  };
  const Case cases[] = {
      {0.0, F, F / ht, -M / ht, "U2 = 0 exactly: +Y, and the sign change adds F/ht and -M/ht"},
      {1e-3, F, 0.0, 0.0, "U2 > 0: the load with the movement, no tangent"},
      {-1e-3, -F, 0.0, 0.0, "U2 < 0"},
  };
  for (const Case& c : cases) {
    double U[4] = {0, 1e-3, c.u2, 1e-4};
    double Fv[4] = {0, 10, 20, 30};
    double Kp[10], fh = 0, pos = 0;
    int status = 0;
    HEADCALLS = 0;
    passive_2d(Fv, Kp, U, ht, hr, fh, pos, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(HEADCALLS.load(), 12) << c.why << ": six evaluations of two piles";
    EXPECT_EQ(U[2], c.u2) << c.why << ": U restored";
    EXPECT_NEAR(fh, c.fh, 1e-9) << c.why;
    EXPECT_NEAR(Fv[2], 20 + c.fh, 1e-9) << c.why;
    EXPECT_NEAR(Fv[3], 30 - (c.fh > 0 ? M : -M), 1e-9) << c.why;
    EXPECT_NEAR(pos, -40.0 / 3.0, 1e-12) << c.why << ": 4 tx/9 above the bottom";
    EXPECT_EQ(PYSTATE.YCAP, std::fabs(c.u2)) << c.why;
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 3; ++i) {
        double want = 0.0;
        if (i == 2 && j == 2) want = c.k22;
        if (i == 3 && j == 2) want = c.k32;
        EXPECT_NEAR(-Kp[MIDX(i, j, 3)], want, 1e-6 * std::fabs(M / ht))
            << c.why << " (" << i << ", " << j << ")";
      }
  }
}
