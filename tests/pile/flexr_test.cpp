// Nonlinear bending stiffness from moment-curvature sets: level choice and
// interpolation by axial load, the secant at, between and beyond the curve
// points, nodes in elastic sections, and bad sets that must leave EI alone.
#include "pile/flexr.h"

#include "records/mctab.h"
#include "records/nodes.h"
#include "records/piledat.h"
#include "records/proptab.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using Slots = double[MXNODE + 1];
const double H = 10.0, KEEP = 123.0;

// Pile 1, property 1: four increments of 10; section 1 (0..20) refers to
// set 1 about z and set 2 about y, section 2 (20..40) is elastic. With the
// start search the nodes at 0 and 10 (slots 4, 5) lie in section 1.
void model() {
  std::memset(&PILEDAT, 0, sizeof PILEDAT);
  std::memset(&PROPTAB, 0, sizeof PROPTAB);
  std::memset(&PSECT, 0, sizeof PSECT);
  std::memset(&MCTAB, 0, sizeof MCTAB);
  PILEDAT.NPILE = 1;
  PILEDAT.PILPROP[1] = 1;
  PROPTAB.NSECT[1] = 2;
  PROPTAB.NINC[1] = 4;
  PROPTAB.PLEN[1] = 40.0;
  PROPTAB.INCLEN[1] = H;
  PSECT.SECFROM[1][1] = 0, PSECT.SECTO[1][1] = 20;
  PSECT.SECFROM[1][2] = 20, PSECT.SECTO[1][2] = 40;
  PSECT.SECFROM[1][3] = 48; // end marker, 1.2 PLEN
  PSECT.SECEIZX[1][1] = 1;
  PSECT.SECEIYX[1][1] = 2;
  for (int k = 1; k <= 5; ++k)
    NODTAB.NDIST[1][k] = (k - 1) * H;
}

void level(int s, int v, double axial, const std::vector<double>& F, const std::vector<double>& M) {
  MctabRec& t = MCTAB;
  if (t.MCNLEV[s] < v) t.MCNLEV[s] = v;
  t.MCAXL[s][v] = axial;
  t.MCNPT[s][v] = static_cast<int>(F.size());
  for (size_t k = 0; k < F.size(); ++k) {
    t.MCPHI[s][v][k + 1] = F[k];
    t.MCMOM[s][v][k + 1] = M[k];
  }
}

// Two levels: A = 0 with M = 1000, 5000 at phi = 1e-4, 1e-3 (initial secant
// 1e7), and A = 1000 with M = 2000, 8000 (2e7).
void twolevels(int s) {
  level(s, 1, 0.0, {0, 1e-4, 1e-3}, {0, 1000, 5000});
  level(s, 2, 1000.0, {0, 1e-4, 1e-3}, {0, 2000, 8000});
}

// Deflections of constant curvature phi: Y = phi x^2 / 2.
void bend(Slots& Y, double phi) {
  for (int s = 0; s <= MXNODE; ++s)
    Y[s] = 0.5 * phi * ((s - 4) * H) * ((s - 4) * H);
}

} // namespace

TEST(Flexr, LevelsCurvaturesAndSections) {
  model();
  twolevels(1);
  twolevels(2);
  struct Case {
    double P, phi, want;
    const char* why;
  } cases[] = {
      {0.0, 0.0, 1e7, "zero deflection: the initial secant M(2) / F(2) of level 1"},
      {-50.0, 0.0, 1e7, "P below the lowest level: the lowest level"},
      {1000.0, 0.0, 2e7, "P at the highest level"},
      {5000.0, 0.0, 2e7, "P above the highest level: the highest level alone"},
      {250.0, 0.0, 1e7 + 0.25 * 1e7, "P = 250 between 0 and 1000: E1 + 0.25 (E2 - E1)"},
      {0.0, 5.5e-4, 3000.0 / 5.5e-4, "between points: M = 1000 + 4.5e-4 x 4000 / 9e-4 = 3000"},
      {0.0, 1e-3, 5000.0 / 1e-3, "at the last point"},
      {0.0, 0.01, 500000.0, "beyond the last point: M(np) / phi = 5000 / 0.01"},
      {500.0, 0.01, 0.5 * (500000.0 + 800000.0), "beyond the last point, halfway in P"},
  };
  for (const Case& c : cases) {
    Slots Y, EIz, EIy;
    bend(Y, c.phi);
    for (int s = 0; s <= MXNODE; ++s)
      EIz[s] = EIy[s] = KEEP;
    FLEXRY(1, c.P, EIz, Y);
    FLEXRZ(1, c.P, EIy, Y);
    for (int s : {4, 5}) {
      EXPECT_NEAR(EIz[s], c.want, 1e-9 * c.want) << c.why << ", slot " << s;
      EXPECT_NEAR(EIy[s], c.want, 1e-9 * c.want) << c.why << ", slot " << s << " (y)";
    }
    for (int s : {0, 1, 2, 3, 6, 7, 8, 9, 10, 107}) {
      EXPECT_EQ(EIz[s], KEEP) << c.why << ": elastic or fictitious slot " << s;
      EXPECT_EQ(EIy[s], KEEP) << c.why << ": elastic or fictitious slot " << s;
    }
  }
  // FLEXRY reads the sets about z, FLEXRZ those about y.
  level(2, 1, 0.0, {0, 1e-4}, {0, 3000});
  MCTAB.MCNLEV[2] = 1;
  Slots Y{}, EIz, EIy;
  for (int s = 0; s <= MXNODE; ++s)
    EIz[s] = EIy[s] = KEEP;
  FLEXRY(1, 0.0, EIz, Y);
  FLEXRZ(1, 0.0, EIy, Y);
  EXPECT_NEAR(EIz[4], 1e7, 1e-2);
  EXPECT_NEAR(EIy[4], 3e7, 1e-2);
}

