// The plane solve of the laterally loaded pile against closed-form solutions
// of a beam on an elastic foundation (Hetenyi, Beams on Elastic Foundation,
// 1946, semi-infinite beam), against discrete equilibrium, and on the
// degenerate inputs that must not divide by zero.
#include "pile/llp_kernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using Slots = double[MXNODE + 1];

struct Plane {
  Slots R{}, Q{}, Es{}, W{}, y{};
};

void uniform(Plane& p, double ei, double q, double es, double w) {
  for (int i = 0; i <= MXNODE; ++i)
    p.R[i] = ei, p.Q[i] = q, p.Es[i] = es, p.W[i] = w;
}

// One closed-form case: the head condition, the exact head shear and
// moment, and the exact deflection at a distance x below the head.
struct Hetenyi {
  const char* why;
  int conn;
  double K, y0, s, w, q;
  double H, M;
  std::function<double(double)> y;
  double scale; // deflection scale of the tolerance
};

} // namespace

// Uniform EI, Es = k at every node (head included), beta = (k / 4EI)^(1/4),
// beta L = 10. Semi-infinite solution with head deflection y0 and head slope
// t0: y = exp(-bx) (y0 cos bx + (y0 + t0 / b) sin bx), head moment
// 2 EI b^2 y0 + 2 EI b t0, head shear 4 EI b^3 y0 + 2 EI b^2 t0. With an
// axial force Q: roots -a +- ig of EI r^4 + Q r^2 + k = 0, a^2 + g^2 =
// sqrt(k/EI), a^2 - g^2 = -Q / 2EI.
TEST(LlpKernel, HetenyiBeamOnElasticFoundation) {
  const double EI = 1.0e10, k = 1000.0;
  const double b = std::pow(k / (4.0 * EI), 0.25), L = 10.0 / b;
  const double y0 = 0.5, th = 2.0e-3, W = 5.0, Kspr = 2.0 * EI * b;
  const double Qax = 0.5 * std::sqrt(k * EI);
  const double a = std::sqrt((std::sqrt(k / EI) - Qax / (2.0 * EI)) / 2.0);
  const double g = std::sqrt((std::sqrt(k / EI) + Qax / (2.0 * EI)) / 2.0);
  const double t0spr = -2.0 * EI * b * b * y0 / (Kspr + 2.0 * EI * b);
  auto head = [b](double yh, double t0) {
    return [=](double x) {
      return std::exp(-b * x) * (yh * std::cos(b * x) + (yh + t0 / b) * std::sin(b * x));
    };
  };
  const Hetenyi cases[] = {
      {"fixed head: H = 4EIb^3 y0, M = 2EIb^2 y0", LLP_FIXED, 0, y0, 0, 0, 0,
       4 * EI * b * b * b * y0, 2 * EI * b * b * y0, head(y0, 0.0), y0},
      {"pinned head: H = 2EIb^3 y0, M = 0", LLP_PINNED, 0, y0, 0, 0, 0, 2 * EI * b * b * b * y0, 0,
       head(y0, -b * y0), y0},
      {"rotation only, slope th = -s: H = 2EIb^2 th, M = 2EIb th", LLP_FIXED, 0, 0, -th, 0, 0,
       2 * EI * b * b * th, 2 * EI * b * th, head(0.0, th), th / b},
      {"head spring K = 2EIb", 3, Kspr, y0, 0, 0, 0,
       k * y0 * (1 + Kspr / (Kspr + 2 * EI * b)) / (2 * b),
       2 * EI * b * b * y0 * Kspr / (Kspr + 2 * EI * b), head(y0, t0spr), y0},
      {"uniform W, head fixed at rest: H = -W/b, M = -W/2b^2", LLP_FIXED, 0, 0, 0, W, 0, -W / b,
       -W / (2 * b * b),
       [=](double x) {
         return W / k * (1 - std::exp(-b * x) * (std::cos(b * x) + std::sin(b * x)));
       },
       W / k},
      {"fixed head with axial Q = sqrt(kEI)/2", LLP_FIXED, 0, y0, 0, 0, Qax,
       2 * a * y0 * std::sqrt(k * EI), y0 * std::sqrt(k * EI),
       [=](double x) {
         return y0 * std::exp(-a * x) * (std::cos(g * x) + a / g * std::sin(g * x));
       },
       y0},
  };
  for (const Hetenyi& c : cases) {
    double err[3][3] = {}; // n = 25, 50, 100 by H, M, deflection
    const int ns[3] = {25, 50, 100};
    for (int m = 0; m < 3; ++m) {
      const int n = ns[m];
      const double h = L / n, bh2 = (b * h) * (b * h);
      Plane p;
      uniform(p, EI, c.q, k, c.w);
      solve_plane_deflections(n, h, p.R, p.Q, p.Es, p.W, c.conn, c.K, c.y0, c.s, p.y);
      double H, M;
      plane_head_forces(n, h, p.R, p.Es, p.W, p.y, H, M);
      const double tol = c.q != 0 ? 2 * bh2 : bh2;
      const double mscale = std::fabs(c.M) > 0 ? std::fabs(c.M) : 2 * EI * b * b * y0;
      err[m][0] = std::fabs(H - c.H) / std::fabs(c.H);
      err[m][1] = std::fabs(M - c.M) / mscale;
      for (int i = 1; i <= n + 1; ++i)
        err[m][2] = std::fmax(err[m][2], std::fabs(p.y[i + 3] - c.y((i - 1) * h)) / c.scale);
      const std::string at = std::string(c.why) + ", n = " + std::to_string(n);
      EXPECT_LE(err[m][0], tol) << at;
      EXPECT_LE(err[m][1], tol) << at;
      EXPECT_LE(err[m][2], 0.5 * bh2) << at;
    }
    // Second-order convergence: each error falls by about 4 from n = 50 to
    // 100 (an exact zero, the pinned moment, has nothing to fall).
    for (int q = 0; q < 3; ++q) {
      if (err[1][q] < 1e-12) continue;
      const double ratio = err[1][q] / err[2][q];
      EXPECT_GE(ratio, 3.0) << c.why << ", error " << q;
      EXPECT_LE(ratio, 5.0) << c.why << ", error " << q;
    }
  }
}

