// Load assembly: resultants at the origin (CASERES, COMBRES), the point of
// definition (PDLOAD), the axial part of global distributed loads
// (DLOADCAP), the per-pile distributed-load and soil-movement tables
// (DLOADLC, DLOADCB, DLOADADD, DLOADCLR, SOILMVAX) and the check of the load
// input (LOADCHK). Expected values are hand calculations from the statics
// of a rigid cap: R = sum F, M = sum (m + r x F).
#include "base/loadres.h"
#include "base/loadtab.h"
#include "control/run.h"
#include "base/status.h"
#include "records/dltab.h"
#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "control/test_support.h"
#include "control/loadchk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <omp.h>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr double PI = 3.141592653589793;
double rad(double deg) {
  return deg * PI / 180;
}

template <class T> void wipe(T& rec) {
  std::memset(static_cast<void*>(&rec), 0, sizeof rec);
}

// Every record the load assembly reads or writes back to zero.
void reset(int ndim) {
  wipe(LOADCASE), wipe(LOADCOMB), wipe(DLSETS), wipe(PILEDAT), wipe(PROPTAB);
  wipe(DLTAB), wipe(SMVTAB), wipe(SMVDAT), wipe(OPTIONS);
  OPTIONS.NDIM = ndim;
  CONST.PI = 3.1415901184082031; // as the input stage leaves it
  CONST.EPS5 = 1e-5;
}

// A concentrated load of case i: (Fx, Fy, Mz, Fz, My, Mx, x, y, z).
void addload(int i, std::vector<double> v) {
  const int k = ++LOADCASE.NCL[i];
  for (int m = 1; m <= 9; ++m)
    LOADCASE.CL[i][k][m] = v[m - 1];
}

void expectvec(const double* got, std::vector<double> want, const std::string& why) {
  for (int m = 1; m <= 6; ++m)
    EXPECT_NEAR(got[m], want[m - 1], 1e-9 * (1 + std::fabs(want[m - 1]))) << why << ", slot " << m;
}

// Case 1: Fx = 100 at (0, 3, 4); Fz = 50 with My = 20 at (1, 2, 0); Fy = 10
// with Mz = 5 and Mx = 7 at (0, 0, 2).
void case1(double scale) {
  LOADCASE.SCALE[1] = scale;
  addload(1, {100, 0, 0, 0, 0, 0, 0, 3, 4});
  addload(1, {0, 0, 0, 50, 20, 0, 1, 2, 0});
  addload(1, {0, 10, 5, 0, 0, 7, 0, 0, 2});
}

} // namespace

TEST(Loads, CaseAndCombinationResultants) {
  // Case 1 by hand: R4 = (2)(50) + 7 - (2)(10) = 87;
  // R5 = (4)(100) + 20 - (1)(50) = 370; R6 = -(3)(100) + 5 = -295.
  // Case 2: Fy = 10 at (0, 0, 2), scale 1.5: (0, 15, 0, -30, 0, 0).
  struct Case {
    int ndim;
    double scale1;
    bool comb;
    std::vector<double> want;
    const char* why;
  } cases[] = {
      {3, 1.0, false, {100, 10, 50, 87, 370, -295}, "three loads moved to the origin"},
      {3, 2.0, false, {200, 20, 100, 174, 740, -590}, "SCALE multiplies the resultant"},
      {3,
       1.0,
       true,
       {200, 12.5, 100, 189, 740, -590},
       "2 x case 1 - 0.5 x case 2; the point-of-definition case adds nothing"},
      {2,
       1.0,
       false,
       {100, 10, 0, 0, 0, -295},
       "2-D: Fz, My, Mx and z ignored; slots 3 to 5 stay 0"},
  };
  for (const Case& c : cases) {
    reset(c.ndim);
    LOADCASE.NLC = 3;
    case1(c.scale1);
    LOADCASE.SCALE[2] = 1.5;
    addload(2, {0, 10, 0, 0, 0, 0, 0, 0, 2});
    // Case 3 has loads and a point of definition: it counts as neither.
    LOADCASE.SCALE[3] = 1.0;
    LOADCASE.LCKIND[3] = 1;
    addload(3, {1000, 1000, 1000, 1000, 1000, 1000, 1, 1, 1});
    LOADCOMB.NCOMB = 1;
    LOADCOMB.NLCB[1] = 3;
    LOADCOMB.ICASE[1][1] = 1, LOADCOMB.CFACT[1][1] = 2.0;
    LOADCOMB.ICASE[1][2] = 2, LOADCOMB.CFACT[1][2] = -0.5;
    LOADCOMB.ICASE[1][3] = 3, LOADCOMB.CFACT[1][3] = 1.0;
    double r[7];
    if (c.comb)
      COMBRES(1, r);
    else
      CASERES(1, r);
    expectvec(r, c.want, c.why);
    CASERES(3, r);
    expectvec(r, {0, 0, 0, 0, 0, 0}, "LCKIND 1 gives 0 from CASERES");
    CASERES(2, r);
    if (c.ndim == 3) expectvec(r, {0, 15, 0, -30, 0, 0}, "Fy at z = 2, scaled by 1.5");
  }
}

