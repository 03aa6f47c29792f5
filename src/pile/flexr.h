// Nonlinear bending stiffness: the secant stiffness M / phi of a pile
// section that has moment-curvature sets (MCTAB), at each node's current
// curvature, interpolated between the two axial-load levels of the set that
// bracket the pile's axial load. FLEXRY serves bending in the x-y plane
// (deflection y, sets about z: PSMCZ), FLEXRZ bending in the x-z plane
// (deflection z, sets about y: PSMCY). Callers: the laterally loaded pile
// solvers, on every pass, inside the parallel pile loops; they work on the
// caller's arrays and read-only tables, keep no state and allocate nothing.
#pragma once

// pile: a PILEDAT slot; P: the pile's axial load in the units and sign of
// the set's axial loads. EI and Y: the solver's slot arrays (slot i holds
// node i - 3; slots 4..n+4 are the nodes, n = NINC of the pile's property,
// h its increment length). For every node slot i whose section has a set,
// EI(i) becomes the set's secant stiffness at the curvature
// |Y(i+1) - 2 Y(i) + Y(i-1)| / h^2 (below 1e-15, as a float, taken as 0);
// every other slot keeps what the caller put there.
//
// Per level v of a set, with its curve M(k), F(k), k = 1..np, from the
// origin: at zero curvature or phi <= F(1) the initial secant M(2) / F(2);
// between points the moment interpolated and divided by phi; beyond the
// last point M(np) / phi. Level choice: level 1 when the set has one level
// or P <= A(1); the last level when P >= A(nv); otherwise the first pair
// v, v+1 with A(v) <= P < A(v+1), interpolated linearly in P. Levels given
// out of ascending order follow the same rule; such a pair always exists
// then, and a P that compares with nothing (NaN) takes level 1.
//
// Bad data never divides or reads outside the table: a pile, property or
// increment count outside its range does nothing; a set outside 1..150 or
// with no level (or more than 25) leaves EI(i) unchanged; a level with fewer
// than 2 or more than 199 points, or whose initial secant is asked with
// F(2) <= 0, gives the value EI(i) already holds for that level.
void FLEXRY(int pile, double P, double* EI, const double* Y);
void FLEXRZ(int pile, double P, double* EI, const double* Y);
