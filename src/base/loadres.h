// Load resultants of the running load case or combination: the concentrated
// loads moved to the origin of the cap axes, the given displacements and
// loads at a point of definition, the axial part of distributed loads given
// in global axes, and the names of the load types. Called by the case loop
// before every solve and by the echo of TABLE C.
//
// Vectors are double[7] used from slot 1 (slot 0 untouched), in the order of
// the cap solvers: force X, Y, Z, moment about X, Y, Z. Two-dimensional runs
// (NDIM 2) use slots 1, 2 and 6 (force X, force Y, moment) and leave 0 in
// slots 3 to 5. Case and combination numbers are checked against their
// counts when the input is read (check_load_input); these routines assume 1..MXLC
// and 1..MXCB and return zero vectors outside.
#pragma once

// R = SCALE(i) times the resultant at the origin of case i's concentrated
// loads; 0 for a case with a point of definition (LCKIND 1) or no loads.
void CASERES(int i, double* R);

// R = sum over the pairs of combination j of CFACT times CASERES of the
// pair's case; cases with a point of definition add nothing.
void COMBRES(int j, double* R);

// The point of definition of case i, scaled by SCALE(i): R the given loads
// moved to the origin, PL the loads at the point, GD the given displacements
// and rotations, LOC the point (x, y, z, 0, 0, 0), FLAG the selectors per
// freedom (0 displacement given, 1 load given, other values keep both). A
// case without a point of definition gets zeros and keeps FLAG. In two
// dimensions PL holds force X, force Y and the moment in slots 1 to 3, GD
// and FLAG use slots 1, 2, 6 and FLAG(3..5) is not written.
void PDLOAD(int i, double* R, double* PL, double* GD, double* LOC, int* FLAG);
// The same without the scale factor, three dimensions only.
void PDLOAD6(int i, double* R, double* PL, double* GD, double* LOC, int* FLAG);

// Adds to R the pile-head axial loads DLHAX of global distributed loads when
// DLAXFL is 1 (resolved along each pile and moved to the origin; in two
// dimensions once for each of the row's NOPILE piles). Stores the full
// double pi into CONST.PI in every call.
void DLOADCAP(double* R);

// The 32-character, blank-padded name of a load-type code.
void LTYPNAME(int code, char (&name)[32]);
