// Envelope resets: the case loop calls one of these before the first load
// case and again before the first load combination, together with NENV = 1,
// so that the next result pass starts the envelopes from its own values.
#pragma once

// Three dimensions: the four cap envelopes of CAPENV (six values each),
// columns 1-26 of PHMIN and PHMAX and every quantity at the node entries
// 0..NINC of APMIN and APMAX (every entry of a pile whose property is out of
// range), for piles 1..NPILE. The pile arrays are left alone when NPILE is 0
// (and never touched beyond the pile capacity).
void ENVRST();

// Two dimensions: the first three values of each cap envelope, columns 1-7
// and 14-20 of PHMIN and PHMAX and, as ENVRST, the node entries of APMIN
// and APMAX, for piles 1..NPILE.
void ENVRST2D();
