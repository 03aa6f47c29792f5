// The p-y block of the curve file (CRVPY): where no criterion reports a
// curve (a user-curve layer of a pile without a set, a middle below the
// deepest layer, the tip node, whose flag tests the tip coordinate itself),
// the curves of each criterion family, and the user p-y curves of a
// code-5 layer. The model is written straight into the records; the block
// is read back from the binary form. Expected curves: the elastic subgrade
// p = kb y up to b ST (by hand), halves of dL / 2; the user curves
// interpolated by hand.
#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/pycurv.h"
#include "records/pystate.h"
#include "records/soil.h"
#include "report/crv_support.h"
#include "report/crvpy.h"
#include "report/crvtz.h"
#include "records/nodes.h"
#include "soil/pygen.h"
#include "soil/pymodel.h"
#include "soil/soil_support.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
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
// With width b the same list gives p = 10000 b y up to 60 b.
std::vector<double> elastichalf(double b = 0.6) {
  std::vector<double> f;
  for (int m = 1; m <= 17; ++m) {
    const double y = (m - 1) * (60.0 / 10000 / 10);
    f.push_back(y >= 60.0 / 10000 ? 60 * b : 10000 * b * y);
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
  // Soft clay 0-4 m, user curves (code 5) 4-6 m, elastic subgrade below;
  // the pile has no set of user curves (the echo refuses that for a pile
  // reaching the layer), so the user-curve layer reports nothing.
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

TEST(CurveFilePy, EachIncrementTakesTheSectionAtItsMiddle) {
  // The pile narrows from 0.6 m to 0.3 m at 4 m below its head: the halves
  // of increments 1 and 2 (middles at 1 and 3 m) take 0.6 m, those of
  // increments 3 to 5 take 0.3 m, as the section block of the same file
  // says. Node 3 (4 m) joins one half of each width on their common list.
  SoilFiles files;
  pymodelcrv(0, 0, {{12, 0, 20, 8, 60, 10000, 0, 0}});
  pystep(4, 0.3);
  int status = 0;
  const std::vector<PyNodeRec> nd = pyblock(status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(nd.size(), 6u);
  const std::vector<double> wide = elastichalf(0.6), narrow = elastichalf(0.3);
  auto sum = [](std::vector<double> a, const std::vector<double>& b) {
    for (size_t j = 0; j < a.size(); ++j)
      a[j] += b[j];
    return a;
  };
  EXPECT_EQ(positive(nd[0].f), wide);
  EXPECT_EQ(positive(nd[1].f), sum(wide, wide));
  EXPECT_EQ(positive(nd[2].f), sum(wide, narrow));
  EXPECT_EQ(positive(nd[4].f), sum(narrow, narrow));
  EXPECT_EQ(positive(nd[5].f), narrow);
}

TEST(CurveFilePy, UserListLongerThanThePointTableStopsAt25) {
  // A deflection count above the 25 points of the table (the reader refuses
  // it; the block keeps its own guard): every curve has 25 deflections, 49
  // points, the elastic line 6000 y to 36 kN/m, halves of dL / 2 = 1 m.
  SoilFiles files;
  pymodelcrv(0, 0, {{12, 0, 20, 8, 60, 10000, 0, 0}});
  CRVOPT.CRVUYF = 1;
  CRVOPT.CRVNY = 30;
  for (int j = 1; j <= 25; ++j)
    CRVOPT.CRVY[j] = 0.0004 * j;
  int status = 0;
  const std::vector<PyNodeRec> nd = pyblock(status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(nd.size(), 6u);
  for (const PyNodeRec& n : nd) {
    ASSERT_EQ(n.npt, 49);
    EXPECT_EQ(n.d[24], 0.0004) << "point 25 is the first deflection";
    EXPECT_EQ(n.d[48], 0.01);
  }
  EXPECT_DOUBLE_EQ(nd[0].f[24], 6000 * 0.0004);
  EXPECT_DOUBLE_EQ(nd[0].f[48], 36.0);
  EXPECT_DOUBLE_EQ(nd[2].f[48], 72.0);
}

namespace {

// The points that the criterion of layer 1 leaves in curve-file mode for a
// node of pile 1 at X = x (PYGEN called directly): the reference curve.
void criterioncurve(double x, std::vector<double>& y, std::vector<double>& p) {
  pyreport(1, x, 1, 1, 0);
  double Y[MXNDSLT] = {}, ES[MXNDSLT] = {}, SM[MXNDSLT] = {}, ESM[MXNDSLT] = {}, P[MXNDSLT] = {};
  int status = 0;
  PYGEN(1, status, 1, 1, Y, ES, SM, SM, ESM, P);
  EXPECT_EQ(status, 0);
  y.assign(PYSTATE.PYPTY + 1, PYSTATE.PYPTY + 18);
  p.assign(PYSTATE.PYPTP + 1, PYSTATE.PYPTP + 18);
}

// One layer of soil code `code` with values every criterion can use (SI):
// unit weight 9, c 40, phi 32 degrees, k 20000, E50 0.007, J 0.5, rock
// modulus 100000; two
// identical piles, CRVNINC 5 over 10 m.
void familymodel(int code) {
  pymodelcrv(0, 0, {{code, 0, 30, 9, 40, 20000, 0.007, 0.5}});
  pypile(2, 0, 0);
  for (int p : {1, 2}) {
    SOILCRV.CRVPHI[p] = 32 * 3.141592653589793 / 180;
    SOILCRV.CRVER[p] = 100000; // rock modulus of the weak rock
  }
}

} // namespace

TEST(CurveFilePy, EachCriterionFamilyGivesItsKindAndHalfCurve) {
  // Node 1 carries the half of increment 1 (middle 1 m, dL / 2 = 1 m): the
  // criterion's curve at 1 m, mirrored into the negative branch. Kinds by
  // soil code: 12 writes 6, 13 and 14 write 1, the others their own code.
  // After the axial block of pile 1 has stored pi as a float, the sand and
  // silt criteria (beta = pi / 4 + phi / 2) of pile 2 work with it; API
  // sand keeps the full value.
  struct Case {
    int code, kind;
    bool floatpi; // pile 2 sees the float pi
    const char* why;
  } cases[] = {
      {1, 1, false, "soft clay"},
      {4, 4, true, "sand"},
      {8, 8, false, "API sand"},
      {12, 6, false, "elastic subgrade"},
      {13, 1, false, "soft clay, J"},
      {14, 1, false, "modified soft clay with k"},
      {2, 2, false, "stiff clay with free water"},
      {3, 3, false, "stiff clay without free water"},
      {10, 10, false, "stiff clay without free water, with k"},
      {6, 6, false, "vuggy limestone"},
      {7, 7, true, "silt: beta = pi / 4 + phi / 2 as in sand"},
      {9, 9, false, "weak rock"},
      {11, 11, false, "liquefied sand"},
  };
  SoilFiles files;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    familymodel(c.code);
    int status = 0;
    const std::vector<PyNodeRec> nd = pyblock(status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(nd.size(), 6u);
    EXPECT_EQ(nd[0].kind, c.kind);
    EXPECT_EQ(nd[0].flag, 1);
    ASSERT_EQ(nd[0].npt, 33);
    std::vector<double> y, p;
    criterioncurve(1.0, y, p);
    for (int j = 1; j <= 17; ++j) {
      EXPECT_EQ(nd[0].d[15 + j], y[j - 1]) << j;
      EXPECT_EQ(nd[0].f[15 + j], p[j - 1] * 1.0) << j;
      if (j >= 2) {
        EXPECT_EQ(nd[0].d[17 - j], -y[j - 1]) << j;
        EXPECT_EQ(nd[0].f[17 - j], -p[j - 1]) << j;
      }
    }
    EXPECT_GT(p[16], 0.0);

    // Pile 2 after the axial block of pile 1.
    familymodel(c.code);
    (void)pyblock(status);
    (void)crvblockrun(CRVTZ, 1, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(CONST.PI, 3.1415927410125732);
    const std::vector<std::string> recs = crvblockrun(CRVPY, 2, status);
    ASSERT_GE(recs.size(), 3u + 33);
    std::vector<double> f2;
    for (int j = 1; j <= 17; ++j)
      f2.push_back(crvreal(recs[3 + 15 + j], 12));
    criterioncurve(1.0, y, p);
    EXPECT_EQ(f2, p) << "pile 2 with the pi in force";
    CONST.PI = 3.141592653589793;
    criterioncurve(1.0, y, p);
    EXPECT_EQ(f2 != p, c.floatpi) << "pile 2 against the full pi";
  }
}

namespace {

// Set 1 of user p-y curves (y in m, p in kN/m; straight between the points,
// flat beyond the last), the last at X = clast:
//   A at X 0:      (0, 0) (0.01, 10) (0.05, 20)
//   B at X 5:      (0, 0) (0.01, 30) (0.05, 60)
//   C at X clast:  (0, 0) (0.02, 60) (0.05, 90)
// Pile 1 as in pymodelcrv (head at X 0, 10 m, increments of 2 m: middles at
// 1, 3, 5, 7 and 9 m, halves of 1 m) in the layers given, its p-y set
// column -1 (the set serves its code-5 layers).
void usermodel(const std::vector<PySoil>& layers, double ground = 0, double clast = 10) {
  pymodelcrv(0, ground, layers);
  OPTIONS.IPYUSR = 1;
  PILEDAT.PYCRV[1] = -1;
  pycurve(1, 0, {{0, 0}, {0.01, 10}, {0.05, 20}});
  pycurve(1, 5, {{0, 0}, {0.01, 30}, {0.05, 60}});
  pycurve(1, clast, {{0, 0}, {0.02, 60}, {0.05, 90}});
}

const PySoil USER{5, 0, 20, 8, 0, 0, 0, 0};

// The expected curve of a node: its flag and kind and, with a curve, forces
// at some deflections of its positive branch.
struct NodeCurve {
  int node, flag, kind;
  std::vector<std::pair<double, double>> yf;
};

void checknodes(const std::vector<PyNodeRec>& nd, const std::vector<NodeCurve>& want) {
  for (const NodeCurve& w : want) {
    SCOPED_TRACE("node " + std::to_string(w.node));
    ASSERT_LT(w.node - 1, static_cast<int>(nd.size()));
    const PyNodeRec& n = nd[w.node - 1];
    EXPECT_EQ(n.kind, w.kind);
    ASSERT_EQ(n.flag, w.flag);
    if (w.flag == 0) {
      EXPECT_EQ(n.npt, 0);
      continue;
    }
    ASSERT_GE(n.npt, 1);
    const int m = (n.npt + 1) / 2;
    for (const auto& [y, f] : w.yf) {
      int j = m - 1;
      while (j < n.npt && std::fabs(n.d[j] - y) > 1e-12)
        ++j;
      ASSERT_LT(j, n.npt) << "no point at y = " << y;
      EXPECT_NEAR(n.f[j], f, 1e-9) << "y = " << y;
      EXPECT_NEAR(n.f[2 * (m - 1) - j], -f, 1e-9) << "the mirror of y = " << y;
    }
  }
}

// Hand calculation of the half curves (1 m each) at y = 0.01, 0.02, 0.05 m,
// by straight lines between the points and then in depth:
//   pA = 10, 12.5, 20;  pB = 30, 37.5, 60;  pC = 30, 60, 90
//   middle 1 (f = 4/5 from B toward A): 0.2 pB + 0.8 pA = 14, 17.5, 28
//   middle 3 (f = 2/5):                 0.6 pB + 0.4 pA = 22, 27.5, 44
//   middle 5 (at B):                    pB              = 30, 37.5, 60
//   middle 7 (f = 3/5 from C toward B): 0.4 pC + 0.6 pB = 30, 46.5, 72
//   middle 9 (f = 1/5):                 0.8 pC + 0.2 pB = 30, 55.5, 84
// A node adds the halves beside it.
std::vector<std::pair<double, double>> at3(double a, double b, double c) {
  return {{0.0, 0.0}, {0.01, a}, {0.02, b}, {0.05, c}};
}

// TABLE J1 of pile 1: p-factor 1 at 0 to 0.5 at 10, y-factor 0.5.
void tablej1() {
  pyrfset(1, 0, 1.0, 0.5, 10, 0.5, 0.5);
}

// A case of the user-curve tables: the model, the node curves expected.
struct UserCase {
  void (*setup)();
  std::vector<NodeCurve> want;
  const char* why;
};

void checkcases(const std::vector<UserCase>& cases) {
  SoilFiles files;
  for (const UserCase& c : cases) {
    SCOPED_TRACE(c.why);
    c.setup();
    int status = 0;
    const std::vector<PyNodeRec> nd = pyblock(status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(nd.size(), 6u);
    checknodes(nd, c.want);
  }
}

} // namespace

TEST(CurveFilePy, UserCurvesOfACodeFiveLayerAreTheSpringsOfTheAnalysis) {
  checkcases({
      {[] { usermodel({USER}); },
       {{1, 1, 5, at3(14, 17.5, 28)},
        {2, 1, 5, at3(36, 45, 72)},
        {3, 1, 5, at3(52, 65, 104)},
        {4, 1, 5, at3(60, 84, 132)},
        {5, 1, 5, at3(60, 102, 156)},
        {6, 1, 5, at3(30, 55.5, 84)}},
       "between two curves (nodes 1, 2), a middle at a curve's depth (nodes 3, 4), the tip "
       "at the last curve"},
      {[] {
         usermodel({USER});
         PILEDAT.RFP1[1] = 0.5;
         PILEDAT.RFY1[1] = 2;
         tablej1();
       },
       // RFP / RFY pm / ym = 0.25 pm / 0.5 = 0.5 pm, pm = 1 - 0.05 X at the
       // middle: 0.475 at 1 m, 0.425 at 3 m, 0.375 at 5 m. Node 3:
       // 0.425 (22, 27.5, 44) + 0.375 (30, 37.5, 60).
       {{1, 1, 5, at3(6.65, 8.3125, 13.3)}, {3, 1, 5, at3(20.6, 25.75, 41.2)}},
       "the group factors divide and multiply the reaction at each deflection, the TABLE J1 "
       "factors by the middle's X, as the analysis applies them"},
      {[] {
         usermodel({{12, 0, 4, 8, 60, 10000, 0, 0}, {5, 4, 20, 8, 0, 0, 0, 0}});
       },
       // Node 3 joins the elastic half of middle 3 (6000 y up to 36 kN/m,
       // deflections of 0.0006 m to 0.0096 m) and the user half of middle
       // 5 (pB = 3000 y there), on the elastic deflections.
       {{2, 1, 6, {{0.0006, 7.2}, {0.0096, 72}}},
        {3, 1, 5, {{0.0006, 5.4}, {0.006, 54}, {0.0096, 36 + 28.8}}},
        {4, 1, 5, at3(60, 84, 132)}},
       "a code-5 layer under an elastic subgrade: the user curves start at its top"},
      {[] { usermodel({USER}, 3); },
       {{1, 0, 5, {}}, {2, 1, 5, at3(22, 27.5, 44)}, {3, 1, 5, at3(52, 65, 104)}},
       "ground at X 3: the middle at 1 m is above it and gets no spring, the middle at 3 m "
       "lies on it and gets its spring, as PYGEN gives the analysis"},
      {[] {
         usermodel({USER});
         PYCURV.PYCNC[1] = 2; // the last curve is B at X 5
       },
       // The set's deflections are now 0.01 and 0.05 m alone.
       {{3, 1, 5, {{0.01, 52}, {0.05, 104}}}, {4, 0, 5, {}}, {5, 0, 5, {}}, {6, 0, 5, {}}},
       "below the last curve the analysis fails the pile: no curve beside a middle below it"},
      {[] { usermodel({USER}, 0, 9.5); },
       {{5, 1, 5, {}}, {6, 0, 5, {}}},
       "the tip below the last curve (X 9.5), the middle above it: no curve at the tip"},
      {[] {
         usermodel({USER});
         CRVOPT.CRVUYF = 1;
         CRVOPT.CRVNY = 3;
         CRVOPT.CRVY[1] = 0, CRVOPT.CRVY[2] = 0.02, CRVOPT.CRVY[3] = 0.04;
       },
       // At 0.04: pA 17.5, pB 52.5; node 3 = 0.6 52.5 + 0.4 17.5 + 52.5.
       {{3, 1, 5, {{0.02, 65}, {0.04, 91}}}},
       "the curve-file list gives the deflections"},
  });
}

TEST(CurveFilePy, UserCurvesWithoutAListTakeTheDeflectionsOfTheSet) {
  // The set's positive deflections are 0.01, 0.02 and 0.05 m: the list is 0,
  // those, and 13 more in equal steps up to 2 x 0.05, where the curve is
  // flat (node 1: 28 kN from 0.05 m on).
  SoilFiles files;
  usermodel({USER});
  int status = 0;
  std::vector<PyNodeRec> nd = pyblock(status);
  ASSERT_EQ(nd.size(), 6u);
  ASSERT_EQ(nd[0].npt, 33);
  const std::vector<double> d = positive(nd[0].d), f = positive(nd[0].f);
  EXPECT_EQ(d[0], 0.0);
  EXPECT_EQ(d[1], 0.01);
  EXPECT_EQ(d[2], 0.02);
  EXPECT_EQ(d[3], 0.05);
  for (int j = 4; j <= 16; ++j) {
    EXPECT_NEAR(d[j], 0.05 + 0.05 * (j - 3) / 13, 1e-15) << j;
    EXPECT_NEAR(f[j], 28, 1e-9) << j;
  }
  EXPECT_EQ(nd[0].d[0], -0.1) << "the mirror starts at the last deflection";

  // A set of 20 distinct deflections (0.001 to 0.02 m): 16 of them, the
  // smallest and the largest kept, each a deflection of the set.
  usermodel({USER});
  PYCURV.PYCNC[1] = 0;
  std::vector<std::pair<double, double>> pts{{0, 0}};
  for (int k = 1; k <= 20; ++k)
    pts.push_back({0.001 * k, 100.0 * k});
  pycurve(1, 0, pts);
  pycurve(1, 20, pts);
  nd = pyblock(status);
  ASSERT_EQ(nd.size(), 6u);
  const std::vector<double> t = positive(nd[2].d);
  EXPECT_EQ(t[0], 0.0);
  EXPECT_EQ(t[1], 0.001);
  EXPECT_EQ(t[16], 0.02);
  for (int j = 1; j <= 16; ++j) {
    EXPECT_GT(t[j], t[j - 1]) << j;
    const double k = t[j] / 0.001;
    EXPECT_NEAR(k, std::round(k), 1e-9) << j;
    EXPECT_NEAR(positive(nd[2].f)[j], 2 * 100 * k, 1e-7) << "two halves of 100 k " << j;
  }
}

namespace {

// Pile 1 attached to set 1 of usermodel (its p-y set column 1, IPYUSR 1),
// head at X xhead and ground at X xhead + ground, in an elastic subgrade
// that the analysis does not use for it; the last curve at X clast.
void ownmodel(double xhead = 0, double ground = 0, double clast = 10) {
  usermodel({{12, -10, 20, 8, 60, 10000, 0, 0}}, 0, clast);
  pypile(1, xhead, ground);
  pylayers(1);
  PILEDAT.PYCRV[1] = 1;
}

} // namespace

TEST(CurveFilePy, UserCurvesOfAPileOnItsOwnSetAreTheSpringsOfTheAnalysis) {
  // The half curves of usermodel by the X of their middles (hand
  // calculation there); PYSPRING takes the springs from X = 0 down,
  // whatever the ground, and the TABLE J1 factors by the distance below
  // the head.
  checkcases({
      {[] { ownmodel(); },
       {{1, 1, 5, at3(14, 17.5, 28)}, {3, 1, 5, at3(52, 65, 104)}, {6, 1, 5, at3(30, 55.5, 84)}},
       "the set's curves, not the elastic subgrade of the layer"},
      {[] { ownmodel(-2, 5); },
       // Nodes at X -2, 0, ..., 8; middles at -1, 1, 3, 5, 7.
       {{1, 0, 5, {}},
        {2, 1, 5, at3(14, 17.5, 28)},
        {3, 1, 5, at3(36, 45, 72)},
        {6, 1, 5, at3(30, 46.5, 72)}},
       "head at X -2, ground at X 3: no spring above X 0, springs above the ground"},
      {[] {
         ownmodel(-2, 5);
         tablej1();
       },
       // pm = 1 - 0.05 d at the distance d below the head, ym = 0.5: the
       // middle at X 1 (d = 3) takes 0.85 / 0.5 = 1.7 times its curve.
       {{2, 1, 5, at3(23.8, 29.75, 47.6)}},
       "TABLE J1 by the distance below the head, not by X"},
      {[] {
         ownmodel();
         PYCURV.PYCNC[1] = 2; // the last curve is B at X 5
       },
       {{3, 1, 5, {{0.01, 52}, {0.05, 104}}}, {4, 0, 5, {}}, {5, 0, 5, {}}, {6, 0, 5, {}}},
       "below the last curve the analysis fails the pile: no curve beside a middle below it"},
      {[] { ownmodel(0, 0, 9.5); },
       {{5, 1, 5, {}}, {6, 0, 5, {}}},
       "the tip below the last curve (X 9.5), the middle above it: no curve at the tip"},
      {[] {
         ownmodel();
         OPTIONS.IPYUSR = 0;
       },
       {{1, 1, 6, {{0.0006, 3.6}}}},
       "without IPYUSR 1 the set is not the pile's: the elastic subgrade"},
  });
}
