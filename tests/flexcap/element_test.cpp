// The flat-shell element of the flexible cap against plate theory: shape
// functions (interpolation, partition of unity), the drilling stiffness from
// the polar moment of a rectangle, symmetry, rigid-body states, the membrane
// patch test of MacNeal and Harder, a constant-curvature plate patch test and
// the Navier series of Timoshenko and Woinowsky-Krieger for a square plate.
#include "flexcap/slab_support.h"

#include "flexcap/scratch.h"
#include "flexcap/shape.h"
#include "flexcap/slabrec.h"
#include "flexcap/slabstf.h"

#include "control/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double XI[10] = {0, -1, 1, 1, -1, 0, 1, 0, -1, 0};
constexpr double ETA[10] = {0, -1, -1, 1, 1, -1, 0, 1, 0, 0};

// A mildly distorted single element (corners not a parallelogram, mid-side
// nodes off the mid-points), counter-clockwise.
SlabModel distorted(int nnode) {
  SlabModel m;
  m.nnode = nnode;
  m.mats = {{2.0e7, 0.2, 0.4}};
  const std::array<double, 2> corners[4] = {{0.1, -0.2}, {2.3, 0.1}, {2.0, 1.7}, {-0.2, 1.4}};
  for (const auto& c : corners)
    m.xy.push_back(c);
  if (nnode >= 8) {
    for (int s = 0; s < 4; ++s) {
      const auto& a = corners[s];
      const auto& b = corners[(s + 1) % 4];
      m.xy.push_back({0.5 * (a[0] + b[0]) + 0.05, 0.5 * (a[1] + b[1]) - 0.03});
    }
  }
  if (nnode == 9) m.xy.push_back({1.05, 0.8});
  std::vector<int> e;
  for (int i = 1; i <= nnode; ++i)
    e.push_back(i);
  m.elems = {e};
  return m;
}

double elstf(int k, int l, int e = 1) {
  return SLABWRK.ELSTF[atk(k, l, e, SLABCTL.NEVAB)];
}

// Runs SLABSTF once on the installed model; the scratch files are open.
void stiffness() {
  int status = 0;
  std::fill(SLABWRK.ELVEC.begin(), SLABWRK.ELVEC.end(), 0.0);
  scratch_rewind(SCRF3);
  SLABSTF(status);
  ASSERT_EQ(status, 0);
}

} // namespace

TEST(SlabShape, InterpolatesAtTheNodesAndSumsToOne) {
  for (int nnode : {4, 8, 9}) {
    for (int j = 1; j <= nnode; ++j) {
      SHAPFN(XI[j], ETA[j], nnode);
      for (int i = 1; i <= nnode; ++i)
        EXPECT_NEAR(SLABEL.SHPN[i], i == j ? 1.0 : 0.0, 1e-15) << nnode << " node " << i << j;
    }
    // Partition of unity and derivatives that sum to zero anywhere.
    const double pts[][2] = {{0.3, -0.7}, {-0.9, 0.2}, {0.577, 0.577}, {1.0, -1.0}};
    for (const auto& p : pts) {
      SHAPFN(p[0], p[1], nnode);
      double s = 0.0, dx = 0.0, de = 0.0;
      for (int i = 1; i <= nnode; ++i) {
        s += SLABEL.SHPN[i];
        dx += SLABEL.SHPD[1][i];
        de += SLABEL.SHPD[2][i];
      }
      EXPECT_NEAR(s, 1.0, 1e-15) << nnode;
      EXPECT_NEAR(dx, 0.0, 1e-15) << nnode;
      EXPECT_NEAR(de, 0.0, 1e-15) << nnode;
    }
  }
  // Derivatives by hand at (0.5, 0): bilinear dN1/deta = -(1 - 0.5)/4,
  // dN2/deta = -(1 + 0.5)/4; Lagrange dN9/dxi = -2 xi (1 - eta^2),
  // dN5/deta = (1 - xi^2)(eta - 1/2).
  SHAPFN(0.5, 0.0, 4);
  EXPECT_DOUBLE_EQ(SLABEL.SHPD[2][1], -0.125);
  EXPECT_DOUBLE_EQ(SLABEL.SHPD[2][2], -0.375);
  SHAPFN(0.5, 0.0, 9);
  EXPECT_DOUBLE_EQ(SLABEL.SHPD[1][9], -1.0);
  EXPECT_DOUBLE_EQ(SLABEL.SHPD[2][5], -0.375);
}

