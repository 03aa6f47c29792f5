// Storage of one pile's results in the result pass and its equivalent
// springs, for the laterally loaded pile solvers: the pile-top results
// (SAVTOP in three dimensions, SAVTOP2D in two), the packing of the
// along-pile arrays into one node record (PAKNOD, PAKNOD2D) and its store
// (SAVNOD), the rotation of a pile-axes vector into global axes (PILEROT),
// and EQSTGET, which hands the equivalent springs read back from the
// equivalent-stiffness file to the two-dimensional pile-head stiffness.
//
// Every store keeps the current value and the running signed minimum and
// maximum: while ENVCTL.NENV is 1 the minimum and maximum start from the
// value, otherwise each takes the smaller or the larger. Columns and
// quantities a routine does not name keep their contents. The stores run in
// the parallel pile loops and write only the pile's own entries; a pile
// outside 1..MXPSLT is ignored.
#pragma once
#include "records/results.h"

// Three-dimensional pile top, columns 1..26 of PHRES: UG, FG (global axes),
// sigma, uP, FP (pile axes), sigma; six-vectors indexed 1..6.
void SAVTOP(int pile, double sigma, const double* UG, const double* uP, const double* FG,
            const double* FP);

// Two-dimensional pile top: columns 1..7 (X, Y, rotation, FX, FY, M, sigma)
// and 14..20 (u(1) the axial displacement, w the lateral deflection, the
// rotation, P, V, M, sigma) of PHRES.
void SAVTOP2D(int pile, double X, double Y, double rot, const double* u, double w, double rotp,
              double FX, double FY, double M, double P, double V, double Mp, double sigma);

// Packs 25 slot arrays (107 slots each, slot 0 unused) into rec (NPAKREC + 1
// values, slot 0 unused): quantity q at 107 (q - 1) + s. The argument order
// is not the quantity order; the quantities are 1 AXW, 2 y, 3 z, 4 rho, 5
// UX, 6 UY, 7 UZ, 8 UYZ, 9 My, 10 Mz, 11 M, 12 Vy, 13 Vz, 14 V, 15 py, 16 pz,
// 17 p, 18 AXQ, 19 sigma, 20 EIz, 21 EIy, 22 Wy, 23 Wz, 24 DM, 25 DV.
void PAKNOD(double* rec, const double* y, const double* z, const double* My, const double* Mz,
            const double* Vy, const double* Vz, const double* py, const double* pz,
            const double* sigma, const double* EIz, const double* EIy, const double* rho,
            const double* M, const double* p, const double* V, const double* DM, const double* DV,
            const double* AXW, const double* AXQ, const double* UX, const double* UY,
            const double* UZ, const double* UYZ, const double* Wy, const double* Wz);

// Clears rec and packs the thirteen arrays of the two-dimensional model into
// quantities 1 AXW, 2 y, 5 UX, 6 UY, 9 M, 12 V, 15 p, 18 AXQ, 19 sigma, 20
// EI, 22 W, 24 DM, 25 DV; the others stay 0.
void PAKNOD2D(double* rec, const double* y, const double* M, const double* V, const double* p,
              const double* sigma, const double* EI, const double* DM, const double* DV,
              const double* AXW, const double* AXQ, const double* UX, const double* UY,
              const double* W);

// Stores slots 4..t of every quantity of rec as entries 0..t-4 of APRES
// (t = NINC + 4, at most MXNODE). The axial columns (AXIAL_COLUMNS) enter
// the envelopes below the head only when the pile's axial load varies along
// it in this solve (axial_load_varies of axial.h), their envelopes there
// starting with the first such pass (ENVCTL.axial_passes 1, or NENV 1, the
// first pass of all); otherwise their
// current values are stored as given and only the head enters the
// envelopes, with the head's axial movement, global displacements and axial
// force that SAVTOP (dim 3) or SAVTOP2D (dim 2) stored for the pile in the
// same pass. h is not read.
void SAVNOD(int pile, int t, int dim, double h, const double* rec);

// The pile-axes vector (a along the pile, b along y, c along z) in global
// axes, by the pile's angles THETA, BETA, ALPHA.
void PILEROT(int pile, double a, double b, double c, double& X, double& Y, double& Z);

// out(i) = ESRSPR(pile, i - 1) of EQSTOR for nodes i = 1..NINC + 1 of the
// pile (out indexed from 1). Nothing for a pile or property out of range.
void EQSTGET(int pile, double* out);
