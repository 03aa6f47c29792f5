// RUNCASES: the analysis stage of a run, the loop over the load cases and
// then the load combinations. For each it writes the headings and progress
// messages, honours stop requests, copies the control values into RUNCTL
// and starts the thread count of the case at 1 (NTHUSE, which its pile
// loops raise and its progress and time lines print; NTHMAX keeps the
// largest of the run), assembles the loads at the cap origin and hands the
// solve to the cap solver; it resets the envelopes before each loop and
// writes them after it when asked, and at the end prints the requested p-y
// curves (TABLE N).
// Called once by the run driver after the input echo.
#pragma once

// ipyprt: the user's p-y print option (the driver's copy of IPYPRT, which it
// clears for the analysis); stored back into IPYPRT at the end. On return
// the status word is 0 (completed), 4 (stop request) or the code a solver
// or a writer stored.
//
// The flexible cap (ISLAB > 0) is the three-dimensional solver's: a
// two-dimensional run keeps its rigid cap and writes one warning to the
// runtime file at the start.
void RUNCASES(int& ipyprt, int& status);
