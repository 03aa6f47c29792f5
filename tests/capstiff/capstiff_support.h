// Test support for the pile-cap stiffness estimation: piles set up by hand
// (property, one uniform section, vertical nodes, the springs of EQSTOR)
// and the report streams of the estimation opened on files of the current
// directory. Use inside a TempDir.
#pragma once
#include <string>
#include <vector>

// Clears the records the estimation reads and sets units, kips option and
// analysis type (rptreset of the report tests), no piles.
void cstreset(int units, int kips, int ndim);

// Pile i of property prop: ninc increments of length h, one section with
// bending stiffnesses EIz and EIy, head at X = x0 (CORX, XHEAD), nodes
// straight down (NDIST and NDEPTH), fixed head, no springs.
void cstpile(int i, int prop, int ninc, double h, double EIz, double EIy, double x0 = 0.0);

// The springs of EQSTOR for pile i: S(j) = s[j], j = 0..ninc (already times
// the tributary length), and the head values.
void cstsprings(int i, const std::vector<double>& s, double axial = 0.0, double torsion = 0.0,
                double force = 0.0);

// Winkler springs of modulus k (force per length squared) at spacing h:
// k h/2, k h, ..., k h, k h/2 for ninc increments.
std::vector<double> winkler(double k, double h, int ninc);

// Opens the report streams of rptopen, the stiffness matrix file (kmx.txt)
// and the stiffness trace file (trk.txt), and names the equivalent-stiffness
// (eqs.txt), flexibility points (flx.txt) and point results (pnt.txt) files.
void cstopen();
struct CstFiles {
  std::string res, sum, cmp, sta, run, kmx, trk;
};
// Closes every stream and reads the report files.
CstFiles cstclose();

// ---- Independent transformations (built here, not through PTRAN) ----

using M6 = double[7][7];

// The pile axes in global axes (the columns of the rotation R): the pile
// axis x from the batter beta above the horizontal and the azimuth alpha from
// +Y towards +Z; with theta = 0 the section axis z is horizontal, y = z x x;
// theta turns y and z about x. Radians.
void pileaxes(double alpha, double beta, double theta, M6& R);

// K += T^T Kg T with Kg = diag(R, R) Kh diag(R, R)^T (Kh 6 x 6 by columns,
// pile axes) and T the rigid transfer from the origin to the head at
// (X, Y, Z): head translation = u + rot x r.
void addpile(const double* Kh, const M6& R, double X, double Y, double Z, M6& K);
