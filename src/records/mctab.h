// MCTAB, the moment-curvature sets of the analysis: the user sets of the
// input (section 16) in input order, then one set per nonlinear cross
// section for bending about z and, in three-dimensional runs, the next set
// for bending about y (section 17), in the numbering the cross-section step
// of the echo gave them. A set holds one curve per axial-load level, each
// from the origin, moments in internal force x length, curvatures in
// radians per internal length. Built once per run by the echo (echo_moment_curvature);
// read-only afterwards, by the nonlinear bending stiffness (FLEXRY, FLEXRZ)
// inside the parallel pile loops. The laterally loaded pile applies the sets
// whenever the table holds any (nsets above 0), whatever NMCSET is: NMCSET
// only says that section 16 is present.
#pragma once
#include "records/capacity.h"

constexpr int MXMCSET = 150;   // sets in the table (user sets and numbered ones)
constexpr int MXMCLEV = MXMCC; // axial-load levels of a set (25)
constexpr int MXMCPNT = MXMCP; // points of a curve (199)

struct MctabRec {
  int NMCTAB;                                          // user sets; the computed ones follow
  int nsets;                                           // all sets, user and computed (0: none)
  int MCNLEV[MXMCSET + 1];                             // levels of set s (0: no data)
  double MCAXL[MXMCSET + 1][MXMCLEV + 1];              // axial load of level v
  int MCNPT[MXMCSET + 1][MXMCLEV + 1];                 // points of the curve of level v
  double MCMOM[MXMCSET + 1][MXMCLEV + 1][MXMCPNT + 1]; // moment of point k
  double MCPHI[MXMCSET + 1][MXMCLEV + 1][MXMCPNT + 1]; // curvature of point k
};

extern MctabRec MCTAB;
