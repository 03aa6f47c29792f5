// The curve file at the end of the run: the driver that writes the file
// header and, per pile, its blocks, and the first block of every pile, the
// section properties along the pile (CRVSEC). The p-y block is CRVPY
// (crvpy.h), the axial and torsional blocks CRVTZ and CRVTQ (crvtz.h).
#pragma once

// The whole curve file (ICRVF = 1), called by the case loop at the end of
// the run whatever the status word holds: the header record (NPILE, NDIM,
// IUNITS), CRVUSE = 1, and when there are piles IPYPRT = 1 and for every
// pile CRVSEC, CRVPY, CRVTZ and, in three dimensions, CRVTQ. The loop does
// not look at the status word; the blocks leave their codes in it.
void write_curve_file(int& status);

// Section-property block of pile i (kind 0): the header (i, n, 0) with n =
// CRVNINC, the pile length, the head coordinates (X, Y, Z; two dimensions X,
// Y), the rows of the pile axes from the batter angles (three rows of three
// values; two dimensions two rows of two, from PI of CONST as it stands),
// then per increment k = 1..n its middle X0 + dL/2 + (k - 1) dL, reached by
// adding dL, and the diameter, area, Iz, Iy, E and GJ there (two dimensions
// diameter, area, Iz and E). n < 1 writes no increment. Reads only; no
// failure.
void CRVSEC(int i, int& status);
