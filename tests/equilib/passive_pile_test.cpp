// The pile cap as an extra pile: the reactions of the rigid cap member on a
// uniform spring (elastic subgrade, s = k b below its limit) by hand from
// the trapezoid weights (h/2 at the ends, h inside) and lever arms (h/4 and
// (n - 1/4) h at the ends), their transfer to the cap origin, the
// member's tangent, its trace, and the member reaching below the soil.
#include "equilib/fvec.h"
#include "base/numeric.h"
#include "equilib/passive_pile.h"
#include "records/input.h"
#include "records/nodes.h"
#include "records/piledat.h"
#include "records/pystate.h"
#include "records/soil.h"
#include "soil/pymodel.h"
#include "soil/soil_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::atomic<int> CALLS{0};

void nohead(int /*pile*/, double* F, const double* /*u*/, int& /*status*/) {
  for (int k = 0; k <= 6; ++k)
    F[k] = 0.0;
  CALLS.fetch_add(1);
}

// One pile at the origin; the cap from X = -30 (its top, slot 2) down to
// the pile head; elastic subgrade k = 100 from X = -40 down to bot with the
// pressure limit st (far away by default); the section 12 wide, so s =
// 1200.
constexpr double S = 1200.0, TX = 30.0;

void model(int ncpinc, double bot = 1000.0, double st = 1e9) {
  pyreset(1);
  pyprop(12, 10, 60);
  pypile(1, 0.0, -40.0);
  pysoil({{12, -40.0, bot, 0.07, st, 100.0, 0.01, 0.5}});
  PiledatRec& d = PILEDAT;
  const int c = 2;
  d.CORX[c] = d.XHEAD[c] = -TX;
  d.CORY[c] = d.CORZ[c] = 0.0;
  d.ALPHA[c] = d.THETA[c] = 0.0;
  d.BETA[c] = M_PI / 2;
  d.GROUND[c] = -40.0 + TX;
  d.NOPILE[c] = 1.0;
  PILECAP.CAPTX = TX;
  PILECAP.CAPWZ = 60.0;
  PILECAP.NCPINC = ncpinc;
  CONST.PI = M_PI;
}

std::vector<std::string> records(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);)
    out.push_back(l);
  return out;
}

} // namespace

TEST(Cpreac, RigidMemberOnAUniformSpring) {
  struct Case {
    int n;
    double dy, rz, dz, ry;
    double Fy, Fz, Mz, My;
    const char* why;
  };
  const Case cases[] = {
      // h = 15, weights 7.5, 15, 7.5, arms 3.75, 15, 26.25: Fy = -s dy 2h,
      // Mz = -s dy (0.125 + 1 + 0.875) h^2.
      {2, 0.01, 0, 0, 0, -S * 0.01 * 30, 0, -S * 0.01 * 2 * 225, 0,
       "NCPINC 2, translation: Mz = -s dy (0.125 h^2 + h^2 + 0.875 h^2)"},
      // h = 30, weights 15, 15, arms 7.5, 22.5.
      {1, 0.01, 0, 0, 0, -S * 0.01 * 30, 0, -S * 0.01 * 0.5 * 900, 0,
       "NCPINC 1: two nodes, arms h/4 and 3h/4"},
      // y = (0, 0.015, 0.03): Fy = -s (15 x 0.015 + 7.5 x 0.03) = -540,
      // Mz = -s (15 x 0.015 x 15 + 7.5 x 0.03 x 26.25) = -11137.5.
      {2, 0, 1e-3, 0, 0, -540, 0, -11137.5, 0, "rotation only: the lower nodes carry it"},
      // z = (0.01, -0.005, -0.02): Fz = -s (0.075 - 0.075 - 0.15) = 180,
      // My = +s (0.28125 - 1.125 - 3.9375) = -5737.5.
      {2, 0, 0, 0.01, 1e-3, 0, 180, 0, -5737.5, "along z with a rotation about y"},
      {2, 0, 0, 0, 0, 0, 0, 0, 0, "no displacement: no reaction"},
  };
  for (const Case& c : cases) {
    SoilFiles files;
    model(c.n);
    int st = 0;
    cap_pile_nodes(st);
    ASSERT_EQ(st, 0) << c.why;
    double Fy = 9, Fz = 9, Mz = 9, My = 9;
    CPREAC(c.dy, c.rz, c.dz, c.ry, Fy, Fz, Mz, My, st);
    EXPECT_EQ(st, 0) << c.why;
    EXPECT_NEAR(Fy, c.Fy, 1e-9) << c.why;
    EXPECT_NEAR(Fz, c.Fz, 1e-9) << c.why;
    EXPECT_NEAR(Mz, c.Mz, 1e-8) << c.why;
    EXPECT_NEAR(My, c.My, 1e-8) << c.why;
    EXPECT_EQ(PYSTATE.CPFLAG, 0) << c.why;
    // The trace: an empty record, the title, five records per node, two
    // records of the sums.
    const std::vector<std::string> t = records(files.results());
    ASSERT_EQ(t.size(), 2u + 5u * (c.n + 1) + 2u) << c.why;
    EXPECT_EQ(t[1], " REACTIONS CAP");
    for (int k = 0; k <= c.n; ++k) {
      EXPECT_EQ(t[2 + 5 * k].substr(0, 3), " " + std::to_string(k + 4) + " ") << "node slot";
      EXPECT_EQ(t[3 + 5 * k].substr(0, 7), " DISP  ");
      EXPECT_EQ(t[6 + 5 * k].substr(0, 7), " MOMENT");
    }
    std::istringstream force(t[t.size() - 2].substr(7));
    double sy = 0, sz = 0;
    force >> sy >> sz;
    EXPECT_NEAR(sy, -c.Fy, 1e-9) << c.why << ": the last FORCE record holds the sums";
    EXPECT_NEAR(sz, -c.Fz, 1e-9) << c.why;
  }
}

