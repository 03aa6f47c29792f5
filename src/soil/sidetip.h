// SIDETIP: estimated ultimate unit side friction and unit tip resistance at
// one coordinate X, for a driven pile and for a drilled shaft, where the
// soil data give 0 for them. Called by TABLE F for the top and the bottom of
// every layer; the estimates are printed, never stored.
#pragma once

// code is the soil code of the layer. sflag = 1 when the side pair was
// estimated (the input side friction at X is 0), tflag likewise for the
// tip pair; results in internal units (force per length squared). A lookup
// beyond its curve stores its status (22 to 27) and the call ends at once
// with the outputs set so far; a non-zero status on entry ends it too.
void SIDETIP(int code, double x, int& sflag, double& sdriven, double& sdrilled, int& tflag,
             double& tdriven, double& tdrilled, int& status);