// Discrete equilibrium for any soil modulus, load and axial force: the
// central-difference shears change from node to node by exactly the
// trapezoid of the net reaction, the head moment is the first moment of the
// net reaction (no axial force), and moment and shear vanish at the tip.
TEST(LlpKernel, EquilibriumOfTheDifferencedShears) {
  struct Case {
    const char* why;
    int conn;
    double K, y0, s, q;
  } cases[] = {
      {"fixed head, no axial force", LLP_FIXED, 0, 0.3, 1e-3, 0},
      {"pinned head, no axial force", LLP_PINNED, 0, -0.2, 0, 0},
      {"spring head, compression", 3, 5e9, 0.1, -2e-3, 3e4},
      {"fixed head, tension", LLP_FIXED, 0, 0.25, 0, -5e4},
  };
  const int n = 40;
  const double h = 12.0, EI = 4.0e9;
  for (const Case& c : cases) {
    Plane p;
    for (int i = 0; i <= MXNODE; ++i) {
      p.R[i] = EI;
      p.Q[i] = c.q;
      p.Es[i] = 50.0 + 30.0 * std::sin(0.37 * i) * std::sin(0.37 * i) + 2.0 * i; // varies
      p.W[i] = (i % 3 == 0 ? 4.0 : -1.5) + 0.1 * i;
    }
    p.Es[4] = 0.0; // a head at the ground surface
    solve_plane_deflections(n, h, p.R, p.Q, p.Es, p.W, c.conn, c.K, c.y0, c.s, p.y);
    Slots S{}, M{}, V{};
    plane_moments_and_shears(n, h, p.R, p.Q, p.y, S, M, V);
    double H, MH;
    plane_head_forces(n, h, p.R, p.Es, p.W, p.y, H, MH);
    const int t = n + 4;
    double scale = 0.0, trap = 0.0, first = 0.0;
    for (int s = 4; s <= t; ++s)
      scale += h * std::fabs(p.Es[s] * p.y[s] - p.W[s]);
    for (int s = 5; s <= t; ++s) {
      const double net0 = p.Es[s - 1] * p.y[s - 1] - p.W[s - 1], net1 = p.Es[s] * p.y[s] - p.W[s];
      trap += 0.5 * h * (net0 + net1);
      EXPECT_NEAR(V[s], H - trap, 1e-9 * scale) << c.why << ", slot " << s;
    }
    EXPECT_NEAR(M[4], MH, 1e-12 * std::fabs(MH)) << c.why;
    EXPECT_NEAR(M[t], 0.0, 1e-9 * scale * n * h) << c.why << ": tip moment";
    EXPECT_NEAR(V[t], 0.0, 1e-9 * scale) << c.why << ": tip shear";
    if (c.q == 0.0) {
      for (int s = 4; s <= t; ++s)
        first += ((s == 4 || s == t) ? 0.5 * h : h) * (p.Es[s] * p.y[s] - p.W[s]) * (s - 4) * h;
      EXPECT_NEAR(MH, first, 1e-9 * scale * n * h) << c.why << ": head moment";
    }
    if (c.conn == LLP_PINNED) {
      EXPECT_NEAR(MH, 0.0, 1e-9 * scale * h) << c.why;
    }
    if (c.conn == LLP_FIXED) {
      EXPECT_NEAR(S[4], -c.s, 1e-12) << c.why;
    }
  }
}

