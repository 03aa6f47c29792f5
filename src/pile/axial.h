// Axial pile-head response: the axial force at the head of one pile for a
// given axial head movement, from the pile's load-settlement curve (LSCURV,
// user curve LSCRV > 0 or generated curve -LSCRV), and, when the running case
// includes the variation of axial load (RUNCTL.IAXVAR = 1) and the curve is a
// generated one, the movement and force at every node from the load-transfer
// solution. AXIAL serves the three-dimensional pile-head forces, AXIAL2D the
// two-dimensional force loop; they differ only in the texts of their
// warnings. AXSLOPE gives the initial slope of the curve for the equivalent
// stiffness.
//
// Beyond an end of its curve a pile keeps the end load (OPTIONS.IEXTLS = 1)
// or gets no axial force (an apparent failure, no load transfer). While the
// warning pass of the cap solvers runs (ASTATE.IWARN = 1) such a pile is
// counted (NFBRG beyond the settlement end, NFPUL beyond the pull-out end,
// atomic increments) and one three-line record goes to the pile warnings
// file (stream 25) in one write, so records stay whole on any thread count.
//
// The input echo guarantees that every pile names a curve of at least two
// points; a pile without one gets force 0. The load-transfer solution works
// on the pile's own property and soil: the curve the pile names gives the
// force only when the case does not include the variation of axial load,
// and in every case says when the pile is beyond its ends.
#pragma once
#include "records/capacity.h"

// Whether the pile's axial movement and force along the pile come from the
// load-transfer solution when the running case includes the variation of
// axial load (IAXVAR, not looked at here): the pile uses a generated
// load-settlement curve (LSCRV <= 0) and its own property holds the
// generated table that the solution starts from (LSMOVE), whichever
// generated curve the pile names. A pile with a user curve, or whose
// property made no generated curve, keeps its head force along the whole
// pile, and the along-pile tables leave out its axial columns.
bool has_load_transfer(int pile);
// has_load_transfer, in a case with IAXVAR 1: the axial force of the
// lateral analysis and the stored axial columns are the node values of
// AXIAL; otherwise the head force at every node and no axial movement.
bool axial_load_varies(int pile);

// Head force for head movement x (along the pile axis, positive into the
// ground), without the pile's AXFAC; node movements and forces into axw and
// axq (slots 4 .. NINC + 4; every other slot 0), the node forces multiplied by
// AXFAC. Both arrays are cleared first; x = 0 returns force 0 at once. The
// node arrays are filled only when axial_load_varies; the head force is
// then the solution's force at the head.
void AXIAL(int pile, double& force, double x, double (&axw)[MXNODE + 1], double (&axq)[MXNODE + 1],
           int& status);
void AXIAL2D(int pile, double& force, double x, double (&axw)[MXNODE + 1],
             double (&axq)[MXNODE + 1], int& status);

// The slope of the curve segment that ends at the first point (from the
// second on) whose displacement is >= 0, or of the last segment when every
// displacement is negative; a segment of zero width is passed over for the
// nearest one of non-zero width. sel is 1 in every call (any value gives the
// same slope).
void AXSLOPE(int pile, int sel, double& slope);
