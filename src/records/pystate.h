// PYSTATE: the words of the p-y generation that are not kept per pile. The
// pile-cap solvers set CPFLAG around their call of PYGEN for the cap pile
// (slot NPILE+1) and YCAP before their force evaluations, and keep the means
// PRGMEAN, PRSMEAN of their latest passive load; report mode leaves
// the last generated curve here for the curve file (CRVPY). In the analysis
// these words are only read, so the parallel pile loops may read them freely.
#pragma once
#include "records/capacity.h"

struct PystateRec {
  int CPFLAG;               // 1 while PYGEN runs for the cap pile: every width is CAPWZ
  double YCAP;              // resultant lateral translation of the cap (PYSPRING's cap pass)
  double PRGMEAN;           // mean ground-surface X of the piles (passive load on the cap)
  double PRSMEAN;           // mean p of the cap's own p-y curve at the pile heads (PCAP)
  int CRVCODE;              // curve kind of the last node (curve-file mode)
  int CRVGEN;               // 1 when that node lies at least 1e-6 below the ground surface
  double CRVDEP;            // its depth below the ground surface
  double PYPTY[MXCRVY + 1]; // deflections of the last curve, points 1..25
  double PYPTP[MXCRVY + 1]; // soil reactions of the last curve
};

extern PystateRec PYSTATE;
