// The section readers of RDINPUT, one per section of the input data file,
// called in the order of the file. Each reads its header line and records
// through the free-format reader (textout/freeread.h), takes the status word
// and returns at once when it is not 0.
#pragma once

void RDOPTS(int& status);   // section 1, control options; opens the curve file,
                            // sets the unit captions and column titles
void RDCAP(int& status);    // section 2, pile cap
void RDCASES(int& status);  // section 3, load cases
void RDCOMBS(int& status);  // section 4, load combinations
void RDDLSET(int& status);  // section 5, sets of distributed load
void RDARRNG(int& status);  // section 6, arrangement of pile groups
void RDPPROP(int& status);  // section 7, pile properties
void RDXSECT(int& status);  // section 8, cross sections
void RDLAYER(int& status);  // section 9, soil layers
void RDOPTSEC(int& status); // sections 10 to 20, present as the options ask
