// The plane solve of the laterally loaded pile: the five-diagonal
// finite-difference beam-column on soil springs and its moments and shears
// (see llp_kernel.h). Called by LLP and LLP2D for each bending plane.
#include "pile/llp_kernel.h"

namespace {

bool goodn(int n) {
  return n >= 1 && n <= MXINC;
}

} // namespace

namespace {

// The elimination of np planes that share n, h and Es, interleaved in one
// loop so that their independent recursions overlap; each plane's
// arithmetic is exactly that of a plane solved alone.
template <int NP> void solve(int n, double h, const double* Es, const LLPPLN* const (&pl)[NP]) {
  for (int k = 0; k < NP; ++k)
    for (int i = 0; i <= MXNODE; ++i)
      pl[k]->y[i] = 0.0;
  if (!goodn(n)) return;
  const int t = n + 4;
  const double h2 = h * h, h4 = h2 * h2;
  // Recursion coefficients: y(i) = A(i) + B(i) y(i+1) + C(i) y(i+2).
  double A[NP][MXNODE + 1], B[NP][MXNODE + 1], C[NP][MXNODE + 1];
  for (int k = 0; k < NP; ++k) {
    const LLPPLN& p = *pl[k];
    double* a = A[k];
    double* b = B[k];
    double* c = C[k];
    a[1] = b[1] = c[1] = a[2] = b[2] = c[2] = 0.0;
    // Head: slot 4 holds the given deflection, slot 3 the head condition.
    a[4] = p.y0, b[4] = c[4] = 0.0;
    b[3] = 0.0;
    if (p.conn == LLP_PINNED) {
      a[3] = 2.0 * p.y0, c[3] = -1.0;
    } else if (p.conn == LLP_FIXED) {
      a[3] = 2.0 * h * p.s, c[3] = 1.0;
    } else {
      const double r4 = p.R[4], den = 2.0 * r4 + h * p.K;
      if (den != 0.0) {
        a[3] = (4.0 * r4 * p.y0 + 2.0 * h2 * p.K * p.s) / den;
        c[3] = (h * p.K - 2.0 * r4) / den;
      } else {
        a[3] = c[3] = 0.0;
      }
    }
  }

  // Forward elimination of a y(i-2) + b y(i-1) + c y(i) + d y(i+1) + e y(i+2) = W h^4.
  // The coefficients of every node first, in a loop of its own that the
  // processor runs many nodes at a time; the elimination itself is a chain
  // from node to node. Each coefficient is formed in the order of
  //   a = R(i-1), b = -2 R(i-1) - 2 R(i) + q, c = R(i-1) + 4 R(i) + R(i+1) + Es h^4 - 2 q,
  //   d = -2 R(i) - 2 R(i+1) + q, e = R(i+1), q = Q(i) h^2,
  // so that the doubles are those of the formulas as written.
  double Bc[NP][MXNODE + 1], Cc[NP][MXNODE + 1], Dc[NP][MXNODE + 1], Wh[NP][MXNODE + 1];
  for (int k = 0; k < NP; ++k) {
    const double* R = pl[k]->R;
    const double* Q = pl[k]->Q;
    const double* W = pl[k]->W;
    for (int i = 5; i <= t; ++i) {
      const double q = Q[i] * h2;
      Bc[k][i] = -2.0 * R[i - 1] - 2.0 * R[i] + q;
      Cc[k][i] = R[i - 1] + 4.0 * R[i] + R[i + 1] + Es[i] * h4 - 2.0 * q;
      Dc[k][i] = -2.0 * R[i] - 2.0 * R[i + 1] + q;
      Wh[k][i] = W[i] * h4;
    }
  }
  for (int i = 5; i <= t; ++i) {
    for (int k = 0; k < NP; ++k) {
      const double* R = pl[k]->R;
      const double a = R[i - 1];
      const double b = Bc[k][i];
      const double c = Cc[k][i];
      const double d = Dc[k][i];
      const double e = R[i + 1];
      const double beta = b + a * B[k][i - 2];
      const double D = c + a * C[k][i - 2] + beta * B[k][i - 1];
      if (D != 0.0) {
        A[k][i] = (Wh[k][i] - a * A[k][i - 2] - beta * A[k][i - 1]) / D;
        B[k][i] = -(d + beta * C[k][i - 1]) / D;
        C[k][i] = -e / D;
      } else {
        A[k][i] = B[k][i] = C[k][i] = 0.0;
      }
    }
  }

  for (int k = 0; k < NP; ++k) {
    const LLPPLN& p = *pl[k];
    const double* a = A[k];
    const double* b = B[k];
    const double* c = C[k];
    // Tip: zero moment and zero shear give two equations in u = y(t+1), v = y(t+2).
    double u = 0.0, v = 0.0;
    if (p.R[t] > 0.0) {
      const double g = p.Q[t] * h2 / p.R[t] - 2.0;
      const double bm = b[t - 1] - 2.0;
      const double F1 = a[t - 1] + bm * a[t];
      const double m1 = c[t - 1] + 1.0 + b[t] * bm;
      const double m2 = bm * c[t];
      const double bg = b[t - 2] + g;
      const double F0 = a[t - 2] + c[t - 2] * a[t] + bg * (a[t - 1] + b[t - 1] * a[t]);
      const double c1 = b[t] * c[t - 2] + (b[t - 1] * b[t] + c[t - 1]) * bg - g;
      const double c2 = c[t] * (c[t - 2] + b[t - 1] * bg) - 1.0;
      const double det = c2 * m1 - c1 * m2;
      if (det != 0.0) {
        u = (m2 * F0 - c2 * F1) / det;
        v = (c1 * F1 - m1 * F0) / det;
      }
    }
    double* y = p.y;
    y[t + 3] = 0.0;
    y[t + 2] = v;
    y[t + 1] = u;
  }
  // Back substitution from the tip up, the planes side by side.
  for (int i = t; i >= 1; --i)
    for (int k = 0; k < NP; ++k) {
      double* y = pl[k]->y;
      y[i] = A[k][i] + B[k][i] * y[i + 1] + C[k][i] * y[i + 2];
    }
}

} // namespace

