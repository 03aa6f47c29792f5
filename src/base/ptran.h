// Transformation matrices between the pile-cap origin and one pile head:
// cap displacements to the head (TDISP), head forces back to the origin
// (TFORCE), and the rotation between pile axes and global axes (TLOC2G, and
// its transpose TG2LOC). Global X is vertical, positive downward; pile axis x
// runs from head to tip, y and z are the section axes. Matrices are stored by
// columns from slot 1 (see base/numeric.h).
#pragma once

using MAT6 = double[37];
using MAT3 = double[10];

// Three-dimensional pile i (1 .. NPILE + 1, the last slot being the cap
// treated as a pile), from CORX/CORY/CORZ and the angles ALPHA, BETA, THETA
// of PILEDAT. Every entry not set is exactly 0. TDISP is bitwise the
// transpose of TFORCE, TG2LOC that of TLOC2G. Reads PILEDAT only; safe on any
// number of threads.
void PTRAN(int pile, MAT6& TFORCE, MAT6& TDISP, MAT6& TLOC2G, MAT6& TG2LOC);

// Two-dimensional pile i from XHEAD, YHEAD and the batter SLOPE (from the
// vertical towards +Y). Note the argument order: the rotation comes second,
// the displacement transfer third.
void PTRAN2D(int pile, MAT3& TFORCE, MAT3& TLOC2G, MAT3& TDISP, MAT3& TG2LOC);
