// The pile-head stiffness of one pile as a linear beam-column chain: one
// element per increment on the lateral secant springs of the last
// equivalent-stiffness pass (EQSTOR), condensed from the tip up to the head,
// with the axial and torsional secant stiffnesses on the diagonal and the
// head connection applied. CAPTSTF calls PHSTF (3-D) or PHSTF2D (2-D) once
// per pile inside its parallel loop.
//
// Degrees of freedom in pile axes (x along the pile from head to tip):
// 3-D u, v, w, torsion, rotation about y, rotation about z; 2-D u, v,
// rotation. Matrices are stored by columns from slot 1 (equilib/numeric.h).
#pragma once

// The 12 x 12 element matrix (K12 holds 145 values) of a beam-column of
// length L with bending stiffnesses EIz and EIy, axial and torsional
// stiffnesses EA and GJ; with iax 1 the axial force P (compression
// positive) adds its terms. DOFs 1-6 are the element's first node, 7-12 its
// second. K12 is overwritten completely.
void BCSTF(double EIz, double EIy, double EA, double GJ, double L, double P, int iax, double* K12);

// The in-plane 6 x 6 twin (K6 holds 37 values): u, v, rotation at the first
// node, then at the second.
void BCSTF2D(double EI, double EA, double L, double P, int iax, double* K6);

// Condenses the n x n matrix A (stored with n rows per column) onto its last
// m variables by forward elimination of the first n - m, in order; B (m x m,
// m rows per column) receives the condensed matrix. A is overwritten. A
// pivot of exactly 0 stops the elimination: flag = 1 and B stays all zero;
// otherwise flag = 0.
void CONDENS(double* A, double* B, int n, int m, int& flag);

// The head stiffness Kh (6 x 6, 37 values) of pile i in pile axes. iax 1
// adds the axial-force terms of the head axial force ESRP(i). Reads PILEDAT,
// PROPTAB, NODTAB, EQSTOR and the section lookups; writes the pile's records
// to the stiffness trace file. A pile or property out of range gives Kh = 0.
void PHSTF(int pile, int iax, double* Kh);

// The two-dimensional twin: Kh is 3 x 3 (10 values, 3 rows per column).
void PHSTF2D(int pile, int iax, double* Kh);
