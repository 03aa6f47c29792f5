// Whole runs of the stiffness estimation on linear elastic pile groups
// (elastic-subgrade p-y springs without a limit, straight axial and
// torsional curves, loads small enough that the axial forces do not soften
// the piles): the cap stiffness from the flexibility points, the cap
// stiffness from the pile-head stiffnesses (CAPTSTF, beam-column elements)
// and the cap solver's own tangent (finite-difference piles) describe the
// same linear system; every level gives the same matrix; every matrix is
// symmetric; and the diagonal matches the closed-form head stiffnesses of
// long piles on a Winkler foundation (Hetényi) carried to the origin.
#include "capstiff/capstiff_support.h"
#include "capstiff/estimation_support.h"
#include "control/test_support.h"
#include "equilib/capsol2d_support.h"
#include "equilib/capsol_support.h"

#include "base/status.h"
#include "equilib/fvec.h"
#include "base/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace {

constexpr double DEG = M_PI / 180.0;
// The piles of the fixtures: 12 in solid steel, E = 29e6 psi.
const double EI = 29e6 * M_PI * std::pow(12.0, 4) / 64.0;
// The subgrade modulus (pci; the spring per length is 12 in times it) that
// gives beta = (k b / 4 EI)^(1/4) = 0.02 / in: 40 ft piles have beta L = 9.6.
const double BETA = 0.02;
const double KSOIL = 4.0 * EI * std::pow(BETA, 4) / 12.0;
// The straight axial (lb per in) and torsional (in-lb per rad) curves.
const double KAX = 1e6, KTOR = 8e8;

struct Pile {
  double y, z, alpha, beta, theta; // ft, degrees
};
const Pile PILES3[] = {
    {-5, -4, 0, 90, 0}, {5, -4, 0, 90, 0}, {5, 4, 0, 80, 0}, {-5, 4, 120, 75, 30}};

std::string elastic3d(int ninc, const std::vector<EstCase>& cases) {
  GroupInput g;
  g.title = "LINEAR ELASTIC GROUP";
  for (const Pile& p : PILES3) {
    PileRow r;
    r.y = p.y, r.z = p.z, r.alpha = p.alpha, r.beta = p.beta, r.theta = p.theta;
    g.piles.push_back(r);
  }
  g.length = 40;
  g.ninc = ninc;
  g.diam = 12;
  LayerRow l;
  l.code = 12, l.top = 0, l.bot = 100, l.c = 0, l.k = KSOIL;
  g.layers = {l};
  g.lscurve = {{-1e6, -1.0}, {0, 0}, {1e6, 1.0}};
  // The ground a hundredth of a foot above the heads, so that the head node
  // has its spring too (a node at the surface has none) and the pile is the
  // semi-infinite beam on a Winkler foundation of the closed form.
  std::string in = groupinput(g);
  const size_t a = in.find("ARRANGEMENT OF PILES\n"), b = in.find("PILE PROPERTIES\n");
  std::ostringstream arr;
  arr << "ARRANGEMENT OF PILES\n" << g.piles.size() << "\n";
  for (const PileRow& p : g.piles)
    arr << "2 2 1 0 1 1 0 0 0 0\n0 0 1 1 1 1 1\n0 " << p.y << " " << p.z << " " << p.alpha << " "
        << p.beta << " " << p.theta << " -0.01\n";
  in = in.substr(0, a) + arr.str() + in.substr(b);
  return withcases(in, cases);
}

