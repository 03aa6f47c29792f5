// The driver of one finite-element analysis of the flexible cap: the file
// list "gslab.dat", the cap model file and the cap's own reports, the load
// stepping with Newton iterations, step halving and the reports of every
// converged step. Called by the flexible-cap entry of the run, and usable on
// its own on a cap model file.
#pragma once

// Reads the five names of "gslab.dat" (current directory; line 1 unused,
// then the cap model file, the cap listing file, the cap step data file and
// the cap log file, each up to 256 characters), opens the model file read
// only and the three reports, the iteration trace file "slabtrace.txt" and
// the scratch files "fort2", "fort3", "fort4" in the current directory, runs
// the analysis (slab_run) and closes what it opened. A report whose name is
// that of a text file the run holds open (the run's echo, results and
// summary files when the run's flexible-cap entry wrote "gslab.dat") is not
// opened again: the analysis appends to the run's stream, from a fresh line.
// Status 0 when the analysis completed or ended orderly below the smallest
// increment; 41 when a file cannot be opened or written; 47 when the
// analysis cannot go on (its message in the cap listing file, one line in
// the runtime file); the status of a pile analysis that stopped it.
void SLABAN(int& status);

// The analysis itself, on files the caller has opened on the streams of
// SLABFILES (the cap model file read only) and with the scratch files open:
// reads and checks the model, steps the load factor from TINI + DT to TEND,
// reports each converged step, ends the step data with "END_STEP_DATA" and,
// after a converged step, tabulates the pile heads (SLABPIL). Closes the cap
// model file and releases the work arrays at the end.
void slab_run(int& status);