TEST(Loads, PointOfDefinition) {
  // Pairs (displacement, load) in the input order X, Y, RZ | Z, RY, RX, and
  // selectors X 0, Y 1, RZ 2, Z 1, RY 0, RX 1. Re-ordered to X, Y, Z, RX,
  // RY, RZ: flags (0, 1, 1, 1, 0, 2); selector 0 drops the load, 1 the
  // displacement, 2 keeps both. At (1, 2, 3): MX = 50 + 2(200) - 3(500) =
  // -1050, MY = 3(0) - 1(200) = -200, MZ = 300 + 1(500) - 2(0) = 800; all
  // times SCALE 2.
  for (int ndim : {3, 2}) {
    reset(ndim);
    LOADCASE.NLC = 1;
    LOADCASE.LCKIND[1] = 1;
    LOADCASE.SCALE[1] = 2.0;
    const double va[] = {0, 0.1, 1000, 0.2, 500, 0.003, 300};
    const double vb[] = {0, 0.4, 200, 0.005, 100, 0.006, 50};
    const int fl[] = {0, 0, 1, 2, 1, 0, 1};
    for (int k = 1; k <= 6; ++k) {
      LOADCASE.SDVA[1][k] = va[k];
      LOADCASE.SDVB[1][k] = vb[k];
      LOADCASE.SDFLAG[1][k] = fl[k];
    }
    LOADCASE.SDLOC[1][1] = 1, LOADCASE.SDLOC[1][2] = 2, LOADCASE.SDLOC[1][3] = 3;
    addload(1, {100, 100, 100, 100, 100, 100, 0, 0, 0}); // ignored: point of definition
    double r[7], pl[7], gd[7], loc[7];
    int flag[7] = {9, 99, 99, 99, 99, 99, 99};
    PDLOAD(1, r, pl, gd, loc, flag);
    if (ndim == 3) {
      expectvec(r, {0, 1000, 400, -2100, -400, 1600}, "3-D loads moved to the origin");
      expectvec(pl, {0, 1000, 400, 100, 0, 600}, "3-D point loads");
      expectvec(gd, {0.2, 0, 0, 0, 0.01, 0.006}, "3-D given displacements");
      expectvec(loc, {1, 2, 3, 0, 0, 0}, "location not scaled");
      const int want[] = {0, 1, 1, 1, 0, 2};
      for (int m = 1; m <= 6; ++m)
        EXPECT_EQ(flag[m], want[m - 1]) << "3-D flag " << m;
    } else {
      // X, Y, RZ only: R6 = 2 (300 + 1(500) - 2(0)).
      expectvec(r, {0, 1000, 0, 0, 0, 1600}, "2-D loads moved to the origin");
      expectvec(pl, {0, 1000, 600, 0, 0, 0}, "2-D point loads in slots 1 to 3");
      expectvec(gd, {0.2, 0, 0, 0, 0, 0.006}, "2-D displacements in slots 1, 2, 6");
      expectvec(loc, {1, 2, 0, 0, 0, 0}, "2-D location");
      const int want[] = {0, 1, 99, 99, 99, 2};
      for (int m = 1; m <= 6; ++m)
        EXPECT_EQ(flag[m], want[m - 1]) << "2-D flag " << m << " (3 to 5 untouched)";
    }
    EXPECT_EQ(flag[0], 9) << "slot 0 untouched";
    // A case without a point of definition: zeros, flags kept.
    LOADCASE.LCKIND[1] = 0;
    PDLOAD(1, r, pl, gd, loc, flag);
    expectvec(r, {0, 0, 0, 0, 0, 0}, "LCKIND 0");
    expectvec(loc, {0, 0, 0, 0, 0, 0}, "LCKIND 0 location");
    EXPECT_EQ(flag[6], 2) << "LCKIND 0 keeps the flags";
  }
}