void solve_plane_deflections(int n, double h, const double* R, const double* Q, const double* Es,
                             const double* W, int conn, double K, double y0, double s, double* y) {
  const LLPPLN p{R, Q, W, conn, K, y0, s, y};
  const LLPPLN* const pl[1] = {&p};
  solve<1>(n, h, Es, pl);
}

void solve_two_planes(int n, double h, const double* Es, const LLPPLN& a, const LLPPLN& b) {
  const LLPPLN* const pl[2] = {&a, &b};
  solve<2>(n, h, Es, pl);
}

void plane_moments_and_shears(int n, double h, const double* R, const double* Q, const double* y,
                              double* S, double* M, double* V) {
  if (!goodn(n)) return;
  const int t = n + 4;
  const double h2 = h * h;
  for (int s = 4; s <= t + 1; ++s) {
    S[s] = (y[s + 1] - y[s - 1]) / (2.0 * h);
    M[s] = -R[s] * (y[s - 1] - 2.0 * y[s] + y[s + 1]) / h2;
  }
  M[2] = M[t + 2] = 0.0;
  V[4] = Q[4] * S[4] - (M[5] - M[4]) / h;
  for (int s = 5; s <= t; ++s)
    V[s] = Q[s] * S[s] - (M[s + 1] - M[s - 1]) / (2.0 * h);
}

void plane_head_forces(int n, double h, const double* R, const double* Es, const double* W,
                       const double* y, double& V, double& M) {
  V = M = 0.0;
  if (!goodn(n)) return;
  const int t = n + 4;
  double sum = 0.0;
  for (int s = 4; s <= t; ++s) {
    const double w = (s == 4 || s == t) ? 0.5 * h : h;
    sum += w * (Es[s] * y[s] - W[s]);
  }
  V = sum;
  M = -R[4] * (y[3] - 2.0 * y[4] + y[5]) / (h * h);
}
