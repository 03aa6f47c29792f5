// LLP: the laterally loaded pile of the three-dimensional model. For given
// head displacements it bends the pile in its x-y and x-z planes at once, as
// a beam-column on nonlinear soil springs: each plane is solved by the
// difference scheme of pile/llp_kernel.h, the springs are the secant moduli
// of the p-y curves at the resultant deflection (PYGEN, or PYSPRING for a
// pile attached to user p-y curves; under soil movement at the deflection
// relative to the moving soil), and the solve is repeated in passes
// until no deflection changes by the tolerance TOLPIL any more (closure).
// After closure it returns the head forces and, in the result and
// equivalent-stiffness passes of the pile-cap solvers (KFLAG 1, 2), stores
// the pile's results (PHRES, APRES) or its equivalent stiffnesses (EQSTIF).
// The only caller is TOPFVEC, inside the parallel pile loops; every working
// array lives in the call, nothing is kept from one call to the next, and a
// call allocates nothing.
#pragma once
#include "records/capacity.h"
#include "soil/pycache.h"

// What the solves of one pile keep while nothing but the head displacement
// changes between them (the passes of one solve, or the thirteen solves of
// one pile-head stiffness): the node values of the p-y generation, and the
// first-pass soil moduli and the bending stiffness of the slots, which
// depend on the pile, its sections and the soil alone.
struct LlpCache {
  PyCache py;
  bool kept;              // Es, EIz and EIy below hold the pile's values
  double Es[MXNODE + 1];  // first-pass moduli, slots 4..t (LLP, piles on the soil profile)
  double EIz[MXNODE + 1]; // bending stiffness of the sections, slots 3..n+6,
  double EIy[MXNODE + 1]; // before any moment-curvature change
};
// Empties the cache (touches only its flags).
void clear_llp_cache(LlpCache& c);

// pile: a PILEDAT slot, its nodes already laid out by NODE. y0, z0: head
// displacements along the pile's y and z axes; Sy, Sz: head rotation
// parameters, the fixed head having slopes dy/dx = -Sy and dz/dx = -Sz
// (TOPFVEC passes -rz and +ry). P: axial head force (AXFAC applied),
// compression positive; T: head torque. uP: the six head displacements in
// pile axes (1..6); C: the 6 x 6 rotation from pile axes into global axes
// (column-major, slot 0 unused); AXW, AXQ: axial movement and force of the
// nodes from AXIAL (slots 4..NINC+4), read when axial_load_varies (axial.h);
// otherwise the axial force is P at every node and the stored axial
// movement 0.
//
// Out, written only when the pile closes: Vy, Vz the lateral head forces
// (the net soil reaction the head carries, sum of the trapezoid of p - W),
// My the head moment of the x-y plane (about z), Mz that of the x-z plane.
//
// Failures:
//  - no closure after MAXITP passes, or a pass giving non-finite
//    deflections: one warning record (two empty lines, "** WARNING **  NO
//    CLOSURE OF A LLP AFTER", the passes, "ITERATIONS", "PILE GROUP", the
//    pile) to the output results file and then to the runtime file, IAERR =
//    1, no outputs;
//  - user p-y curves that do not reach the pile's deepest node (PYSPRING's
//    message, IAERR = 5): return without outputs;
//  - a status from the p-y generation: return at once, nothing written;
//  - a pile, property or NINC outside its range (the input side rejects
//    these): status 44 with its message, nothing indexed.
// IAERR and the status word are stored atomically.
//
// cache: what the solves of the pile keep (LlpCache); a caller that solves
// the same pile again with nothing but the head displacement changed (the
// same case, load factor and soil movement) may hand the same cache to
// every solve, emptied before the first. Null: the call keeps its own for
// its passes.
void LLP(int pile, double y0, double Sy, double z0, double Sz, double P, double T, double& Vy,
         double& Vz, double& My, double& Mz, int& status, const double* uP, const double* C,
         const double* AXW, const double* AXQ, LlpCache* cache = nullptr);

// The working arrays of one call that the after-closure stage reads (slot
// arrays, slot 0 unused; SMy, SMz and Pn by slot as well: node k in slot
// k + 3).
struct LlpWork {
  int pile, prop, n, t;
  double h, P, T;
  double y[MXNODE + 1], z[MXNODE + 1];     // deflections in y and z
  double EIz[MXNODE + 1], EIy[MXNODE + 1]; // bending stiffness, x-y and x-z planes
  double Es[MXNODE + 1];                   // secant soil modulus, common to both planes
  double Qy[MXNODE + 1], Qz[MXNODE + 1];   // axial force of each plane's equations
  double Wy[MXNODE + 1], Wz[MXNODE + 1];   // lateral load per length
  double DLy[MXNODE + 1], DLz[MXNODE + 1]; // distributed load of the running case
  double SMy[MXNODE + 1], SMz[MXNODE + 1]; // free-field soil movement
  double Pn[MXNODE + 1];                   // signed soil reaction of the p-y routine (not
                                           // printed: see moving_soil_reaction)
  double AXW[MXNODE + 1], AXQ[MXNODE + 1]; // axial movement and force of the nodes
};

// Pieces of LLP that the two-dimensional pile (LLP2D) shares:
// the no-closure record (two empty lines, the warning with the passes and
// the pile, to the output results file and then the runtime file) and
// IAERR = 1;
void warn_no_closure(int passes, int pile);
// the start of a call: the range checks of the pile, its property and NINC
// (status 44; false then, w untouched) and, in w (zero on entry), the pile,
// property, n = NINC, t = n + 4, h = INCLEN, P, T and the axial node values
// AXW, AXQ (slots 1..MXNODE);
bool start_lateral_pile(LlpWork& w, int pile, double P, double T, const double* AXW,
                        const double* AXQ, int& status);
// the deflection handed to the p-y routines (PYGEN, PYSPRING) for a node
// whose pile deflects by (uy, uz) in the pile's axes while the free soil
// moves by (sy, sz): the routines read their curve at |Y - |s|| and give a
// positive reaction when Y <= |s|, so the node gets Y = |s| - |u - s| where
// the pile lags the soil along its movement ((u - s).s <= 0) and Y = |s| +
// |u - s| where it runs ahead. The curve is then read at |u - s|, the
// deflection of the pile relative to the moving soil whatever the two
// directions, and a positive reaction is the soil pushing the pile along
// the movement. For a pile deflecting along the movement, in its direction,
// Y is the resultant |u| to rounding. Where the soil does not move (s = 0)
// the pile counts as ahead: Y = |u| exactly as without soil movement, and
// the reaction is negative, against the deflection. Two dimensions: uz =
// sz = 0. |s| is formed as the p-y routines form it.
double py_deflection_in_moving_soil(double uy, double uz, double sy, double sz);
// the soil moduli Es(4..t) of w from the pile's user p-y curves at the
// deflections defl (by slot), through PYSPRING with w.SMy, w.SMz and w.Pn;
// false, with IAERR = 5 and Es unchanged, when the curves stop above the
// tip.
bool user_curve_moduli(LlpWork& w, const double* defl, double* esm);

// The closing stage of LLP: head forces from the closed deflections, then,
// by KFLAG, the results (1) or the equivalent stiffnesses (2) of the pile.
// May change the arrays of w (the stored moments are negated, the soil
// movement's part of the load is taken out).
void finish_lateral_pile(LlpWork& w, double& Vy, double& Vz, double& My, double& Mz,
                         const double* uP, const double* C);