TEST(Loads, AxialPartOfGlobalDistributedLoads) {
  // One pile with head axial load a: F = a (sin b, cos a cos b, sin a cos b)
  // in 3-D, a (cos s, sin s) in 2-D, moved from the head to the origin; a
  // 2-D row of n identical piles carries n times the load of one.
  const double s60 = std::sqrt(3.0) / 2;
  struct Case {
    int ndim;
    double alpha, beta, slope, x, y, z;
    int flag;
    std::vector<double> want;
    const char* why;
    double nopile = 1;
  } cases[] = {
      {3, 0, PI / 2, 0, 0, 2, 0, 1, {10, 0, 0, 0, 0, -20}, "vertical pile: an axial load only"},
      {3, 0, rad(60), 0, 0, 2, 1, 1, {10 * s60, 5, 0, -5, 10 * s60, -20 * s60}, "battered pile"},
      {2, 0, 0, rad(30), 0, 2, 0, 1, {10 * s60, 5, 0, 0, 0, -20 * s60}, "2-D pile at s = 30"},
      {2, 0, 0, rad(30), 0, 2, 0, 1, {30 * s60, 15, 0, 0, 0, -60 * s60}, "2-D row of 3 piles", 3},
      {3, 0, rad(60), 0, 0, 2, 1, 0, {1, 2, 3, 4, 5, 6}, "DLAXFL 0 adds nothing"},
  };
  for (const Case& c : cases) {
    reset(c.ndim);
    PILEDAT.NPILE = 1;
    PILEDAT.NOPILE[1] = c.nopile;
    PILEDAT.ALPHA[1] = c.alpha, PILEDAT.BETA[1] = c.beta, PILEDAT.SLOPE[1] = c.slope;
    PILEDAT.CORX[1] = c.x, PILEDAT.CORY[1] = c.y, PILEDAT.CORZ[1] = c.z;
    DLTAB.DLHAX[1] = 10;
    DLTAB.DLAXFL = c.flag;
    double r[7] = {0, 1, 2, 3, 4, 5, 6};
    DLOADCAP(r);
    std::vector<double> want = c.want;
    if (c.flag == 1)
      for (int m = 0; m < 6; ++m)
        want[m] += m + 1;
    for (int m = 1; m <= 6; ++m)
      EXPECT_NEAR(r[m], want[m - 1], 1e-12) << c.why << ", slot " << m;
    EXPECT_EQ(CONST.PI, PI) << "the full double pi is stored in every call";
  }
}

TEST(Loads, LoadTypeNames) {
  struct Case {
    int code;
    const char* name;
  } cases[] = {{0, "Dead, DL"},
               {7, "Soils, Hsl"},
               {11, "Temperature, Tm"},
               {12, "Special, Sp"},
               {-1, "Special, Sp"}};
  for (const Case& c : cases) {
    char name[32];
    LTYPNAME(c.code, name);
    std::string want(c.name);
    want.resize(32, ' ');
    EXPECT_EQ(std::string(name, 32), want) << c.code;
  }
}

