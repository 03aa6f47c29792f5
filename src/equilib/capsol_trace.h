// The trace of the cap solver's load stepping (capsol_trace.cpp): the
// runtime lines, progress messages and solver dump records of each step and
// iteration, the warnings of the stepping and the copy of the pile warnings,
// and the opening of the solver's working files. Used by CAPSOL and the load
// step bookkeeping; CAPSOL2D shares the pieces that say so.
#pragma once
#include "equilib/capfree.h"
#include "equilib/capwork.h"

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

// The matrix inv that an iteration hands to its inversion, for the
// singular-matrix warning: while the attempt at the load step has found no
// freedom without stiffness (w.nostiff 0), its freedoms without stiffness
// and their likely cause, from the pile counters of the iteration's force
// evaluation (ASTATE); a matrix that holds every freedom sets w.held.
void note_cap_matrix(CapWork& w, const CapMatrix& inv, int nf);

// Warnings of the stepping: a singular cap matrix, with the freedoms of
// the cap (nf of them) that the attempt found without stiffness
// (w.nostiff; none when 0) and their likely cause (w.cause); an abandoned
// load, by the cause IAERR; a load increment that is not a positive number.
void warn_singular_cap_matrix(const CapWork& w, int nf);
void warn_load_abandoned(int iaerr);
void warn_unusable_increment(double dtinc);

// The pile warnings of the last force evaluation with warnings on: the
// summary of each counter that is above 0 and the copy of the pile warnings
// file into the output results and runtime files; sets IAERR = 3 (and TDSTAT
// = -1 in target-deflection mode). Status 41 when the warnings file cannot
// be opened for reading.
void write_pile_warnings(int& status);

// The copy of the first n records of the pile warnings file (a file that
// holds fewer is copied up to its end) into the output results and runtime
// files, each record in 256 columns, then TDSTAT = -1 in target-deflection
// mode; status 41 when the file cannot be opened for reading. Shared by both
// cap solvers.
void copy_pile_warnings(long n, int& status);

// Opens a working file of the cap solver anew (mode STR_TEXT or STR_READ);
// a file that cannot be opened gives status 41 with a message naming it.
// Returns the status.
int open_solver_file(int lun, int mode, int& status);

// The pile warnings file opened for the force evaluation of an iteration
// and emptied, so that after it the file holds that evaluation's warnings
// only (none when no pile passed a limit), whatever an earlier iteration
// wrote. Fails as open_solver_file.
int open_pile_warnings(int& status);
