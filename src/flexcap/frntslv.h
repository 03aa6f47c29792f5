// The frontal equation solver of the flexible cap: assembles the element
// matrices and vectors of one Newton iteration element by element into a
// moving front, eliminates each variable after the last element that touches
// its node, spills the eliminated equations to "fort2" and back-substitutes
// from it. Called by SLABAN once per iteration.
#pragma once

// Arrays are those of SLABWRK (indexed from 1, by columns); the counts,
// NDOFN, NEVAB and MFRONT come from SLABCTL.
//  FIXVAL, FIXNOD, FIXCOD: the restraint records; code 1 prescribes the
//    variable to its value, code 2 leaves it free and returns value times the
//    computed increment in NODVEC, any other code leaves it free. A later
//    record for a node overrides an earlier one.
//  ELSTF, ELVEC: the element matrices (lower triangle used) and vectors.
//  DSDIS (out): the increment of every variable an element lists.
//  NODVEC (out): the reactions K x - f at prescribed variables, value x
//    increment at code-2 variables, 0 elsewhere.
//  ELNOD: signed while the solver works, every entry positive on return.
// Rewinds "fort2", "fort3" and "fort4" before it works. A zero or non-finite
// pivot of a free variable writes its message to the cap listing file and stops with status 47,
// as does a front that outgrows MFRONT or memory that cannot be had; a
// "fort2" record that cannot be written stops with status 41.
void FRNTSLV(const double* FIXVAL, double* DSDIS, const double* ELVEC, const int* FIXNOD,
             double* NODVEC, const double* ELSTF, const int* FIXCOD, int* ELNOD, int& status);
