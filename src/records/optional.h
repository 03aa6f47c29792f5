// The optional sections of the input data file as read (sections 10 to 20):
// p-y print requests, user p-y curves, the pile rows of the generated axial
// and torsional curves, user load-settlement, torque-rotation and
// moment-curvature curves, moment-curvature data of the cross sections,
// reduction factors along depth, soil movement and the curve-file options.
// Filled by RDINPUT when their section is present; the echo builds the
// working tables from them. Depths are in ft / m as read until UNITCONV.
//
// Arrays are indexed from 1; slot 0 holds what a field says it holds.
#pragma once
#include "records/capacity.h"

// Section 10: generated p-y curves to print.
struct PyreqRec {
  int NPYREQ;                        // number of requests
  int PYRGRP[MXPYR + 1];             // pile row of each request
  double PYRDEP[MXPYR + 1];          // depth coordinate of each request
  int PYRNY[MXPYR + 1];              // deflections given (<= 0: the built-in list)
  double PYRY[MXPYR + 1][MXPYY + 1]; // the deflections
  int PYRSTA[MXPYR + 1];             // status of each request, set by the p-y print
  int PYRNPT;                        // deflections of the curve being generated
  int PYRCUR;                        // request whose list the criteria use
};

// Section 11: user p-y curves.
struct PyuserRec {
  int NPYSET;                                     // number of sets
  int PYSNUM[MXPYS + 1];                          // set number written in the file, not used
  int PYSNC[MXPYS + 1];                           // curves of each set
  int PYSNP[MXPYS + 1][MXPYC + 1];                // points of each curve
  double PYSTB1[MXPYS + 1][MXPYC + 1][MXPYP + 1]; // 0: depth of the curve; 1..np: p
  double PYSTB2[MXPYS + 1][MXPYC + 1][MXPYP + 1]; // 1..np: y
};

// Sections 12 and 13: the pile rows whose property and soil define the
// generated load-settlement and torque-rotation curves.
struct LsgenRec {
  int NLSGEN;
  int LSGPIL[MXGEN + 1];
};
struct TrgenRec {
  int NTRGEN;
  int TRGPIL[MXGEN + 1];
};

// Section 14: user load-settlement curves.
struct LsuserRec {
  int NLSU;
  int LSUID[MXUCRV + 1];               // curve number written in the file, not used
  int LSUNPT[MXUCRV + 1];              // points of each curve
  double LSULD[MXUCRV + 1][MXUPT + 1]; // axial load
  double LSUDS[MXUCRV + 1][MXUPT + 1]; // axial displacement
};

// Section 15: user torque-rotation curves.
struct TruserRec {
  int NTRU;
  int TRUID[MXUCRV + 1];
  int TRUNPT[MXUCRV + 1];
  double TRUTQ[MXUCRV + 1][MXUPT + 1]; // torque
  double TRURT[MXUCRV + 1][MXUPT + 1]; // rotation
};

// Section 16: user moment-curvature sets.
struct McuserRec {
  int NMCS;
  int MCSID[MXMCS + 1];                           // set number written in the file, not used
  int MCSNC[MXMCS + 1];                           // curves (axial-load levels) of each set
  int MCSNP[MXMCS + 1][MXMCC + 1];                // points of each curve
  double MCSTB1[MXMCS + 1][MXMCC + 1][MXMCP + 1]; // 0: axial load; 1..np: moment
  double MCSTB2[MXMCS + 1][MXMCC + 1][MXMCP + 1]; // 1..np: curvature
};

// Section 17: moment-curvature data of the cross sections; the Y fields hold
// the second bending axis of three-dimensional runs.
struct McsectRec {
  int NMCX;
  int MCXID[MXMCX + 1];
  int MCXNC[MXMCX + 1];
  double MCXAX[MXMCX + 1][MXMCC + 1];             // axial load of each curve
  double MCXTB1[MXMCX + 1][MXMCC + 1][MXMCP + 1]; // 0: stored, not used; 1..np: moment
  int MCXNP[MXMCX + 1][MXMCC + 1];
  double MCXTB2[MXMCX + 1][MXMCC + 1][MXMCP + 1]; // 1..np: curvature
  int MCYID[MXMCX + 1];
  int MCYNC[MXMCX + 1];
  double MCYAX[MXMCX + 1][MXMCC + 1];
  double MCYTB1[MXMCX + 1][MXMCC + 1][MXMCP + 1];
  int MCYNP[MXMCX + 1][MXMCC + 1];
  double MCYTB2[MXMCX + 1][MXMCC + 1][MXMCP + 1];
};

// Section 18: reduction factors along depth (TABLE J1).
struct RfltabRec {
  int NRFSET;
  int RFSID[MXRFS + 1]; // set number written in the file, not used
  int RFSNPT[MXRFS + 1];
  double RFDEP[MXRFS + 1][MXRFP + 1]; // depth
  double RFPF[MXRFS + 1][MXRFP + 1];  // p-factor
  double RFYF[MXRFS + 1][MXRFP + 1];  // y-factor
};

// Section 19: free-field soil movement (TABLE J2).
struct SmvdatRec {
  int NSMV;                 // number of points; 0 unless the section is present
  double SMVDEP[MXSMV + 1]; // depth of each point
  double SMVY0[MXSMV + 1];  // movement along Y as read
  double SMVZ0[MXSMV + 1];  // movement along Z as read
  double SMVY[MXSMV + 1];   // movement in force (the cap solvers scale SMVY0)
  double SMVZ[MXSMV + 1];
  double SMVFAC; // further factor of the movement lookups (cap solvers)
};

// Section 20: curve-file options.
struct CrvoptRec {
  int CRVNINC; // increments along each pile for the curve file
  int CRVUYF;  // 1: a list of y deflections follows
  int CRVUZF;  // 1: a list of z deflections follows
  int CRVNY;
  double CRVY[MXCRVY + 1];
  int CRVNZ;
  double CRVZ[MXCRVY + 1]; // stored, not used by any curve-file block
  int CRVNTZ;              // 19: points of the t-z and torsional records
  int CRVUSE;              // 1 while the curve file is written
};

extern PyreqRec PYREQ;
extern PyuserRec PYUSER;
extern LsgenRec LSGEN;
extern TrgenRec TRGEN;
extern LsuserRec LSUSER;
extern TruserRec TRUSER;
extern McuserRec MCUSER;
extern McsectRec MCSECT;
extern RfltabRec RFLTAB;
extern SmvdatRec SMVDAT;
extern CrvoptRec CRVOPT;