// Sets, levels and curves that cannot give a stiffness leave EI as the
// caller passed it; nothing reads outside the table.
TEST(Flexr, BadSetsLeaveTheStiffness) {
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* why;
    int set;  // set of section 1 about z
    int nlev; // MCNLEV of set 1 after filling (-1: as filled)
    std::vector<double> F, M;
    double P, phi, want;
  } cases[] = {
      {"no level (the level search would read level 0)", 1, 0, {0, 1e-4}, {0, 1000}, 0, 0, KEEP},
      {"negative level count", 1, -3, {0, 1e-4}, {0, 1000}, 0, 0, KEEP},
      {"more levels than the table holds", 1, MXMCLEV + 1, {0, 1e-4}, {0, 1000}, 0, 0, KEEP},
      {"set above 150", MXMCSET + 1, -1, {0, 1e-4}, {0, 1000}, 0, 0, KEEP},
      {"negative set", -2, -1, {0, 1e-4}, {0, 1000}, 0, 0, KEEP},
      {"one point only", 1, -1, {0}, {0}, 0, 0, KEEP},
      {"no point", 1, -1, {}, {}, 0, 1e-3, KEEP},
      {"F(2) = 0 at zero curvature", 1, -1, {0, 0, 1e-3}, {0, 0, 5000}, 0, 0, KEEP},
      // The search stops at the first point at or beyond phi, so the
      // interval it interpolates in always has a width: never 1e-4 - 1e-4.
      {"repeated curvatures, curvature at them",
       1,
       -1,
       {0, 1e-4, 1e-4, 1e-3},
       {0, 1000, 1200, 5000},
       0,
       1e-4,
       1e7},
      {"repeated curvatures, curvature beyond them",
       1,
       -1,
       {0, 1e-4, 1e-4, 1e-3},
       {0, 1000, 1200, 5000},
       0,
       5.5e-4,
       3100.0 / 5.5e-4},
      {"P not a number: level 1", 1, -1, {0, 1e-4}, {0, 1000}, NaN, 0, 1e7},
  };
  for (const Case& c : cases) {
    model();
    PSECT.SECEIZX[1][1] = c.set;
    level(1, 1, 0.0, c.F, c.M);
    if (c.nlev != -1) MCTAB.MCNLEV[1] = c.nlev;
    Slots Y, EI;
    bend(Y, c.phi);
    for (int s = 0; s <= MXNODE; ++s)
      EI[s] = KEEP;
    FLEXRY(1, c.P, EI, Y);
    EXPECT_NEAR(EI[4], c.want, 1e-9 * c.want) << c.why;
  }
  // Levels out of ascending order: the end tests, then the first pair that
  // brackets P.
  model();
  level(1, 1, 500.0, {0, 1e-4}, {0, 1000});
  level(1, 2, 0.0, {0, 1e-4}, {0, 2000});
  level(1, 3, 1000.0, {0, 1e-4}, {0, 4000});
  Slots Y{}, EI;
  for (int s = 0; s <= MXNODE; ++s)
    EI[s] = KEEP;
  FLEXRY(1, 700.0, EI, Y); // between levels 2 (0) and 3 (1000)
  EXPECT_NEAR(EI[4], 2e7 + 0.7 * 2e7, 1e-2);
  MCTAB.MCAXL[1][3] = 600.0;
  FLEXRY(1, 700.0, EI, Y); // at or above the last level's load
  EXPECT_NEAR(EI[4], 4e7, 1e-2);
  // A pile, property or increment count out of range does nothing.
  for (int bad = 0; bad < 3; ++bad) {
    model();
    twolevels(1);
    if (bad == 0) PILEDAT.PILPROP[1] = MXPTAB + 1;
    if (bad == 1) PROPTAB.NINC[1] = MXINC + 1;
    for (int s = 0; s <= MXNODE; ++s)
      EI[s] = KEEP;
    FLEXRY(bad == 2 ? MXPSLT + 1 : 1, 0.0, EI, Y);
    EXPECT_EQ(EI[4], KEEP) << bad;
  }
}
