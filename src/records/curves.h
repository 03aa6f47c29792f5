// The axial and torsional curve tables of the piles: LSCURV (load-settlement
// curves, user and generated), TRCURV (torque-rotation curves, user and
// generated), LSMOVE (per pile property the head and tip values of the last
// generated load-settlement curve, the start table of the load-transfer
// solution) and the t-z table pair that the t-z shapes fill. The input echo
// (step 13) clears and builds the three records once per run; the axial and
// torsional pile analyses only read them afterwards.
//
// A pile refers to user curve LSCRV when LSCRV > 0 and to generated curve
// -LSCRV otherwise (TRCRV likewise). A generated curve holds 2n + 1 points:
// the pull-out branch reversed and negated, the origin, the settlement branch,
// so its displacements ascend. Arrays are indexed from 1.
#pragma once
#include "records/capacity.h"
#include "records/proptab.h"

constexpr int MXLSGC = MXPSLT;        // generated load-settlement curves
constexpr int MXTRGC = 50;            // generated torque-rotation curves
constexpr int MXCRVP = 50;            // points of a working curve
constexpr int NGENPT = 9;             // points of one generated branch
constexpr int NLSMV = 2 * NGENPT + 1; // points of a generated curve (19)

struct LscurvRec {
  double LSUD[MXUCRV + 1][MXCRVP + 1]; // user curve j, point k: head displacement
  double LSUL[MXUCRV + 1][MXCRVP + 1]; // user curve j, point k: axial load
  int LSUNP[MXUCRV + 1];               // points of user curve j
  int NLSUC;                           // number of user curves
  double LSGD[MXLSGC + 1][MXCRVP + 1]; // generated curve g, point k: displacement
  double LSGL[MXLSGC + 1][MXCRVP + 1]; // generated curve g, point k: axial load
  int LSGNP[MXLSGC + 1];               // points of generated curve g (2n + 1)
  int NLSGC;                           // number of generated curves
};

struct TrcurvRec {
  double TRUR[MXUCRV + 1][MXCRVP + 1]; // user curve j, point k: rotation (rad)
  double TRUT[MXUCRV + 1][MXCRVP + 1]; // user curve j, point k: torque
  int TRUNP[MXUCRV + 1];
  int NTRUC;
  double TRGR[MXTRGC + 1][MXCRVP + 1]; // generated curve g, point k: rotation
  double TRGT[MXTRGC + 1][MXCRVP + 1]; // generated curve g, point k: torque
  int TRGNP[MXTRGC + 1];
  int NTRGC;
};

// Per pile property p, the 19 points of its latest generated load-settlement
// curve from the largest pull-out (1) through the origin (10) to the largest
// settlement (19): head movement, head load, tip movement, tip load.
struct LsmoveRec {
  int NLSGP;                           // points the load-transfer solution searches (19)
  int LSMSET[MXPTAB + 1];              // branches filled: 1 pull-out, 2 settlement, 3 both
  double LSMHD[MXPTAB + 1][NLSMV + 1]; // head movement
  double LSMHL[MXPTAB + 1][NLSMV + 1]; // head load
  double LSMTW[MXPTAB + 1][NLSMV + 1]; // tip movement
  double LSMTL[MXPTAB + 1][NLSMV + 1]; // tip load
};

// The t-z table pair: a t table (unit side resistance) and a z table (pile
// movement), MXTZP slots per column, one column per curve; column k, slot j
// lies at position MXTZP (k - 1) + j of each array. The load-transfer work
// record has room for MXTZC columns; a caller with fewer curves may pass
// smaller arrays of the same layout.
constexpr int MXTZP = 50;
constexpr int MXTZC = 92;
constexpr int NTZPT = 10; // points of one t-z curve

constexpr int TZAT(int k, int j) {
  return MXTZP * (k - 1) + j;
}

struct TztabRec {
  double T[MXTZP * MXTZC + 1];
  double Z[MXTZP * MXTZC + 1];
};

extern LscurvRec LSCURV;
extern TrcurvRec TRCURV;
extern LsmoveRec LSMOVE;
