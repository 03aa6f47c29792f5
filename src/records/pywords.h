// PYWORDS: per-pile words that the p-y generation leaves for the soil
// lookups and the pile-cap solvers. Each pile's word is written only by the
// thread that analyses the pile.
#pragma once
#include "records/capacity.h"

struct PywordsRec {
  double XGS[MXPSLT + 1]; // X of the ground surface at the pile (head X + GROUND)
  // Appended by the p-y generation (cleared at the start of every run):
  double PCAP[MXPSLT + 1];              // p of the cap's own p-y curve at node 1 (ICAP = 1)
  double EQDTOP[MXPSLT + 1][MXLAY + 1]; // equivalent depth of the top of layer L
  double PUINT[MXPSLT + 1][MXLAY + 1];  // ultimate resistance integrated over layer L
};

extern PywordsRec PYWORDS;
