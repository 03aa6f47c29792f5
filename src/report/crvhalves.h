// Node curves of the curve file from half-increment curves: a node's spring
// curve is the sum of the curves of the half increments on both sides of it,
// added on common deflections. Used by the p-y block (CRVPY, up to 25
// points) and the axial and torsional blocks (CRVTZ, CRVTQ, 10 points).
#pragma once
#include "records/capacity.h"

// One curve: deflections d[1..m] and forces f[1..m].
struct CrvCurve {
  double d[MXCRVY + 1];
  double f[MXCRVY + 1];
};

// The force of the curve (d[1..m], f[1..m]) at deflection x, linear between
// d[L-1] and d[L], L the first of 2..m with x not greater than d[L] (so the
// first segment is extended below d[1]); at a point its own force. No such L
// (x beyond the last deflection): f[m]. Two coinciding deflections d[L-1] =
// d[L] (an all-zero curve) give f[L-1] instead of 0/0. m >= 2.
double curve_force_at(const double* d, const double* f, int m, double x);

// Adds the half curves above (prev) and below (cur) a node: on the
// deflections of the curve whose last deflection is smaller (cur on a tie),
// each force is its own plus the other curve's force there.
void add_half_curves(const CrvCurve& prev, const CrvCurve& cur, int m, CrvCurve& node);
