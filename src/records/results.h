// The results of the single-pile analyses, per pile (slot NPILE+1 the pile
// cap), pile-major: the pile-top results PHRES and the results along the
// pile APRES, each as the values of the last result pass and the running
// signed minimum and maximum since the envelopes were last started
// (ENVCTL.NENV = 1); the equivalent stiffnesses EQSTIF of the last
// equivalent-stiffness pass; and EQSTOR, the equivalent stiffnesses as the
// pile-cap stiffness estimation reads them back from the equivalent-stiffness
// file. Written by the result storage of the laterally loaded pile solvers
// (pile/pilestore.h) inside the parallel pile loops, each pile only by the
// thread that analyses it; read by the result writers after the loops.
#pragma once
#include "records/capacity.h"

constexpr int NPHCOL = 26;              // pile-top result columns
constexpr int NAPENT = MXNODE;          // node entries along a pile, 0..106
constexpr int NPAKREC = NCOLS * MXNODE; // values of a packed node record

// Pile-top results, columns 1..26. Three dimensions: 1-6 head displacements
// in global axes (X, Y, Z, rotations about X, Y, Z), 7-12 head forces in
// global axes (forces, then moments), 13 the total stress at the head,
// 14-19 head displacements in pile axes (x, y, z, rotations), 20-25 head
// forces in pile axes (P, Vy, Vz, T, -Mz, My), 26 the stress again. Two
// dimensions: 1 X, 2 Y, 3 rotation, 4 FX, 5 FY, 6 moment, 7 stress, 14 axial
// displacement, 15 lateral deflection, 16 rotation, 17 axial force, 18
// lateral force, 19 moment, 20 stress. The forces are those acting on the
// pile at its head.
struct PhresRec {
  double PHCUR[MXPSLT + 1][NPHCOL + 1];
  double PHMIN[MXPSLT + 1][NPHCOL + 1];
  double PHMAX[MXPSLT + 1][NPHCOL + 1];
};

// Results along the pile: entry j (0..NINC) holds node j + 1, quantity q
// (1..25) is result column q of the column titles (COLTITLE).
struct ApresRec {
  double APCUR[MXPSLT + 1][NAPENT][NCOLS + 1];
  double APMIN[MXPSLT + 1][NAPENT][NCOLS + 1];
  double APMAX[MXPSLT + 1][NAPENT][NCOLS + 1];
};

// The axial columns along the pile: the movement along the pile axis (1),
// the global displacements that hold it (5 to 8) and the axial force (18).
// They carry values only in a solve whose axial load varies along the pile
// (IAXVAR 1 and a pile with a load-transfer solution): a solve without them
// stores 0 movement and the head force at every node, values no table
// prints and no envelope takes below the head.
constexpr int AXIAL_COLUMNS[] = {1, 5, 6, 7, 8, 18};

// Equivalent stiffnesses. ESTOP: 1 axial head force, 2 axial secant
// stiffness, 3 torsional secant stiffness (3-D) or the increment length h
// (2-D), 4 h (3-D). By node slot s = 4..NINC+4: ESDEP the distance below the
// head, ESPY and ESPZ (3-D) the secant lateral springs p/y in y and z.
struct EqstifRec {
  double ESTOP[MXPSLT + 1][5];
  double ESDEP[MXPSLT + 1][MXNODE + 1];
  double ESPY[MXPSLT + 1][MXNODE + 1];
  double ESPZ[MXPSLT + 1][MXNODE + 1];
};

// Equivalent stiffnesses read back from the equivalent-stiffness file by
// the pile-cap stiffness estimation: head axial force, axial and torsional
// secant stiffness, and ESRSPR(i, j), j = 0..NINC, the lateral spring of
// node j + 1 already multiplied by its tributary length.
struct EqstorRec {
  double ESRP[MXPSLT + 1];
  double ESRAX[MXPSLT + 1];
  double ESRTR[MXPSLT + 1];
  double ESRSPR[MXPSLT + 1][MXNODE];
};

extern PhresRec PHRES;
extern ApresRec APRES;
extern EqstifRec EQSTIF;
extern EqstorRec EQSTOR;
