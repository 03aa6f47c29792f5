// Element stiffness matrices and element out-of-balance vectors of the
// flexible cap for one Newton iteration: flat-shell membrane and Mindlin plate
// with a drilling term, the model's nodal, distributed, concentrated and edge
// springs, and the pile points. Called by SLABAN once per iteration, before
// the loads (SLABLD) and the frontal solver (FRNTSLV).
#pragma once

// The pile springs of one element, supplied by the caller that couples the
// cap to its piles: adds the pile points held by element ielem to its matrix
// ek (NEVAB x NEVAB by columns from slot 1) and to its vector of ELVEC, and
// may store a status. Called by SLABSTF after the model's own springs, for
// every element, when IPSPR > 0, NCTSTI > 0 and a function is installed.
using SlabPileFn = void (*)(int ielem, double* ek, int& status);
extern SlabPileFn slab_pile_springs;

// For every element in order, at the state u = ASDIS + TSDIS: the element
// matrix into ELSTF (overwritten), minus the elastic and spring forces K u
// added to ELVEC (cleared by the caller), one record of stress matrices and
// Gauss point coordinates to "fort3" at its current position. A Jacobian
// that is not positive stops with status 47 (JACOB2's message), a "fort3"
// write that fails with status 41.
void SLABSTF(int& status);
