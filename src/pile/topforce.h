// The pile head as the three-dimensional pile-cap solvers see it: TOPFVEC
// gives the six forces one pile exerts on the cap for a displacement of its
// head, TOPSTIFF the 6 x 6 tangent stiffness of the head by central
// differences of TOPFVEC (thirteen evaluations). Callers: the parallel
// force and stiffness assembly over the piles and the flexible pile-cap
// model, on many threads at once; each call works on one pile, keeps its
// vectors and matrices in the call and allocates nothing.
//
// Vectors are indexed 1..6 (slot 0 unused), order x, y, z, rx, ry, rz;
// matrices are 6 x 6 by columns (base/numeric.h).
#pragma once

// u: head displacement in global axes. F: the forces of the pile on the cap
// at its head, in global axes, times NOPILE: F = C (-N (P, Vy, Vz, T, -Mz,
// My)), P from AXIAL times AXFAC, T from TORSION (0 for a head pinned in
// either plane), the rest from LLP with the head displacement in pile axes
// uP = D u (LLP gets Sy = -uP(rz), Sz = +uP(ry)). F = 0 when the status word
// is or becomes non-zero. A pile without closure (IAERR = 1) still returns
// its axial and torsional forces with zero lateral forces; the solvers
// discard the evaluation on IAERR.
void TOPFVEC(int pile, double* F, const double* u, int& status);

// The step sizes of TOPSTIFF: translation dT and rotation dR for the unit
// system (IUNITS 2 is SI), the caller's increment v (its translation and
// rotation norms), the iteration number and the mode (1: fixed steps).
void head_stiffness_steps(int iunits, const double* v, int iter, int mode, double& dT, double& dR);

// K(i, j) = (F+j(i) - F-j(i)) / 2 dj by central differences of TOPFVEC at
// u +- dj in component j: one call at u first (its forces unused), then
// +dj for j = 1..6, then -dj; the status word is not tested between them.
void TOPSTIFF(int pile, double* K, const double* u, const double* v, int iter, int mode,
              int& status);