TEST(SlabShape, GaussRuleHoldsTheWidenedSinglePrecisionValues) {
  struct Case {
    int n;
    double x[3], w[3];
  } cases[] = {
      {1, {0.0}, {2.0}},
      {2, {-0.5773502588272095, 0.5773502588272095}, {1.0, 1.0}},
      {3,
       {-0.7745966911315918, 0.0, 0.7745966911315918},
       {0.5555555820465088, 0.8888888955116272, 0.5555555820465088}},
  };
  for (const Case& c : cases) {
    SLABCTL.NGAUS = c.n;
    GAUSPT();
    for (int i = 0; i < c.n; ++i) {
      EXPECT_EQ(SLABCTL.GAUSX[i + 1], c.x[i]) << c.n;
      EXPECT_EQ(SLABCTL.GAUSW[i + 1], c.w[i]) << c.n;
    }
  }
}

TEST(SlabElement, DrillingStiffnessFromThePolarMomentOfARectangle) {
  TempDir dir;
  openscratch();
  const double a = 3.0, b = 2.0, E = 2.0e7, nu = 0.2, t = 0.4;
  for (int nnode : {4, 8, 9}) {
    SlabGrid g = makerect(1, 1, nnode, a, b);
    g.model.mats = {{E, nu, t}};
    install(g.model);
    stiffness();
    // Every node carries kt times its shape function at the last Gauss
    // point, and the shape functions sum to one: the drilling diagonals sum
    // to kt = G J / t with J = a b (a^2 + b^2) / 12 about the centre.
    double kt = 0.0;
    for (int i = 1; i <= nnode; ++i)
      kt += elstf(6 * i, 6 * i);
    const double G = E / (2.0 * (1.0 + nu));
    const double J = a * b * (a * a + b * b) / 12.0;
    EXPECT_NEAR(kt * t / G / J, 1.0, 1e-7) << nnode;
    if (nnode == 8) {
      // Corner 1 lies farthest from the last Gauss point (+g, +g), where the
      // serendipity corner function is negative.
      EXPECT_LT(elstf(6, 6), 0.0);
    }
    // No coupling of the drilling freedom.
    for (int k = 1; k <= 5; ++k)
      EXPECT_EQ(elstf(k, 6), 0.0);
    for (int k = 7; k <= 6 * nnode; ++k)
      EXPECT_EQ(elstf(k, 6), 0.0);
  }
  closescratch();
}

