// Dense linear algebra and vector helpers of the pile-cap solvers. The cap
// solvers invert their 6 x 6 tangent (12 x 12 with a point of definition,
// 3 x 3 and 6 x 6 in two dimensions) with GJINV and measure their increments
// with VNORM and VMAXN; the single-pile analysis turns head vectors between
// axes with MATMUL6. Stateless; safe on any number of threads.
#include "base/numeric.h"

#include <cmath>
#include <utility>

namespace {

// Most passes of the full-pivoting search; the point-of-definition system of
// order 12 is the largest matrix the solvers invert.
constexpr int MXORD = 12;

void matmul(double* out, const double* A, const double* in, int m, int n) {
  for (int k = 0; k < m; ++k) {
    const double* x = in + k * n;
    double* y = out + k * n;
    for (int i = 1; i <= n; ++i) {
      double s = 0.0;
      for (int j = 1; j <= n; ++j)
        s += A[MIDX(i, j, n)] * x[j];
      y[i] = s;
    }
  }
}

// The larger magnitude of a and b; a NaN wins, so that a convergence test on
// the result fails instead of passing over a broken increment.
double maxabs(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::nan("");
  return std::fabs(a) >= std::fabs(b) ? std::fabs(a) : std::fabs(b);
}

} // namespace

void GJINV(double* A, int n, int ld, int& iflag) {
  iflag = 0;
  if (n <= 0) return;
  // The pivot bookkeeping is sized for the solvers' largest system; a larger
  // or badly described matrix is refused rather than indexed past its end.
  if (n > MXORD || ld < n) {
    iflag = 1;
    return;
  }
  auto a = [&](int r, int c) -> double& { return A[MIDX(r, c, ld)]; };

  // A NaN is never chosen as a pivot, so a matrix holding one could leave a
  // pass without any pivot; an infinity poisons the whole elimination.
  for (int c = 1; c <= n; ++c)
    for (int r = 1; r <= n; ++r)
      if (!std::isfinite(a(r, c))) {
        iflag = 1;
        return;
      }

  int ipiv[MXORD + 1] = {};
  int indxr[MXORD + 1] = {};
  int indxc[MXORD + 1] = {};

  for (int p = 1; p <= n; ++p) {
    double big = 0.0;
    int irow = 0;
    int icol = 0;
    for (int i = 1; i <= n; ++i) {
      if (ipiv[i] == 1) continue;
      for (int j = 1; j <= n; ++j) {
        if (ipiv[j] == 0) {
          if (std::fabs(a(i, j)) >= big) {
            big = std::fabs(a(i, j));
            irow = i;
            icol = j;
          }
        } else if (ipiv[j] > 1) {
          iflag = 1;
          return;
        }
      }
    }
    // Only NaNs left (the elimination overflowed): no pivot to take.
    if (irow == 0) {
      iflag = 1;
      return;
    }
    ++ipiv[icol];
    if (irow != icol)
      for (int l = 1; l <= n; ++l)
        std::swap(a(irow, l), a(icol, l));
    indxr[p] = irow;
    indxc[p] = icol;

    double pivot = a(icol, icol);
    if (pivot == 0.0 || !std::isfinite(pivot)) {
      iflag = 1;
      return;
    }
    double pivinv = 1.0 / pivot;
    a(icol, icol) = 1.0;
    for (int l = 1; l <= n; ++l)
      a(icol, l) *= pivinv;

    for (int r = 1; r <= n; ++r) {
      if (r == icol) continue;
      double f = a(r, icol);
      a(r, icol) = 0.0;
      for (int l = 1; l <= n; ++l)
        a(r, l) -= a(icol, l) * f;
    }
  }

  for (int p = n; p >= 1; --p) {
    if (indxr[p] == indxc[p]) continue;
    for (int k = 1; k <= n; ++k)
      std::swap(a(k, indxr[p]), a(k, indxc[p]));
  }
}

void MATMUL6(double* out, const double* A, const double* in, int m) {
  matmul(out, A, in, m, 6);
}

void MATMUL3(double* out, const double* A, const double* in, int m) {
  matmul(out, A, in, m, 3);
}

void MATMUL12(double* out, const double* A, const double* x) {
  matmul(out, A, x, 1, 12);
}

double resultant(double a, double b) {
  const double r = std::sqrt(a * a + b * b);
  if (std::isfinite(r) || !std::isfinite(a) || !std::isfinite(b)) return r;
  return std::hypot(a, b);
}

void VNORM(const double* v, double& tnorm, double& rnorm) {
  tnorm = std::sqrt(v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
  rnorm = std::sqrt(v[4] * v[4] + v[5] * v[5] + v[6] * v[6]);
}

void VMAXN(const double* v, double& tmax, double& rmax) {
  tmax = maxabs(maxabs(v[1], v[2]), v[3]);
  rmax = maxabs(maxabs(v[4], v[5]), v[6]);
}

void VNORM2D(const double* v, double& tnorm, double& rnorm) {
  tnorm = std::sqrt(v[1] * v[1] + v[2] * v[2]);
  rnorm = std::fabs(v[3]);
}

void VMAXN2D(const double* v, double& tmax, double& rmax) {
  tmax = maxabs(v[1], v[2]);
  rmax = std::fabs(v[3]);
}

void VNEG6(const double* in, double* out) {
  for (int i = 1; i <= 6; ++i)
    out[i] = -in[i];
}

void VCOPY3(const double* in, double* out) {
  for (int i = 1; i <= 3; ++i)
    out[i] = in[i];
}

void UPMIN(double& a, double x) {
  if (a > x) a = x;
}

void UPMAX(double& a, double x) {
  if (x > a) a = x;
}

void FDSTEP(const double* U, double& ht, double& hr, int mode, int iter) {
  constexpr double TFAC = 9.999999747378752e-05; // 1e-4 as a float
  constexpr double RFAC = 0.009999999776482582;  // 0.01 as a float
  if (mode == 1) return;
  if (iter > 2) {
    if (100.0 * ht > std::sqrt(U[1] * U[1] + U[2] * U[2] + U[3] * U[3])) ht *= TFAC;
    if (100.0 * hr > std::sqrt(U[4] * U[4] + U[5] * U[5] + U[6] * U[6])) hr *= RFAC;
  } else {
    ht *= TFAC;
  }
}
