// The section readers of RDINPUT, one per section of the input data file,
// called in the order of the file. Each reads its header line and records
// through the field readers (control/rdfields.h), takes the status word
// and returns at once when it is not 0.
#pragma once

void read_control_options(int& status);       // section 1, control options; opens the curve file,
                                              // sets the unit captions and column titles
void read_pile_cap(int& status);              // section 2, pile cap
void read_load_cases(int& status);            // section 3, load cases
void read_load_combinations(int& status);     // section 4, load combinations
void read_distributed_load_sets(int& status); // section 5, sets of distributed load
void read_arrangement(int& status);           // section 6, arrangement of pile groups
void read_pile_properties(int& status);       // section 7, pile properties
void read_cross_sections(int& status);        // section 8, cross sections
void read_soil_layers(int& status);           // section 9, soil layers
// After section 9: a number of cycles below 1 under the cyclic loading of a
// case or combination is refused (43, naming its line and field) when a
// soil layer's curves use it (soil codes 3 and 10).
void refuse_cycles_below_one(int& status);
void read_optional_sections(int& status);     // sections 10 to 20, present as the options ask
