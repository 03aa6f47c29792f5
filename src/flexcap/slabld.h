// Loads of the flexible cap and the vector operations of its iteration: the
// nodal, distributed, concentrated and edge loads scaled to the current load
// factor and added into the element vectors, the assembly of element vectors
// at the nodes, accumulation and the translation and rotation norms. Called
// by SLABAN in every iteration.
#pragma once

// The load factor of the current state: (TCUR - TINI) / (TEND - TINI), or 1
// when TEND equals TINI.
double slab_load_factor();

// Adds the loads of the cap model at the load factor (TCUR - TINI) /
// (TEND - TINI) (1 when TEND equals TINI) into SLABWRK.ELVEC. Nodal loads go
// to the first element (and its first slot) that holds the node; a scaled
// nodal, distributed or concentrated value below 1e-30 in magnitude adds
// nothing. A Jacobian that is not positive stops with status 47.
void SLABLD(int& status);

// For every element and local node, adds the node's six entries of ELVEC
// (NEVAB x NELEM) to its six components of vec (6 x NPOIN); vec is not
// cleared first. ELNOD entries are taken by magnitude.
void ASSEMV(const double* ELVEC, double* vec, const int* ELNOD);

// a(i) = a(i) + b(i), i = 1..n.
void VECADD(double* a, const double* b, long long n);

// Over the n / 6 blocks of v (6 components each): the Euclidean norm of
// components 1..3 of every block (tnorm) and of components 4..6 (rnorm).
void SLABNRM(const double* v, double& tnorm, double& rnorm, long long n);
