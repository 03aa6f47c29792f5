// Pile-section lookups: the property of a pile's cross section at a point of
// the pile, for the p-y criteria, the laterally loaded pile solvers, the
// nonlinear bending stiffness, the curve-file writers and the pile-head
// stiffness. Each takes the pile i (a slot of PILEDAT, the cap slot
// included), its pile property p (a row of PROPTAB and PSECT, 1..NPROP as the
// echo has checked) and a position x: the pile head's X plus a distance below
// the head, so d = x - XHEAD(i) is compared with the section limits.
//
// Three kinds of search over the sections 1..n of the property:
//  - interpolating: above the first section its top value, below the last
//    its bottom value, otherwise the first section s with TO(s) >= d, and the
//    straight line between its top and bottom values (a section of zero
//    length gives its top value);
//  - end search: the section found the same way, its value;
//  - start search: the first section s with d < FROM(s+1), where FROM(n+1)
//    is the end marker 1.2 PLEN; at or below the marker no section, 0.
// So at a section boundary the interpolating and end-search kinds take the
// upper section and the start search the lower one.
//
// The lookups only read PSECT, PROPTAB and PILEDAT.XHEAD, which do not change
// while the analysis runs; they are safe inside the parallel pile loops.
#pragma once

double PSDIAM(int i, int p, double x); // diameter; the last section's top diameter when < 1e-5
double PSIZ(int i, int p, double x);   // second moment about z
double PSIY(int i, int p, double x);   // second moment about y
double PSAREA(int i, int p, double x); // area
double PSGJ(int i, int p, double x);   // torsional rigidity GJ
double PSMN(int i, int p, double x);   // nominal moment capacity
double PSVN(int i, int p, double x);   // nominal shear capacity
double PSEIZ(int i, int p, double x);  // bending stiffness about z
double PSEIY(int i, int p, double x);  // bending stiffness about y
// End search.
double PSDIMZ(int i, int p, double x); // dimension for the bending stress about z: 0.0
double PSDIMY(int i, int p, double x); // dimension for the bending stress about y: 0.0
int PSTAPER(int i, int p, double x);   // taper code
int PSNONL(int i, int p, double x);    // cross-section kind, 0 elastic
// Start search.
double PSEMOD(int i, int p, double x); // Young's modulus at the section top
int PSMCZ(int i, int p, double x);     // moment-curvature set about z, 0 none
int PSMCY(int i, int p, double x);     // moment-curvature set about y, 0 none