TEST(Cpreac, NodesOfTheMemberFromTheTopOfTheCap) {
  SoilFiles files;
  model(3);
  int st = 0;
  cap_pile_nodes(st);
  ASSERT_EQ(st, 0);
  for (int k = 1; k <= 4; ++k)
    EXPECT_DOUBLE_EQ(NODTAB.NDEPTH[2][k], -30.0 + 10.0 * (k - 1)) << k;
  EXPECT_EQ(NODTAB.LFIRST[2][1], 1);
  EXPECT_EQ(NODTAB.LLAST[2][1], 4);
}

TEST(Cpreac, CapThickerThanTheSoilStopsTheRun) {
  SoilFiles files;
  model(2, -20.0); // the soil ends 20 above the cap bottom
  const double U[7] = {0, 0, 0.01, 0, 0, 0, 0};
  double Fc[7];
  int st = 0;
  CPFVEC(Fc, U, st);
  EXPECT_EQ(st, 3);
  for (int k = 1; k <= 6; ++k)
    EXPECT_EQ(Fc[k], 0.0);
  const std::string fatal = "\n\n\n     **** FATAL ERROR ****\n     THE PILE LENGTH,   0.30E+02( "
                            "IN), EXTENDS BELOW THE\n     BOTTOM OF THE DEEPEST LAYER.\n";
  EXPECT_EQ(files.results(), fatal) << "the cap thickness as the length";
  EXPECT_EQ(files.runtime(), fatal);
}

