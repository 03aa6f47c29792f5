// The cap model file that the flexible-cap entry writes for the analysis of
// one load case or combination, in the free format the analysis reads: the
// regular 8-node mesh of the slab data, one material, the case's cap load,
// one pile point per pile and the case's stepping values. Called by FLEXCAP.
//
// Frame: model x = global Z, y = global Y (so the normal w = -X), the mesh of
// capmesh.h with the cap width as read (CAPWZ0) turned into it, node (x, y)
// = (export y, export x); element corners t, c, c + 2, t + 2 and mid-sides
// m, c + 1, m + 1, t + 1, counter-clockwise with xi along x. Loads: the
// cap load P mapped by the axis map of slabpil.h (p = T P) at the origin,
// the moment about X left out of it and carried instead, when larger than
// 1e-10, by eight tangential in-plane forces P4 / (8 R) on the ring of
// radius R = min(CAPTX, a quarter of the smaller plan side) around the
// origin. Pile point i at (CORZ(i), CORY(i)); IPSPR 1; no restraints.
// Stepping: DTINC, 0, 1, DTMIN, MAXITF, TOLCAP of the running case.
#pragma once
#include <string>

// Writes the file on the name given (created or emptied); P holds the
// case's cap load (6 values from slot 1). Status 41 with a fatal message when
// the file cannot be opened (also when the run holds it open) or written.
void write_cap_model(const std::string& name, const double* P, int& status);
