// PDMAT, PDRHS, PDORIG, GUMARK and their two-dimensional twins: the
// augmented system of a load case with a point of definition and the
// transfer of the solved state to that point (see pointdef.h).
#include "equilib/pointdef.h"

#include "base/numeric.h"

namespace {

// d = the displacement at the point r for the cap displacement U at the
// origin: u + theta x r, rotations unchanged.
void link3(const double* U, const double* r, double* d) {
  const double x = r[1], y = r[2], z = r[3];
  d[1] = U[1] - y * U[6] + z * U[5];
  d[2] = U[2] - z * U[4] + x * U[6];
  d[3] = U[3] - x * U[5] + y * U[4];
  d[4] = U[4];
  d[5] = U[5];
  d[6] = U[6];
}

void link2(const double* U, const double* r, double* d) {
  const double x = r[1], y = r[2];
  d[1] = U[1] - y * U[3];
  d[2] = U[2] + x * U[3];
  d[3] = U[3];
}

// The common frame of PDMAT and PDMAT2D: K in the leading n x n block of
// the 2n x 2n matrix, the unit terms by flag; the lever terms are left to
// the caller.
void frame(double* A, const double* K, const int* FLAG, int n) {
  const int m = 2 * n;
  for (int k = 1; k <= m * m; ++k)
    A[k] = 0.0;
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i)
      A[MIDX(i, j, m)] = K[MIDX(i, j, n)];
  for (int i = 1; i <= n; ++i) {
    if (FLAG[i] != 0) {
      A[MIDX(n + i, n + i, m)] = 1.0;
    } else {
      A[MIDX(i, n + i, m)] = 1.0;
      A[MIDX(n + i, i, m)] = 1.0;
    }
  }
}

// A(r, c) = A(c, r) = v.
void mirror(double* A, int r, int c, int m, double v) {
  A[MIDX(r, c, m)] = v;
  A[MIDX(c, r, m)] = v;
}

void rhs(double* b, double* f, const double* R, const double* F, const double* GD,
         const double* d, const int* FLAG, int n) {
  for (int i = 1; i <= n; ++i) {
    b[i] = R[i];
    f[i] = F[i];
    b[n + i] = 0.0;
    f[n + i] = 0.0;
  }
  for (int i = 1; i <= n; ++i) {
    if (FLAG[i] != 0) continue;
    f[n + i] = GD[i];
    b[n + i] = GD[i] - d[i];
  }
}

void marks(const int* FLAG, char* LM, char* DM, int n) {
  for (int i = 1; i <= n; ++i) {
    LM[i - 1] = FLAG[i] != 0 ? '*' : ' ';
    DM[i - 1] = FLAG[i] == 0 ? '*' : ' ';
  }
}

} // namespace

void PDMAT(double* A, const double* K, const double* LOC, const int* FLAG) {
  frame(A, K, FLAG, 6);
  const double x = LOC[1], y = LOC[2], z = LOC[3];
  if (FLAG[1] == 0) {
    mirror(A, 5, 7, 12, z);
    mirror(A, 6, 7, 12, -y);
  }
  if (FLAG[2] == 0) {
    mirror(A, 4, 8, 12, -z);
    mirror(A, 6, 8, 12, x);
  }
  if (FLAG[3] == 0) {
    mirror(A, 4, 9, 12, y);
    mirror(A, 5, 9, 12, -x);
  }
}

void PDMAT2D(double* A, const double* K, const double* LOC, const int* FLAG) {
  frame(A, K, FLAG, 3);
  if (FLAG[1] == 0) mirror(A, 3, 4, 6, -LOC[2]);
  if (FLAG[2] == 0) mirror(A, 3, 5, 6, LOC[1]);
}

void PDRHS(double* b, double* f, const double* R, const double* F, const double* GD,
           const double* U, const double* LOC, const int* FLAG) {
  double d[7];
  link3(U, LOC, d);
  rhs(b, f, R, F, GD, d, FLAG, 6);
}

void PDRHS2D(double* b, double* f, const double* R, const double* F, const double* GD,
             const double* U, const double* LOC, const int* FLAG) {
  double d[4];
  link2(U, LOC, d);
  rhs(b, f, R, F, GD, d, FLAG, 3);
}

void loads_at_point(const double* P, const double* LOC, double* L, int n) {
  const double x = LOC[1], y = LOC[2];
  if (n == 3) {
    L[1] = P[1];
    L[2] = P[2];
    L[3] = P[3] - x * P[2] + y * P[1];
    return;
  }
  const double z = LOC[3];
  L[1] = P[1];
  L[2] = P[2];
  L[3] = P[3];
  L[4] = P[4] - y * P[3] + z * P[2];
  L[5] = P[5] - z * P[1] + x * P[3];
  L[6] = P[6] - x * P[2] + y * P[1];
}

void PDORIG(const double* U, double* P, const double* LOC, double* D, double* L, const double* PL,
            const int* FLAG, int& offset) {
  const double x = LOC[1], y = LOC[2], z = LOC[3];
  if (x == 0.0 && y == 0.0 && z == 0.0) {
    offset = 0;
    return;
  }
  offset = 1;
  link3(U, LOC, D);
  // The moments at the point use the forces of P as they came in.
  double m[7];
  loads_at_point(P, LOC, m, 6);
  for (int i = 1; i <= 3; ++i) {
    if (FLAG[i] == 1) P[i] = PL[i];
    L[i] = P[i];
  }
  for (int i = 4; i <= 6; ++i)
    L[i] = FLAG[i] == 1 ? PL[i] : m[i];
}

void PDORIG2D(const double* U, double* P, const double* LOC, double* D, double* L,
              const double* PL, const int* FLAG, int& offset) {
  const double x = LOC[1], y = LOC[2];
  if (x == 0.0 && y == 0.0) {
    offset = 0;
    return;
  }
  offset = 1;
  link2(U, LOC, D);
  double m[4];
  loads_at_point(P, LOC, m, 3);
  for (int i = 1; i <= 2; ++i) {
    if (FLAG[i] == 1) P[i] = PL[i];
    L[i] = P[i];
  }
  L[3] = FLAG[3] == 1 ? PL[3] : m[3];
}

void GUMARK(const int* FLAG, char* LM, char* DM) {
  marks(FLAG, LM, DM, 6);
}

void GUMARK2D(const int* FLAG, char* LM, char* DM) {
  marks(FLAG, LM, DM, 3);
}
