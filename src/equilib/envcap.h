// The pile-cap load and displacement envelopes (CAPENV), updated by the
// result pass of every plain solve.
#pragma once

// Widens the envelopes with the loads P and displacements U at the origin
// (6 values each, from slot 1). While NENV of ENVCTL is 1 (the first result
// pass after a reset) the envelopes first start from these values. The
// envelopes hold signed values: a load that is always positive has its
// smallest value as minimum, not zero.
void ENVCAP(const double* P, const double* U);

// The same for the three loads and displacements of a two-dimensional run
// (values 1 to 3 of each envelope).
void ENVCAP2D(const double* P, const double* U);
