// Run status codes of the engine's own failures (the codes of the analysis
// itself, 3 to 35, are set where they are detected), and the fatal message
// block that names what failed.
#pragma once
#include <initializer_list>
#include <string_view>

enum : int {
  IRS_OK = 0,
  IRS_STOP = 4,      // stop requested through the stop file
  IRS_NAMES = 40,    // "Names.dat" missing, unreadable or short
  IRS_FILE = 41,     // a named file cannot be opened or written
  IRS_EOF = 42,      // the input data file ends early
  IRS_VALUE = 43,    // a value that cannot be read or used
  IRS_RANGE = 44,    // a count or reference outside its range
  IRS_BUSY = 45,     // ITARNO called while a run is in progress
  IRS_NOTBUILT = 46, // an option this version cannot analyse
};

// Stores code in the status word (when it is still 0) and writes a
// "**** FATAL ERROR ****" block with the given lines to the runtime file,
// or to standard error when the runtime file is not open.
void FATALMSG(int& status, int code, std::initializer_list<std::string_view> lines);

// Turns a failed report write into status 41 with its message; returns the
// status.
int WFAILCHK(int& status);
