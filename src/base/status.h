// Run status codes of the engine's own failures (the codes of the analysis
// itself, 3 to 35, are set where they are detected). The fatal message block
// that names what failed is written by textout/fatal.h.
#pragma once
enum : int {
  IRS_OK = 0,
  IRS_STOP = 4,      // stop requested through the stop file
  IRS_NAMES = 40,    // "Names.dat" missing, unreadable or short
  IRS_FILE = 41,     // a named file cannot be opened or written
  IRS_EOF = 42,      // the input data file ends early
  IRS_VALUE = 43,    // a value that cannot be read or used
  IRS_RANGE = 44,    // a count or reference outside its range
  IRS_BUSY = 45,     // ITARNO called while a run is in progress
  IRS_SLAB = 47,     // the flexible-cap analysis cannot go on
};

// The status word read and stored from any thread (inside the parallel pile
// loops several solvers may test or set it at once).
int load_status(int& status);
void store_status(int& status, int code);