TEST(SlabElement, SymmetricAndFreeOfForceInRigidBodyStates) {
  TempDir dir;
  openscratch();
  struct State {
    const char* why;
    std::array<double, 6> (*u)(double, double);
    bool free; // expected to give no internal forces
  };
  const State states[] = {
      {"membrane translation x",
       [](double, double) { return std::array<double, 6>{1, 0, 0, 0, 0, 0}; }, true},
      {"membrane translation y",
       [](double, double) { return std::array<double, 6>{0, 1, 0, 0, 0, 0}; }, true},
      {"in-plane rotation",
       [](double x, double y) { return std::array<double, 6>{-y, x, 0, 0, 0, 0}; }, true},
      {"plate translation w",
       [](double, double) { return std::array<double, 6>{0, 0, 1, 0, 0, 0}; }, true},
      {"w = 0.3 x with r1 = 0.3 (DOF 4 acts as dw/dx)",
       [](double x, double) { return std::array<double, 6>{0, 0, 0.3 * x, 0.3, 0, 0}; }, true},
      {"w = -0.2 y with r2 = -0.2",
       [](double, double y) { return std::array<double, 6>{0, 0, -0.2 * y, 0, -0.2, 0}; }, true},
      {"w = 0.3 x with r1 = -0.3 strains the plate in shear",
       [](double x, double) { return std::array<double, 6>{0, 0, 0.3 * x, -0.3, 0, 0}; }, false},
  };
  for (int nnode : {4, 8, 9}) {
    install(distorted(nnode));
    stiffness();
    const int n = 6 * nnode;
    double kmax = 0.0;
    for (int k = 1; k <= n; ++k)
      for (int l = 1; l <= n; ++l)
        kmax = std::max(kmax, std::fabs(elstf(k, l)));
    for (int k = 1; k <= n; ++k)
      for (int l = 1; l < k; ++l)
        ASSERT_NEAR(elstf(k, l), elstf(l, k), 1e-13 * kmax) << nnode << " " << k << "," << l;
    for (const State& s : states) {
      setstate(s.u);
      stiffness();
      double fmax = 0.0;
      for (int k = 1; k <= n; ++k)
        fmax = std::max(fmax, std::fabs(SLABWRK.ELVEC[at2(k, 1, n)]));
      if (s.free) {
        EXPECT_LT(fmax, 1e-11 * kmax) << nnode << ": " << s.why;
      } else {
        EXPECT_GT(fmax, 1e-3 * kmax) << nnode << ": " << s.why;
      }
    }
  }
  closescratch();
}

namespace {

// MacNeal and Harder (1985), "A proposed standard set of problems to test
// finite element accuracy", Finite Elements in Analysis and Design 1: the
// 0.24 x 0.12 membrane patch of five irregular elements, E = 1e6, nu = 0.25,
// t = 0.001, boundary displacements u = 1e-3 (x + y/2), v = 1e-3 (y + x/2);
// exact stresses sx = sy = E (1 + nu) 1e-3 / (1 - nu^2) = 1333.33...,
// txy = E/(2 (1 + nu)) 1e-3 = 400 at every point.
SlabModel macneal(int nnode) {
  SlabModel m;
  m.nnode = nnode;
  m.mats = {{1.0e6, 0.25, 0.001}};
  m.xy = {{0.0, 0.0},   {0.24, 0.0},  {0.24, 0.12}, {0.0, 0.12},
          {0.04, 0.02}, {0.18, 0.03}, {0.16, 0.08}, {0.08, 0.08}};
  m.elems = {{1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}, {5, 6, 7, 8}};
  std::vector<char> boundary = {0, 1, 1, 1, 1, 0, 0, 0, 0};
  if (nnode == 8) {
    // One mid-side node per edge, shared by the two elements of the edge.
    std::vector<std::array<int, 3>> edges; // (a, b, node)
    for (auto& e : m.elems) {
      std::vector<int> mids;
      for (int s = 0; s < 4; ++s) {
        const int a = e[static_cast<size_t>(s)], b = e[static_cast<size_t>((s + 1) % 4)];
        int found = 0;
        for (const auto& ed : edges)
          if ((ed[0] == a && ed[1] == b) || (ed[0] == b && ed[1] == a)) found = ed[2];
        if (found == 0) {
          const auto& pa = m.xy[static_cast<size_t>(a - 1)];
          const auto& pb = m.xy[static_cast<size_t>(b - 1)];
          m.xy.push_back({0.5 * (pa[0] + pb[0]), 0.5 * (pa[1] + pb[1])});
          found = static_cast<int>(m.xy.size());
          edges.push_back({a, b, found});
          boundary.push_back(boundary[static_cast<size_t>(a)] && boundary[static_cast<size_t>(b)]);
        }
        mids.push_back(found);
      }
      e.insert(e.end(), mids.begin(), mids.end());
    }
  }
  for (int n = 1; n <= static_cast<int>(m.xy.size()); ++n) {
    const double x = m.xy[static_cast<size_t>(n - 1)][0], y = m.xy[static_cast<size_t>(n - 1)][1];
    if (boundary[static_cast<size_t>(n)])
      m.fix.push_back(
          {n, {1, 1, 1, 1, 1, 1}, {1e-3 * (x + y / 2), 1e-3 * (y + x / 2), 0, 0, 0, 0}});
    else
      m.fix.push_back({n, {0, 0, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}});
  }
  return m;
}

void solveandstore() {
  ASSERT_EQ(solveonce(), 0);
  SLABWRK.ASDIS = SLABWRK.DSDIS;
}

} // namespace

