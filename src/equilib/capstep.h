// The guards of the load stepping that both rigid-cap solvers (CAPSOL,
// CAPSOL2D) share. The load factor TCUR starts at the first increment DTINC
// and rises to exactly 1; a failed step halves the increment DTCUR and the
// rest of the load is given up once the increment falls below DTMIN, or
// below DTLEAST whatever DTMIN says. Input values that would make either
// loop endless are caught here.
#pragma once

struct CapWork;

// The load factor that ends the stepping after an abandoned load: 1.1 as a
// float (any value above 1 would do).
constexpr double TABANDON = 1.100000023841858;

// Whether the first increment can carry the load to the full load: a
// positive number. Zero, a negative value or NaN would never reach 1; the
// solvers then refuse the solve before any step.
bool load_increment_usable(double dtinc);

// After a failed step: whether the halved increment dtcur gives the rest of
// the load up. It does below the larger of dtmin and DTLEAST (a smaller
// increment could take more than MXSTEP steps to the full load, and a dtmin
// of 0 or less would halve for ever; an increment short of dtmin by no more
// than EPS14, rounding, is not below it) and when the retried factor
// tcur - dtcur would not lie above the last converged factor conv or would
// equal tcur.
bool load_given_up(double dtcur, double tcur, double conv, double dtmin);

// After a converged step: whether the raised factor tcur (at most 1) failed
// to rise above the converged factor conv, an increment lost in rounding,
// so that the stepping would never end; the load is then given up.
bool load_factor_stalled(double tcur, double conv);

// The bookkeeping after a load step of n (3 or 6) cap degrees of freedom,
// the same in both solvers. A converged step (ok) adds its displacement sum
// S to the converged displacement Uc, takes Uc as U, keeps the cap forces
// and the passive load of its last iteration (FC, FPYC, FPZC, FPPOSC) for
// the result pass, records TCUR as the
// converged factor CONV and raises TCUR by DTCUR: past 1 the last step is
// clipped to the full load with the part left (1 - CONV) as its increment,
// so that a failure of it halves that part and retries above CONV, or the
// stepping completes (CAP_COMPLETED) once
// the full load has converged; a factor that no longer rises (load_factor_stalled)
// gives the load up. A failed step halves DTCUR and returns U to Uc; the
// retried step keeps its number and lowers TCUR by the new DTCUR, unless
// load_given_up gives the rest of the load up. Giving up writes the warning of
// its cause (warn_load_abandoned with IAERR), sets TCUR to TABANDON and ending to
// CAP_ABANDONED.
void end_load_step(CapWork& w, int n, bool ok);

// After the stepping, before the passes that report the solve: the state of
// the last converged step (the whole load once the stepping completed),
// whatever a failed attempt beyond it left. The passes evaluate the piles at
// its displacement Uc, which the stepping leaves in U; here what acts along
// the piles returns to the converged factor CONV (step_pile_loads). A solve
// that took no step (CONV 0) is the state under no load: the soil at rest
// and no distributed load.
void take_converged_state(CapWork& w);

// Whether v[first .. last] are all numbers (neither infinite nor NaN). A
// load, a pile or an input value that carries the cap forces, the tangent
// or the increment beyond the range of the numbers makes the iteration
// fail by the solver's own paths (a failed step, a singular matrix) before
// anything of it is printed.
bool finite_values(const double* v, int first, int last);

// Whether the norms of the last increment (increment, total, largest
// component) are all numbers: a finite increment of more than about 1e154
// overflows its norm.
bool finite_norms(const CapWork& w);
