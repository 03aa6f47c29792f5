// The progress message of the flexible-cap analysis: while a slab is solved,
// the progress file shows its load case or combination, load step and
// iteration, as the rigid-cap solver's message does, so that a long analysis
// is seen to be alive. Called by SLABAN before each iteration.
#pragma once

// Rewrites the progress file (record 13 of "Names.dat", when the run names
// one) with the two-record message of the rigid-cap solver's iterations:
// "- ANALYSIS FOR LOAD CASE " I3 "/" I3 " (" I2 "/" I2 " proc.)" (LOAD COMB
// for a combination; the case or combination, their count, the threads in
// use and the processors), then " STEP:" I5 " TCUR:" F10.4 " ITERATION:" I5
// with the slab's load step ISTEP, its load factor TCUR and the iteration
// about to be made (ITER + 1), then an empty record. A progress file that
// cannot be opened or written gets nothing and the analysis goes on.
void slab_progress();
