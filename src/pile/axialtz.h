// The axial load-transfer (t-z) solution of one pile for a given head
// movement, on the work record that TZPILE and QWTIP fill
// (soil/loadtransfer.h). Called by AXIAL.
#pragma once
#include "records/capacity.h"
#include "soil/loadtransfer.h"

// The solution for head movement x, started from the property's LSMOVE
// table: node movements and forces into axw and axq (slots 4 .. NINC + 4).
// Outside the table the single iteration from its end point stands. Gives
// up after 25 updates (IAERR = 4, the last pass stays). A rigidity of 0 or
// less met on the way is status 43.
void TZSOLVE(int pile, int prop, double x, int& status, TzworkRec& w, double (&axw)[MXNODE + 1],
             double (&axq)[MXNODE + 1]);
