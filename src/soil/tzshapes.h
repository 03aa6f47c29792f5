// The unit t-z shapes of the axial load-transfer method and the q-w shape of
// the pile tip. A t-z shape writes one side load-transfer curve of ten points
// (unit side resistance t against pile movement z) into column k of a t-z
// table pair (records/curves.h, position TZAT(k, j)); slot 1 is the origin and
// slots 11 to 50 of the column are not touched. The scale is tmax[k], the
// maximum unit side resistance of the sample point (psi in English units,
// kPa in SI units), and, for three shapes, a pile diameter d. Every decimal
// constant is a single-precision value widened to double.
//
// Callers: the load-transfer solution and the load-settlement and
// torque-rotation generators (one column per sample point), and the curve
// file writers (one column). The shapes keep no state and read only
// OPTIONS.IUNITS (TZDPCLAY, TZDPSAND), so they run on any number of threads.
#pragma once

// Drilled shaft in sand: z = d (0 .. 0.1), t = tmax (0 .. 0.965 .. 0.95).
void TZDSSAND(int k, double d, double* t, double* z, const double* tmax);
// Drilled shaft in clay: z = d (0 .. 0.1), t = tmax (0 .. 0.955 .. 0.835).
void TZDSCLAY(int k, double d, double* t, double* z, const double* tmax);
// Driven pile, clay curve of API RP 2A: peak at z = 0.01 d, residual 0.8.
void TZDPAPI(int k, double d, double* t, double* z, const double* tmax);
// Driven pile in clay and rock: fixed movements up to 10 in (English units)
// or 0.254 m (SI and generic units), peak 1.0 at 0.08 in.
void TZDPCLAY(int k, double* t, double* z, const double* tmax);
// Driven pile in sand: a hyperbola with the initial modulus of the friction
// angle phi[k] (degrees); z in inches up to 2.5, converted to metres unless
// the units are English. tmax[k] becomes driven_sand_tmax(tmax[k]), written
// back into the list.
void TZDPSAND(int k, double* t, double* z, double* tmax, const double* phi);
// The maximum unit side resistance the driven-pile sand shape works with:
// tmax, or 0.001 (psi, kPa) where tmax is at most 1e-15 (an estimate of
// 0.8 sigma'v tan(phi - 5 deg) below 5 degrees is negative).
double driven_sand_tmax(double tmax);

// The q-w curve of the pile tip, w[1..10] and q[1..10], for tip resistance
// qtip (a force), tip soil code `code` and pile type ptype (1 driven, 2
// drilled shaft); d1 is the diameter at the top of the first section, dn at
// the top of the last, e50 the tip soil's E50, phlast the friction angle of
// the deepest sample point in degrees, units the unit system.
//  - sand-type codes 4, 7, 8, 9, 11, 12: driven pile qtip (w / 0.05 d1)^e
//    over the default movements (e by phlast: 0.5, 0.333, 0.25); drilled
//    shaft the normalised table of w / d1;
//  - clay-type codes 1, 2, 3, 5, 6, 10, 13, 14: drilled shaft and driven pile
//    of code 5 their normalised tables; other driven piles the parabola
//    qtip sqrt(w / wmax) up to wmax = 8 dn e50, then qtip (wmax > 0 needed);
//  - any other code or pile type: the default movements with q = 0.
void tip_curve_shape(int code, int ptype, double qtip, double d1, double dn, double e50,
                     double phlast, int units, double* w, double* q);
