// SOILLAY and SOILCRV: the soil profile used by the analysis, built by the
// echo from the input's soil layers. Each property is a piecewise-linear
// curve over X (downward), two points per layer: the layer's top at point
// 2L-1 and its bottom at point 2L, so a layer boundary carries two points at
// the same X. Read only through the soil lookups.
#pragma once
#include "records/capacity.h"

constexpr int MXLSLT = 40; // layer slots (the input fills at most 20)
constexpr int MXCPT = 80;  // points of a soil curve

struct SoillayRec {
  int NLAY;                // number of layers
  int LCODE[MXLSLT + 2];   // soil code 1..14 of each layer
  double LTOP[MXLSLT + 2]; // X of the layer top; slot NLAY+1 = LBOT(NLAY)
  double LBOT[MXLSLT + 2]; // X of the layer bottom
};

struct SoilcrvRec {
  double CRVK[MXCPT + 1];   // p-y subgrade modulus k
  double CRVER[MXCPT + 1];  // initial rock modulus (weak rock)
  double CRVGAM[MXCPT + 1]; // effective unit weight
  double CRVX[MXCPT + 1];   // X of the points
  double CRVC[MXCPT + 1];   // undrained cohesion or rock strength
  double CRVPHI[MXCPT + 1]; // friction angle, radians
  double CRVE50[MXCPT + 1]; // E50, or krm of weak rock
  double CRVXW[MXCPT + 1];  // X of the unit-weight points (= CRVX)
  double CRVQMX[MXCPT + 1]; // ultimate unit tip resistance
  double CRVJ[MXCPT + 1];   // J of soft clay, or RQD of weak rock (%)
  double CRVFMX[MXCPT + 1]; // ultimate unit side friction
  int NCRV;                 // number of points, 2 NLAY
  int NCRVW;                // number of unit-weight points, = NCRV
};

extern SoillayRec SOILLAY;
extern SoilcrvRec SOILCRV;