TEST(SlabElement, MembranePatchTestOfMacNealAndHarder) {
  TempDir dir;
  openscratch();
  const double sx = 1.0e6 * 1.25e-3 / (1.0 - 0.0625), txy = 1.0e6 / 2.5 * 1e-3;
  // The 8-node element integrates its quadratic terms with the widened
  // single-precision Gauss constants, good to about 4e-8.
  const struct {
    int nnode;
    double tol;
  } cases[] = {{4, 1e-12}, {8, 1e-6}};
  for (const auto& c : cases) {
    install(macneal(c.nnode));
    solveandstore();
    const auto st = gaussstresses();
    ASSERT_EQ(st.size(), 5u);
    for (size_t e = 0; e < st.size(); ++e)
      for (const auto& s : st[e]) {
        EXPECT_NEAR(s[0] / sx, 1.0, c.tol) << c.nnode << " element " << e + 1;
        EXPECT_NEAR(s[1] / sx, 1.0, c.tol) << c.nnode << " element " << e + 1;
        EXPECT_NEAR(s[2] / txy, 1.0, c.tol) << c.nnode << " element " << e + 1;
        for (int k = 3; k < 8; ++k)
          EXPECT_EQ(s[static_cast<size_t>(k)], 0.0);
      }
  }
  closescratch();
}

TEST(SlabElement, PlatePatchTestOfConstantCurvatureOnParallelograms) {
  TempDir dir;
  openscratch();
  // w = (A x^2 + B y^2 + C x y)/2 with the slopes r1 = dw/dx, r2 = dw/dy:
  // no transverse shear, curvatures kx = -A, ky = -B, kxy = -C, and moments
  // Mx = -D (A + nu B), My = -D (B + nu A), Mxy = -D (1 - nu) C / 2 with
  // D = E t^3 / (12 (1 - nu^2)) (Kirchhoff and Mindlin alike).
  const double A = 1e-3, B = 2e-3, C = 0.5e-3, E = 3.0e7, nu = 0.3, t = 0.05, L = 2.0;
  const double D = E * t * t * t / (12.0 * (1.0 - nu * nu));
  const double M[3] = {-D * (A + nu * B), -D * (B + nu * A), -D * (1.0 - nu) * C / 2.0};
  const double mmax = std::max({std::fabs(M[0]), std::fabs(M[1]), std::fabs(M[2])});
  auto field = [=](double x, double y) {
    return std::array<double, 6>{
        0, 0, (A * x * x + B * y * y + C * x * y) / 2, A * x + C * y / 2, B * y + C * x / 2, 0};
  };
  for (int nnode : {8, 9}) {
    SlabGrid g = makegrid(3, 2, nnode, [](double s, double t) {
      return std::array<double, 2>{2.0 * s + 0.7 * t, 1.5 * t};
    });
    g.model.mats = {{E, nu, t}};
    for (int j = 0; j <= g.jlast; ++j)
      for (int i = 0; i <= g.ilast; ++i) {
        const int n = g.node(i, j);
        if (n == 0) continue;
        const auto& p = g.model.xy[static_cast<size_t>(n - 1)];
        const auto u = field(p[0], p[1]);
        const bool edge = i == 0 || j == 0 || i == g.ilast || j == g.jlast;
        if (edge)
          g.model.fix.push_back({n, {1, 1, 1, 1, 1, 1}, {0, 0, u[2], u[3], u[4], 0}});
        else
          g.model.fix.push_back({n, {1, 1, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0}});
      }
    install(g.model);
    solveandstore();
    const auto st = gaussstresses();
    for (size_t e = 0; e < st.size(); ++e)
      for (const auto& s : st[e]) {
        for (int k = 0; k < 3; ++k)
          EXPECT_NEAR(s[static_cast<size_t>(3 + k)], M[k], 1e-9 * mmax)
              << nnode << " element " << e + 1 << " moment " << k + 1;
        EXPECT_LT(std::fabs(s[6]), 1e-6 * mmax / L) << nnode << " element " << e + 1;
        EXPECT_LT(std::fabs(s[7]), 1e-6 * mmax / L) << nnode << " element " << e + 1;
      }
  }
  closescratch();
}

