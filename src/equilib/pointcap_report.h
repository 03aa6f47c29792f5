// The records that the point of definition and the passive resistance on
// the cap add to the reports of both cap solvers: the solver dump records of
// the augmented system, the point blocks of TABLE L and the table of the
// passive resistance. Written by CAPSOL and CAPSOL2D during their
// iterations and result passes.
#pragma once

// The dump bookkeeping of the augmented system of one solve: the sum of the
// solutions over the current load step and its value at the last converged
// step.
struct PdDump {
  double YS[13]; // this step (three dimensions: terms 7..12 the latest solution)
  double YC[13]; // as the last converged step left it
};

// A new load step clears the step's sum; a converged step adds it to the
// converged value; after the update of an iteration add takes the solution
// y of its 2n values (n = 6 keeps the latest loads at the point in terms 7
// to 12, n = 3 sums them as well).
void pd_dump_step(PdDump& d);
void pd_dump_converged(PdDump& d);
void pd_dump_add(PdDump& d, const double* y, int n);

// Solver dump file: the rows of the augmented matrix A of n (6 or 3)
// freedoms before its inversion, ("SE ",I2,12E13.5) in three dimensions,
// ("SE  ",I1,7E18.10) in two.
void pd_dump_matrix(const double* A, int n);

// Solver dump file after the update: the solution y, the right-hand side
// b, the step's sum, the solve's sum, the sum of b and f (negated in three
// dimensions) and f, one record each ("DDUV ", "DFUV ", "UDUV ", "DUV  ",
// "FFUV ", "RUV  "), 12E13.5 in three dimensions, 7E18.10 in two.
void pd_dump_vectors(const PdDump& d, const double* y, const double* b, const double* f, int n);

// The point blocks of TABLE L of a three-dimensional solve: the point's
// coordinates LOC, the loads L and the displacement D there, to the file
// lun, with the given-value markers LM, DM (GUMARK) in the headings when
// marks is set (the output results file) and without them otherwise (the
// output summary file).
void point_blocks(int lun, const double* LOC, const double* L, const double* D, const char* LM,
                  const char* DM, bool marks);

// The point block of TABLE L of a two-dimensional solve, with its markers,
// to the file lun (the output results and summary files alike).
void point_blocks_2d(int lun, const double* LOC, const double* L, const double* D, const char* LM,
                     const char* DM);

// The passive resistance of a three-dimensional solve: its magnitudes along
// Y and Z and the position of its resultant; the table to the output
// results and summary files unless IPRINT < 0, the compact line always.
void passive_table(double fy, double fz, double pos);

// The passive resistance of a two-dimensional solve: the horizontal force
// and the position; the table unless IPRINT < 0, the compact line always.
void passive_table_2d(double fh, double pos);
