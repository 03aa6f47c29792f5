// One bending plane of a laterally loaded pile, as a pure routine: the
// beam-column R y'''' + Q y'' + Es y = W on the nodes of the pile, solved by
// central differences with the O(n) five-diagonal elimination (a recursion
// from the head down and back substitution from the tip up), and the
// slopes, moments and shears that follow from the deflections. LLP calls it
// for the x-y and the x-z plane on every pass; the tests drive it directly.
//
// Slots: arrays of MXNODE + 1 doubles indexed by slot, slot 0 unused. With n
// increments of length h, node i (1 the head, n + 1 the tip) is slot i + 3:
// the head is slot 4, the tip slot t = n + 4, and slots 1..3 and n+5..n+7
// are the fictitious nodes of the difference scheme.
//
// Nothing here allocates, reads a record or keeps state; safe on any number
// of threads.
#pragma once
#include "records/capacity.h"

// Head connection codes: pinned (zero moment), fixed (given slope); any
// other code is a rotational spring.
enum : int { LLP_PINNED = 1, LLP_FIXED = 2 };

// Solves one plane. n (1..MXINC) increments of length h; R the bending
// stiffness and Q the axial force (compression positive) on slots 3..n+6;
// Es the secant soil modulus and W the lateral load per length on slots
// 4..t. Head: deflection y0, and by conn
//   LLP_PINNED: zero moment, y(3) - 2 y(4) + y(5) = 0;
//   LLP_FIXED:  slope (y(5) - y(3)) / 2h = -s;
//   otherwise:  R(4) (y(3) - 2 y(4) + y(5)) / h^2 = K ((y(5) - y(3)) / 2h + s),
//               a rotational spring of stiffness K against the cap slope -s.
// Tip: zero moment and zero shear (with the axial force).
// Out: y on slots 1..t+3 (slots 1, 2 and t+3 are 0); the other slots are 0.
//
// A zero pivot of the elimination, a zero tip determinant, a tip stiffness
// R(t) <= 0 or a spring head with 2 R(4) + h K = 0 give zero coefficients or
// zero tip values instead of a division. n outside 1..MXINC gives y = 0.
// Non-finite input gives non-finite deflections; the caller tests them.
void solve_plane_deflections(int n, double h, const double* R, const double* Q, const double* Es,
                             const double* W, int conn, double K, double y0, double s, double* y);

// One plane's arrays and head condition, for solve_two_planes.
struct LLPPLN {
  const double* R;
  const double* Q;
  const double* W;
  int conn;
  double K, y0, s;
  double* y;
};

// Two planes that share n, h and Es (the x-y and x-z planes of a pile),
// solved together: the results are exactly those of two solve_plane_deflections calls; the
// two eliminations run interleaved, so their recursions overlap.
void solve_two_planes(int n, double h, const double* Es, const LLPPLN& a, const LLPPLN& b);

// Slopes S and moments M (= -R y'') on slots 4..t+1, M(2) = M(t+2) = 0, and
// shears V on slots 4..t: V(4) = Q(4) S(4) - (M(5) - M(4)) / h (a forward
// difference at the head), V(s) = Q(s) S(s) - (M(s+1) - M(s-1)) / 2h below.
// Slots the routine does not name are left as they are. n outside 1..MXINC
// does nothing.
void plane_moments_and_shears(int n, double h, const double* R, const double* Q, const double* y,
                              double* S, double* M, double* V);

// The head shear and head moment of one plane: V = sum of w(s) (Es(s) y(s) -
// W(s)) over s = 4..t with the trapezoid weights w = h/2 at the head and the
// tip and h between (the net soil reaction that the head carries), and M =
// -R(4) (y(3) - 2 y(4) + y(5)) / h^2. n outside 1..MXINC gives 0 and 0.
void plane_head_forces(int n, double h, const double* R, const double* Es, const double* W,
                       const double* y, double& V, double& M);
