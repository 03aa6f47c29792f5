// REDSTIFF: the tangent of the cap force vector with the group reduction
// factors following the cap displacement, by central differences of FVEC
// with the factors recombined (REDFAC) at every perturbed state. The
// three-dimensional cap solver adds it to STIFF's tangent from iteration 11
// when group reduction factors are in use.
#pragma once

// Kr(:, j) = 0.5 (F(U + h_j e_j) - F(U - h_j e_j)) / h_j, j = 1..6, each F
// from REDFAC(W, P, iter, torsion) then FVEC(W) at the perturbed copy W of
// U: the six + states first, then the six - states. The steps h_j follow
// the pile-head tangent's rule (head_stiffness_steps) for the increment dU, the
// iteration and the curve mode. Kr is the tangent of the whole pile force
// vector (no passive resistance of the cap). On return PILEDAT holds the
// factors of the last state, U with U(6) - h_6. The status word goes to
// every FVEC, which adds nothing once it is set (the solver then returns).
void REDSTIFF(double* Kr, const double* U, const double* dU, const double* P, int iter, int mode,
              int torsion, int& status);
