// The yardstick of the single-pile benchmark: a plain laterally loaded pile
// written from the textbook finite-difference method, independent of the
// engine. The beam-column EI y'''' + Q y'' + Es y = 0 is replaced at every
// node by the difference equation of Reese & Van Impe (Single Piles and
// Pile Groups Under Lateral Loading, 2001, ch. 4, after Matlock and Reese):
//
//   R(m-1) y(m-2) + (-2 R(m-1) - 2 R(m) + Q h^2) y(m-1)
//   + (R(m-1) + 4 R(m) + R(m+1) - 2 Q h^2 + Es(m) h^4) y(m)
//   + (-2 R(m) - 2 R(m+1) + Q h^2) y(m+1) + R(m+1) y(m+2) = 0,
//
// with the head deflection and slope given (fixed head) and zero moment and
// shear at the tip; the fictitious nodes are eliminated from the end
// equations, and the resulting five-diagonal system is solved by Gaussian
// elimination with partial pivoting in band storage (the LAPACK band LU of
// Golub & Van Loan, Matrix Computations, sec. 4.3). The soil is Matlock's
// soft clay (1970): pu = min(3 + g x / c + J x / b, 9) c b, y50 = 2.5 e50 b,
// p = 0.5 pu (y / y50)^(1/3) up to 8 y50, pu beyond (static loading). The
// secant moduli Es = p / y are iterated from Es = k x until no deflection
// changes by the closure tolerance.
#pragma once
#include <algorithm>
#include <cmath>