namespace {

// npile piles of one property: length len, n increments.
void piles(int npile, double len, int n) {
  PILEDAT.NPILE = npile;
  PROPTAB.NINC[1] = n;
  PROPTAB.PLEN[1] = len;
  for (int p = 1; p <= npile; ++p)
    PILEDAT.PILPROP[p] = 1;
}

// Set s: the given (depth, load) points.
void dlset(int s, std::vector<std::pair<double, double>> pts) {
  if (DLSETS.NDLS < s) DLSETS.NDLS = s;
  DLSETS.NPDL[s] = static_cast<int>(pts.size());
  for (size_t k = 0; k < pts.size(); ++k) {
    DLSETS.DLDEP[s][k + 1] = pts[k].first;
    DLSETS.DLVAL[s][k + 1] = pts[k].second;
  }
}

// A line of case i: axis, first, last, increment, set Y, factor Y, set Z,
// factor Z.
void dlline(int i, int axis, int first, int last, int inc, int sy, double fy, int sz = 0,
            double fz = 0) {
  const int k = ++LOADCASE.NDL[i];
  int* d = LOADCASE.DLI[i][k];
  d[2] = axis, d[3] = first, d[4] = last, d[5] = inc, d[6] = sy, d[7] = sz;
  LOADCASE.FACTY[i][k] = fy;
  LOADCASE.FACTZ[i][k] = fz;
}

std::set<int> loaded(int npile) {
  std::set<int> out;
  for (int p = 1; p <= npile; ++p)
    if (DLTAB.DLNPT[p] != 0) out.insert(p);
  return out;
}

} // namespace

TEST(Loads, PileWalksOfDistributedLoadLines) {
  struct Case {
    int first, last, inc;
    std::set<int> want;
    const char* why;
  } cases[] = {
      {3, 0, 0, {3}, "last 0 means the first pile only"},
      {1, 7, 0, {1, 7}, "increment 0 reaches the two end piles"},
      {7, 1, 3, {1, 4, 7}, "first above last: walk from the lower"},
      {5, 9, -2, {5, 3, 1}, "negative increment walks down from the lower pile"},
      {4, 6, -1, {4, 3, 2, 1}, "negative increment stops at pile 1"},
      {2, 0, 5, {2}, "a single pile whatever the increment"},
      {8, 9, 1, {8, 9}, "the walk ends at the last pile, NPILE included"},
  };
  for (const Case& c : cases) {
    reset(3);
    piles(9, 120, 10);
    LOADCASE.NLC = 1;
    LOADCASE.SCALE[1] = 1.0;
    dlset(1, {{0, 1}, {120, 1}});
    dlline(1, 0, c.first, c.last, c.inc, 1, 1.0);
    DLOADLC(1);
    EXPECT_EQ(loaded(9), c.want) << c.why;
    for (int p : c.want)
      EXPECT_EQ(DLTAB.DLNPT[p], 11) << c.why;
  }
}

TEST(Loads, SetLookupAndPointValues) {
  // One pile, L = 120, 10 increments: points at z = 0, 12, ..., 120.
  // Set tolerance 1e-8 as a float (9.99999993922529e-09): a first depth
  // 9.99999996e-9 below the head point is outside it (value 0 there),
  // 9.9999999e-9 inside (the first value).
  struct Case {
    std::vector<std::pair<double, double>> set;
    std::vector<double> want; // at z = 0, 12, 24, 60, 72, 120
    const char* why;
  } cases[] = {
      {{{12, 1}, {60, 5}}, {0, 1, 2, 5, 0, 0}, "interpolation, 0 outside the set"},
      {{{9.9999999e-9, 7}, {120 + 5e-9, 3}},
       {7, 7 - 4 * 12 / 120.0, 7 - 4 * 24 / 120.0, 5, 7 - 4 * 72 / 120.0, 3},
       "ends within the tolerance take the end values"},
      {{{9.99999996e-9, 7}, {120, 3}},
       {0, 6.6, 6.2, 5, 4.6, 3},
       "the single-precision tolerance is narrower than 1e-8"},
      {{{60, 4}}, {0, 0, 0, 0, 0, 0}, "a set of one point contributes nothing"},
  };
  const int at[] = {1, 2, 3, 6, 7, 11};
  for (const Case& c : cases) {
    reset(3);
    piles(1, 120, 10);
    LOADCASE.NLC = 1;
    LOADCASE.SCALE[1] = 1.0;
    dlset(1, c.set);
    dlline(1, 0, 1, 0, 0, 1, 1.0, 1, 2.0);
    DLOADLC(1);
    for (int m = 0; m < 6; ++m) {
      EXPECT_NEAR(DLTAB.DLQY[1][at[m]], c.want[m], 1e-9) << c.why << ", point " << at[m];
      EXPECT_NEAR(DLTAB.DLQZ[1][at[m]], 2 * c.want[m], 1e-9) << c.why << ", z, point " << at[m];
      EXPECT_DOUBLE_EQ(DLTAB.DLD[1][at[m]], 12.0 * (at[m] - 1)) << c.why;
    }
  }
}

