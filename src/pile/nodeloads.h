// Distributed load and soil movement at the nodes of one pile, interpolated
// from the pile's tables (records/dltab.h) for the laterally loaded pile
// solvers, and the clearing of a node array. Run inside the parallel pile
// loops; they read the shared tables and write only the caller's array.
//
// Node arrays are indexed by node number: out[1] is the pile head, out[n+1]
// the tip, n = NINC of the pile's property (the array holds at least n+2
// slots; slot 0 is not touched).
#pragma once

// Distributed load in the pile's y (DLOADY) or z (DLOADZ) direction at each
// node, by the node's distance along the pile below the head; 0 beyond the
// table's ends. A distance within EPS5 of an end counts as that end. While
// a cap solve steps the loads (DLTAB's stepped 1, step_pile_loads) the
// values are multiplied by its load factor (DLTAB's factor). The first argument (the
// pile's property) is not used.
void DLOADY(int prop, int pile, double* out);
void DLOADZ(int prop, int pile, double* out);

// Soil movement in the pile's y (SOILMVY) or z (SOILMVZ) direction at each
// node, by the node's X coordinate, times SMVFAC; 0 above the ground surface
// and beyond the table's ends.
void SOILMVY(int pile, double* out);
void SOILMVZ(int pile, double* out);

// out[1..n+1] = 0.
void ZERONOD(int pile, double* out);