namespace {

// Centre deflection of a square plate a x a under a uniform load q on a
// mesh of n x n 8-node elements (2 x 2 Gauss points), as a multiple of
// q a^4 / D.
double centredeflection(int n, bool clamped) {
  const double a = 1.0, t = 0.01, E = 1.0e6, nu = 0.3, q = 1.0;
  SlabGrid g = makerect(n, n, 8, a, a);
  g.model.mats = {{E, nu, t}};
  for (int e = 1; e <= n * n; ++e)
    g.model.dload.push_back({e, {0, 0, q, 0, 0, 0}});
  for (int j = 0; j <= g.jlast; ++j)
    for (int i = 0; i <= g.ilast; ++i) {
      const int node = g.node(i, j);
      if (node == 0) continue;
      const bool xedge = i == 0 || i == g.ilast, yedge = j == 0 || j == g.jlast;
      std::array<int, 6> code = {1, 1, 0, 0, 0, 1}; // membrane and drilling held
      if (xedge || yedge) code[2] = 1;              // w = 0 on every edge
      if (clamped && (xedge || yedge)) code[3] = code[4] = 1;
      if (!clamped && xedge) code[4] = 1; // hard support: tangential slope held
      if (!clamped && yedge) code[3] = 1;
      g.model.fix.push_back({node, code, {0, 0, 0, 0, 0, 0}});
    }
  install(g.model);
  if (solveonce() != 0) return NAN;
  const int c = g.node(g.ilast / 2, g.jlast / 2);
  const double D = E * t * t * t / (12.0 * (1.0 - nu * nu));
  return SLABWRK.DSDIS[at2(3, c, 6)] / (q * a * a * a * a / D);
}

} // namespace

TEST(SlabElement, SquarePlateMatchesTheNavierSeries) {
  TempDir dir;
  openscratch();
  // Timoshenko and Woinowsky-Krieger, Theory of Plates and Shells (1959),
  // tables 8 and 35, nu = 0.3: centre deflection 0.00406235 q a^4 / D when
  // simply supported, 0.00126532 q a^4 / D when clamped (a/t = 100, where the
  // shear deformation of a thick plate adds well under 1 %). The 8-node
  // element with 2 x 2 points stiffens thin clamped plates on coarse meshes
  // (Hughes and Cohen 1978, the heterosis element): 4 x 4 is some 40 % low
  // when clamped, 8 x 8 within 1 %.
  const struct {
    bool clamped;
    double want;
  } cases[] = {{false, 0.00406235}, {true, 0.00126532}};
  for (const auto& c : cases) {
    const double e4 = std::fabs(centredeflection(4, c.clamped) / c.want - 1.0);
    const double e8 = std::fabs(centredeflection(8, c.clamped) / c.want - 1.0);
    EXPECT_LT(e8, 0.01) << (c.clamped ? "clamped" : "simply supported");
    EXPECT_LT(e8, e4) << (c.clamped ? "clamped" : "simply supported");
  }
  closescratch();
}

