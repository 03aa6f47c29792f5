// Small dense linear algebra and vector routines of the pile-cap solvers: the
// in-place Gauss-Jordan inverse of the cap tangent and the point-of-definition
// system, matrix-vector products, the translation and rotation norms of the
// convergence tests, the running minimum and maximum, and the step rule of the
// finite-difference cap tangent.
//
// Storage: every vector and matrix is indexed from 1 and slot 0 is unused. A
// 6-vector is double[7]; a matrix is stored by columns, element (r, c) of a
// matrix with ld rows at position (c - 1) * ld + r, so a 6 x 6 matrix is
// double[37], a 3 x 3 double[10], a 12 x 12 double[145]. A run of m vectors
// is stored one after the other (vector k at positions (k - 1) * 6 + 1 ..).
// MIDX gives the position.
#pragma once

constexpr int MIDX(int r, int c, int ld) {
  return (c - 1) * ld + r;
}

// Inverts the n x n matrix held in A (leading dimension ld >= n) in place by
// Gauss-Jordan elimination with full pivoting. Among pivot candidates of
// equal magnitude the last one met wins (highest row, then highest column).
// iflag = 0 on success; 1 when the matrix is singular (an exactly zero
// pivot), when it holds a non-finite entry, or when a pass finds no usable
// pivot (the elimination ran into overflow). A is then left partly reduced;
// entries outside the leading n x n block are never touched. n <= 0 returns
// with iflag 0.
void GJINV(double* A, int n, int ld, int& iflag);

// out(:, k) = A * in(:, k) for k = 1 .. m; nothing when m <= 0. out and in
// must not overlap.
void MATMUL6(double* out, const double* A, const double* in, int m);
void MATMUL3(double* out, const double* A, const double* in, int m);
// out = A * x with the 12 x 12 matrix of the point-of-definition system.
void MATMUL12(double* out, const double* A, const double* x);

// sqrt(a*a + b*b), the resultant of two components. Where the squares would
// leave the range of the numbers (components beyond about 1e154) the same
// length is taken without squaring, so that a finite pair never gives an
// infinite resultant; otherwise the plain formula, to the last bit.
double resultant(double a, double b);

// Euclidean norms of the translation part (1..3) and rotation part (4..6).
void VNORM(const double* v, double& tnorm, double& rnorm);
// Largest magnitudes of the translation and rotation parts; a part holding a
// NaN gives NaN, so that no convergence test passes on it.
void VMAXN(const double* v, double& tmax, double& rmax);
// Two-dimensional twins: translations 1..2, rotation 3.
void VNORM2D(const double* v, double& tnorm, double& rnorm);
void VMAXN2D(const double* v, double& tmax, double& rmax);

// out = -in (every sign flipped, zeros included).
void VNEG6(const double* in, double* out);
// out = in for three values.
void VCOPY3(const double* in, double* out);

// a = x when a > x; a = x when x > a.
void UPMIN(double& a, double x);
void UPMAX(double& a, double x);

// Scales the translation and rotation steps of the finite-difference cap
// tangent for the cap displacement U (6 values) at the given iteration. With
// mode 1 (curve mode) both steps stay as they are.
void FDSTEP(const double* U, double& ht, double& hr, int mode, int iter);
