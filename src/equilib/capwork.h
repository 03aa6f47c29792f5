// The working state of one cap solve (CAPSOL, CAPSOL2D): the loads, the
// displacements and their increments, the tangent, the load factor and the
// step and iteration counters, shared by the solvers, their trace and their
// end passes.
#pragma once
#include "equilib/pointcap_report.h"

// How the load stepping ended.
enum : int {
  CAP_NOTSTARTED = 0, // DTINC > 1: no load step was taken
  CAP_COMPLETED = 1,  // the whole load converged
  CAP_ABANDONED = 2,  // the increment fell below DTMIN
};

struct CapWork {
  int kind;                 // 0 load case, else combination
  double P0[7], D0[7];      // the load and given displacements on entry
  double P[7];              // load of the iteration (P0 x TCUR)
  double U[7], Uc[7];       // cap displacement; of the last converged step
  double dU[7], S[7];       // increment of the iteration; sum over the step
  double F[7], R[7];        // cap force vector; residual -(P + F)
  double K[37], KC[37];     // tangent (inverted in place); copy before symmetrising
  double TCUR, DTCUR, CONV; // load factor, its increment, last converged factor
  int STEP, ITERATION;      // load step (a retry keeps its number), iteration of the step
  double ErrDsp, IncDsp, TotDsp, MaxDsp;
  double ErrRot, IncRot, TotRot, MaxRot;
  int ending;  // CAP_NOTSTARTED, CAP_COMPLETED, CAP_ABANDONED
  int torsion; // 1: the load is a pure torsion
  int cmode;   // curve mode of the tangent: 1 with soil movement or a point of definition
  // The freedoms without stiffness (cap_free_freedoms) of the first matrix
  // of the load step's attempt that left any, 0 while none has: what the
  // singular-matrix warning names. The first matters: a nearly singular
  // matrix may throw the cap so far that the piles have lost their
  // stiffness in other freedoms too by the time one is singular. With it,
  // whether piles were past the ends of their axial or torque-rotation
  // curves in its evaluation, and its likely cause (singular_cause); held:
  // a matrix of the solve before it held every freedom.
  unsigned nostiff;
  bool pastaxial, pasttorsion;
  int cause;
  bool held;
  // The point of definition (pd: the solve has one): the caller's given
  // loads, given displacements, coordinates and flags (GDSCALE: the given
  // displacements that the three-dimensional solver rescales by the load
  // factor, the same array as GD; null in two dimensions); the augmented
  // matrix (inverted in place), the solution, the right-hand side and the
  // second vector of PDRHS of the last iteration, and the dump bookkeeping.
  bool pd;
  const double* PL;
  const double* GD;
  double* GDSCALE;
  const double* LOC;
  const int* FLAG;
  double A[145];
  double Y[13], B[13], FF[13];
  PdDump dump;
  // The passive load on the cap of the last iteration: its magnitudes along
  // Y and Z (the horizontal force in two dimensions) and the position of
  // its resultant.
  double FPY, FPZ, FPPOS;
  // The cap force vector and the passive load of the last iteration of the
  // last converged step, kept by end_load_step: the state that the result
  // pass reports (the loads of a solve with a point of definition, the
  // passive table), also after the rest of the load was given up, when
  // the last iteration belongs to a failed attempt at a higher load.
  double FC[7];
  double FPYC, FPZC, FPPOSC;
};

// The point of definition of a solve in the work record: pd set for a load
// case (kind 0, never a combination) whose LCKIND is above 0, and the
// caller's arrays of given loads, given displacements, coordinates and
// flags. Shared by both cap solvers.
void take_point(CapWork& w, int kind, const double* PL, const double* GD, const double* LOC,
                const int* FLAG);