TEST(SlabElement, ModelSpringsOnTheDiagonal) {
  TempDir dir;
  openscratch();
  const double a = 3.0, b = 2.0, k = 40.0;
  // The element matrices of a 2 x 1 mesh without springs, for reference.
  SlabGrid g = makerect(2, 1, 8, 2 * a, b);
  install(g.model);
  stiffness();
  const std::vector<double> bare = SLABWRK.ELSTF;
  auto added = [&](int e, int slot, int dof) {
    const size_t at = atk(6 * (slot - 1) + dof, 6 * (slot - 1) + dof, e, SLABCTL.NEVAB);
    return SLABWRK.ELSTF[at] - bare[at];
  };

  // A nodal spring on the node shared by both elements (slot 2 of element
  // 1, slot 1 of element 2) acts once, in element 1; a second iteration
  // adds it the same way.
  SlabModel m = g.model;
  const int shared = g.node(2, 0);
  m.nstiff.push_back({shared, {0, 0, k, 0, 0, 0}});
  // A uniform distributed spring: the diagonal entries of element 2 sum to
  // k times its area; a value below 1e-30 adds nothing.
  m.dstiff.push_back({2, {0, 0, 0, k, 1e-31, 0}});
  // A concentrated spring at corner 3 of element 1 goes wholly there.
  m.cstiff.push_back({1, 1.0, 1.0, {k, 0, 0, 0, 0, 0}});
  // A uniform edge spring on side 4 of element 1 (length b): the entries
  // sum to k b, b/6, b/6 and 2b/3 at its corners and mid-side node.
  m.estiff.push_back({1, 4, 2, {k, k, k}});
  install(m);
  for (int pass = 0; pass < 2; ++pass) {
    stiffness();
    EXPECT_DOUBLE_EQ(added(1, 2, 3), k) << "pass " << pass;
    EXPECT_EQ(added(2, 1, 3), 0.0) << "pass " << pass;
  }
  double sum = 0.0;
  for (int i = 1; i <= 8; ++i) {
    sum += added(2, i, 4);
    EXPECT_EQ(added(2, i, 5), 0.0);
  }
  EXPECT_NEAR(sum, k * a * b, 1e-6 * k * a * b);
  EXPECT_NEAR(added(1, 3, 1), k, 1e-12 * k);
  EXPECT_NEAR(added(1, 1, 1) + added(1, 2, 1) + added(1, 4, 1), 0.0, 1e-12 * k);
  EXPECT_NEAR(added(1, 4, 2), k * b / 6, 1e-6 * k * b);
  EXPECT_NEAR(added(1, 1, 2), k * b / 6, 1e-6 * k * b);
  EXPECT_NEAR(added(1, 8, 2), 2 * k * b / 3, 1e-6 * k * b);
  closescratch();
}

TEST(SlabElement, PlateOnAWinklerFoundationSinksEvenly) {
  // A free slab on a uniform distributed spring k under a uniform load q:
  // the load and the spring share their distribution over the nodes, so the
  // slab sinks by q / k everywhere without bending (the corner entries of
  // the 8-node element are negative; negative pivots are accepted).
  TempDir dir;
  openscratch();
  const double q = 12.0, k = 3000.0;
  for (int nnode : {4, 8, 9}) {
    SlabGrid g = makegrid(2, 2, nnode, [](double s, double t) {
      return std::array<double, 2>{4.0 * s + 0.5 * t, 3.0 * t};
    });
    g.model.mats = {{3.0e7, 0.2, 0.5}};
    for (int e = 1; e <= 4; ++e) {
      g.model.dload.push_back({e, {0, 0, q, 0, 0, 0}});
      g.model.dstiff.push_back({e, {0, 0, k, 0, 0, 0}});
    }
    // The 9-node element with 2 x 2 points has zero-energy modes of its
    // rotations that nothing here would hold: its rotations are held.
    const int r = nnode == 9 ? 1 : 0;
    for (int n = 1; n <= static_cast<int>(g.model.xy.size()); ++n)
      g.model.fix.push_back({n, {1, 1, 0, r, r, 1}, {}});
    install(g.model);
    ASSERT_EQ(solveonce(), 0) << nnode;
    for (int n = 1; n <= SLABCTL.NPOIN; ++n) {
      EXPECT_NEAR(SLABWRK.DSDIS[at2(3, n, 6)], q / k, 1e-10 * q / k) << nnode << " node " << n;
      EXPECT_NEAR(SLABWRK.DSDIS[at2(4, n, 6)], 0.0, 1e-12) << nnode << " node " << n;
    }
  }
  closescratch();
}
