// NODTAB: the nodes of every pile as the node generators laid them out for
// the pile's latest evaluation: X of each node, its position along the pile
// axis, and the first and last node of the pile in each soil layer. Indexed
// by pile (slot NPILE+1 the pile cap) and node number 1..NINC+1.
#pragma once
#include "records/capacity.h"

constexpr int MXNDSLT = 107; // node entries per pile, 0..106
constexpr int MXLNSLT = 40;  // layer entries per pile, 0..39

struct NodtabRec {
  double NDEPTH[MXPSLT + 1][MXNDSLT]; // X of node k (node 1 the head)
  double NDIST[MXPSLT + 1][MXNDSLT];  // head X plus the distance along the axis
  int LFIRST[MXPSLT + 1][MXLNSLT];    // first node in layer L, 0 = none
  int LLAST[MXPSLT + 1][MXLNSLT];     // last node in layer L
};

extern NodtabRec NODTAB;
