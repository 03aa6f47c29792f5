// RUNCTL, the control values of the running load case or combination: the
// case loop copies them from LOADCASE or LOADCOMB once per case or
// combination, before its first solve, and the echo of TABLE C fills the
// same fields while it prints each one, so after the echo the record holds
// the last case or combination echoed. The pile-cap solvers and everything
// below them read it. The input stage writes IFSTIF = 1 before any case.
#pragma once

struct RunctlRec {
  int NTHRD;     // requested threads of the parallel pile loops (0: automatic)
  int ISTAT;     // 1 static, 0 cyclic loading
  double NCYCL;  // number of cycles (the input's integer as a real)
  int MAXITF;    // cap iterations per load step before the step is halved
  int MAXITP;    // iterations of the laterally loaded pile
  double TOLCAP; // limit of the cap displacement-increment ratio
  double TOLPIL; // tolerance on the pile deflections
  double DTINC;  // first load-factor step
  double DTMIN;  // smallest load-factor step
  int IPRINT;    // print level (0 cap, 1 pile heads, 2 along the piles)
  int NPREV;     // print every NPREV nodes
  int IALTOL;    // 1: alternative convergence test on the largest increments
  double ALTOLD; // its limit on the translations
  double ALTOLR; // its limit on the rotations
  int IAXVAR;    // 1: variation of the axial load along the piles
  int IEIPRV;    // 1: bending stiffness of the previous iteration
  double BRF;    // bending resistance factor (1.0 for load cases)
  double SRF;    // shear resistance factor (1.0 for load cases)
  int IFSTIF;    // foundation-stiffness mode (0 for combinations)
  int IPYREP;    // 1 while the p-y report generators run
};

extern RunctlRec RUNCTL;

// The control values of load case i (copy_case_controls) or combination j
// (copy_combination_controls) into RUNCTL: every field above except BRF, SRF, IFSTIF and IPYREP,
// which the callers set as they need. i and j must lie in 1..MXLC and 1..MXCB.
void copy_case_controls(int i);
void copy_combination_controls(int j);
