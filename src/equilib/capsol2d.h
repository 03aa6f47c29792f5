// CAPSOL2D, the rigid pile cap of a two-dimensional run: for one load case,
// load combination or estimation point it finds the three cap
// displacements (vertical, horizontal, rotation in the plane) at which the
// pile-row reactions, carried to the cap origin, balance the applied loads.
// The load is applied in steps of a load factor TCUR that rises to exactly
// 1; each step is solved by Newton iterations on the cap displacement, with
// the cap force vector FVEC2D and a tangent from six more FVEC2D
// evaluations at perturbed displacements, inverted by cofactors; a step
// that does not converge within MAXITF iterations is retried with half the
// increment, and the rest of the load is given up when the increment falls
// below DTMIN. After the stepping the solver copies the pile warnings,
// writes the solve's record in the case status file and runs the result
// pass (TABLE L and the pile results), the equivalent-stiffness pass of a
// target-deflection point, or the records of a flexibility point. Called by
// the case loop RUNCASES once per solve of a two-dimensional run.
//
// Vectors are double[7] of the case loop, used from slot 1 to 3: vertical
// translation X (positive downward), horizontal translation Y, rotation
// about Z; loads alike (vertical force, horizontal force, moment). F is the
// summed pile reactions, so the residual is P - F.
#pragma once

struct CapWork;

// kind: 0 a load case, otherwise a load combination. work: receives the p-y
// print option IPYPRT, which the solver then clears for the rest of the
// solve (the case loop restores it). PAPP, UOUT: written only in
// target-deflection mode (TGTDEF.TDMODE 1), with the load of the last
// iteration and the cap displacement. P: the full load at the cap origin.
// PL, GD, LOC, FLAG: the point of definition of a load case with LCKIND >
// 0 (given loads, given displacements used at every load level as given,
// coordinates X, Y and flags, all from slot 1); the passive resistance on
// the cap applies with ICAP exactly 1 (any other ICAP applies none).
//
// Reads RUNCTL, PNTCTL, TGTDEF, LOADCASE.ILC; writes ASTATE, ENVCTL, CAPENV,
// the pile results (through the pile routines in the result pass), TGTDEF
// (TDCOMP, TDSTAT) and the text files of the solve. KFLAG stays 1 after the
// result pass of an ordinary solve and is 0 after every other outcome.
//
// Failures: a stop request at an iteration (status 4) and a status word set
// by a pile evaluation return at once, without a case status record; a pile
// warnings or scratch file that cannot be opened gives status 41. A solve
// that does not converge, a singular cap matrix (a determinant of at most
// 1e-14, or one that is not a number) and a load increment DTINC that is
// not positive are outcomes of the solve, not failures: they are written to
// the case status file and the status word stays 0.
void CAPSOL2D(int kind, int& work, int& status, double* PAPP, double* UOUT, const double* P,
              const double* PL, const double* GD, const double* LOC, const int* FLAG);

// ---- Pieces of CAPSOL2D (capsol2d_trace.cpp, capsol2d_passes.cpp), used by
// it and its tests ----
// They work on the solver's state in a CapWork (equilib/capwork.h)
// with the vectors in slots 1..3 and the 3 x 3 tangent K and its saved copy
// KC by columns in slots 1..9.

// The progress message of an iteration, in one of three forms: a plain
// solve or the total-load point; a target-deflection point (" POINT:"); any
// other estimation point (" DOF:").
void write_progress_2d(const CapWork& w);

// Solver dump file: the empty record and the iteration number (after the
// residual); the three rows of the tangent before symmetrisation; the
// vectors of the iteration after the update (7E18.10 records).
void write_dump_iteration_2d(const CapWork& w);
void write_dump_tangent_2d(const CapWork& w);
void write_dump_vectors_2d(const CapWork& w);

// The pile warnings of the last base evaluation: a summary per counter
// above 0 and the copy of the pile warnings file (its first three records
// per counted pile, or up to its end when it holds fewer); IAERR = 3.
void write_pile_warnings_2d(int& status);

// The end phase after the stepping: the pile warnings, the outcome in the
// case status file and, by the kind of solve, the records of a flexibility
// point, the target-deflection comparison with the equivalent-stiffness
// pass, or the ordinary results. first: no load step converged.
void finish_solve_2d(CapWork& w, bool first, double* PAPP, double* UOUT, int& status);

// The point of definition of a solve whose point lies away from the
// origin: its coordinates, the loads and the displacement there, and the
// given-value markers of the headings.
struct CapPoint2 {
  const double* LOC;
  double L[4], D[4];
  char LM[3], DM[3];
};

// TABLE L of the solve: the loads P and the displacement U at the origin in
// the output results, runtime (the iteration count), temporary summary,
// output summary and compact results files; with a point, its block first,
// in the output results and summary files.
void write_table_l_2d(const double* P, const double* U, int iteration,
                      const CapPoint2* point = nullptr);
