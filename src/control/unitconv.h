// UNITCONV: the stage of the run driver that turns the input records from
// the units of the input data file (feet, millimetres) to the analysis units
// (inches or metres), once, after the input is read.
#pragma once

// Converts, once per run right after the input is read, the lengths given
// in feet, the section values given in millimetres and the unit weights and
// strengths given per cubic and square foot, in place. Reads OPTIONS; writes
// the input records and NPILE of PILEDAT and NPYCS of PYCURV. No failure.
void UNITCONV();
