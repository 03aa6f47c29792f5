// Depth modifiers of the p-y curves. PYMULT gives the p- and y-multipliers
// of a pile at a depth from its set of reduction factors along depth (TABLE
// J1); the p-y criteria and the user-curve springs apply them to every curve
// they evaluate (reaction pm p, secant pm p / (ym y), printed point (ym y,
// pm p)). EQDEPTH gives the equivalent depth of the top of a soil layer
// below the first: the depth at which the layer's own ultimate resistance,
// integrated from the ground surface, equals what the layers above deliver
// (PUINT), so that a layer starts its resistance profile as if its soil
// reached up to the ground. Both run inside the parallel pile loops and
// write nothing but EQDTOP of their own pile.
#pragma once

// pm and ym of pile at X. set receives RFLSET(pile). A pile without a set,
// a set outside 1..NRFSET, an empty set or an X outside the set's depths
// gives pm = ym = 1. At the first or last depth that point's factors;
// between two points a straight line (two points at one depth give the
// deeper point's factors). The caller tests IRFDEP.
void PYMULT(int pile, int& set, double x, double& pm, double& ym);

// The x/b points of the ten-point coefficient tables of sand and silt.
using PyXbPts = double[11];

// Equivalent depth of the top of layer `layer` of pile, stored in
// EQDTOP(pile, layer); the branch is chosen by the layer's soil code:
//  1, 13, 14  soft clays (b, c, gam; j for 13 and 14)
//  3, 10      stiff clay without free water (b, c at the node, ca average)
//  2          stiff clay with free water, 40 steps (b, c, ca, gam)
//  4, 7, 8    sand, silt, API sand, 50 steps (b, gam, phi, alpha, beta, k0,
//             ka, t = tan^2 beta, x the depth of the layer's first node
//             below the ground; c for 7; xb the caller's x/b points for 4, 7)
// Values are those of the layer's first node in internal units; ISTAT of
// RUNCTL selects static or cyclic. A width, strength or coefficient that
// leaves the result undefined (a division by zero, a negative root) stores
// the true depth of the layer top instead; other codes store nothing.
void EQDEPTH(int pile, int layer, int prop, double b, double c, double ca, double gam, double phi,
             double alpha, double beta, double k0, double ka, double t, double x, double j,
             const PyXbPts& xb);
