// DLTAB and SMVTAB: the per-pile tables of the distributed lateral load of
// the running load case or combination and of the free-field soil movement,
// in the pile's own axes. The load assembly (base/loadtab.h) fills DLTAB
// before each solve, and the cap solvers (rigid and flexible) step its
// lateral loads with their load factor; SOILMVAX rebuilds a pile's SMVTAB
// row inside the parallel pile loops. The laterally loaded pile solvers read
// both through the node interpolations of pile/nodeloads.h.
//
// Indexed (pile, point) from 1: piles 1..MXPSLT, distributed-load points
// 1..MXINC+1 (one per node increment), movement points 1..MXSMV.
#pragma once
#include "records/capacity.h"

constexpr int MXDLPT = MXINC + 1; // distributed-load points of a pile

struct DltabRec {
  int DLNPT[MXPSLT + 1];               // points of the pile, NINC+1; 0: no load
  double DLD[MXPSLT + 1][MXDLPT + 1];  // distance of the point below the head
  double DLQY[MXPSLT + 1][MXDLPT + 1]; // load per length in the pile's y direction
  double DLQZ[MXPSLT + 1][MXDLPT + 1]; // the same in z (0 in two dimensions)
  double DLHAX[MXPSLT + 1];            // axial load of global lines on the pile
  int DLAXFL;                          // 1: some DLHAX accumulated since the last build
  // The share of the lateral loads DLQY, DLQZ that acts on the piles: while
  // a cap solve steps them with its load (stepped 1), its load factor
  // (that of the iteration, after the stepping that of the last converged
  // step); the tables as built (stepped 0, set by every build and clearing)
  // act in full.
  int stepped;
  double factor;
};

struct SmvtabRec {
  double SMPX[MXPSLT + 1][MXSMV + 1]; // X coordinate of movement point k
  double SMPY[MXPSLT + 1][MXSMV + 1]; // movement in the pile's y direction
  double SMPZ[MXPSLT + 1][MXSMV + 1]; // the same in z (0 in two dimensions)
};

extern DltabRec DLTAB;
extern SmvtabRec SMVTAB;