TEST(Loads, GlobalLinesOnBatteredPiles) {
  // A uniform load 10 on L = 120 with 10 increments, global axes, IDLGLB 1:
  // lateral 10 sin 60 = 8.660 in 3-D (alpha = theta = 0, beta = 60) and
  // 10 cos 30 in 2-D (s = 30); axial by the trapezoidal rule 10 x 120 x
  // cos 60 = 600 and 10 x 120 x sin 30 = 600.
  const double s60 = std::sqrt(3.0) / 2;
  for (int ndim : {3, 2}) {
    for (int idlglb : {1, 0}) {
      reset(ndim);
      piles(1, 120, 10);
      PILEDAT.BETA[1] = rad(60);
      PILEDAT.SLOPE[1] = rad(30);
      LOADCASE.NLC = 1;
      LOADCASE.SCALE[1] = 1.0;
      LOADCASE.LCOPT[1][7] = idlglb;
      dlset(1, {{0, 10}, {120, 10}});
      dlline(1, 1, 1, 0, 0, 1, 1.0);
      DLOADLC(1);
      const std::string why = std::to_string(ndim) + "-D, IDLGLB " + std::to_string(idlglb);
      for (int j = 1; j <= 11; ++j) {
        EXPECT_NEAR(DLTAB.DLQY[1][j], 10 * s60, 1e-12) << why;
        EXPECT_NEAR(DLTAB.DLQZ[1][j], 0, 1e-12) << why;
      }
      EXPECT_NEAR(DLTAB.DLHAX[1], idlglb == 1 ? 600 : 0, 1e-9) << why;
      EXPECT_EQ(DLTAB.DLAXFL, idlglb) << why;
      EXPECT_EQ(CONST.PI, PI) << why;
    }
  }
  // A general orientation, by hand: alpha 30, beta 60, theta 45, loads
  // (1, 2): A = (cos30 + 2 sin30) sin60, B = 2 cos30 - sin30;
  // y = A cos45 + B sin45 = 2.013894..., z = B cos45 - A sin45 = -0.271511...
  reset(3);
  piles(1, 120, 10);
  PILEDAT.ALPHA[1] = rad(30), PILEDAT.BETA[1] = rad(60), PILEDAT.THETA[1] = rad(45);
  LOADCASE.NLC = 1;
  LOADCASE.SCALE[1] = 1.0;
  dlset(1, {{0, 1}, {120, 1}});
  dlline(1, 1, 1, 0, 0, 1, 1.0, 1, 2.0);
  DLOADLC(1);
  EXPECT_NEAR(DLTAB.DLQY[1][5], 2.0138940023840206, 1e-12);
  EXPECT_NEAR(DLTAB.DLQZ[1][5], -0.2715110407873895, 1e-12);
}

TEST(Loads, LinesAddAndCombinationsScale) {
  reset(3);
  piles(2, 120, 10);
  LOADCASE.NLC = 2;
  LOADCASE.SCALE[1] = 2.0;
  LOADCASE.SCALE[2] = 3.0;
  LOADCASE.LCKIND[2] = 1; // its distributed loads still enter combinations
  dlset(1, {{0, 1}, {120, 1}});
  dlset(2, {{0, 0}, {120, 12}});
  dlline(1, 0, 1, 2, 1, 1, 1.0); // 1 on both piles
  dlline(1, 0, 2, 0, 0, 2, 0.5); // 0.5 z / 10 on pile 2
  dlline(2, 0, 1, 0, 0, 2, 1.0); // z / 10 on pile 1
  LOADCOMB.NCOMB = 1;
  LOADCOMB.NLCB[1] = 2;
  LOADCOMB.ICASE[1][1] = 1, LOADCOMB.CFACT[1][1] = 2.0;
  LOADCOMB.ICASE[1][2] = 2, LOADCOMB.CFACT[1][2] = 3.0;

  DLOADLC(1);
  for (int j = 1; j <= 11; ++j) {
    const double z = 12.0 * (j - 1);
    EXPECT_NEAR(DLTAB.DLQY[1][j], 2.0, 1e-12) << "case: scale 2";
    EXPECT_NEAR(DLTAB.DLQY[2][j], 2.0 * (1 + 0.5 * z / 10), 1e-12) << "two lines add";
  }
  // 2 x 2 x case 1 + 3 x 3 x case 2.
  DLOADCB(1);
  for (int j = 1; j <= 11; ++j) {
    const double z = 12.0 * (j - 1);
    EXPECT_NEAR(DLTAB.DLQY[1][j], 4.0 + 9.0 * z / 10, 1e-12) << "combination, pile 1";
    EXPECT_NEAR(DLTAB.DLQY[2][j], 4.0 * (1 + 0.5 * z / 10), 1e-12) << "combination, pile 2";
  }
  // Clearing keeps DLAXFL and the distances.
  DLTAB.DLAXFL = 1;
  DLOADCLR();
  EXPECT_EQ(loaded(2), std::set<int>{});
  EXPECT_EQ(DLTAB.DLQY[1][5], 0.0);
  EXPECT_EQ(DLTAB.DLAXFL, 1);
  EXPECT_EQ(DLTAB.DLD[1][11], 120.0);
}

