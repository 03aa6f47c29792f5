// The names of "Names.dat": the version text of the banner and the names of
// the 23 files of a run, as fixed-length blank-padded fields.
#pragma once
#include "records/capacity.h"

struct FnamesRec {
  char VERSN[12];   // record 1: version text of the banner
  char REC2[LNAME]; // records 2 to 4: read, not used
  char REC3[LNAME];
  char REC4[12];
  char NAMES[NNAMES][LNAME]; // NAMES[r-1] holds record r (5..27 used)
  int allread;               // 1 once this run has read all 27 records
};

// The file that names every file of a run, in the current directory.
inline constexpr char NAMESDAT[] = "Names.dat";

extern FnamesRec FNAMES;
