// The p-y block of the curve file (CRVPY) where no criterion reports a
// curve: a layer of user p-y curves (code 5), a middle below the deepest
// layer, and the tip node, whose flag tests the tip coordinate itself. The
// model is written straight into the records; the block is read back from
// the binary form. Expected curves: the elastic subgrade p = kb y up to
// b ST (Part of the criteria; here by hand), halves of dL / 2.
#include "records/input.h"
#include "records/optional.h"
#include "records/pystate.h"
#include "records/soil.h"
#include "report/crv_support.h"
#include "report/crvpy.h"
#include "soil/pymodel.h"
#include "soil/soil_support.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct PyNodeRec {
  double z = 0.0;
  int flag = 0, npt = 0, kind = 0;
  std::vector<double> d, f;
};

// The p-y block of pile 1 written by CRVPY, decoded.
std::vector<PyNodeRec> pyblock(int& status) {
  const std::vector<std::string> recs = crvblockrun(CRVPY, 1, status);
  std::vector<PyNodeRec> out;
  size_t r = 0;
  if (recs.empty() || recs[0].size() != 12) return out;
  const int nodes = crvint(recs[r++], 4);
  for (int k = 1; k <= nodes && r + 1 < recs.size(); ++k) {
    PyNodeRec nd;
    nd.z = crvreal(recs[r++], 4);
    nd.flag = crvint(recs[r], 0);
    nd.npt = crvint(recs[r], 4);
    nd.kind = crvint(recs[r++], 8);
    for (int j = 1; j <= nd.npt && r < recs.size(); ++j, ++r) {
      nd.d.push_back(crvreal(recs[r], 4));
      nd.f.push_back(crvreal(recs[r], 12));
    }
    out.push_back(nd);
  }
  EXPECT_EQ(r, recs.size());
  return out;
}

// The positive branch (points 17..33 of a 17-deflection curve) of a node.
std::vector<double> positive(const std::vector<double>& v) {
  return std::vector<double>(v.begin() + 16, v.end());
}

// The half curve of an increment of length 2 m in the elastic subgrade of
// the model (b = 0.6 m, ST = 60 kPa, ES = 10000 kN/m3): 17 deflections in
// steps of ST / ES / 10 = 0.0006 m, p = 6000 y below 0.006 m and b ST = 36
// kN/m beyond, times dL / 2 = 1 m.
std::vector<double> elastichalf() {
  std::vector<double> f;
  for (int m = 1; m <= 17; ++m) {
    const double y = (m - 1) * (60.0 / 10000 / 10);
    f.push_back(y >= 60.0 / 10000 ? 36.0 : 6000 * y);
  }
  return f;
}

// Pile 1, head at xhead and the ground at xhead + ground, 10 m long, 0.6 m
// wide; CRVNINC 5 (increments of 2 m); the soil layers given.
void pymodelcrv(double xhead, double ground, const std::vector<PySoil>& layers) {
  pyreset(2);
  pyprop(0.6, 10, 1.0);
  pypile(1, xhead, ground);
  pysoil(layers);
  OPTIONS.ICRVUF = 1;
  OPTIONS.IPYPRT = 1;
  CRVOPT.CRVNINC = 5;
  CRVOPT.CRVUSE = 1;
  LAYERS.NLAYER = SOILLAY.NLAY;
}

} // namespace

TEST(CurveFilePy, IncrementsWithoutACriterionCurve) {
  // Soft clay 0-4 m, user curves (code 5) 4-6 m, elastic subgrade below.
  const PySoil clay{1, 0, 4, 8, 20, 0, 0.01, 0};
  const PySoil user{5, 4, 6, 8, 0, 0, 0, 0};
  const PySoil elastic{12, 6, 20, 8, 60, 10000, 0, 0};
  SoilFiles files;
  pymodelcrv(0, 0, {clay, user, elastic});
  int status = 0;
  std::vector<PyNodeRec> nd = pyblock(status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(nd.size(), 6u);
  // Node 3 (4 m) joins the clay half above and the all-zero half of the
  // user-curve increment: on the zero deflections of the latter, the clay
  // force at y = 0, which is 0; its flag follows zk = 4 and the kind
  // repeats the clay's.
  EXPECT_EQ(nd[2].flag, 1);
  EXPECT_EQ(nd[2].npt, 33);
  EXPECT_EQ(nd[2].kind, 1);
  for (int j = 0; j < 33; ++j) {
    EXPECT_EQ(nd[2].d[j], 0.0) << j;
    EXPECT_EQ(nd[2].f[j], 0.0) << j;
  }
  // Node 4 (6 m): the user-curve increment reported no curve, so the node
  // carries the elastic half below it alone; node 5 two elastic halves.
  EXPECT_EQ(nd[3].kind, 6);
  EXPECT_EQ(positive(nd[3].f), elastichalf());
  std::vector<double> two = elastichalf();
  for (double& v : two)
    v *= 2;
  EXPECT_EQ(positive(nd[4].f), two);
  EXPECT_EQ(positive(nd[5].f), elastichalf()) << "the tip carries the last half alone";

  // The profile ends at 8 m: the middle of increment 5 (9 m) lies in no
  // layer, so node 5 gets the elastic half above and a zero curve, and the
  // tip (10 m, flag by its coordinate) a zero curve; the kind stays 6.
  pymodelcrv(0, 0, {clay, user, {12, 6, 8, 8, 60, 10000, 0, 0}});
  nd = pyblock(status);
  ASSERT_EQ(nd.size(), 6u);
  EXPECT_EQ(positive(nd[3].f), elastichalf());
  for (int k : {4, 5}) {
    EXPECT_EQ(nd[k].flag, 1) << k;
    EXPECT_EQ(nd[k].kind, 6) << k;
    for (int j = 0; j < 33; ++j)
      EXPECT_EQ(nd[k].f[j], 0.0) << k << " " << j;
  }
}

TEST(CurveFilePy, TipFlagTestsTheTipCoordinate) {
  // Head at X = -12 m, ground at X = -15 m: every node lies below the
  // ground, but the tip's coordinate is -2 m, so its flag is 0; node 5 (X =
  // -4 m) has the flag of its criterion (depth 12 m).
  SoilFiles files;
  pymodelcrv(-12, -3, {{12, -15, 20, 8, 60, 10000, 0, 0}});
  int status = 0;
  const std::vector<PyNodeRec> nd = pyblock(status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(nd.size(), 6u);
  EXPECT_EQ(nd[4].flag, 1);
  EXPECT_EQ(nd[4].npt, 33);
  EXPECT_EQ(nd[5].z, -2.0);
  EXPECT_EQ(nd[5].flag, 0);
  EXPECT_EQ(nd[5].npt, 0);
}
