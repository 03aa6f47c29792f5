// PYCURV, the working table of user p-y curves: the echo copies the user p-y
// sets of the input into it (TABLE G) and the user-curve springs read it
// during the analysis (PYSPRING for piles attached to a set, PYINTERP for
// soil-code-5 layers). The unit conversion stores its set count; the echo
// completes the record. Read-only once the echo is done.
//
// Per set s (1..NPYCS) and curve c (1..PYCNC(s)): plane 0 of PYCY and PYCP
// holds the curve's depth X (internal length units, increasing with c);
// planes 1..PYCNP(s,c) hold the points, deflection y in PYCY and soil
// resistance p in PYCP, in increasing deflection, in the internal units of
// the analysis as the input gives them.
#pragma once
#include "records/capacity.h"

struct PycurvRec {
  int NPYCS;                                    // number of user p-y sets
  int PYCNC[MXPYS + 1];                         // curves of set s
  int PYCNP[MXPYS + 1][MXPYC + 1];              // points of curve c of set s
  double PYCY[MXPYS + 1][MXPYC + 1][MXPYP + 1]; // 0: depth X; 1..np: deflection y
  double PYCP[MXPYS + 1][MXPYC + 1][MXPYP + 1]; // 0: depth X; 1..np: resistance p
};

extern PycurvRec PYCURV;
