// Distributed load and soil movement at the nodes of a pile (DLOADY,
// DLOADZ, SOILMVY, SOILMVZ, ZERONOD). Expected values are linear
// interpolations worked by hand; the last two tests build the tables and
// the nodes through the load assembly and the node generators, so that the
// distances are summed as a run sums them.
#include "base/loadtab.h"
#include "pile/node.h"
#include "pile/nodeloads.h"
#include "records/dltab.h"
#include "records/input.h"
#include "records/nodes.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/soil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

template <class T> void wipe(T& rec) {
  std::memset(static_cast<void*>(&rec), 0, sizeof rec);
}

void reset(int ndim) {
  wipe(LOADCASE), wipe(DLSETS), wipe(PILEDAT), wipe(PROPTAB), wipe(DLTAB), wipe(SMVTAB);
  wipe(SMVDAT), wipe(NODTAB), wipe(OPTIONS), wipe(SOILLAY);
  OPTIONS.NDIM = ndim;
  CONST.EPS5 = 1e-5;
}

// Pile 1 of property 1 with n increments, its head at X = x0.
void onepile(int n, double len, double x0) {
  PILEDAT.NPILE = 1;
  PILEDAT.PILPROP[1] = 1;
  PILEDAT.CORX[1] = PILEDAT.XHEAD[1] = x0;
  PROPTAB.NINC[1] = n;
  PROPTAB.PLEN[1] = len;
}

} // namespace

TEST(NodeLoads, DistributedLoadByDistanceAlongThePile) {
  // Head at X = 5; six nodes at the given distances below the head.
  struct Case {
    std::vector<double> d, q; // the pile's table
    std::vector<double> at;   // node distances
    std::vector<double> want;
    const char* why;
  } cases[] = {
      {{0, 10, 20},
       {1, 2, 4},
       {0, 5, 10, 15, 20, 25},
       {1, 1.5, 2, 3, 4, 0},
       "interpolation; the table's ends; 0 beyond the last point"},
      {{5, 10, 20},
       {1, 2, 4},
       {0, 4, 5, 7.5, 12.5, 20},
       {0, 0, 1, 1.5, 2.5, 4},
       "0 above the first point, its value exactly at it"},
      {{0, 10, 10.000001, 20},
       {1, 2, 6, 8},
       {0, 10, 10.0000005, 15, 20, 21},
       {1, 2, 4, 6 + (15 - 10.000001) * 2 / (20 - 10.000001), 8, 0},
       "points closer than EPS5 give the mean of their loads"},
      {{0, 10, 20},
       {1, 2, 4},
       {-5e-6, 10, 20 - 5e-6, 20 + 5e-6, 20 + 2e-5, 30},
       {1, 2, 4 - 1e-6, 4, 0, 0},
       "a distance within EPS5 of an end counts as that end"},
  };
  for (const Case& c : cases) {
    reset(3);
    onepile(5, 25, 5.0);
    const int npt = static_cast<int>(c.d.size());
    DLTAB.DLNPT[1] = npt;
    for (int k = 1; k <= npt; ++k) {
      DLTAB.DLD[1][k] = c.d[k - 1];
      DLTAB.DLQY[1][k] = c.q[k - 1];
      DLTAB.DLQZ[1][k] = -10 * c.q[k - 1];
    }
    for (int i = 1; i <= 6; ++i)
      NODTAB.NDIST[1][i] = 5.0 + c.at[i - 1];
    double y[8], z[8];
    y[0] = y[7] = z[0] = z[7] = 99;
    DLOADY(7, 1, y); // the property argument is not used
    DLOADZ(0, 1, z);
    for (int i = 1; i <= 6; ++i) {
      EXPECT_NEAR(y[i], c.want[i - 1], 1e-9) << c.why << ", node " << i;
      EXPECT_NEAR(z[i], -10 * c.want[i - 1], 1e-8) << c.why << ", z, node " << i;
    }
    EXPECT_EQ(y[0], 99) << "slot 0 untouched";
    EXPECT_EQ(y[7], 99) << "nothing past the tip";
  }
}

TEST(NodeLoads, SoilMovementByX) {
  // Table X = 0, 100, 100 + gap, 200 with movements 0, 10, 30, 40. Points
  // closer than 1e-5 as a float (9.999999747378752e-06) give the mean
  // 0.5 SMVFAC (10 + 30); a node a quarter of the way between them
  // otherwise interpolates to 15.
  struct Case {
    double gap;
    double ground;
    std::vector<double> x;
    std::vector<double> want; // before SMVFAC
    const char* why;
  } cases[] = {
      {9.9999996e-6,
       0,
       {0, 50, 100, 100 + 9.9999996e-6 / 4, 200, 201},
       {0, 5, 10, 20, 40, 0},
       "mean of points closer than the single-precision tolerance; 0 beyond the end"},
      {9.9999998e-6,
       0,
       {0, 50, 100, 100 + 9.9999998e-6 / 4, 200, 201},
       {0, 5, 10, 15, 40, 0},
       "a gap between the float and the double 1e-5 interpolates"},
      {50,
       120,
       {0, 50, 100, 119.9, 120, 150},
       {0, 0, 0, 0, 10 + 20 * 20 / 50.0, 30},
       "no movement above the ground surface X = XHEAD + GROUND"},
  };
  for (const Case& c : cases) {
    reset(3);
    onepile(5, 200, 0.0);
    PILEDAT.GROUND[1] = c.ground;
    SMVDAT.NSMV = 4;
    SMVDAT.SMVFAC = 0.5;
    const double xs[] = {0, 100, 100 + c.gap, 200}, ms[] = {0, 10, 30, 40};
    for (int k = 1; k <= 4; ++k) {
      SMVTAB.SMPX[1][k] = xs[k - 1];
      SMVTAB.SMPY[1][k] = ms[k - 1];
      SMVTAB.SMPZ[1][k] = 2 * ms[k - 1];
    }
    for (int i = 1; i <= 6; ++i)
      NODTAB.NDEPTH[1][i] = c.x[i - 1];
    double y[8] = {}, z[8] = {};
    SOILMVY(1, y);
    SOILMVZ(1, z);
    for (int i = 1; i <= 6; ++i) {
      EXPECT_NEAR(y[i], 0.5 * c.want[i - 1], 1e-6) << c.why << ", node " << i;
      EXPECT_NEAR(z[i], c.want[i - 1], 1e-6) << c.why << ", z, node " << i;
    }
  }
}

