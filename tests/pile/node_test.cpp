// NODE and NODE2D: node positions along battered and vertical piles, the
// first and last node of a pile in every soil layer, the tip test against
// the deepest layer and its fatal message. The layer tables are worked out
// by hand from the node positions (nodes every 10 units from the head).
#include "pile/node.h"

#include "records/input.h"
#include "records/nodes.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/soil.h"
#include "soil/soil_support.h"
#include "textout/unitcap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Pile 1 of property 1: head at x0, length plen in n increments.
void pile(double x0, double plen, int n, double slope = 0) {
  PILEDAT.NPILE = 1;
  PILEDAT.PILPROP[1] = 1;
  PILEDAT.CORX[1] = x0;
  PILEDAT.XHEAD[1] = x0;
  PILEDAT.SLOPE[1] = slope;
  PILEDAT.PYCRV[1] = 0;
  PROPTAB.PLEN[1] = plen;
  PROPTAB.NINC[1] = n;
  PROPTAB.INCLEN[1] = 0;
  OPTIONS.IBATDP = 0;
  OPTIONS.IPYUSR = 0;
  UNITCAP(1, 0);
  // Stale entries of an earlier pile evaluation.
  for (int l = 0; l < MXLNSLT; ++l) {
    NODTAB.LFIRST[1][l] = 99;
    NODTAB.LLAST[1][l] = 99;
  }
}

std::string fatal(const char* length) {
  return "\n\n\n     **** FATAL ERROR ****\n     THE PILE LENGTH, " + std::string(length) +
         "( IN), EXTENDS BELOW THE\n     BOTTOM OF THE DEEPEST LAYER.\n";
}

} // namespace

TEST(Nodes, LayerTables) {
  struct Case {
    const char* why;
    std::vector<double> layers; // top, bottom of each layer
    double x0;
    std::vector<int> first, last; // layers 1..NLAY
  };
  const Case cases[] = {
      {"tip in layer 3 of 5: layers below end at the tip, the first of them starts there",
       {0, 20, 20, 50, 50, 120, 120, 150, 150, 200},
       0,
       {1, 3, 6, 11, 0},
       {2, 5, 11, 11, 11}},
      {"head above the ground: nodes above the first layer belong to none",
       {0, 200},
       -25,
       {4},
       {11}},
      {"two thin layers between nodes 2 and 3: each takes the next node",
       {0, 12, 12, 14, 14, 16, 16, 200},
       0,
       {1, 3, 4, 5},
       {2, 3, 4, 11}},
      {"tip exactly at the bottom of the deepest layer is accepted",
       {0, 40, 40, 100},
       0,
       {1, 5},
       {4, 11}},
  };
  for (const Case& c : cases) {
    for (int twod = 0; twod <= 1; ++twod) {
      SoilFiles files;
      std::vector<double> pts = c.layers;
      soilpoints({});
      for (std::size_t i = 0; i < pts.size(); ++i) {
        const int l = static_cast<int>(i / 2) + 1;
        (i % 2 == 0 ? SOILLAY.LTOP : SOILLAY.LBOT)[l] = pts[i];
      }
      const int nlay = static_cast<int>(pts.size() / 2);
      SOILLAY.NLAY = nlay;
      SOILLAY.LTOP[nlay + 1] = -1;
      pile(c.x0, 100, 10);
      int st = 0;
      twod ? NODE2D(1, st) : NODE(1, st);
      EXPECT_EQ(st, 0) << c.why;
      for (int l = 1; l <= nlay; ++l) {
        EXPECT_EQ(NODTAB.LFIRST[1][l], c.first[l - 1]) << "LFIRST " << l << ": " << c.why;
        EXPECT_EQ(NODTAB.LLAST[1][l], c.last[l - 1]) << "LLAST " << l << ": " << c.why;
      }
      EXPECT_EQ(SOILLAY.LTOP[nlay + 1], SOILLAY.LBOT[nlay]) << "the slot past the deepest layer";
      EXPECT_EQ(PROPTAB.INCLEN[1], 10);
      EXPECT_EQ(NODTAB.NDEPTH[1][11], c.x0 + 100) << c.why;
      EXPECT_EQ(files.results(), "");
    }
  }
}

TEST(Nodes, BatteredPileSteps) {
  for (int ibatdp = 0; ibatdp <= 1; ++ibatdp) {
    soilpoints({0, 500});
    pile(5, 100, 10, std::acos(-1.0) / 3); // 60 degrees
    OPTIONS.IBATDP = ibatdp;
    int st = 0;
    NODE(1, st);
    EXPECT_EQ(st, 0);
    for (int k = 1; k <= 11; ++k) {
      const double along = 5 + 10.0 * (k - 1);
      const double down = 5 + (ibatdp == 1 ? 5.0 : 10.0) * (k - 1); // h cos 60 = 5
      EXPECT_NEAR(NODTAB.NDIST[1][k], along, 1e-12) << "node " << k;
      EXPECT_NEAR(NODTAB.NDEPTH[1][k], down, 1e-12) << "node " << k << " IBATDP " << ibatdp;
    }
  }
}

