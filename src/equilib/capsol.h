// CAPSOL, the rigid pile cap of a three-dimensional run: for one load case,
// load combination or estimation point it finds the six cap displacements at
// which the pile-head forces, carried to the cap origin, balance the applied
// loads. The load is applied in steps of a load factor TCUR that rises to
// exactly 1; each step is solved by Newton iterations on the cap
// displacement (FVEC, STIFF, GJINV); a step that does not converge within
// MAXITF iterations is retried with half the increment, and the rest of the
// load is given up when the increment falls below DTMIN. After the stepping
// the solver copies the pile warnings, writes the solve's record in the case
// status file and runs the result pass (TABLE L, the pile results), the
// equivalent-stiffness pass of a target-deflection point, or the records of
// a flexibility point. Called by the case loop RUNCASES once per solve.
//
// Vectors are double[7] used from slot 1, in the order translation X
// (vertical, positive downward), Y, Z, rotation about X, Y, Z; loads alike
// (forces, then moments). The cap force F is the force of the piles on the
// cap, so the residual is -(P + F).
#pragma once
#include "textout/layout.h"

#include <initializer_list>
#include <string_view>

// kind: 0 a load case, otherwise a load combination. work: not used.
// PAPP, UOUT: written only in target-deflection mode (TGTDEF.TDMODE 1), with
// the load of the last iteration and the cap displacement. P: the full load
// at the cap origin on entry; on return the load the solve reports (the
// converged fraction of it). PL, GD, LOC, FLAG: the point of definition
// of a load case with LCKIND > 0 (given loads, given displacements,
// coordinates, freedom flags); every iteration overwrites GD with its entry
// values times the load factor, the end of the stepping with the converged
// factor. The passes after the stepping report the state of the last
// converged step (take_converged_state): its displacement, soil movement,
// reduction factors and given displacements, also after a load given up.
// The passive resistance on the cap applies with ICAP > 0, as an equivalent
// load (ICPEQV 0) or through the cap as an extra pile (ICPEQV 1). With the
// flexible cap (ISLAB > 0) the whole solve goes to FLEXCAP with the unscaled
// load P (no case status record; its status is returned).
//
// Reads RUNCTL, PNTCTL, TGTDEF, LOADCASE.ILC; writes ASTATE, ENVCTL, CAPENV,
// the pile results (through the pile routines in the result pass), TGTDEF
// (TDCOMP, TDSTAT) and the text files of the solve.
//
// Failures: a stop request at an iteration (status 4) and a status word set
// by a pile evaluation return at once, without a case status record and
// with KFLAG as it was; a pile warnings or scratch file that cannot be opened
// gives status 41. A solve that does not converge, a singular cap matrix and
// a load increment DTINC that is not positive are outcomes of the solve, not
// failures: they are written to the case status file and the status word
// stays 0. KFLAG is 0 on every other return.
void CAPSOL(int kind, int& work, int& status, double* PAPP, double* UOUT, double* P,
            const double* PL, double* GD, const double* LOC, const int* FLAG);
