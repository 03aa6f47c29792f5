// The one exported entry point of the engine library: ITARNO(12) runs the
// analysis named by "Names.dat" in the current directory and returns the run
// status; any other argument returns 1 and touches nothing.
#pragma once

extern "C" int ITARNO(int code);
