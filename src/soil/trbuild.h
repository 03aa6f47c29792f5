// TRBUILD: one branch of the torque-rotation curve that a pile group's
// property and soil profile generate: the unit side resistance of the t-z
// curves acting on the pile's perimeter at its radius r resists a twist that
// the torsional rigidity GJ carries up the pile; the tip carries no torque.
// For nine tip rotations ck / r it returns the head torque and head rotation.
// The input echo calls it for branch 1 and then branch 2 of every generated
// curve of a three-dimensional run and joins them into 19 points; both
// branches give the same points. It writes the t-q curves (branch 1) and the
// point table to the transfer curve report file (stream 20).
#pragma once
#include "records/curves.h"

// Arguments as LSBUILD. A section whose torsional rigidity at its top is at
// most 1e-6 writes its error line to the output results file and the runtime
// file and the call goes on; a rigidity of 0 or less met by the integration
// is status 43. Statuses 34 (E50 = 0) and 35 (no tip resistance) for a driven
// pile in clay-type tip soil, and the soil lookup statuses, end the call with
// n = 0.
void TRBUILD(int prop, int branch, int curve, int pile, int& status, int& n,
             double (&torques)[NGENPT + 1], double (&rots)[NGENPT + 1]);
