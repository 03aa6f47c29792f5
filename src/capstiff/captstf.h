// The stiffness matrix of the rigid pile cap at the origin for one point of
// the stiffness estimation by load points: the sum over the piles of each
// pile's head stiffness (PHSTF, PHSTF2D) carried from the pile head in pile
// axes to the cap origin in global axes. The case loop calls CAPTSTF after
// each converged estimation point, once EQSTRD has read the equivalent
// stiffnesses of the point's last solve back into EQSTOR.
#pragma once

// Computes K (6 x 6 by columns, 37 values; a 2-D run uses and clears only the
// leading 3 x 3 block) as a parallel loop over the piles whose per-pile
// contributions are summed in pile order afterwards, so K is the same to the
// bit for any thread count. Writes K to the stiffness matrix file, the
// point's result lines (PNTWR, with nlev, ipnt, fac, A and U) and K to the
// output results, output summary and compact results files, and the piles'
// trace records to the stiffness trace file in pile order. iax 1 adds the
// axial-force terms to the pile-head stiffnesses. The physical stiffness is
// printed: force per unit displacement, positive on the diagonal.
void CAPTSTF(int iax, int nlev, int ipnt, double fac, const double* A, const double* U, double* K);

// The compact results file's block of an n x n cap stiffness matrix (6 rows
// per column), in internal units: the diagonal, then every row; shared with
// the stiffness from the flexibility points.
void compactk(int n, const double* K);
