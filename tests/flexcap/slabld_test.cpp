// Loads of the flexible cap against hand calculations: the consistent nodal
// forces of a uniform pressure, point and edge loads, the load factor, the
// smallness threshold, a nodal load on a shared node, and the norms.
#include "flexcap/slab_support.h"

#include "flexcap/slabld.h"
#include "flexcap/slabrec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

double elvec(int k, int e = 1) {
  return SLABWRK.ELVEC[at2(k, e, SLABCTL.NEVAB)];
}

void loads(const SlabModel& m) {
  install(m);
  int status = 0;
  SLABLD(status);
  ASSERT_EQ(status, 0);
}

// The component d of every node slot of element e.
std::vector<double> component(int d, int e = 1) {
  std::vector<double> v;
  for (int i = 1; i <= SLABCTL.NNODE; ++i)
    v.push_back(elvec(6 * (i - 1) + d, e));
  return v;
}

void expectnear(const std::vector<double>& got, const std::vector<double>& want, double tol,
                const char* why) {
  ASSERT_EQ(got.size(), want.size()) << why;
  for (size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], want[i], tol) << why << ", node slot " << i + 1;
}

} // namespace

TEST(SlabLoads, ConsistentNodalForcesOfAUniformPressure) {
  // A rectangle a x b under p: the bilinear element gives p a b / 4 per
  // corner; the serendipity element -p a b / 12 per corner and p a b / 3
  // per mid-side node (Zienkiewicz and Taylor, The Finite Element Method,
  // vol. 1). Two Gauss points integrate both exactly but for the widened
  // single-precision constants (some 4e-8).
  const double a = 3.0, b = 2.0, p = 6.0, F = p * a * b;
  const struct {
    int nnode;
    std::vector<double> want;
  } cases[] = {
      {4, {F / 4, F / 4, F / 4, F / 4}},
      {8, {-F / 12, -F / 12, -F / 12, -F / 12, F / 3, F / 3, F / 3, F / 3}},
  };
  for (const auto& c : cases) {
    SlabModel m = makerect(1, 1, c.nnode, a, b).model;
    m.dload.push_back({1, {0, 0, p, 0, 0, 0}});
    loads(m);
    expectnear(component(3), c.want, 1e-6 * F, "uniform pressure");
    double sum = 0.0;
    for (double x : component(3))
      sum += x;
    EXPECT_NEAR(sum, F, 1e-7 * F);
    for (int d : {1, 2, 4, 5, 6})
      expectnear(component(d), std::vector<double>(static_cast<size_t>(c.nnode), 0.0), 0.0,
                 "no other component");
  }
}

TEST(SlabLoads, LoadFactorScalesEveryKind) {
  // lambda = (TCUR - TINI) / (TEND - TINI), 1 when TEND equals TINI.
  const struct {
    double tini, tend, tcur, lambda;
    const char* why;
  } cases[] = {
      {0.0, 1.0, 0.25, 0.25, "a quarter of the load"},
      {0.5, 0.5, 0.7, 1.0, "TEND = TINI: the full load at every step"},
      {1.0, 3.0, 2.0, 0.5, "factors from TINI to TEND"},
  };
  for (const auto& c : cases) {
    SlabModel m = makerect(1, 1, 4, 2.0, 2.0).model;
    m.tini = c.tini;
    m.tend = c.tend;
    m.tcur = c.tcur;
    m.nload.push_back({1, {8, 0, 0, 0, 0, 0}});
    m.dload.push_back({1, {0, 1, 0, 0, 0, 0}});
    m.cload.push_back({1, 1.0, 1.0, {0, 0, 5, 0, 0, 0}});
    m.eload.push_back({1, 1, 4, {2, 2, 0}});
    loads(m);
    EXPECT_DOUBLE_EQ(elvec(1), 8 * c.lambda) << c.why;
    EXPECT_NEAR(elvec(2), 1.0 * c.lambda, 1e-12) << c.why; // 1 x (2 x 2) / 4
    EXPECT_DOUBLE_EQ(elvec(6 * 2 + 3), 5 * c.lambda) << c.why;
    EXPECT_NEAR(elvec(4), 2.0 * c.lambda, 1e-12) << c.why; // 2 x 2 / 2
  }
}

