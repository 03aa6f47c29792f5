// The per-pile blocks of the equivalent-stiffness file, written by the cap
// solvers in their equivalent-stiffness pass after the cap matrix block:
// per pile its head axial force, axial and (3-D) torsional secant
// stiffnesses, the node spacing and, per node, its distance from the head and
// its lateral secant springs, from EQSTIF. The pile-cap stiffness estimation
// reads them back by column position (capstiff/eqstrd.h):
//   top values    columns 1-17, 18-34, 35-51;
//   spacing       columns 7-22;
//   node lines    distance 7-22, spring y 23-39, spring z 40-56,
// every field an output cell of 8 digits, whose first column is blank.
#pragma once

// Three dimensions: piles 1..NPILE, three top values, two springs per node.
void EQSTWR();
// Two dimensions: two top values, one spring per node.
void EQSTWR2D();
