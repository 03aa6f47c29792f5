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

// The lines of a point that is not estimated, by state (TDSTAT): its search
// ended off its target (-2), piles passed the ends of their curves in its
// solve (-3), or a solve of it failed (any other). The output results file
// (which has the point's line already), the output summary file (after the
// point's line) and the runtime file get a warning, with the line of the
// controlled degree of freedom after a search off its target; the compact
// results file gets the point's line marked -1 and nothing more.
void write_unestimated_point(int nlev, int ndim, int point, double factor, int state,
                             double tdcomp, double tdtarg, const double* fsval);

// The line of the controlled degree of freedom, to one file; nothing when
// the estimation is based on the total applied load (FSVAL(nlev + 1) = 0).
void TGTWR(int lun, int nlev, int ndim, double tdcomp, double tdtarg, const double* fsval);
