// PNTCTL and TGTDEF: the point loop of the running load case (its
// foundation-stiffness values, points and solves) and the target-deflection
// search of a stiffness-estimation case. The case loop writes them before
// each solve; the pile-cap solvers and the stiffness-estimation routines
// read them and write the fields marked below. The echo of TABLE C writes
// NFSC for every case it prints.
#pragma once
#include "records/capacity.h"

constexpr int MXTDP = 20; // (displacement, load factor) pairs of a point

struct PntctlRec {
  double FSVAL[MXFS + 1]; // the running case's foundation-stiffness values
  int NFSC;               // how many of them (NFS of the case)
  int NPOINT;             // points of the case
  int IPNT;               // running point (degree of freedom of a flexibility point)
  int ILOOP;              // running solve within the point
  int IPMODE;             // 0 ordinary solve, 2 flexibility point
};

struct TgtdefRec {
  double TDDISP[MXTDP + 1]; // computed displacement of each pair of the point
  double TDFACT[MXTDP + 1]; // load factor of each pair
  int NTDP;                 // pairs held
  double TDCOMP;            // displacement of the controlled freedom (by the solver)
  double TDTARG;            // target displacement of the running point
  double TDFAC;             // load factor of the running solve
  double TDLDSP;            // first pair of the case, re-used by later points
  double TDLFAC;
  // 1 when TDLDSP, TDLFAC hold the first pair of the running case's
  // estimation (cleared at its start): a later point without it makes its
  // own origin solve.
  int firstpair;
  double TDTOL; // tolerance in percent on the deviation from the target
  int TDDOF;    // controlled degree of freedom, solver numbering
  int TDSTAT;   // state word of an estimation solve (set by both sides); after
                // the solve -1 it failed, -2 the search ended off its
                // target, -3 piles passed the ends of their curves
  int TDMODE;   // 1 while an estimation point is solved
  int TDONLY;   // not 0: the factor scales only the controlled freedom's load
  // 1 while the running point searches for the load of its target (basis
  // 1): its last solve outside the tolerance ends the point unestimated.
  int search;
  // The part of TDFAC at which the solver reached TDCOMP: its last converged
  // load factor (1 when it carried the whole load, less when it gave up the
  // rest). Written by the solver with TDCOMP.
  double reached;
};

extern PntctlRec PNTCTL;
extern TgtdefRec TGTDEF;
