// Soil lookups by depth: the value of one soil property at a coordinate X
// (vertical, positive downward, internal length units) from the soil curves
// of SOILCRV, two points per layer. Callers: the p-y criteria, the axial and
// torsional curves, SIDETIP, the laterally loaded pile solvers and the curve
// file writers, most of them inside the parallel loops over piles.
//
// Three point rules, all comparing X with the points exactly:
//  - mean rule (SOILK, SOILER, SOILE50, SOILJ, SOILPHI, k of SOILKDEF): at a
//    layer boundary the mean of the two layer values, a value below 1e-20
//    counting as absent;
//  - deeper rule (SOILC, c of SOILKDEF): at a boundary the lower layer's top
//    value unless it is below 1e-20;
//  - interval rule (SOILFMX, SOILQMX, SOILBPHI): the interval whose lower
//    point lies strictly below X; points closer than 1e-6 give their mean.
// Above the first point the first layer's line is extended (SOILKDEF and the
// two averages give 0 there). Beyond the deepest point a lookup returns 0,
// silently (SOILK, SOILER, SOILE50, SOILJ) or with a warning block in the
// output results file and the runtime file and a status code: 22 SOILGAVG,
// 23 SOILC (and SOILCAVG at the profile top), 24 SOILPHI, 25 SOILFMX, 26
// SOILQMX, 27 SOILBPHI; where X lies below every layer, the block of the
// runtime file ends with two lines that say so ("THE PILE, OR THE CURVE
// BEING GENERATED, REACHES X = ...", "BELOW THE BOTTOM OF THE SOIL PROFILE
// AT X = ..."). SOILKDEF and SOILCAVG below the top warn without a status.
// A status is only ever stored (atomically), never cleared or read.
//
// The lookups read records that do not change after the echo, allocate
// nothing and write each warning block with one call, so they may run on
// several threads at once.
#pragma once

double SOILGAVG(double x, int& status); // mean effective unit weight from LTOP(1) to X
double SOILK(double x);                 // p-y subgrade modulus k
double SOILKDEF(double x);              // k, or the default k by cohesion
double SOILC(double x, int& status);    // cohesion, or uniaxial strength of rock
double SOILER(double x);                // rock modulus
double SOILE50(double x);               // E50, or krm of weak rock
double SOILJ(double x);                 // J, or RQD of weak rock
double SOILCAVG(double x, int& status); // mean cohesion from LTOP(1) to X
double SOILPHI(double x, int& status);  // friction angle, radians
double SOILFMX(double x, int& status);  // ultimate unit side friction
double SOILQMX(double x, int& status);  // ultimate unit tip resistance
double SOILBPHI(double x, int& status); // friction angle of the axial curves, radians

// Coefficients by depth below the ground surface in pile widths,
// r = (X - XGS(pile)) / b with b the section diameter at X: As (static) and
// Ac (cyclic) of stiff clay with free water, and a coefficient from the
// caller's ten-point table (val[1..10] at the increasing x/b points
// xb[1..10]). Straight lines between points, the end intervals extended. A
// width of 0 leaves r undefined; the last point's value is returned then.
double ASCOEF(int pile, int prop, double x);
double ACCOEF(int pile, int prop, double x);
double COEFXB(int pile, int prop, double x, const double (&val)[11], const double (&xb)[11]);

// sqrt(a*a + b*b), a nonzero magnitude below 1e-24 counting as 0 (without
// overflow for large finite components, see resultant).
double HYPOT(double a, double b);
