// PILEDAT, the per-pile model: one slot per pile, slot NPILE+1 for the pile
// cap treated as an extra pile. The echo stage builds it from the arrangement
// table; the input stage already writes NPILE and the group reduction
// factors (1.0 in every slot), and the echo completes the record. Lengths in
// internal units, angles in radians.
#pragma once
#include "records/capacity.h"

struct PiledatRec {
  int NPILE;                  // number of piles (NG2 or NG3)
  int CONNZ[MXPSLT + 1];      // head connection, bending in X-Y: 1 pinned, 2 fixed, 3 spring
  int CONNY[MXPSLT + 1];      // head connection, bending in X-Z
  double NOPILE[MXPSLT + 1];  // identical piles the row stands for (1.0 in 3-D)
  int PILPROP[MXPSLT + 1];    // pile property (row of PROPTAB and PSECT)
  int PYCRV[MXPSLT + 1];      // set of user p-y curves, 0 none
  int LSCRV[MXPSLT + 1];      // load-settlement curve: > 0 user; <= 0 generated -LSCRV
  int TRCRV[MXPSLT + 1];      // torque-rotation curve: > 0 user; <= 0 generated -TRCRV
  int RFLSET[MXPSLT + 1];     // set of reduction factors along depth, 0 none
  int LSGNO[MXPSLT + 1];      // generated load-settlement curve of the pile
  int TRGNO[MXPSLT + 1];      // generated torque-rotation curve of the pile
  double SPRNGZ[MXPSLT + 1];  // rotational head spring, bending in X-Y
  double SPRNGY[MXPSLT + 1];  // rotational head spring, bending in X-Z
  double SPACING[MXPSLT + 1]; // spacing of the identical piles of a 2-D row
  // Group reduction factors of closely spaced piles:
  double RFP1[MXPSLT + 1];   // p-multiplier in force
  double RFY1[MXPSLT + 1];   // y-multiplier in force
  double RFP2[MXPSLT + 1];   // p-multiplier, movement along Z
  double RFY2[MXPSLT + 1];   // y-multiplier, movement along Z
  double RFP0[MXPSLT + 1];   // p-multiplier, movement along Y
  double RFY0[MXPSLT + 1];   // y-multiplier, movement along Y
  double AXFAC[MXPSLT + 1];  // factor on the axial head force
  double CORX[MXPSLT + 1];   // X of the head (vertical, positive downward)
  double CORY[MXPSLT + 1];   // Y of the head
  double CORZ[MXPSLT + 1];   // Z of the head (3-D)
  double XHEAD[MXPSLT + 1];  // = CORX, for the depth lookups and node generators
  double YHEAD[MXPSLT + 1];  // horizontal head coordinate of the 2-D model
  double ALPHA[MXPSLT + 1];  // batter in X-Y (2-D SLOPE); first orientation angle
  double BETA[MXPSLT + 1];   // second orientation angle (3-D)
  double THETA[MXPSLT + 1];  // third orientation angle (3-D)
  double SLOPE[MXPSLT + 1];  // inclination read by the node generators and others
  double ANG4[MXPSLT + 1];   // fourth orientation angle, 0
  double GROUND[MXPSLT + 1]; // X distance from the head down to the ground surface
  // The pile cap as an extra pile:
  double CPXTOP;  // X of the top of the cap
  double CPTHK;   // cap thickness
  double CPWIDTH; // cap width after the echo's adjustment
};

extern PiledatRec PILEDAT;
