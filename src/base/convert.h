// Unit conversion functions. The input functions (FROM*, PER*N*) bring the
// units of the input data file to the analysis units and are used by
// UNITCONV only; the output functions (TO*, PERFT*) bring analysis values
// back to the units of the reports. They decide by the unit system IUNITS of
// OPTIONS alone: SI (2) or not (English and generic units convert alike);
// the kips functions also read IKIPS. Repeated factors are applied one at a
// time, as written: x / 12 / 12 / 12 is not x / 1728 in the last bit.
#pragma once

double FROMFT(double x);  // ft -> in: x * 12
double PERIN2(double x);  // per ft^2 -> per in^2: x / 12 / 12
double PERIN3(double x);  // per ft^3 -> per in^3: x / 12 / 12 / 12
double FROMMM(double x);  // SI: mm -> m: x / 1000
double FROMMM2(double x); // SI: mm^2 -> m^2
double FROMMM4(double x); // SI: mm^4 -> m^4
double TOFT(double x);    // in -> ft: x / 12
double PERFT2(double x);  // per in^2 -> per ft^2: x * 12 * 12
double PERFT3(double x);  // per in^3 -> per ft^3: x * 12 * 12 * 12
double TOMM(double x);    // SI: m -> mm: x * 1000
double TOMM2(double x);   // SI: m^2 -> mm^2
double TOMM4(double x);   // SI: m^4 -> mm^4
// Reported forces in kips: x / 1000 (TOKIPS) or x * 1000 (FROMKIPS) when
// IUNITS is 1 and IKIPS is 1, otherwise x.
double TOKIPS(double x);
double FROMKIPS(double x);

// 1 when the load vector p (x, y, z, rx, ry, rz; p[0] is x) is a pure
// torsion: |p[3]| > 1e-14 and every other component at most 1e-14 in
// magnitude; else 0.
int TORSONLY(const double* p);
