// LLP2D: the laterally loaded pile of the two-dimensional model. One pile
// bent in the plane of the model (its axis x and lateral axis y), as a
// beam-column on nonlinear soil springs: the plane is solved by the
// difference scheme of pile/llp_kernel.h, the springs are the secant moduli
// of the p-y curves at the signed deflection (PYGEN, or PYSPRING for a pile
// attached to user p-y curves; under soil movement at the deflection
// relative to the moving soil, see py_deflection_in_moving_soil in
// pile/llp.h), and the solve is repeated in passes until no deflection
// changes by TOLPIL any more (closure). After closure it returns
// the lateral head force and the head moment and, in the result and
// equivalent-stiffness passes of the cap solver (KFLAG 1, 2), stores the
// pile's results (PHRES, APRES) or its equivalent stiffnesses (EQSTIF).
// The only caller is the per-pile body of FVEC2D, inside its parallel pile
// loop, after AXIAL2D and NODE2D; every working array lives in the call,
// nothing is kept from one call to the next, and a call allocates nothing.
#pragma once
#include "pile/llp.h"

// pile: a PILEDAT slot, its nodes laid out by NODE2D. y0: lateral head
// displacement; S: head rotation, the fixed head having slope dy/dx = +S
// (the opposite sign to LLP's Sy). P: axial head force (AXFAC applied),
// compression positive. u: the three head displacements in pile axes
// (axial, lateral, rotation; 1..3); Tf: the 3 x 3 matrix (column-major,
// slot 0 unused) that turns a pile-axes force vector (axial, lateral,
// moment) into global axes; AXW, AXQ: axial movement and force of the nodes
// from AXIAL2D (slots 4..NINC+4), read as LLP reads them. Only CONNZ and
// SPRNGZ of the pile serve the head condition; SLOPE turns the results into
// global axes.
//
// Out, written only when the pile closes (in every pass kind, before
// anything is stored): V the lateral head force (the net soil reaction the
// head carries, the trapezoid of p - W), M the head moment. Under soil
// movement the stored soil reaction is the p-y routine's, positive where
// the soil pushes the pile along +y.
//
// Failures, as LLP's: no closure after MAXITP passes, or a pass giving
// non-finite deflections, writes the no-closure record and sets IAERR = 1;
// user p-y curves that stop above the tip give PYSPRING's message and
// IAERR = 5; a status from the p-y generation returns at once; a pile,
// property or NINC outside its range gives status 44. In each case V and M
// keep the caller's values and nothing is stored.
//
// cache: what the solves of the pile keep (pile/llp.h); the caller may hand
// the same one to solves of the same pile that differ in the head
// displacement alone. Null: the call keeps its own for its passes.
void LLP2D(int pile, double y0, double S, double P, double& V, double& M, int& status,
           const double* u, const double* Tf, const double* AXW, const double* AXQ,
           LlpCache* cache = nullptr);

// The first-pass soil moduli Es(4..t) of w (fields pile, prop, n, t, h, SMy
// and SMz set, the latter the second movement array, which stays 0): for a
// pile with user p-y curves Es(4) = 0 and Es(4 + j) = j h, no p-y routine
// called; for any other pile PYGEN at the straight deflection profile
// y0 (1 - j/n) of node j + 1, the fraction j/n formed in single precision
// (under soil movement, NSMV > 0, the profile against the movement SMy of
// the nodes, as in the passes), with its signed reactions in w.Pn. Returns at once on a status from
// PYGEN. py: the p-y node values kept over the solve, or null.
void initial_soil_moduli_2d(LlpWork& w, double y0, int& status, PyCache* py = nullptr);
