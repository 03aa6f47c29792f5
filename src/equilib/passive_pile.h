// Passive resistance on an embedded pile cap with the cap treated as an
// extra pile: the cap's own depth is a short rigid member, pile slot NPILE +
// 1, whose side is loaded by soil springs from p-y curves of the cap width
// (CPFLAG), at NCPINC + 1 nodes from the top of the cap (CORX of the slot)
// down to its bottom. CAPSOL adds the member's reaction (CPFVEC) and its
// tangent (CPSTIFF) to its cap force vector and tangent at every iteration
// of a three-dimensional run with ICAP > 0 and ICPEQV = 1.
//
// Vectors are double[7], matrices double[37] by columns, from slot 1
// (equilib/numeric.h). The member is vertical: its axes (x down the member,
// y, z) are the global ones, and its rotation is that of the rigid cap, so
// a node at distance a below its top moves dy + rz a along y and dz - ry a
// along z. The cap slot fits the pile records: the input admits at most
// MXPILE piles and the records hold MXPSLT = MXPILE + 1 slots.
#pragma once

// Fc = the reaction of the cap member on the cap at the origin for the cap
// displacement U: TFORCE (TLOC2G (reaction at TG2LOC TDISP U)). A status
// word set on the way returns with Fc = 0.
void CPFVEC(double* Fc, const double* U, int& status);

// Kc = the tangent of CPFVEC by central differences: steps 1e-7 (2.54e-9
// in SI) along the translations and 1e-13 about the rotations, scaled by
// FDSTEP with the previous increment dU, the curve mode and the iteration;
// for each of the twelve displacements U + h e_j, then U - h e_j, one FVEC
// (discarded) and one CPFVEC; column j = 0.5 (Fc(+j) - Fc(-j)) / h_j. U is
// not changed. A status word set on the way returns at once.
void CPSTIFF(double* Kc, const double* U, const double* dU, int iter, int mode, int& status);

// Adds to Fc the member's reaction at its top, in global axes, for the
// head displacement hd (global axes): places the member's nodes and its
// layers (cap_pile_nodes), integrates the soil reactions (CPREAC) and turns
// (0, Fy, Fz, 0, My, Mz) x NOPILE into global axes. A status word set on
// the way returns without adding anything.
void CPNODE(double* Fc, const double* hd, int& status);

// The nodes of the member, NCPINC + 1 of them every CAPTX / NCPINC from its
// top: NDEPTH = NDIST of slot NPILE + 1; with user p-y curves (IPYUSR 1)
// only those, with an empty layer table; otherwise the member's own layer
// table by the node walk of the piles. A member reaching below the deepest
// layer gets the piles' fatal message with CAPTX as its length, and status
// 3.
void cap_pile_nodes(int& status);

// The lateral reactions at the member's top for its head displacements dy,
// dz and rotations rz, ry (member axes), from the nodes that cap_pile_nodes
// placed: the deflection y_k = dy + rz a_k, z_k = dz - ry a_k at node k (a_k
// = k h, h = CAPTX / NCPINC); the secant springs s_k of the p-y generation
// run for the member at the resultant deflections with CPFLAG set (PYSPRING
// first with user p-y curves); reactions p = s y, s z integrated by the
// trapezoid rule (weights h/2 at the end nodes, h inside) with the lever
// arms h/4 and (n - 1/4) h at the end nodes, a_k inside: Fy = -Sy, Fz = -Sz,
// Mz = -Tz, My = +Ty. Writes its trace to the output results file at every
// call. A status word set by the p-y generation returns (CPFLAG reset) with
// the four reactions 0.
void CPREAC(double dy, double rz, double dz, double ry, double& Fy, double& Fz, double& Mz,
            double& My, int& status);
