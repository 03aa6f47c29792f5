// CAPENV, the minimum and maximum envelopes of the six loads and the six
// displacements of the pile cap at the origin over the solves since the last
// reset (forces then moments; translations then rotations). Values 1 to 6
// (1 to 3 in two dimensions); slot 0 unused.
#pragma once

struct CapenvRec {
  double CAPMNL[7]; // smallest signed load
  double CAPMND[7]; // smallest signed displacement
  double CAPMXL[7]; // largest signed load
  double CAPMXD[7]; // largest signed displacement
};

extern CapenvRec CAPENV;