// Flexibility (IFSTIF 5, full form) and load points (IFSTIF 11, total
// applied load, no axial-force terms), each at levels 0.5 and 1.0 of small
// loads in every degree of freedom.
std::vector<EstCase> twocases() {
  EstCase flex;
  flex.name = "FLEXIBILITY POINTS";
  flex.cl = {10.0, 6.0, 800.0, -4.0, -600.0, 400.0};
  flex.ifstif = 5;
  flex.fs = {0.5, 1.0};
  EstCase est = flex;
  est.name = "LOAD POINTS";
  est.ifstif = 11;
  est.fs = {0.5, 1.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  return {flex, est};
}

// The closed-form cap stiffness: per pile KAX, KTOR and the fixed head of
// a semi-infinite beam on a Winkler foundation (Hetényi): 4 EI beta^3,
// 2 EI beta, +-2 EI beta^2 in the two planes, carried to the origin.
Mat closedform3d() {
  double Kh[37] = {};
  const double b = BETA;
  Kh[MIDX(1, 1, 6)] = KAX;
  Kh[MIDX(4, 4, 6)] = KTOR;
  Kh[MIDX(2, 2, 6)] = Kh[MIDX(3, 3, 6)] = 4 * EI * b * b * b;
  Kh[MIDX(5, 5, 6)] = Kh[MIDX(6, 6, 6)] = 2 * EI * b;
  Kh[MIDX(2, 6, 6)] = Kh[MIDX(6, 2, 6)] = 2 * EI * b * b;
  Kh[MIDX(3, 5, 6)] = Kh[MIDX(5, 3, 6)] = -2 * EI * b * b;
  M6 K = {};
  for (const Pile& p : PILES3) {
    M6 R = {};
    pileaxes(p.alpha * DEG, p.beta * DEG, p.theta * DEG, R);
    addpile(Kh, R, 0.0, 12 * p.y, 12 * p.z, K);
  }
  Mat m;
  m.n = 6;
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 6; ++c)
      m.m[r][c] = K[r][c];
  return m;
}

struct Run3 {
  std::vector<Mat> flex, est;
  Mat tangent;
  int status = -1;
};

Run3 run3d(int ninc) {
  Run3 r;
  r.status = wholerun(elastic3d(ninc, twocases()));
  const std::string cmp = readtext("f12.txt");
  const size_t two = cmp.find("LOAD CASE :     2");
  r.flex = compactmatrices(cmp.substr(0, two), 6);
  r.est = compactmatrices(cmp.substr(two), 6);
  // The solver's tangent at the origin (the system is linear): the
  // derivative of the cap force vector, whose residual is -(P + F), so the
  // physical stiffness is its negative.
  double K[37], U[7] = {}, dU[7] = {};
  int st = 0;
  STIFF(K, U, dU, 1, 0, st);
  r.tangent.n = 6;
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j)
      r.tangent.m[i][j] = -K[MIDX(i, j, 6)];
  return r;
}

// Two dimensions: rows of piles (NOPILE identical piles each), heads at X
// = 0 (the ground a hundredth of a foot above), batter from the vertical.
struct Row {
  double y, batter;
  int nopile;
};
const Row ROWS2[] = {{-5, 0, 2}, {0, 10, 3}, {5, -15, 1}};

std::string elastic2d(int ninc, const std::vector<EstCase>& cases) {
  Group2 g;
  g.title = "LINEAR ELASTIC ROWS";
  for (const Row& r : ROWS2) {
    Row2 w;
    w.y = r.y, w.batter = r.batter, w.nopile = r.nopile, w.ground = -0.01;
    g.rows.push_back(w);
  }
  g.length = 40;
  g.ninc = ninc;
  g.diam = 12;
  LayerRow l;
  l.code = 12, l.top = 0, l.bot = 100, l.c = 0, l.k = KSOIL;
  g.layers = {l};
  g.lscurves = {{{-1e6, -1.0}, {0, 0}, {1e6, 1.0}}};
  return withcases(group2input(g), cases);
}

Mat closedform2d() {
  const double b = BETA;
  Mat m;
  m.n = 3;
  for (const Row& r : ROWS2) {
    // Head stiffness in pile axes (u, v, rotation), then K += NOPILE T^T Rl
    // Kh Rl^T T with the pile axis (cos s, sin s) and the head at (0, Y):
    // head displacement (uX - Y rZ, uY, rZ).
    const double kh[4][4] = {{0, 0, 0, 0},
                             {0, KAX, 0, 0},
                             {0, 0, 4 * EI * b * b * b, 2 * EI * b * b},
                             {0, 0, 2 * EI * b * b, 2 * EI * b}};
    const double c = std::cos(r.batter * DEG), s = std::sin(r.batter * DEG);
    const double R[4][4] = {{0, 0, 0, 0}, {0, c, -s, 0}, {0, s, c, 0}, {0, 0, 0, 1}};
    const double Y = 12 * r.y;
    const double T[4][4] = {{0, 0, 0, 0}, {0, 1, 0, -Y}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) {
        double sum = 0.0;
        for (int a = 1; a <= 3; ++a)
          for (int q = 1; q <= 3; ++q) {
            double g = 0.0;
            for (int u = 1; u <= 3; ++u)
              for (int v = 1; v <= 3; ++v)
                g += R[a][u] * kh[u][v] * R[q][v];
            sum += T[a][i] * g * T[q][j];
          }
        m.m[i][j] += r.nopile * sum;
      }
  }
  return m;
}

