// The working state of one CAPSOL call and the pieces of the solve that
// write text or run the passes after the stepping (capsol_report.cpp): the
// runtime, progress and solver dump records of the stepping, its warnings,
// the copy of the pile warnings, the records of a flexibility point, the
// target-deflection comparison, the equivalent-stiffness pass and the result
// pass with TABLE L. Used by CAPSOL; CAPSOL2D and its reports share the
// work record, the stepping records and the pieces below that say so.
#pragma once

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
  int cmode;   // curve mode of the tangent: 1 with soil movement
};

// Runtime file: "GLOBAL ITERATIONS" at entry, the step line, the iteration
// lines after the update.
void write_iterations_heading();
void write_step_line(const CapWork& w);
void write_iteration_lines(const CapWork& w);

// Progress message: form 0 the iteration, 1 a step outcome ("COMPLETED"
// with TCUR), 2 the end of the stepping ("COMPLETED" without TCUR).
void write_progress(const CapWork& w, int form);

// Solver dump file: the iteration number and the rows of the tangent before
// symmetrisation (after the residual); the iteration's vectors (after the
// update).
void write_dump_tangent(const CapWork& w);
void write_dump_vectors(const CapWork& w);

// Warnings of the stepping: a singular cap matrix; an abandoned load, by the
// cause IAERR; a load increment that is not a positive number.
void warn_singular_cap_matrix();
void warn_load_abandoned(int iaerr);
void warn_unusable_increment(double dtinc);

// The pile warnings of the last force evaluation with warnings on: the
// summary of each counter that is above 0 and the copy of the pile warnings
// file into the output results and runtime files; sets IAERR = 3 (and TDSTAT
// = -1 in target-deflection mode). Status 41 when the warnings file cannot
// be opened for reading.
void write_pile_warnings(int& status);

// Flexibility point records: ok true for a converged point (then status
// record 1), false for a failed one.
void write_flexibility_point(const CapWork& w, bool ok);

// The target-deflection comparison of the computed displacement c of the
// controlled degree of freedom (stored in TDCOMP) with the target, with its
// runtime line; false when it ends the solve with status record 10, true
// when the equivalent-stiffness pass follows. Shared by both cap solvers.
bool target_deflection_goes_on(double c);

// The target-deflection comparison (which may end in status record 10) and
// the equivalent-stiffness pass, or the result pass when TDSTAT <= 0;
// writes PAPP and UOUT.
void finish_target_deflection(CapWork& w, double* PAPP, double* UOUT, int& status);

// The equivalent-stiffness pass: the cap tangent to the equivalent-stiffness
// file, the pile evaluation with KFLAG 2, status record 1.
void equivalent_stiffness_pass(CapWork& w, int& status);

// The result pass: TABLE L in the output results, summary, temporary summary
// and compact results files, the cap envelopes, the partial-load warning and
// status record 1 or 2, the TABLE M headings, the pile evaluation with KFLAG
// 1 and the per-pile tables (ENVEWR); NENV + 1 after a plain solve. P takes
// the reported loads.
void result_pass(CapWork& w, int& status);

// Pieces that the two-dimensional solver's reports share:
// the copy of the first n records of the pile warnings file (a file that
// holds fewer is copied up to its end) into the output results and runtime
// files, each record in 256 columns, then TDSTAT = -1 in target-deflection
// mode; status 41 when the file cannot be opened for reading;
void copy_pile_warnings(long n, int& status);
// one record of a flexibility point, the point number n and the first
// count (at most 7) values of v, in the layout of its file (LUNPNT the
// point results, LUNFLX the flexibility points);
void write_point_record(int lun, int n, const double* v, int count);
// the outcome of a result pass by its last converged load factor conv:
// below the full load the partial-load warning in the output results and
// summary files and status record 2 with the percentage, else status
// record 1;
void record_result_outcome(double conv);
// the equivalent-stiffness pass of a solver with n (3 or 6) degrees of
// freedom: the heading and the n x n cap tangent KC (by columns) to the
// equivalent-stiffness file, then with KFLAG 2 the pile evaluation eval
// (the solver's force vector with its scratch file), the print controls,
// KFLAG 0 and status record 1 (equivalent_stiffness_pass is the three-dimensional one).
void run_equivalent_stiffness_pass(CapWork& w, int n, void (*eval)(CapWork& w, int& status),
                                   int& status);

// Opens a working file of the cap solver anew (mode STR_TEXT or STR_READ);
// a file that cannot be opened gives status 41 with a message naming it.
// Returns the status.
int open_solver_file(int lun, int mode, int& status);
