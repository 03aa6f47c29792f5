// Element stiffness matrices and element out-of-balance vectors of the
// flexible cap for one Newton iteration: flat-shell membrane and Mindlin plate
// with a drilling term, the model's nodal, distributed, concentrated and edge
// springs, and the pile points. Called by SLABAN once per iteration, before
// the loads (SLABLD) and the frontal solver (FRNTSLV).
#pragma once

// For every element in order, at the state u = ASDIS + TSDIS: the element
// matrix into ELSTF (overwritten), minus the elastic and spring forces K u
// added to ELVEC (cleared by the caller), one record of stress matrices and
// Gauss point coordinates to "fort3" at its current position. A Jacobian
// that is not positive stops with status 47 (JACOB2's message), a "fort3"
// write that fails with status 41. The pile points (IPSPR > 0) come last,
// through slab_pile_springs; a pile analysis that leaves a status stops the
// analysis with it.
void SLABSTF(int& status);