// The two-dimensional solver's tangent (physical sign) from the last "SS"
// records of the solver dump file.
Mat dumptangent(const std::string& dump) {
  Mat m;
  m.n = 3;
  const auto ls = lines(dump);
  int row = 0;
  for (size_t k = ls.size(); k-- > 0 && row < 3;) {
    if (ls[k].rfind("SS  ", 0) != 0) continue;
    std::istringstream s(ls[k].substr(5));
    const int i = ls[k][4] - '0';
    for (int j = 1; j <= 3; ++j)
      s >> m.m[i][j];
    ++row;
  }
  return m;
}

struct RunK {
  std::vector<Mat> flex, est;
  Mat tangent;
  int status = -1;
};

RunK run2d(int ninc) {
  RunK r;
  r.status = wholerun(elastic2d(ninc, twocases()));
  const std::string cmp = readtext("f12.txt");
  const size_t two = cmp.find("LOAD CASE :     2");
  r.flex = compactmatrices(cmp.substr(0, two), 3);
  r.est = compactmatrices(cmp.substr(two), 3);
  r.tangent = dumptangent(readtext("f22.txt"));
  return r;
}

// The checks shared by both models: flexibility against the tangent
// tightly (both come from the finite-difference piles; the flexibility
// went through 8-digit records and an inversion), the element piles against
// them within tol, every level alike, every matrix symmetric, the diagonal
// of the element piles against the closed form.
void agree(const std::vector<Mat>& flex, const std::vector<Mat>& est, const Mat& tangent,
           const Mat& closed, double tol) {
  ASSERT_EQ(flex.size(), 2u) << "one stiffness matrix per level";
  ASSERT_EQ(est.size(), 2u) << "one per load point";
  for (int k = 0; k < 2; ++k) {
    EXPECT_LT(scaleddiff(flex[k], tangent), 2e-5) << "flexibility against the tangent, level " << k;
    EXPECT_LT(scaleddiff(est[k], tangent), tol) << "element piles against the tangent " << k;
    EXPECT_LT(scaleddiff(flex[k], flex[0]), 1e-7) << "levels alike, flexibility";
    EXPECT_LT(scaleddiff(est[k], est[0]), 1e-7) << "levels alike, element piles";
    EXPECT_LT(asymmetry(flex[k]), 1e-7);
    EXPECT_LT(asymmetry(est[k]), 1e-7);
  }
  EXPECT_LT(asymmetry(tangent), 1e-5);
  for (int j = 1; j <= closed.n; ++j) {
    EXPECT_NEAR(est[1].m[j][j], closed.m[j][j], 1e-3 * closed.m[j][j]) << "closed form " << j;
    EXPECT_NEAR(tangent.m[j][j], closed.m[j][j], tol * closed.m[j][j]) << "closed form " << j;
  }
}

} // namespace

TEST(EstimationRun, LinearElasticGroupInThreeDimensions) {
  TempDir dir;
  const Run3 r = run3d(100);
  ASSERT_EQ(r.status, 0) << readtext("f10.txt");
  agree(r.flex, r.est, r.tangent, closedform3d(), 5e-3);
}

TEST(EstimationRun, LinearElasticRowsInTwoDimensions) {
  TempDir dir;
  const RunK r = run2d(100);
  ASSERT_EQ(r.status, 0) << readtext("f10.txt");
  agree(r.flex, r.est, r.tangent, closedform2d(), 5e-3);
}

// The element piles and the finite-difference piles converge to the same
// pile: their difference falls as the increments get shorter.
TEST(EstimationRun, ElementAndFiniteDifferencePilesConvergeTogether) {
  double last = 1.0;
  for (int ninc : {25, 50, 100}) {
    TempDir dir;
    const RunK r = run2d(ninc);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.est.size(), 2u);
    const double d = scaleddiff(r.est[1], r.tangent);
    EXPECT_LT(d, 0.6 * last) << ninc << " increments";
    last = d;
  }
  EXPECT_LT(last, 5e-3);
}
