// Storage of the per-pile words of the p-y generation (PYWORDS: PCAP,
// EQDTOP, PUINT, XGS), written by the criteria inside the parallel pile loops.
#include "records/pywords.h"

PywordsRec PYWORDS{};
