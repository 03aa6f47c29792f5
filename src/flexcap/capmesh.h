// The regular mesh of 8-node elements over the pile cap that the flexible-cap
// entry generates from the slab data: the model export writes it in its own
// frame, the analysis turns it into its cap model file. Used by SLABEXP and
// by the cap model writer of FLEXCAP.
//
// Export frame: x along the cap length (global Y), y along the width (global
// Z); 2 NY + 1 rows of nodes, numbered row after row from y = W/2 - SLBY0
// downwards and left to right from x = SLBX0 - L/2: even rows hold 2 NX + 1
// nodes dx/2 apart, odd rows NX + 1 nodes dx apart (dx = L / NX, dy = W / NY).
#pragma once

struct CapMesh {
  int nx = 0, ny = 0;        // elements along the length and the width
  double x0 = 0.0, y0 = 0.0; // x of the first column, y of the first row
  double dx = 0.0, dy = 0.0; // element length and width
  int npoin = 0, nelem = 0;  // (2 NX + 1)(NY + 1) + NY (NX + 1) nodes, NX NY elements
};

// The mesh of a cap of length L and width W with the slab data of PILECAP
// (SLBX0, SLBY0, SLBNX, SLBNY). The counts must be at least 1 (the input
// echo refuses others).
CapMesh cap_mesh(double length, double width);

// The export-frame coordinates of node n (1..npoin).
void cap_mesh_node(const CapMesh& m, int n, double& x, double& y);

// The three nodes that name element e (1..nelem; column i = 1..NX inner,
// row j = 1..NY outer): c, the (2i - 1)-th node of even row 2(j - 1); m, the
// i-th node of odd row 2j - 1; t, the (2i - 1)-th node of even row 2j. The
// element's corners are c, c + 2, t + 2, t and its mid-sides c + 1, m + 1,
// t + 1, m.
void cap_mesh_element(const CapMesh& m, int e, int& c, int& mid, int& t);
