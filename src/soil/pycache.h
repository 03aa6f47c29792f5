// The node values that the p-y generation keeps over the passes of a pile
// solve. The laterally loaded pile calls PYGEN once per pass with the same
// nodes, soil and width and only new deflections: everything a criterion
// works out at a node before its curve (the lookups, the width and the
// multipliers, the equivalent depth, the ultimate resistance and the curve's
// parameters) comes out the same in every pass. The caller of PYGEN owns a
// PyCache for as long as those inputs stay the same (one pile solve, or the
// thirteen solves of one pile-head stiffness) and hands it to every call;
// the first call fills it and the later ones read the values back instead
// of working them out again, with the same doubles as a result.
#pragma once
#include "records/capacity.h"

// One node of the running pass of a criterion (see pycrit.h).
struct PyNode {
  int k;
  double X;      // NDEPTH(pile, k)
  double x;      // depth below the ground surface
  double b;      // width: section diameter, or CAPWZ
  double pm, ym; // TABLE J1 multipliers (1 when they do not apply)
  bool cap;      // the cap curve: pass 1 with ICAP = 1
  double s;      // resultant free-field soil movement (0 when none)
};

// Doubles a criterion may keep per node.
constexpr int PYKEEP = 40;

// Entry 0 of each array: node 1 in the cap pass; entry k: node k in the
// node pass.
struct PyCache {
  int layer[MXNODE + 1];   // the layer whose call filled the entry; 0 for an empty entry
  int action[MXNODE + 1];  // what the frame did with the node (PY_EVAL, PY_SKIP)
  bool values[MXNODE + 1]; // the criterion's values are kept in v
  // Per layer: a call walked every node of its passes and kept them all,
  // so that the next calls read every node back.
  bool complete[MXLAY + 1];
  PyNode node[MXNODE + 1];
  double v[MXNODE + 1][PYKEEP];
};

// Empties the cache: every layer starts again from its lookups. Touches
// only the flags, not the kept values.
void clear_py_cache(PyCache& c);