TEST(NodeLoads, TipOfAPileWhoseHeadIsNotAtZero) {
  // Head at X = 60, L = 600, 7 increments: the node distance of the tip,
  // summed from 60, is 600.0 while the table's, summed from 0, is
  // 599.9999999999999. The tip still gets the set's value there, 70.
  reset(3);
  onepile(7, 600, 60.0);
  SOILLAY.NLAY = 1;
  SOILLAY.LCODE[1] = 1;
  SOILLAY.LTOP[1] = 0;
  SOILLAY.LBOT[1] = 10000;
  LOADCASE.NLC = 1;
  LOADCASE.SCALE[1] = 1.0;
  DLSETS.NDLS = 1;
  DLSETS.NPDL[1] = 2;
  DLSETS.DLDEP[1][1] = 0, DLSETS.DLVAL[1][1] = 0;
  DLSETS.DLDEP[1][2] = 600, DLSETS.DLVAL[1][2] = 70;
  LOADCASE.NDL[1] = 1;
  int* d = LOADCASE.DLI[1][1];
  d[2] = 0, d[3] = 1, d[4] = 0, d[5] = 0, d[6] = 1, d[7] = 0;
  LOADCASE.FACTY[1][1] = 1.0;
  DLOADLC(1);
  int status = 0;
  NODE(1, status);
  ASSERT_EQ(status, 0);
  ASSERT_GT(NODTAB.NDIST[1][8] - 60.0, DLTAB.DLD[1][8]) << "the geometry that drops the tip";
  double y[9] = {};
  DLOADY(1, 1, y);
  for (int i = 1; i <= 8; ++i)
    EXPECT_NEAR(y[i], 10.0 * (i - 1), 1e-9) << "node " << i;
}

TEST(NodeLoads, BatteredPileLoadsByDistanceMovementByX) {
  // 2-D pile battered at 60 degrees with depths adjusted: nodes every 100
  // along the pile, every 50 in X. The load (set value = distance) follows
  // the distance; the movement (SMVY = X, taken as X cos 60 on the pile's
  // axis, times SMVFAC 0.5) follows X, and is 0 above the ground at
  // X = 60 + 75.
  reset(2);
  OPTIONS.IBATDP = 1;
  onepile(6, 600, 60.0);
  PILEDAT.SLOPE[1] = 3.141592653589793 / 3;
  PILEDAT.GROUND[1] = 75;
  SOILLAY.NLAY = 1;
  SOILLAY.LCODE[1] = 1;
  SOILLAY.LTOP[1] = 0;
  SOILLAY.LBOT[1] = 10000;
  LOADCASE.NLC = 1;
  LOADCASE.SCALE[1] = 1.0;
  DLSETS.NDLS = 1;
  DLSETS.NPDL[1] = 2;
  DLSETS.DLDEP[1][2] = 600, DLSETS.DLVAL[1][2] = 600;
  LOADCASE.NDL[1] = 1;
  int* d = LOADCASE.DLI[1][1];
  d[2] = 0, d[3] = 1, d[6] = 1;
  LOADCASE.FACTY[1][1] = 1.0;
  DLOADLC(1);
  SMVDAT.NSMV = 2;
  SMVDAT.SMVFAC = 0.5;
  SMVDAT.SMVDEP[2] = 1000;
  SMVDAT.SMVY[2] = 1000;
  SOILMVAX(1);
  int status = 0;
  NODE2D(1, status);
  ASSERT_EQ(status, 0);
  double q[8] = {}, m[8] = {};
  DLOADY(1, 1, q);
  SOILMVY(1, m);
  for (int i = 1; i <= 7; ++i) {
    const double x = 60 + 50.0 * (i - 1);
    EXPECT_NEAR(q[i], 100.0 * (i - 1), 1e-9) << "load by distance, node " << i;
    EXPECT_NEAR(m[i], x < 135 ? 0 : 0.5 * 0.5 * x, 1e-9) << "movement by X, node " << i;
  }
}

TEST(NodeLoads, ZeroNodeClearsTheNodesOnly) {
  reset(3);
  onepile(4, 10, 0);
  double a[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  ZERONOD(1, a);
  const double want[] = {9, 0, 0, 0, 0, 0, 9, 9};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(a[i], want[i]) << i;
}
