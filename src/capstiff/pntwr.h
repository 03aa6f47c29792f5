// The result lines of a point of the pile-cap stiffness estimation by load
// points: the point and its load factor, the target and computed
// displacement of the controlled degree of freedom (target-deflection
// basis), the load and the displacement of the cap at the origin. CAPTSTF
// calls PNTWR once per converged point, after the point's stiffness matrix.
#pragma once

// Writes the point's lines to the output results, output summary and
// compact results files. nlev is the number of load levels (the trailer of
// the foundation-stiffness values FSVAL starts at nlev + 1), ndim 2 or 3,
// point and factor the point number and its load factor, tdcomp and tdtarg
// the computed and target displacement, A and U the load and displacement of
// the cap at the origin (n = 3 or 6 values from slot 1).
void PNTWR(int nlev, int ndim, int point, double factor, double tdcomp, double tdtarg,
           const double* fsval, const double* A, const double* U);

// The line of the controlled degree of freedom, to one file; nothing when
// the estimation is based on the total applied load (FSVAL(nlev + 1) = 0).
void TGTWR(int lun, int nlev, int ndim, double tdcomp, double tdtarg, const double* fsval);