namespace fdpile {

constexpr int MAXN = 200;

struct Pile {
  int n = 100;       // increments
  double L = 600.0;  // length, in
  double b = 12.0;   // width, in
  double EI = 0.0;   // bending stiffness, lb in^2
  double Q = 0.0;    // axial force, lb, compression positive
  double gam = 0.0;  // effective unit weight, lb/in^3
  double c = 0.0;    // undrained strength, lb/in^2
  double e50 = 0.0;  // strain at half the strength
  double J = 0.5;    // Matlock's J
  double k = 0.0;    // modulus of the first pass, lb/in^3
  double yt = 0.0;   // head deflection, in
  double St = 0.0;   // head slope
  double tol = 1e-5; // closure tolerance, in
  int maxpass = 500;
};

struct Result {
  double y[MAXN + 1]; // deflections of nodes 0..n
  int passes = 0;
  bool closed = false;
};

// Band LU with partial pivoting of an n x n matrix with kl = ku = 2, rows
// 1..n; ab[i][j - i + 2] holds A(i, j) for -2 <= j - i <= 2, the two extra
// upper diagonals take the fill of the row exchanges. Solves A x = r in r.
struct Band {
  double ab[MAXN + 1][7];
  int piv[MAXN + 1];
};

inline void band_solve(Band& B, int n, double* r) {
  auto A = [&](int i, int j) -> double& { return B.ab[i][j - i + 2]; };
  for (int k = 1; k <= n; ++k) {
    int p = k;
    for (int i = k + 1; i <= std::min(n, k + 2); ++i)
      if (std::fabs(A(i, k)) > std::fabs(A(p, k))) p = i;
    B.piv[k] = p;
    const int last = std::min(n, k + 4);
    if (p != k) {
      for (int j = k; j <= last; ++j)
        std::swap(A(k, j), A(p, j));
      std::swap(r[k], r[p]);
    }
    const double d = A(k, k);
    for (int i = k + 1; i <= std::min(n, k + 2); ++i) {
      const double f = A(i, k) / d;
      if (f == 0.0) continue;
      for (int j = k + 1; j <= last; ++j)
        A(i, j) -= f * A(k, j);
      r[i] -= f * r[k];
    }
  }
  for (int k = n; k >= 1; --k) {
    double s = r[k];
    for (int j = k + 1; j <= std::min(n, k + 4); ++j)
      s -= A(k, j) * r[j];
    r[k] = s / A(k, k);
  }
}

// One linear solve for the moduli es(0..n): deflections y(0..n).
inline void linear_solve(const Pile& p, const double* es, double* y) {
  const int n = p.n;
  const double h = p.L / n, h2 = h * h, h4 = h2 * h2;
  const double R = p.EI, q = p.Q * h2;
  Band B;
  double r[MAXN + 3] = {};
  for (int i = 1; i <= n; ++i)
    for (int j = 0; j < 7; ++j)
      B.ab[i][j] = 0.0;
  auto A = [&](int i, int j) -> double& { return B.ab[i][j - i + 2]; };
  // Coefficient of y(j) in the equation of node m, the fictitious and the
  // given values eliminated: y(-1) = y(1) - 2 h St, y(0) = yt,
  // y(n+1) = 2 y(n) - y(n-1), y(n+2) = 2 y(n+1) - 2 y(n-1) + y(n-2)
  // - (Q h^2 / R)(y(n+1) - y(n-1)).
  for (int m = 1; m <= n; ++m) {
    double c[5] = {R, -2 * R - 2 * R + q, R + 4 * R + R - 2 * q + es[m] * h4, -2 * R - 2 * R + q,
                   R};
    double coef[5] = {}; // of y(m-2) .. y(m+2); every substitution stays in this window
    auto at = [&](int j) -> double& { return coef[j - m + 2]; };
    double rhs = 0.0;
    for (int k = 0; k < 5; ++k) {
      const int j = m - 2 + k;
      if (j == -1) {
        at(1) += c[k];
        rhs += c[k] * 2 * h * p.St;
      } else if (j == 0) {
        rhs -= c[k] * p.yt;
      } else if (j == n + 1) {
        at(n) += 2 * c[k];
        at(n - 1) -= c[k];
      } else if (j == n + 2) {
        // y(n+2) = (2 - g) y(n+1) + (g - 2) y(n-1) + y(n-2), g = Q h^2 / R
        const double g = q / R;
        at(n) += (2 - g) * 2 * c[k];
        at(n - 1) -= (2 - g) * c[k];
        at(n - 1) += (g - 2) * c[k];
        at(n - 2) += c[k];
      } else {
        at(j) += c[k];
      }
    }
    for (int j = std::max(1, m - 2); j <= std::min(n, m + 2); ++j)
      A(m, j) = at(j);
    r[m] = rhs;
  }
  band_solve(B, n, r);
  y[0] = p.yt;
  for (int m = 1; m <= n; ++m)
    y[m] = r[m];
}

// Matlock's soft clay at depth x: p at deflection y (y > 0).
struct Clay {
  double pu, y50;
};

inline Clay clay_at(const Pile& p, double x) {
  const double np = 3 + p.gam * x / p.c + p.J * x / p.b;
  return {std::min(np, 9.0) * p.c * p.b, 2.5 * p.e50 * p.b};
}

inline double secant(const Clay& s, double y) {
  y = std::max(std::fabs(y), 1e-14);
  const double p = y < 8 * s.y50 ? 0.5 * s.pu * std::cbrt(y / s.y50) : s.pu;
  return p / y;
}

// The iterated solve to closure.
inline void solve(const Pile& p, Result& out) {
  const int n = p.n;
  const double h = p.L / n;
  Clay soil[MAXN + 1];
  double es[MAXN + 1], prev[MAXN + 1];
  for (int m = 0; m <= n; ++m) {
    soil[m] = clay_at(p, m * h);
    es[m] = p.k * m * h;
  }
  out.closed = false;
  for (int pass = 1; pass <= p.maxpass; ++pass) {
    for (int m = 0; m <= n; ++m)
      prev[m] = out.y[m];
    linear_solve(p, es, out.y);
    out.passes = pass;
    if (pass > 1) {
      bool closed = true;
      for (int m = 0; m <= n && closed; ++m)
        closed = std::fabs(out.y[m] - prev[m]) < p.tol;
      if (closed) {
        out.closed = true;
        return;
      }
    }
    for (int m = 0; m <= n; ++m)
      es[m] = secant(soil[m], out.y[m]);
  }
}

} // namespace fdpile