// Degenerate stiffnesses never divide: every deflection stays finite.
TEST(LlpKernel, ZeroPivotsGiveFiniteDeflections) {
  struct Case {
    const char* why;
    double ei, es, q;
    int conn;
    double K;
  } cases[] = {
      {"EI = 0 and Es = 0: every pivot is zero", 0, 0, 0, LLP_FIXED, 0},
      {"EI = 0 at the tip term with soil: R(t) = 0", 0, 100, 0, LLP_PINNED, 0},
      {"negative EI", -1e9, 100, 0, LLP_FIXED, 0},
      {"spring head with 2 R4 + h K = 0", 1e9, 100, 0, 3, -2e9 / 10.0},
      {"spring of stiffness 0 behaves as pinned", 1e9, 100, 0, 3, 0.0},
  };
  for (const Case& c : cases) {
    Plane p;
    uniform(p, c.ei, c.q, c.es, 1.0);
    solve_plane_deflections(20, 10.0, p.R, p.Q, p.Es, p.W, c.conn, c.K, 1.0, 0.0, p.y);
    for (int s = 0; s <= MXNODE; ++s)
      ASSERT_TRUE(std::isfinite(p.y[s])) << c.why << ", slot " << s;
    EXPECT_EQ(p.y[4], 1.0) << c.why;
  }
  // A zero spring gives the pinned head's deflections.
  Plane a, b;
  uniform(a, 1e9, 0, 100, 0);
  uniform(b, 1e9, 0, 100, 0);
  solve_plane_deflections(20, 10.0, a.R, a.Q, a.Es, a.W, 3, 0.0, 1.0, 0.0, a.y);
  solve_plane_deflections(20, 10.0, b.R, b.Q, b.Es, b.W, LLP_PINNED, 0.0, 1.0, 0.0, b.y);
  for (int s = 1; s <= 27; ++s)
    EXPECT_NEAR(a.y[s], b.y[s], 1e-12) << "slot " << s;
  // Increment counts outside 1..100 index nothing and give zeros.
  for (int n : {0, -3, 101}) {
    Plane p;
    uniform(p, 1e9, 0, 100, 1);
    solve_plane_deflections(n, 10.0, p.R, p.Q, p.Es, p.W, LLP_FIXED, 0, 1.0, 0, p.y);
    double H = 1, M = 1;
    plane_head_forces(n, 10.0, p.R, p.Es, p.W, p.y, H, M);
    EXPECT_EQ(p.y[4], 0.0) << n;
    EXPECT_EQ(H, 0.0) << n;
  }
}

// The two-plane solve is the one-plane solve twice, to the last bit; a very
// stiff head spring approaches the fixed head.
TEST(LlpKernel, TwoPlanesAtOnceAndStiffSprings) {
  Plane a, b, c, d;
  Slots Es{};
  for (int i = 0; i <= MXNODE; ++i) {
    Es[i] = 40.0 + 3.0 * i;
    a.R[i] = 2e9 + 1e7 * i, a.Q[i] = 1e4, a.W[i] = 0.5 * (i % 4);
    b.R[i] = 3e9 - 5e6 * i, b.Q[i] = -2e4, b.W[i] = -0.25 * (i % 3);
  }
  const int n = 60;
  const double h = 9.0;
  solve_two_planes(n, h, Es, {a.R, a.Q, a.W, 3, 4e9, 0.2, -1e-3, a.y},
                   {b.R, b.Q, b.W, LLP_PINNED, 0, -0.1, 0, b.y});
  solve_plane_deflections(n, h, a.R, a.Q, Es, a.W, 3, 4e9, 0.2, -1e-3, c.y);
  solve_plane_deflections(n, h, b.R, b.Q, Es, b.W, LLP_PINNED, 0, -0.1, 0, d.y);
  for (int s = 0; s <= MXNODE; ++s) {
    EXPECT_EQ(a.y[s], c.y[s]) << "slot " << s;
    EXPECT_EQ(b.y[s], d.y[s]) << "slot " << s;
  }
  Plane f, k;
  uniform(f, 1e9, 0, 100, 0);
  uniform(k, 1e9, 0, 100, 0);
  solve_plane_deflections(20, 10.0, f.R, f.Q, f.Es, f.W, LLP_FIXED, 0, 1.0, 2e-3, f.y);
  solve_plane_deflections(20, 10.0, k.R, k.Q, k.Es, k.W, 3, 1e20, 1.0, 2e-3, k.y);
  for (int s = 1; s <= 27; ++s)
    EXPECT_NEAR(k.y[s], f.y[s], 1e-9) << "slot " << s;
}
