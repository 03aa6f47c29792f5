// PROPTAB and PSECT: the pile properties as the analysis uses them, built by
// the echo from the input's pile properties and cross sections. Per property
// the number of sections, increments, pile type and length; per section its
// extent below the pile head and its values at the section's top (1) and
// bottom (2), in internal units. Read through the pile-section lookups.
#pragma once
#include "records/capacity.h"

constexpr int MXPTAB = 102; // property slots
constexpr int MXSSLT = 20;  // section slots per property; slot NSECT+1 holds the end marker

struct ProptabRec {
  int NSECT[MXPTAB + 1];     // sections of the property, 1..19
  int NINC[MXPTAB + 1];      // increments; a pile of the property has NINC+1 nodes
  int PTYPE[MXPTAB + 1];     // 1 driven pile, 2 drilled shaft
  double PLEN[MXPTAB + 1];   // pile length
  double INCLEN[MXPTAB + 1]; // increment length, written by the node generators
};

struct PsectRec {
  double SECFROM[MXPTAB + 1][MXSSLT + 1]; // start below the pile head
  double SECTO[MXPTAB + 1][MXSSLT + 1];   // end below the pile head
  int SECCS[MXPTAB + 1][MXSSLT + 1];      // cross-section number
  int SECTAP[MXPTAB + 1][MXSSLT + 1];     // taper code of the cross section
  int SECNL[MXPTAB + 1][MXSSLT + 1];      // 0 elastic, otherwise nonlinear
  int SECEIZX[MXPTAB + 1][MXSSLT + 1];    // moment-curvature set about z (0 elastic)
  int SECEIYX[MXPTAB + 1][MXSSLT + 1];    // moment-curvature set about y
  double SECD1[MXPTAB + 1][MXSSLT + 1], SECD2[MXPTAB + 1][MXSSLT + 1];     // diameter
  double SECA1[MXPTAB + 1][MXSSLT + 1], SECA2[MXPTAB + 1][MXSSLT + 1];     // area
  double SECIZ1[MXPTAB + 1][MXSSLT + 1], SECIZ2[MXPTAB + 1][MXSSLT + 1];   // Iz
  double SECIY1[MXPTAB + 1][MXSSLT + 1], SECIY2[MXPTAB + 1][MXSSLT + 1];   // Iy
  double SECGJ1[MXPTAB + 1][MXSSLT + 1], SECGJ2[MXPTAB + 1][MXSSLT + 1];   // GJ
  double SECP1A[MXPTAB + 1][MXSSLT + 1], SECP2A[MXPTAB + 1][MXSSLT + 1];   // Mn
  double SECP1B[MXPTAB + 1][MXSSLT + 1], SECP2B[MXPTAB + 1][MXSSLT + 1];   // Vn
  double SECE1[MXPTAB + 1][MXSSLT + 1], SECE2[MXPTAB + 1][MXSSLT + 1];     // E
  double SECEIZ1[MXPTAB + 1][MXSSLT + 1], SECEIZ2[MXPTAB + 1][MXSSLT + 1]; // E Iz
  double SECEIY1[MXPTAB + 1][MXSSLT + 1], SECEIY2[MXPTAB + 1][MXSSLT + 1]; // E Iy
};

extern ProptabRec PROPTAB;
extern PsectRec PSECT;
