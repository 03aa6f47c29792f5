// The model export of the flexible pile cap (ISLAB 2): the regular 8-node
// mesh of the slab data with the case's loads and the pile heads, written
// for the host program in a numeric and a keyword form. Called by FLEXCAP
// once per load case and combination; each call rewrites both files.
#pragma once

// P: the case's cap load (6 values from slot 1, forces along X, Y, Z and
// moments about X, Y, Z). Rewrites "gslab.dat" (GSLABWR) and writes the
// numeric form on the input data file's name followed by SLABNUM and the
// keyword form on that name followed by SLABKEY (flexcap.h). The mesh is
// that of capmesh.h over the cap length CAPLY and the width word CAPWZ as
// the analysis holds it; the moment about X goes to a ring of eight
// tangential loads (-P4 / (2 R) each, R the smallest of CAPLY, CAPTX and
// the width word). Status 41 with a fatal message when a file cannot be
// opened (also when the run holds it open) or written.
void SLABEXP(const double* P, int& status);