TEST(Loads, SoilMovementOnPileAxes) {
  // SMPY = A cos t + B sin t, SMPZ = B cos t - A sin t with
  // A = (vy cos a + vz sin a) sin b, B = vz cos a - vy sin a.
  struct Case {
    int ndim;
    double alpha, beta, theta, slope;
    double y, z; // expected for movements (1, 2)
    const char* why;
  } cases[] = {
      {3, 0, PI / 2, 0, 0, 1, 2, "vertical 3-D pile: the movements themselves"},
      {3, rad(30), rad(60), rad(45), 0, 2.0138940023840206, -0.2715110407873895, "battered"},
      {2, 0, 0, 0, rad(60), 0.5, 0, "2-D: y times cos s, z stays 0"},
  };
  for (const Case& c : cases) {
    reset(c.ndim);
    PILEDAT.NPILE = 3;
    PILEDAT.ALPHA[2] = c.alpha, PILEDAT.BETA[2] = c.beta, PILEDAT.THETA[2] = c.theta;
    PILEDAT.SLOPE[2] = c.slope;
    SMVDAT.NSMV = 2;
    SMVDAT.SMVDEP[1] = 0, SMVDAT.SMVDEP[2] = 100;
    SMVDAT.SMVY[1] = 1, SMVDAT.SMVY[2] = 2;
    SMVDAT.SMVZ[1] = 2, SMVDAT.SMVZ[2] = 4;
    SMVTAB.SMPZ[2][1] = 99;
    SOILMVAX(2);
    EXPECT_EQ(SMVTAB.SMPX[2][2], 100.0) << c.why;
    EXPECT_NEAR(SMVTAB.SMPY[2][1], c.y, 1e-12) << c.why;
    EXPECT_NEAR(SMVTAB.SMPZ[2][1], c.z, 1e-12) << c.why;
    EXPECT_NEAR(SMVTAB.SMPY[2][2], 2 * c.y, 1e-12) << c.why;
    EXPECT_EQ(SMVTAB.SMPY[1][1], 0.0) << "other piles untouched";
    EXPECT_EQ(CONST.PI, PI);
  }
}