TEST(Nodes, TipBelowTheDeepestLayerStopsTheRun) {
  for (int twod = 0; twod <= 1; ++twod) {
    SoilFiles files;
    soilpoints({0, 40, 40, 100 - 1e-9});
    pile(0, 100, 10);
    int st = 0;
    twod ? NODE2D(1, st) : NODE(1, st);
    EXPECT_EQ(st, twod ? 13 : 3);
    EXPECT_EQ(NODTAB.LFIRST[1][2], 5);
    EXPECT_EQ(NODTAB.LFIRST[1][3], 10) << "the node before the one that left the profile";
    EXPECT_EQ(files.results(), fatal("  0.10E+03"));
    EXPECT_EQ(files.runtime(), fatal("  0.10E+03"));
  }
  // SI: the length caption in metres.
  SoilFiles files;
  soilpoints({0, 10});
  pile(0, 13, 10);
  UNITCAP(-1, 0);
  int st = 0;
  NODE(1, st);
  EXPECT_EQ(st, 3);
  EXPECT_EQ(files.results(), "\n\n\n     **** FATAL ERROR ****\n     THE PILE LENGTH,   0.13E+02(  "
                             "M), EXTENDS BELOW THE\n     BOTTOM OF THE DEEPEST LAYER.\n");
}

// The node depths are sums of rounded steps: 960 in (80 ft) in 50 steps of
// 19.2 in sums to 960.0000000000009 in, a few units in the last place past a
// bottom at 960 in. Such a tip lies at the bottom and the pile runs, with
// its last node on the bottom; a tip 1e-9 in below the bottom still stops
// the run.
TEST(Nodes, TipAtTheBottomReachedByRoundedStepsIsAccepted) {
  const struct {
    double plen;
    int n;
    double bottom;
    int status3d; // 0, or 3 (13 in two dimensions)
    const char* why;
  } cases[] = {
      {960, 50, 960, 0, "80 ft in 50 increments: the summed tip overshoots by rounding"},
      {1000, 70, 1000, 0, "another length whose sum overshoots"},
      {960, 50, 960 - 1e-9, 3, "a tip 1e-9 in below the bottom leaves the soil"},
  };
  for (const auto& c : cases) {
    for (int twod = 0; twod <= 1; ++twod) {
      SoilFiles files;
      soilpoints({0, c.bottom});
      pile(0, c.plen, c.n);
      int st = 0;
      twod ? NODE2D(1, st) : NODE(1, st);
      EXPECT_EQ(st, c.status3d == 0 ? 0 : (twod ? 13 : 3)) << c.why;
      if (c.status3d != 0) continue;
      EXPECT_EQ(NODTAB.NDEPTH[1][c.n + 1], c.bottom) << c.why;
      EXPECT_EQ(NODTAB.LLAST[1][1], c.n + 1) << c.why;
      EXPECT_EQ(files.results(), "") << c.why;
    }
  }
}

TEST(Nodes, UserCurvesNoLayersAndEarlierStatus) {
  // A pile with user p-y curves is not compared with the layers; its layer
  // entries are cleared and stay 0.
  {
    SoilFiles files;
    soilpoints({0, 40});
    pile(0, 100, 10);
    OPTIONS.IPYUSR = 1;
    PILEDAT.PYCRV[1] = 2;
    int st = 0;
    NODE(1, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(NODTAB.LFIRST[1][1], 0);
    EXPECT_EQ(NODTAB.LLAST[1][1], 0);
    EXPECT_EQ(NODTAB.NDEPTH[1][11], 100);
    EXPECT_EQ(files.results(), "");
  }
  // Without soil layers every pile that needs them stops the run with the
  // same message; a pile with user curves does not.
  for (int twod = 0; twod <= 1; ++twod) {
    SoilFiles files;
    soilpoints({});
    pile(0, 100, 10);
    int st = 0;
    twod ? NODE2D(1, st) : NODE(1, st);
    EXPECT_EQ(st, twod ? 13 : 3);
    EXPECT_EQ(files.runtime(), fatal("  0.10E+03"));
  }
  {
    soilpoints({});
    pile(0, 100, 10);
    OPTIONS.IPYUSR = 1;
    PILEDAT.PYCRV[1] = 1;
    int st = 0;
    NODE2D(1, st);
    EXPECT_EQ(st, 0);
  }
  // A status set earlier for the same pile survives a normal call.
  {
    soilpoints({0, 200});
    pile(0, 100, 10);
    int st = 26;
    NODE(1, st);
    EXPECT_EQ(st, 26);
    EXPECT_EQ(NODTAB.LLAST[1][1], 11) << "the nodes are laid out all the same";
  }
}
