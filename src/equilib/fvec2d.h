// FVEC2D, the cap force vector of a two-dimensional run: for a displacement
// of the rigid pile cap, the summed reactions of all pile rows at the cap
// origin, each row counted NOPILE times. It is the inner loop of the
// two-dimensional cap solver (seven evaluations per iteration: the base and
// the six of the finite-difference tangent) and serves its result and
// equivalent-stiffness passes, where the pile routines store their results
// (KFLAG 1) or equivalent stiffnesses (KFLAG 2). One statically scheduled
// parallel loop over the piles.
//
// Determinism: every pile's contribution goes to a slot of its own and the
// slots are added in pile order after the loop, and every text a pile
// evaluation writes (pile warnings, no-closure and soil-lookup warnings) is
// captured per pile and written in pile order after the loop; F and the
// files are the same, bit for bit, for any thread count.
//
// Vectors are double[4] (3 x 3 matrices double[10], by columns), used from
// slot 1 (base/numeric.h): displacements (uX vertical, positive
// downward; uY; rotation about Z), forces (FX, FY, MZ).
#pragma once

// The evaluation seam of the two-dimensional cap solver: FVEC2D reaches a
// pile only through this pointer, which holds pile_force_vector_2d. A test may put a
// double of the same signature in its place to drive the solver without
// the pile analyses, and must restore it afterwards. Called on several
// threads at once, for different piles.
struct Capeval2dRec {
  void (*PILEF)(int pile, double* f, const double* d, const double* A, int& status);
};
extern Capeval2dRec CAPEVAL2D;

// The pile body: f = (axial force x AXFAC, lateral force, moment) acting on
// the pile at its head, in pile axes, for the head displacement d (axial,
// lateral, rotation), from AXIAL2D, NODE2D and LLP2D. A is the pile's
// TFORCE TLOC2G, handed to LLP2D for its results. f is cleared first, so a
// lateral pile that does not close gives 0 there (IAERR tells the solver).
// The two 107-slot work arrays that AXIAL2D and LLP2D share live in the
// call, on the thread that runs it.
void pile_force_vector_2d(int pile, double* f, const double* d, const double* A, int& status);

// F = sum over piles i = 1..NPILE of A(i) NOPILE(i) f(i), A(i) with rows
// (c, -n, 0), (n, c, 0), (X n - Y c, X c + Y n, 1) (c, n the cosine and
// sine of SLOPE, X = XHEAD, Y = YHEAD), f(i) the pile body at the head
// displacement A(i)^T U. F is cleared first. Each pile is evaluated with a
// status word of its own: a pile whose evaluation sets it adds nothing, and
// after the loop the status word takes the code of the lowest-numbered such
// pile. Threads: NTHREAD with RUNCTL.NTHRD and NPILE items; the elapsed time
// goes to RUNTIM.TPAR while KFLAG is 0, else to RUNTIM.TPRT. A status found
// on entry returns at once, with F cleared and no pile evaluated.
void FVEC2D(double* F, int& status, const double* U);

// The pile loop of FVEC2D for a parallel region that the caller opens (the
// two-dimensional cap solver runs the base evaluation and the six of its
// tangent in one region, its checks between them on one thread):
// force_piles_2d is a worksharing loop of the team for the displacement U
// (static split, slots and captured text per pile, the team's barrier at
// its end); force_total_2d, on one thread after it, writes the captured
// text in pile order and gives F and the status exactly as FVEC2D does.
// pile_loop_threads_2d is the team size (NTHREAD with RUNCTL.NTHRD and
// NPILE items; it raises NTHUSE and NTHMAX).
int pile_loop_threads_2d();
void force_piles_2d(const double* U);
void force_total_2d(double* F, int& status);