// At the cap origin (the member from X = -30 to 0): a translation dY gives
// Fy = -s 30 dY and the moment about Z of that force at X = -15, X Fy; a
// rotation rZ about the origin moves the member by X rZ, which is the
// member's own rotation rz = 1e-3 with its top at -0.03: by hand Fy = 540,
// Mz at its top 5062.5, at the origin 5062.5 - 30 x 540 = -11137.5.
TEST(Cpfvec, ReactionAtTheOriginAndItsTangent) {
  SoilFiles files;
  model(2);
  const auto keep = CAPEVAL.HEADF;
  CAPEVAL.HEADF = nohead;
  struct Case {
    double U[7];
    double F[7];
    const char* why;
  };
  const Case cases[] = {
      {{0, 0, 0.01, 0, 0, 0, 0}, {0, 0, -360, 0, 0, 0, 5400}, "translation along Y"},
      {{0, 0, 0, 0.01, 0, 0, 0}, {0, 0, 0, -360, 0, -5400, 0}, "translation along Z"},
      {{0, 0, 0, 0, 0, 0, 1e-3}, {0, 0, 540, 0, 0, 0, -11137.5}, "rotation about Z"},
      {{0, 0.5, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, "vertical: no lateral spring"},
  };
  for (const Case& c : cases) {
    double Fc[7];
    int st = 0;
    CPFVEC(Fc, c.U, st);
    EXPECT_EQ(st, 0) << c.why;
    for (int k = 1; k <= 6; ++k)
      EXPECT_NEAR(Fc[k], c.F[k], 1e-8) << c.why << ", component " << k;
  }
  // The tangent of a linear member: the columns of the cases above.
  const double U[7] = {0, 0.1, 0.01, 0.02, 0, 0, 1e-3};
  const double dU[7] = {0, 1, 1, 1, 1, 1, 1};
  double Kc[37];
  int st = 0;
  CALLS = 0;
  CPSTIFF(Kc, U, dU, 1, 1, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(CALLS.load(), 12) << "one cap force evaluation per perturbed state";
  EXPECT_NEAR(Kc[MIDX(2, 2, 6)], -36000.0, 1e-5);
  EXPECT_NEAR(Kc[MIDX(6, 2, 6)], 540000.0, 1e-4);
  EXPECT_NEAR(Kc[MIDX(3, 3, 6)], -36000.0, 1e-5);
  EXPECT_NEAR(Kc[MIDX(5, 3, 6)], -540000.0, 1e-4);
  // The rotation step is 1e-13: rounding allows 1e-4 of the term.
  EXPECT_NEAR(Kc[MIDX(2, 6, 6)], 540000.0, 54.0);
  EXPECT_NEAR(Kc[MIDX(6, 6, 6)], -11137.5e3, 1100.0);
  for (int i = 1; i <= 6; ++i)
    EXPECT_NEAR(Kc[MIDX(i, 1, 6)], 0.0, 1e-6) << "no vertical stiffness, row " << i;
  CAPEVAL.HEADF = keep;
}

// The steps of the member's tangent follow the previous increment dU, not
// the cap displacement. The member stands 5e-9 below the yield of its
// spring (p = min(k b y, b ST) with ST = 1: y0 = ST / k = 0.01), so
// F2 = -30 p(U2) and K22 = -15 (p(U2 + h) - p(U2 - h)) / h. From the third
// iteration the step 1e-7 shrinks to 1e-11 when 100 x 1e-7 exceeds the
// norm of the increment's translations: both states then stay on the
// straight branch, K22 = -30 k b = -36000. A kept step 1e-7 crosses the
// yield: K22 = -15 x 1200 (5e-9 + 1e-7) / 1e-7 = -18900. Chosen from the
// cap displacement (0.01), the step would be kept in the first case too.
TEST(Cpfvec, TangentStepsFollowThePreviousIncrement) {
  struct Case {
    double dut; // translations of the previous increment
    int iter, mode;
    double k22;
    const char* why;
  };
  const Case cases[] = {
      {1e-12, 3, 0, -36000.0, "a small increment shrinks the step: the straight branch"},
      {1.0, 3, 0, -18900.0, "a large increment keeps the step: across the yield"},
      {1e-12, 3, 1, -18900.0, "curve mode: the steps as they are"},
  };
  for (const Case& c : cases) {
    SoilFiles files;
    model(2, 1000.0, 1.0);
    const auto keep = CAPEVAL.HEADF;
    CAPEVAL.HEADF = nohead;
    const double U[7] = {0, 0, 0.01 - 5e-9, 0, 0, 0, 0};
    const double dU[7] = {0, c.dut, 0, 0, 1, 1, 1};
    double Kc[37];
    int st = 0;
    CPSTIFF(Kc, U, dU, c.iter, c.mode, st);
    CAPEVAL.HEADF = keep;
    EXPECT_EQ(st, 0) << c.why;
    EXPECT_NEAR(Kc[MIDX(2, 2, 6)], c.k22, 1.0) << c.why;
  }
}
