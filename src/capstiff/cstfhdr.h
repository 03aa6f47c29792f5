// The heading of a load case that estimates the pile-cap stiffness by load
// points: the section title, the basis of the estimation and the units of
// the loads, the displacements and every entry of the stiffness matrix. The
// case loop calls CSTFHDR at the case's first point, before its first solve.
#pragma once

// basis: 0 total applied load, anything else target deflection; ndim 2 (a
// 3 x 3 matrix) or 3 (6 x 6). Writes the output results, output summary,
// compact results and runtime files; flushes the runtime file.
void CSTFHDR(int basis, int ndim);

// The units of the entries of a 6 x 6 cap stiffness matrix: the "  DOF"
// header and one row per degree of freedom (force per length, force per
// radian; force, force-length per radian), shared with the stiffness from
// the flexibility points.
void unitrows6(int lun);
