// The point of definition: a load case that states, per degree of freedom
// of the rigid cap, either the load or the displacement at a point other
// than the cap origin. The cap solvers then solve an augmented system in
// every iteration (PDMAT, PDRHS): each displacement-given freedom adds one
// constraint row and one unknown, the load at the point in that freedom;
// the result pass moves the solved state to the point (PDORIG) and marks
// the given values in the report headings (GUMARK). Called by CAPSOL
// (three dimensions) and CAPSOL2D (the 2D twins). Stateless.
//
// Storage as in equilib/numeric.h: vectors from slot 1, matrices by columns
// from slot 1. Three dimensions: freedoms X, Y, Z, rotations X, Y, Z; the
// point (X, Y, Z) relative to the origin in LOC(1..3); flags FLAG(1..6).
// Two dimensions: X, Y, rotation; LOC(1..2); FLAG(1..3). Flags: 0 the
// displacement is given, 1 the load is given; PDMAT, PDRHS and GUMARK test
// against 0 (any other value counts as load given), PDORIG against 1.
//
// The rigid link from the origin to the point: displacement u + theta x r
// with the rotations unchanged; loads at the point F and M - r x F.
#pragma once

// A (12 x 12, double[145]) = the system of one iteration: K (the 6 x 6 cap
// tangent, double[37]) in the leading block; for a load-given freedom i a
// unit diagonal A(6+i, 6+i); for a displacement-given one the unit pair
// A(i, 6+i) = A(6+i, i) = 1 and the lever terms of the link at mirrored
// places. Every other term is 0. A is symmetric when K is.
void PDMAT(double* A, const double* K, const double* LOC, const int* FLAG);
// The 6 x 6 twin (double[37]) from the 3 x 3 tangent (double[10]).
void PDMAT2D(double* A, const double* K, const double* LOC, const int* FLAG);

// b (12) = the right-hand side: R (the solver's residual) in 1..6; for a
// displacement-given freedom b(6+i) = GD(i) - d(i), d the displacement at
// the point by the link applied to U; 0 for a load-given one. f (12): F in
// 1..6 and GD(i) in 6+i for the displacement-given freedoms, else 0 (the
// solver dumps it).
void PDRHS(double* b, double* f, const double* R, const double* F, const double* GD,
           const double* U, const double* LOC, const int* FLAG);
// The twin with 6-vectors b, f and 3-vectors R, F, GD, U.
void PDRHS2D(double* b, double* f, const double* R, const double* F, const double* GD,
             const double* U, const double* LOC, const int* FLAG);

// L = the loads at the point of the loads P at the origin, n (3 or 6)
// values each: the forces (two dimensions X, Y) as they are, the moments M -
// r x F (two dimensions P3 - X P2 + Y P1). LOC as above.
void loads_at_point(const double* P, const double* LOC, double* L, int n);

// The state at the point for the report. When the point is the origin
// (every coordinate exactly 0) offset = 0 and nothing else is written.
// Otherwise offset = 1, D = the displacement at the point and L = the loads
// there: a force whose flag is 1 is the given load PL(i), which also
// replaces P(i); any other force is P(i); a moment whose flag is 1 is the
// given moment (P unchanged), any other M - r x F with the forces of P as
// they were on entry.
void PDORIG(const double* U, double* P, const double* LOC, double* D, double* L, const double* PL,
            const int* FLAG, int& offset);
// The twin: 3-vectors, the origin test on X and Y only.
void PDORIG2D(const double* U, double* P, const double* LOC, double* D, double* L,
              const double* PL, const int* FLAG, int& offset);

// The markers of the report headings, one character per freedom (LM[i-1],
// DM[i-1] for freedom i): the load marker is '*' where the flag is not 0,
// the displacement marker '*' where it is 0; blank otherwise.
void GUMARK(const int* FLAG, char* LM, char* DM);
void GUMARK2D(const int* FLAG, char* LM, char* DM);
