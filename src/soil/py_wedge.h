// The frictional resistance of sand near the surface (a passive wedge) and
// at depth (flow around the pile), shared by the sand, silt and API sand
// p-y criteria and by the equivalent depth of their layers: the wedge
// angles and earth-pressure coefficients of a friction angle, the two
// resistances per unit length, and the empirical factors A and B by depth
// over pile width.
#pragma once
#include "soil/pycrit.h"
#include "soil/pymult.h"

// The angles of a friction angle phi (radians): alpha = phi / 2, beta =
// pi / 4 + phi / 2, K0 = 0.4 (as a float), Ka = tan^2(pi / 4 - phi / 2), T =
// tan^2 beta, and the API coefficients of the resistance near the surface
// (C1, C2) and at depth (C3). pi is the value the caller works with.
struct PyWedge {
  double phi, alpha, beta, k0, ka, t;
  double c1, c2, c3;
};
PyWedge wedge_of(double phi, double pi);

// The wedge resistance pst and the flow-around resistance psd at the
// failure depth d, for the overburden sigma = gamma x at the node's true
// depth x and the width b.
double wedge_pst(const PyWedge& w, double sigma, double b, double d);
double wedge_psd(const PyWedge& w, double sigma, double b);

// The equivalent depth of the top of a sand or silt layer at its first
// node, in the analysis (equivalent_depth_needed decides when): the true depth of the
// layer top when the wedge resistance there exceeds the flow-around one
// (the node lies below the transition), else EQDEPTH of the layer with the
// node's width b, unit weight gam, cohesion c (silt) and depth x.
void settle_sand_top(const PyLayer& a, const PyWedge& w, double b, double gam, double c, double x);

// The ten x/b points 0, 0.5, .. 6 of the factor tables, and A and B under
// static and cyclic loading at those points (floats widened), slots 1..10.
extern const PyXbPts SAND_XB;
extern const PyXbPts SAND_A_STATIC, SAND_A_CYCLIC, SAND_B_STATIC, SAND_B_CYCLIC;
