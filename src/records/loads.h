// The loads of the input data file as read: load cases (LOADCASE), load
// combinations (LOADCOMB) and sets of distributed load (DLSETS). Filled by
// the input reader; the unit conversion turns the load-point coordinates and
// the set depths from feet to inches; the case loop copies a case's values
// into RUNCTL and writes ILC and ICB. Loads are in pounds and inch-pounds
// (English) or kilonewtons and kilonewton-metres (SI), as the analysis uses
// them.
//
// Arrays are indexed from 1 as the engine numbers cases, loads and columns;
// slot 0 is not used.
#pragma once
#include "records/capacity.h"

struct LoadcaseRec {
  int NLC;               // number of load cases
  int IENVLC;            // > 0: load-case envelopes are written
  int IPRELC;            // print option of the envelopes (as IPRINT)
  int NPRELC;            // node interval of the envelopes (as NPREV)
  int LCHDR5;            // read, not used
  int ENVCLC[NCOLS + 1]; // output-column flags of the envelopes
  // Per case i = 1..NLC:
  int LCCTL[MXLC + 1][8];            // 1 case number (not used), 2 not used, 3 NTHRD, 4 ISTAT
                                     // (1 static, 0 cyclic), 5 NCYCL, 6 MAXITF, 7 MAXITP
  double LCTOL[MXLC + 1][5];         // 1 TOLCAP, 2 TOLPIL, 3 DTINC, 4 DTMIN
  char LCNAME[MXLC + 1][LTITLE];     // case name, a whole line
  int LCOPT[MXLC + 1][8];            // 1 LTYPE, 2 IFSTIF, 3 IFSOP3, 4 IFSOP4, 5-6 not used,
                                     // 7 IDLGLB (1: distributed loads in global axes)
  int LCKIND[MXLC + 1];              // 1: given displacements or loads at a point
  int IPRINT[MXLC + 1];              // 0 cap only, 1 cap and pile heads, 2 along the piles
  int NPREV[MXLC + 1];               // print every NPREV nodes
  double SCALE[MXLC + 1];            // scale factor of the case's loads
  int IALTOL[MXLC + 1];              // 1: the alternative cap tolerances are used
  double ALTOLD[MXLC + 1];           // alternative tolerance on the cap deflection
  double ALTOLR[MXLC + 1];           // alternative tolerance on the cap rotation
  int IAXVAR[MXLC + 1];              // 1: variation of the axial load at the piles
  int INOANL[MXLC + 1];              // 1: echoed, not analysed
  int IEIPRV[MXLC + 1];              // 1: bending stiffness of the previous iteration
  int LCR6[MXLC + 1];                // read, not used
  int OUTFLG[MXLC + 1][NCOLS + 1];   // output-column flags of the along-pile tables
  int NCL[MXLC + 1];                 // number of concentrated loads
  double CL[MXLC + 1][MXCL + 1][10]; // 1 load X, 2 load Y, 3 moment Z, 4 load Z,
                                     // 5 moment Y, 6 moment X, 7-9 point X, Y, Z
  int NDL[MXLC + 1];                 // number of distributed-load lines
  int DLI[MXLC + 1][MXDL + 1][8];    // 1 not used, 2 axis code (1 global), 3 first pile,
                                     // 4 last pile, 5 pile step, 6 set for Y, 7 set for Z
  double FACTY[MXLC + 1][MXDL + 1];  // factor on the Y set
  double FACTZ[MXLC + 1][MXDL + 1];  // factor on the Z set
  int NFS[MXLC + 1];                 // number of foundation-stiffness values
  double FSL[MXLC + 1][MXFS + 1];    // foundation-stiffness values
  int SDFLAG[MXLC + 1][7];           // per degree of freedom: 0 displacement given, 1 load given
  double SDVA[MXLC + 1][7];          // (displacement, load) pairs of X, Y, rotation Z
  double SDVB[MXLC + 1][7];          // (displacement, load) pairs of Z, rotation Y, rotation X
  double SDLOC[MXLC + 1][4];         // point of definition X, Y, Z
  int ILC;                           // running load case (set by the case loop)
};

struct LoadcombRec {
  int NCOMB;             // number of load combinations
  int IENVCB;            // > 0: combination envelopes are written
  int IPRECB;            // print option of the envelopes
  int NPRECB;            // node interval of the envelopes
  int CBHDR5;            // read, not used
  int ENVCCB[NCOLS + 1]; // output-column flags of the envelopes
  // Per combination j = 1..NCOMB, as the same fields of LOADCASE:
  int CBCTL[MXCB + 1][8];
  double CBTOL[MXCB + 1][5];
  char CBNAME[MXCB + 1][LTITLE];
  double BRF[MXCB + 1]; // bending resistance factor
  double SRF[MXCB + 1]; // shear resistance factor
  int NLCB[MXCB + 1];   // number of (case, factor) pairs
  int IPRINT[MXCB + 1];
  int NPREV[MXCB + 1];
  int IALTOL[MXCB + 1];
  double ALTOLD[MXCB + 1];
  double ALTOLR[MXCB + 1];
  int IAXVAR[MXCB + 1];
  int INOANL[MXCB + 1];
  int IEIPRV[MXCB + 1];
  int CBR6[MXCB + 1]; // read, not used
  int OUTFLG[MXCB + 1][NCOLS + 1];
  int ICASE[MXCB + 1][MXLCB + 1];    // load-case number of each pair (not checked here)
  double CFACT[MXCB + 1][MXLCB + 1]; // load factor of each pair
  int ICB;                           // running combination, 0 while load cases run
};

struct DlsetsRec {
  int NDLS;                           // number of sets
  int NPDL[MXDLS + 1];                // points of each set
  double DLDEP[MXDLS + 1][MXDLP + 1]; // depth of each point (ft / m as read)
  double DLVAL[MXDLS + 1][MXDLP + 1]; // distributed load at that depth
};

extern LoadcaseRec LOADCASE;
extern LoadcombRec LOADCOMB;
extern DlsetsRec DLSETS;
