// The points of one load case, the inner loop of the case loop: a plain case
// is one point, its total load solved once; a case with a foundation-
// stiffness procedure runs its flexibility points (IFSTIF 1 to 10: one point
// per cap degree of freedom, one solve per load level, then the cap
// stiffness from the flexibility points) or its estimation points (IFSTIF 11
// or more: one point per load level, solved once or searched towards a
// target deflection, each followed by the cap stiffness at the origin), and
// then the total load. Every solve of a load case runs with the
// equivalent-stiffness file open and headed by its "LOAD CASE :" line.
#pragma once

// The vectors of one solve: the load at the origin R and the base vector B of
// the point, the point of definition (given loads and displacements with
// the case's own saved, coordinates, flags) and the two outputs of a target-deflection
// solve (the load and the displacement at the origin).
struct SolveVecs {
  double R[7], B[7];
  double PL[7], PLS[7], GD[7], GDS[7], LOC[7];
  int FLAG[7];
  double PAPP[7], UOUT[7];
};

// The points of load case i, whose control values are in RUNCTL (IFSTIF
// included): fills PNTCTL and TGTDEF, assembles the loads, runs the solves,
// the point tables and the stiffness estimation. Returns false when a solve
// or a file left a status word that ends the run's loop.
bool load_case_points(int i, SolveVecs& v, int& status);
