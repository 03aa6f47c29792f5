// Run-state records owned by the run driver: the analysis state words shared
// by the solvers (ASTATE) and the run timers and thread counts (RUNTIM).
#pragma once

struct AstateRec {
  int KFLAG;  // 0 iterating, 1 result pass, 2 equivalent-stiffness pass
  int IAERR;  // error word of the running solve
  int NFBRG;  // piles past their bearing limit
  int NFPUL;  // piles past their pull-out limit
  int NFTOR;  // piles past their torsion limit
  int IWARN;  // 1 while the warning pass writes pile warnings
  int METHOD; // method word, 2 for every run
  int IPAXES; // 1: cap displacements are turned into pile axes
};

struct RuntimRec {
  double TCASE; // start clock; then the elapsed time of the last case
  double TRUN;  // start clock; then the total elapsed time of the run
  double TDONE; // elapsed time at the end of the previous case
  double TPAR;  // parallel assembly time of the running case
  double TSER;  // serial time of the running case
  double TPRT;  // result-writer time of the running case
  int NPROC;    // processor count (OpenMP default thread count)
  int NTHUSE;   // threads used by the running case
  int NTHMAX;   // largest thread count used in the run
};

extern AstateRec ASTATE;
extern RuntimRec RUNTIM;
