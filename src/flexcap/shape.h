// Geometry of the flat-shell element of the flexible cap: the Gauss rule, the
// shape functions of the 4-, 8- and 9-node quadrilaterals and the Jacobian
// that maps them to the cap's x, y. Used by the element matrices (SLABSTF),
// the loads (SLABLD), the point location (LOCPNT) and the stresses.
#pragma once

// Fills GAUSX and GAUSW of SLABCTL for NGAUS points (1 to 3) with the
// engine's single-precision constants widened to double; the first half of
// the points is set and the rest mirrored.
void GAUSPT();

// Shape functions N_i and their derivatives d/dxi, d/deta at (xi, eta) into
// SLABEL.SHPN and SLABEL.SHPD for nnode 4 (bilinear), 8 (serendipity) or 9
// (Lagrange); node order: corners (-1,-1), (1,-1), (1,1), (-1,1), then the
// mid-sides 5 (eta = -1), 6 (xi = 1), 7 (eta = 1), 8 (xi = -1), then the
// centre. Any other count computes nothing.
void SHAPFN(double xi, double eta, int nnode);

// At the point of the last SHAPFN call of element ielem (its node coordinates
// in SLABEL.ELXY): the point's x, y into SLABEL.GPXY slot g (1..9), the
// determinant of the Jacobian and the Cartesian derivatives SLABEL.SHPC.
// A determinant that is not positive (or not a number) writes the engine's
// message to the cap listing file and stores status 47; SHPC is then not set.
void JACOB2(int ielem, int g, double& det, int& status);

// At the point of the last SHAPFN call: x, y = sum of N_i (x_i, y_i) over
// the nodes of SLABEL.ELXY, and the Jacobian j[a][b] = sum of dN_i/d(local a)
// times coordinate b (a, b = 0 for xi and x, 1 for eta and y).
void element_map(double& x, double& y, double (&j)[2][2]);

// Gathers the coordinates of element ielem's nodes into SLABEL.ELXY.
void gather_element_xy(int ielem);

// Shape functions along side s (1..4) of the current element at the Gauss
// abscissa xi: the side runs from corner s to corner s + 1 (corner 1 after 4)
// with mid-side node s + 4. n1, n2 and n5 are the values of the first corner,
// the second corner and the mid-side node (n5 = 0 for a 4-node element) from
// the 4-node shape (NNODE at most 4) or the 8-node shape evaluated on the
// local side eta = -1; len is the length of the side per unit of xi at the
// point, from the coordinates of the side's nodes in SLABEL.ELXY.
void edge_shape(int s, double xi, double& n1, double& n2, double& n5, double& len);

// Integration point (a, b) of the NGAUS x NGAUS rule in element ielem (node
// coordinates in SLABEL.ELXY), Gauss slot g: SHAPFN and JACOB2 there, and the
// area weight dv = det J x GAUSW(a) x GAUSW(b). False when JACOB2 stops.
bool area_point(int ielem, int a, int b, int g, double& dv, int& status);
