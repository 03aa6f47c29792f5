// Location of points of the cap model (concentrated loads and springs, pile
// points) in the mesh of the flexible cap: the element that holds each point
// and the point's local coordinates there. Called by SLABIN.
#pragma once

// For points k = 1..n with pos(1..2, k) = (X, Y) (by columns from slot 1):
// elem[k] = the first element, in element order, in which Newton's iteration
// on the shape-function map converges inside the element, and pos(., k) =
// its local (xi, eta); a point located nowhere keeps elem 0 and its X, Y.
// The iteration starts at the element centre, gives the element up when
// x_xi or y_eta is 0 there or after 50 steps, and converges when the changes
// of xi and eta fall below 1e-10 (relative to their size where it exceeds 1).
// A point within 1e-10 of local coordinate outside an element's sides counts
// as inside, so that a point on a side or a corner is found whatever the
// rounding of the map. Elements with a node number outside the model are
// passed over (the mesh check diagnoses them).
void LOCPNT(int n, double* pos, int* elem);
