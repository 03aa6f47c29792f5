// Step 15 of the input echo: TABLE J1 (reduction factors along depth) and
// TABLE J2 (soil movement) as read, and TABLE K, the group reduction factors
// of closely spaced piles with their estimate and, in three dimensions, the
// merge of the Y and Z sets into the pair the p-y curves apply.
#pragma once

// Reads OPTIONS, RFLTAB, SMVDAT, PILEDAT, PSECT and load case 1; writes the
// tables to the output echo file and, with IRFOPT 1 or 3, the factors of
// PILEDAT (RFP1/RFY1 and RFP2/RFY2 from REDFACY/REDFACZ, then in three
// dimensions RFP0/RFY0 the Y set and RFP1/RFY1 the merged pair). With
// IRFOPT 1 or 3 it first refuses, before any table, a two-dimensional group
// needing more plan positions than an estimate holds (status 44) and a pile
// diameter that is not positive (status 43); piles that share a plan
// position get a warning in the echo and runtime files.
void echo_reduction_factors(int& status);
