// CRVTZ and CRVTQ, the axial (kind 2) and torsional (kind 3) blocks of the
// curve file: for every node of the curve-file division of a pile the axial
// spring curve (shaft friction force against axial movement, the tip's q-w
// curve added at the tip node) and, in three dimensions, the torsional
// spring curve (shaft torque against twist). Called by the curve-file
// driver (crvsec.h) after the p-y block of the same pile.
//
// Per increment k (middle Xm = X0 + (k - 0.5) dL, depth x = Xm - GROUND - X0
// below the ground surface, soil code of the first layer whose bottom lies
// below Xm, or of layer 1): the limit unit side friction tmax (SOILFMX, or
// the default by soil code and pile type where it is below 1e-10), the
// friction angle of the axial curves in degrees, the unit t-z shape of the
// pile type and soil code with the top diameter D1, scaled to half an
// increment with the diameter Dm at Xm (axial: force t pi Dm dL / 2 at
// movement z; torsional: torque times Dm/2 at twist z / (Dm/2)), and the
// halves around a node added (crvhalves.h). A node whose point half an
// increment below lies less than 1e-6 below the ground surface writes a
// header (0, 0) and no points; the others write 19 points, the negative
// branch the mirror of points 10..2, then points 1..10. At the tip node
// (k = n + 1) the axial block adds the tip curve, computed with increment n
// from the soil at the tip, to the positive branch only.
//
// Both store pi as a float (3.1415927410125732) in PI of CONST at every node
// that has a curve. A soil lookup that sets the status word ends the block
// at once, the records so far written; since the code stays set, every later
// axial or torsional block ends at its first lookup. A driven pile with a
// clay-type tip ends the block with status 32 (E50 below 1e-14 in magnitude)
// or 33 (no tip resistance), with its warning in the output results file and
// the runtime file. A zero diameter D1 (driven tip in sand), Dt (driven tip
// in clay) or Dm (torsional block) gives a zero curve and one runtime
// warning per block naming the pile and the diameter.
#pragma once

void CRVTZ(int i, int& status);
void CRVTQ(int i, int& status);
