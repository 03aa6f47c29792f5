// The end passes of the cap solver after its load stepping
// (capsol_passes.cpp): the records of a flexibility point, the
// target-deflection comparison, the equivalent-stiffness pass and the result
// pass with TABLE L and the pile tables. Used by CAPSOL; CAPSOL2D shares the
// pieces that say so.
#pragma once
#include "equilib/capwork.h"

// Flexibility point records: ok true for a converged point (then status
// record 1, or 2 with the partial-load warning when the solve gave up the
// rest of its load), false for a failed one.
void write_flexibility_point(const CapWork& w, bool ok);

// The target-deflection comparison of the computed displacement c of the
// controlled degree of freedom (stored in TDCOMP) with the target, with its
// runtime line; false when it ends the solve with status record 10 (the
// search goes on) or, at the last solve of a search, with status record 11
// and TDSTAT -2 (the search ended off its target); true when the
// equivalent-stiffness pass follows. conv, the last converged load
// factor at which c was reached, goes to TGTDEF.reached. Shared by both cap
// solvers.
bool target_deflection_goes_on(double c, double conv);

// The target-deflection comparison (which may end in status record 10) and
// the equivalent-stiffness pass; with TDSTAT below 0 (piles past the ends
// of their curves, the point not estimated) status record 12 alone, no
// result pass; the result pass when TDSTAT is 0;
// writes PAPP (the load at the last converged factor) and UOUT.
void finish_target_deflection(CapWork& w, double* PAPP, double* UOUT, int& status);

// The result pass: TABLE L in the output results, summary, temporary summary
// and compact results files, the cap envelopes, the partial-load warning and
// status record 1 or 2, the TABLE M headings, the pile evaluation with KFLAG
// 1 and the per-pile tables (ENVEWR); NENV + 1 after a plain solve. P takes
// the reported loads.
void result_pass(CapWork& w, int& status);

// The loads at the origin that a report gives beside the displacement of a
// solve with n (3 or 6) degrees of freedom: the load at the last converged
// factor; with a point of definition the loads the piles carry in the last
// converged step (-FC in three dimensions, FC in two), each force given at
// the point taking its given value, and D, L the displacement and the loads
// at the point (offset 0 when the point is the origin; PDORIG, PDORIG2D).
// Shared by the result passes and the target-deflection passes of both cap
// solvers.
void origin_loads(const CapWork& w, int n, double* P, double* D, double* L, int& offset);

// Pieces that the two-dimensional solver's end passes share:
// one record of a flexibility point, the point number n and the first count
// (at most 7) values of v, in the layout of its file (LUNPNT the point
// results, LUNFLX the flexibility points);
void write_point_record(int lun, int n, const double* v, int count);
// the outcome of a result pass by its last converged load factor conv:
// below the full load the partial-load warning in the output results and
// summary files and status record 2 with the percentage, else status record
// 1;
void record_result_outcome(double conv);
// the status record alone of that outcome: 2 with the percentage, or 1;
void record_outcome_status(double conv);
// the equivalent-stiffness pass of a solver with n (3 or 6) degrees of
// freedom: the heading and the n x n cap tangent KC (by columns) to the
// equivalent-stiffness file, then with KFLAG 2 the pile evaluation eval (the
// solver's force vector with its scratch file), the print controls, the
// pile blocks (EQSTWR, or EQSTWR2D for n = 3), KFLAG 0 and the status
// record of its outcome (1, or 2 below the full load).
void run_equivalent_stiffness_pass(CapWork& w, int n, void (*eval)(CapWork& w, int& status),
                                   int& status);
