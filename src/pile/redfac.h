// Group reduction factors of closely spaced piles: a p-multiplier per pile
// estimated from the plan spacing of every pair of piles (side by side, in
// line leading or trailing, skewed) for cap movement along Y (REDFACY) or
// Z (REDFACZ), and the pair in use recombined in the direction of the cap's
// movement (REDFAC). Callers: the input echo (TABLE K) once, the
// three-dimensional cap solver at every iteration, and the flexible cap at
// every iteration of its slab; all on one thread, between the pile
// evaluations.
//
// The factors live in PILEDAT: RFP0/RFY0 for movement along Y, RFP2/RFY2
// along Z, RFP1/RFY1 the pair the p-y curves apply. Vectors are double[7]
// from slot 1 (base/numeric.h).
#pragma once
#include "records/capacity.h"

// Plan positions one estimate can hold: one per pile in three dimensions,
// the sum of the truncated NOPILE of the rows in two. The echo refuses a
// two-dimensional group that needs more.
constexpr int MXRFPOS = MXPILE;

// The estimate for movement along Y with the sign direction (+1 or -1).
// Every pile i = 1..NPILE with g = trunc(NOPILE(i)) >= 1 stands at g plan
// positions: along = CORY(i); across = CORZ(i) in three dimensions, the
// offsets 0, +S, -S, +2S, ... (g odd) or +S/2, -S/2, +3S/2, ... (g even),
// S = SPACING(i), in two. RFP1(i) = the mean over its positions of the
// product of the pair factors with every other position; RFY1(i) = 1.0; a
// pile with no position keeps the factor 1.0 and its YHEAD, every other
// gets YHEAD(i) = CORY(i). The spacing is measured in diameters: SECD1 of
// the first section of pile 1's property, or with IRFAVD 1 the mean of the
// two piles' own. No status, no output: a pair whose diameter is not
// positive counts as no reduction (1.0), and a group needing more than
// MXRFPOS positions leaves every factor unchanged (the echo refuses both
// before any call). NPILE < 1 does nothing.
void REDFACY(double direction);
// The same for movement along Z (along = CORZ, across = CORY), into RFP2
// and RFY2; three-dimensional runs only.
void REDFACZ(double direction);

// Recombines the factors in use for the cap displacement U, the load
// vector P of the moment, the iteration of the load step and the torsion
// flag (1: pure torsion about X): with IRFOPT 1 (3) it first estimates the
// Y and Z sets in the direction of U (of RFMOVY, RFMOVZ) and copies the Y
// set into RFP0/RFY0; the weights are |U(2)|, |U(3)| (falling back to
// |P(2)|, |P(3)|, then (1, 0)), or with IRFOPT 3 and 4 |RFMOVY|, |RFMOVZ|
// (falling back to (1, 1)); past iteration 20 of a pure torsion IRFOPT 1
// estimates both sets in the + directions and IRFOPT 1 and 2 weigh (1, 1).
// Then RFP1 = sqrt((RFP0 wy)^2 + (RFP2 wz)^2) and RFY1 likewise, with
// wy^2 + wz^2 = 1.
void REDFAC(const double* U, const double* P, int iter, int torsion);

// The number of plan positions the estimate of the group needs (the sum
// over piles 1..NPILE of trunc(NOPILE) where that is at least 1), as a
// double so that no row count can overflow it.
double reduction_positions();

// Marks in coincident[i] (i = 1..NPILE, cleared first) every pile with a
// plan position that shares its point with another position, so that a
// pair factor of 0 takes all its lateral soil resistance; returns their
// number. Looks at both estimate directions in three dimensions.
int coincident_piles(bool* coincident);
