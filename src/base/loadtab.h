// The per-pile tables of distributed load and soil movement (DLTAB, SMVTAB).
//
// Distributed-load lines name a range of piles (first, last, increment) and
// a set of distributed load for each lateral direction; the tables hold,
// per pile, the load at each node increment along the pile in the pile's y
// and z directions. Lines in global axes (axis code 1) are resolved onto the
// pile axes; with IDLGLB = 1 their component along the pile is summed into
// DLHAX, which DLOADCAP adds to the resultant as a load at the pile head.
#pragma once

// Clears the tables and adds the lines of load case i times SCALE(i).
void DLOADLC(int i);
// Clears the tables and adds, for each pair of combination j, the lines of
// its case times SCALE(case) * CFACT.
void DLOADCB(int j);
// Adds the lines of case i, times f, to the tables. The pile walk of a line
// starts at the lower of its first and last pile and stops past the upper
// one or at a pile number <= 0. Stores the full double pi into CONST.PI.
void DLOADADD(int i, double f);
// Clears the tables of piles 1..NPILE (no distributed load); DLAXFL and DLD
// are left as they are. Every build and clearing leaves the tables acting in
// full (stepped 0) until a cap solve steps them.
void DLOADCLR();

// What acts along the piles at the load factor t, set by the cap solvers
// (rigid and flexible) at every iteration and again at the factor reached
// before their reports: the soil movement in force (SMVY, SMVZ) is the given
// one (SMVY0, SMVZ0) times t, and the lateral distributed loads act at the
// share t of their tables (DLTAB's stepped 1, factor t).
void step_pile_loads(double t);

// Rebuilds pile p's soil-movement table from SMVDEP and the movements in
// force (SMVY, SMVZ) resolved onto the pile's axes. Runs inside the parallel
// pile loops: writes only pile p's row and, atomically, CONST.PI.
void SOILMVAX(int p);

// The first and last pile and the step of the walk of distributed-load line
// dli (the line's integers as read): lo, lo + step, ... while <= hi and > 0.
// A step of 0 reaches only the two end piles.
void load_line_walk(const int* dli, int& lo, int& hi, int& step);
