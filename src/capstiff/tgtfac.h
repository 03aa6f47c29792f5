// The load factor of the next solve of a target-deflection point: a straight
// line through two of the (displacement, load factor) pairs that the point's
// solves have gathered in TGTDEF, at the target displacement. Called by the
// case loop before each solve of a target-deflection search that holds no
// pair or two pairs or more (with one pair the loop itself uses 1.0).
#pragma once

// Reads NTDP, TDDISP, TDFACT and TDTARG; writes TDFAC. No pair gives 0.
// With two pairs or more the newest pair is first moved into its place so
// that the pairs stay in ascending order of load factor (pairs of equal
// factor keep their order, the newest after them); then the two pairs whose
// displacements bracket the target are used, the first two when the target
// lies at or before the first displacement, the last two when at or beyond
// the last (extrapolation), before and beyond along the way the
// displacement goes from the first pair to the last (towards the target
// when they lie level), so that a search towards a negative displacement is
// the mirror image of one towards a positive one. Two chosen pairs with the
// same displacement give the factor of the later pair and a warning in the
// runtime file. One pair leaves TDFAC as it is.
void TGTFAC();