TEST(SlabLoads, PointAndEdgeLoadsOnTheirNodes) {
  // A point load at a corner's local coordinates goes wholly to that corner.
  for (int nnode : {4, 8, 9}) {
    SlabModel m = makerect(1, 1, nnode, 3.0, 2.0).model;
    m.cload.push_back({1, 1.0, -1.0, {1, 2, 3, 4, 5, 6}});
    loads(m);
    for (int d = 1; d <= 6; ++d) {
      std::vector<double> want(static_cast<size_t>(nnode), 0.0);
      want[1] = d;
      expectnear(component(d), want, 1e-15, "point load on corner 2");
    }
  }
  // Edge loads on a straight side of length l, intensities p1, p2 at its
  // corners and p3 at its mid-side node: the 4-node side gives
  // l (2 p1 + p2)/6 and l (p1 + 2 p2)/6; the 8-node side integrates the
  // quadratic q = p1 N1 + p2 N2 + p3 N5 against N1, N2, N5 (by hand:
  // l/30 (4 p1 - p2 + 2 p3), l/30 (-p1 + 4 p2 + 2 p3), l/15 (p1 + p2 + 8 p3)).
  // The side is a slanted one, 2 -> 3 of the element below.
  SlabModel m4 = makegrid(1, 1, 4, [](double s, double t) {
                   return std::array<double, 2>{3.0 * s + 0.5 * t, 2.0 * t + 0.4 * s};
                 }).model;
  const double l = std::hypot(0.5, 2.0);
  const double p1 = 2.0, p2 = 5.0, p3 = 3.0;
  m4.eload.push_back({1, 2, 6, {p1, p2, 0.0}});
  loads(m4);
  expectnear(component(6), {0, l * (2 * p1 + p2) / 6, l * (p1 + 2 * p2) / 6, 0}, 1e-6 * l * p2,
             "4-node edge load");
  SlabModel m8 = makegrid(1, 1, 8, [](double s, double t) {
                   return std::array<double, 2>{3.0 * s + 0.5 * t, 2.0 * t + 0.4 * s};
                 }).model;
  m8.ngaus = 3; // q N is of degree 4 along the side
  m8.eload.push_back({1, 2, 6, {p1, p2, p3}});
  loads(m8);
  expectnear(component(6),
             {0, l / 30 * (4 * p1 - p2 + 2 * p3), l / 30 * (-p1 + 4 * p2 + 2 * p3), 0, 0,
              l / 15 * (p1 + p2 + 8 * p3), 0, 0},
             1e-6 * l * p2, "8-node edge load");
  // A uniform intensity sums to p l on side 4 (corner 4 -> corner 1).
  m8.eload = {{1, 4, 3, {p1, p1, p1}}};
  loads(m8);
  double sum = 0.0;
  for (double x : component(3))
    sum += x;
  EXPECT_NEAR(sum, p1 * std::hypot(0.5, 2.0), 1e-7 * p1);
}

TEST(SlabLoads, TinyValuesAndSharedNodes) {
  // A scaled value below 1e-30 adds nothing to nodal, distributed and
  // concentrated loads; edge loads have no threshold.
  SlabModel m = makerect(2, 1, 4, 2.0, 1.0).model;
  m.nload.push_back({1, {1e-31, 0, 0, 0, 0, 0}});
  m.dload.push_back({1, {0, 1e-31, 0, 0, 0, 0}});
  m.cload.push_back({2, 0.0, 0.0, {0, 0, 1e-31, 0, 0, 0}});
  loads(m);
  for (double x : SLABWRK.ELVEC)
    EXPECT_EQ(x, 0.0);
  m = makerect(2, 1, 4, 2.0, 1.0).model;
  m.eload.push_back({2, 1, 1, {1e-31, 1e-31, 0}});
  loads(m);
  EXPECT_GT(elvec(1, 2), 0.0);

  // Node 2 is shared by elements 1 (slot 2) and 2 (slot 1): its load goes
  // to element 1 only, and the assembled vector holds it once.
  m = makerect(2, 1, 4, 2.0, 1.0).model;
  m.nload.push_back({2, {0, 0, 7, 0, 0, 0}});
  loads(m);
  EXPECT_EQ(elvec(6 + 3, 1), 7.0);
  EXPECT_EQ(elvec(3, 2), 0.0);
  std::vector<double> nodal(static_cast<size_t>(6 * SLABCTL.NPOIN) + 1, 0.0);
  ASSEMV(SLABWRK.ELVEC.data(), nodal.data(), SLABWRK.ELNOD.data());
  EXPECT_EQ(nodal[at2(3, 2, 6)], 7.0);
  EXPECT_EQ(std::count(nodal.begin(), nodal.end(), 0.0), static_cast<long>(nodal.size()) - 1);
}

TEST(SlabLoads, NormsOfTranslationsAndRotations) {
  // Blocks of six: translations 1..3, rotations 4..6; n / 6 whole blocks.
  const double v[] = {0, 3, 0, 4, 1, 0, 0, 0, 0, 0, 0, 2, 2, 99};
  double t, r;
  SLABNRM(v, t, r, 12);
  EXPECT_DOUBLE_EQ(t, 5.0);
  EXPECT_DOUBLE_EQ(r, 3.0);
  SLABNRM(v, t, r, 11); // one whole block only
  EXPECT_DOUBLE_EQ(t, 5.0);
  EXPECT_DOUBLE_EQ(r, 1.0);
  const double rot[] = {0, 0, 0, 0, 1, 2, 2};
  SLABNRM(rot, t, r, 6);
  EXPECT_EQ(t, 0.0);
  EXPECT_DOUBLE_EQ(r, 3.0);
  double a[] = {0, 1, 2, 3};
  const double b[] = {0, 10, 20, 99};
  VECADD(a, b, 2);
  EXPECT_EQ(a[1], 11.0);
  EXPECT_EQ(a[2], 22.0);
  EXPECT_EQ(a[3], 3.0);
}
