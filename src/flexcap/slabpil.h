// The pile heads under the flexible cap: pile point k of the cap model is
// pile k of the group, a spring whose tangent and forces come from the
// single-pile analysis (TOPSTIFF, TOPFVEC) at the slab displacement of its
// point. The element matrices take these springs in every iteration
// (slab_pile_springs, called by SLABSTF); after the stepping SLABPIL
// evaluates every pile once more and tabulates its head. Called by SLABSTF
// and SLABAN.
#pragma once

// The axis map between the slab's freedoms (u, v along the model's x = global
// Z and y = global Y, w along its normal = -X, the slopes dw/dx and dw/dy,
// the in-plane rotation) and a pile head's global ones (uX, uY, uZ, rX, rY,
// rZ): slab = T head with T taking (1..6) to (3, 2, -1, -5, 6, -4), that is
// u = uZ, v = uY, w = -uX, dw/dx = -rY, dw/dy = rZ, in-plane rotation = -rX.
// Forces map the same way. Vectors of 6 from slot 1.
void slab_from_head(const double* head, double* slab);
void head_from_slab(const double* slab, double* head);

// The springs of the pile points that element e holds (PPELM), when IPSPR >
// 0: at the slab displacement ASDIS + TSDIS interpolated at the point, the
// pile-head tangent Ks = T Kg T' enters the element matrix ek (NEVAB x NEVAB
// by columns from slot 1) as -N_I Ks on the diagonal block of every node
// slot I, and the pile-head forces T Fg enter ELVEC as +N_I T Fg. The trace
// file gets the point's displacements and the rows of T Kg and Ks. The
// difference steps of TOPSTIFF follow the iteration (ITER + 1) and the
// slab's previous increment at the point (DSDIS). A status that a pile
// analysis leaves stops the analysis with that status.
void slab_pile_springs(int e, double* ek, int& status);

// Locates the cap origin, model (0, 0), in the mesh (SLABCTL.originelem and
// originxy; element 0 when no element holds it). Called once the model's
// points are located.
void slab_locate_origin();

// The state of the soil and the group that the pile springs of one
// evaluation share, when IPSPR > 0: the soil movement of the run at the load
// factor lambda (SMVY, SMVZ = lambda x SMVY0, SMVZ0, SMVFAC 1), the lateral
// distributed loads on the piles at the share lambda
// (step_distributed_loads), and with
// IRFOPT > 0 the group reduction factors recombined by REDFAC for the cap's
// movement, the slab's displacement at the cap origin (the point where the
// case's loads act; a rigid cap's displacement there), of the state ASDIS +
// TSDIS when trial, of ASDIS alone otherwise (none when the origin lies off
// the mesh), with the case's load SLABCASE.P for the direction before the
// slab has moved, the iteration iter and the torsion flag of SLABCASE.
// Called before the element matrices of every iteration, at the factor the
// step aims at, and by SLABPIL at the factor reached.
void slab_pile_state(double lambda, bool trial, int iter);

// The last pass over the pile heads, after a converged step (ISTEP > 1) and
// only when IPSPR > 0: at the state of the soil and the group for ASDIS, the
// factor reached and the iterations of the last converged step
// (slab_pile_state), every pile at the converged slab displacement ASDIS of
// its point (TOPFVEC with KFLAG as the caller left it), its displacements to
// the trace file, and the table "PILE HEADS UNDER THE FLEXIBLE CAP" on the
// cap step data file: per pile its six head displacements and the six forces
// of the pile on the cap (times NOPILE), global axes, internal units of the
// run; the title names the percentage of the load (100 x SLABCTL.reached)
// when the stepping stopped short of it. Sets SLABCTL.pilepass and sums the
// pile forces into SLABCTL.atorigin. A status that a pile analysis leaves
// stops with that status.
void SLABPIL(int& status);

// True when the load factor reached is short of the full load (below 1 by
// more than 1e-14).
bool slab_load_short(double reached);

// The captions of the run's internal units (IUNITS 1: "in", "lbs"; 2: "m",
// "kN"; otherwise "L", "F") that the flexible cap's tables use.
void slab_unit_names(const char*& len, const char*& frc);
