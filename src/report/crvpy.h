// CRVPY, the p-y block of the curve file (kind 1): for every node of the
// curve-file division of a pile (CRVNINC increments of equal length) the
// lateral spring curve of the node, the soil reaction of its tributary
// length against the lateral deflection. Called by the curve-file driver
// (crvsec.h) after the section-property block of the same pile.
#pragma once

// Writes the block of pile i: the header (i, n + 1, 1); per node k = 1..n+1
// at zk = X0 + (k - 1) dL its position, its header (flag, 2m - 1 points or
// 0, curve kind) and with the flag its points, the negative branch (the
// mirror of points m..2) then the positive one (points 1..m). m = CRVNY with
// a user list (CRVUYF > 0, CRVNY not 0), else 17.
//
// Each increment's curve comes from PYGEN in curve-file mode with pile i
// moved to a one-node pile at the increment's middle (node 1 there, NDEPTH
// and NDIST, node 2 moved by the same amount; only the layer holding the
// middle marked), or, for a pile that the analysis puts on its own set of
// user p-y curves, from that set at the middle (store_own_set_curve of
// soil/pyspring.h, kind 5); its reactions times dL/2 make the half curve
// of the increment, and a node's curve is the sum of the halves around it
// (crvhalves.h). The node flag is the flag the criterion reports for the
// increment below (1 when its depth below the ground surface is at least
// 1e-6; for user p-y curves, where the analysis gives a spring), or tests
// zk itself where no criterion reports one (the tip, a middle below the
// deepest layer, a user-curve layer of a pile without a set); the kind is
// the last one reported. User p-y curves (store_user_curve of
// soil/pyspring.h): a tip on them (the pile's own set, a code-5 layer) gets
// a curve only where they give it a spring, and a node beside an increment
// whose middle lies below the last curve of the set, where the analysis
// fails the pile, gets none.
//
// Leaves IPYREP = 1, NLAY = the input layer count, PYRNPT, PYRCUR and the
// pile's NODTAB entries changed: nothing after the curve file reads them,
// and every run sets them again before use. A criterion that fails ends its
// own curve: the block is completed and the first code is kept in status.
// Every increment is generated whatever the status word already holds.
void CRVPY(int i, int& status);