TEST(Loads, SoilMovementInParallelPileLoops) {
  // Every thread rebuilds its own piles' rows and stores pi: the tables are
  // the same as a serial build whatever the thread count (run this test
  // under ThreadSanitizer to check the shared stores).
  reset(3);
  const int npile = 400;
  PILEDAT.NPILE = npile;
  for (int p = 1; p <= npile; ++p) {
    PILEDAT.ALPHA[p] = 0.001 * p;
    PILEDAT.BETA[p] = 1.2 + 0.0005 * p;
    PILEDAT.THETA[p] = -0.002 * p;
  }
  SMVDAT.NSMV = 25;
  for (int k = 1; k <= 25; ++k) {
    SMVDAT.SMVDEP[k] = 10.0 * k;
    SMVDAT.SMVY[k] = 0.1 * k;
    SMVDAT.SMVZ[k] = -0.05 * k;
  }
  for (int p = 1; p <= npile; ++p)
    SOILMVAX(p);
  std::vector<double> serial;
  for (int p = 1; p <= npile; ++p)
    for (int k = 1; k <= 25; ++k)
      serial.insert(serial.end(), {SMVTAB.SMPY[p][k], SMVTAB.SMPZ[p][k]});
  wipe(SMVTAB);
  CONST.PI = 3.1415901184082031;
  // The run-time library's own fork and join are not visible to
  // ThreadSanitizer; these two atomics make them so, and nothing else.
  std::atomic<int> go{0}, done{0};
  go.store(1, std::memory_order_release);
#pragma omp parallel num_threads(4)
  {
    (void)go.load(std::memory_order_acquire);
#pragma omp for schedule(static)
    for (int p = 1; p <= npile; ++p)
      SOILMVAX(p);
    done.fetch_add(1, std::memory_order_release);
  }
  (void)done.load(std::memory_order_acquire);
  std::vector<double> parallel;
  for (int p = 1; p <= npile; ++p)
    for (int k = 1; k <= 25; ++k)
      parallel.insert(parallel.end(), {SMVTAB.SMPY[p][k], SMVTAB.SMPZ[p][k]});
  EXPECT_EQ(parallel, serial);
  EXPECT_EQ(CONST.PI, PI);
}

namespace {

// A valid load input on 5 piles with 2 sets; each case breaks one thing.
void validloads() {
  reset(3);
  piles(5, 120, 10);
  LOADCASE.NLC = 2;
  dlset(1, {{0, 1}, {120, 1}});
  dlset(2, {{0, 1}, {120, 1}});
  dlline(1, 0, 1, 5, 2, 1, 1.0, 2, 1.0);
  dlline(2, 1, 5, 1, -1, 0, 1.0, 0, 1.0);
  LOADCOMB.NCOMB = 1;
  LOADCOMB.NLCB[1] = 2;
  LOADCOMB.ICASE[1][1] = 1;
  LOADCOMB.ICASE[1][2] = 2;
}

} // namespace

TEST(Loads, LoadInputIsCheckedBeforeUse) {
  struct Case {
    void (*brk)();
    int status;
    const char* why;
  } cases[] = {
      {[] {}, 0, "valid input"},
      {[] { LOADCASE.LCKIND[2] = 2; }, IRS_VALUE, "LCKIND outside 0, 1"},
      {[] { LOADCASE.LCKIND[1] = -1; }, IRS_VALUE, "negative LCKIND"},
      {[] { LOADCOMB.ICASE[1][2] = 3; }, IRS_RANGE, "combination names case 3 of 2"},
      {[] { LOADCOMB.ICASE[1][1] = 0; }, IRS_RANGE, "combination names case 0"},
      {[] { LOADCASE.DLI[1][1][4] = 7; }, IRS_RANGE, "walk 1, 3, 5, 7 passes NPILE 5"},
      {[] { LOADCASE.DLI[1][1][4] = 6; }, 0, "walk 1, 3, 5 stays within NPILE"},
      {[] { LOADCASE.DLI[1][1][5] = 0, LOADCASE.DLI[1][1][4] = 6; }, IRS_RANGE,
       "increment 0 reaches the last pile 6"},
      {[] { LOADCASE.DLI[2][1][3] = 6; }, 0, "negative step walks down from the lower pile 1"},
      {[] { LOADCASE.DLI[2][1][3] = 9, LOADCASE.DLI[2][1][4] = 7; }, IRS_RANGE,
       "negative step starts at the lower pile 7"},
      {[] { LOADCASE.DLI[1][1][6] = 3; }, IRS_RANGE, "set for Y past NDLS"},
      {[] { LOADCASE.DLI[1][1][7] = -1; }, IRS_RANGE, "negative set for Z"},
      {[] { LOADCASE.DLI[1][1][2] = 2; }, IRS_VALUE, "axis code 2"},
      {[] { OPTIONS.NDIM = 2, LOADCASE.DLI[1][1][7] = 9; }, 0, "2-D ignores the Z set"},
  };
  for (const Case& c : cases) {
    validloads();
    c.brk();
    int status = 0;
    check_load_input(status);
    EXPECT_EQ(status, c.status) << c.why;
  }
}
