// The cap force vector and its tangent stiffness: the sums over all piles of
// the pile-head forces and pile-head tangents carried to the cap origin.
// These two loops are the hot path of every three-dimensional solve (the
// rigid-cap solver CAPSOL and its result and equivalent-stiffness passes);
// each is one statically scheduled parallel loop over the piles.
//
// Determinism: every pile's contribution goes to a slot of its own and the
// slots are added in pile order after the loop, and every text a pile
// evaluation writes (pile warnings, no-closure and soil-lookup warnings) is
// captured per pile and written in pile order after the loop; F, K and the
// files are therefore the same, bit for bit, for any thread count.
//
// Vectors are double[7] and 6 x 6 matrices double[37] by columns, from slot
// 1 (base/numeric.h).
#pragma once

// The evaluation seam of the cap solver: FVEC and STIFF reach the pile heads
// only through these two pointers, which hold TOPFVEC and TOPSTIFF
// (pile/topforce.h). A test may put a double of the same signature in their
// place to drive the solver without the pile analyses, and must restore
// them afterwards. Both are called on several threads at once.
struct CapevalRec {
  void (*HEADF)(int pile, double* F, const double* u, int& status);
  void (*HEADK)(int pile, double* K, const double* u, const double* v, int iter, int mode,
                int& status);
};
extern CapevalRec CAPEVAL;

// F = sum over piles i = 1..NPILE of TFORCE(i) * h(i), h(i) the head forces
// of pile i at the head displacement TDISP(i) * U. Each pile is evaluated
// with a status word of its own: a pile whose evaluation sets it adds
// nothing to F, and after the loop the status word takes the code of the
// lowest-numbered such pile. Threads: NTHREAD with RUNCTL.NTHRD and NPILE
// items; the elapsed time is added to RUNTIM.TPAR. Returns at once (F
// untouched) when status is not 0 on entry.
void FVEC(double* F, const double* U, int& status);

// K = sum over piles of TFORCE(i) * Kh(i) * TDISP(i), Kh(i) the head tangent
// at TDISP(i) * U; dU (the cap increment of the previous iteration, cap
// axes), the iteration number and the curve mode are handed to the tangent,
// which sizes its difference steps with them. Every pile is added whatever
// its status; the status word then takes the code of the lowest-numbered
// pile that set one. The elapsed time goes to RUNTIM.TPAR while KFLAG is 0,
// else to RUNTIM.TPRT. Returns at once when status is not 0 on entry.
void STIFF(double* K, const double* U, const double* dU, int iter, int mode, int& status);

// The pile loops of FVEC and STIFF for a parallel region that the caller
// opens (the cap solver runs the force vector and the tangent of one
// iteration in one region, its checks between them on one thread of the
// team). force_piles and tangent_piles are worksharing loops of the team
// (static split, each pile's contribution and status in its own slot, its
// text captured), each ending with the team's barrier; force_total and
// tangent_total, on one thread after them, write the captured text in pile
// order and give F or K and the status exactly as FVEC and STIFF do.
// pile_loop_threads is the team size, NTHREAD with RUNCTL.NTHRD and NPILE
// items (it raises NTHUSE and NTHMAX).
int pile_loop_threads();
void force_piles(const double* u);
void force_total(double* F, int& status);
void tangent_piles(const double* u, const double* v, int iter, int mode);
void tangent_total(double* K, int& status);
