// Default and estimated soil parameters: the value a criterion or the soil
// table uses where the soil data give 0 (or a negative value) for E50 or the
// p-y subgrade modulus k. The band tables of the clay, stiff-clay, silt and
// API-sand defaults, and the estimates that TABLE F prints and the generated
// load-settlement curve uses. Pure functions of their arguments: no record
// is read or written, nothing is printed, no status is set.
//
// Units are those of the analysis: c in psi (units 1, English) or kPa (2,
// SI), unit weight and k per cubic inch or per cubic metre, friction angles
// in radians. Generic units (3) have no defaults: each routine says what it
// leaves. A strength exactly at a band limit takes the upper band.
#pragma once

// E50 of a clay by c: 0.02, 0.01, 0.005, 0.005, 0.004 from c1 = 500 psf in
// bands c1, 2 c1, 4 c1, 8 c1; 0.001 in generic units.
void E50CLAY(double c, double& e50, int units);
// E50 of a stiff clay by c: 0.011, 0.007, 0.005, 0.004 from c2 = 1000 psf in
// bands c2, 2 c2, 4 c2; e50 is left as passed in generic units.
void E50STIFF(double c, double& e50, int units);
// k of a clay by c (bands of c2), static (loading 1) or cyclic (0); k is
// left as passed in generic units.
void KCLAY(double c, double& k, int units, int loading);
// k of a silt: the clay band of c plus a frictional part by phi and by the
// water table (gamma above 0.045 pci or 12.225 kN/m3 is dry); k is left as
// passed in generic units.
void KSILT(double gamma, double c, double phi, double& k, int units, int loading);
// k of API sand by phi, above or below the water table; k is left as passed
// in generic units.
void KAPIFIT(double phi, double gamma, double& k, int units);

// The estimated subgrade modulus of a layer point: kin > 0 stands (est 0);
// otherwise est 1 and, by soil code, the clay bands (2, 10, 14; cyclic too,
// cycest 1), the API sand fit (4, 8; static only) or the silt rule (7;
// cyclic too); other codes keep kin.
void ESTK(double c, double phi, double gamma, double kin, double& kstat, double& kcyc, int units,
          int code, int& est, int& cycest);
// The estimated E50 of a layer point: e50in > 0 stands (est 0); otherwise
// est 1 and the clay table (codes 1, 7, 13, 14) or the stiff-clay table (2,
// 3, 10); other codes keep e50in.
void ESTE50(double c, double e50in, double& e50out, int units, int code, int& est);
// The E50 of the tip soil by soil code, whatever e50 holds; codes without a
// rule leave it unchanged.
void E50SOIL(double c, double& e50, int code, int units);
