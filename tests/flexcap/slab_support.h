// Test support of the flexible cap: small cap models built in memory (nodes,
// elements, restraints, springs, loads) and installed into the flexcap
// records, rectangular and mapped grids of 4-, 8- and 9-node elements, the
// scratch files in a temporary directory, and an independent dense reference
// (global matrix from the element matrices, LU with partial pivoting).
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

struct SlabFix {
  int node;
  std::array<int, 6> code;
  std::array<double, 6> val;
};
struct SlabNodeVals {
  int node; // node position (element position for distributed records)
  std::array<double, 6> val;
};
struct SlabPoint {
  int elem;       // element that holds the point
  double xi, eta; // its local coordinates
  std::array<double, 6> val;
};
struct SlabEdge {
  int elem, side, dof;
  std::array<double, 3> val;
};

struct SlabModel {
  int nnode = 8;
  int ngaus = 2;
  std::vector<std::array<double, 2>> xy; // node coordinates, position i + 1
  std::vector<std::vector<int>> elems;   // node positions of each element
  std::vector<int> mat;                  // material of each element (default 1)
  std::vector<std::array<double, 3>> mats{{1.0e6, 0.25, 0.1}};
  std::vector<SlabFix> fix;
  std::vector<SlabNodeVals> nload, nstiff, dload, dstiff;
  std::vector<SlabPoint> cload, cstiff;
  std::vector<SlabEdge> eload, estiff;
  double tini = 0.0, tend = 1.0, tcur = 1.0;
};

// A grid of nx x ny elements over the lattice (2 nx + 1) x (2 ny + 1) (4-node
// elements: (nx + 1) x (ny + 1)), nodes numbered row by row from y = 0 and
// left to right, elements row by row; map turns a lattice point (s, t) in
// [0, 1]^2 into (x, y).
struct SlabGrid {
  SlabModel model;
  int nx, ny;
  std::vector<int> lattice;     // node position of lattice point (i, j), 0 none
  int node(int i, int j) const; // i along x (0..2 nx), j along y; 4-node: 0..nx, 0..ny
  int ilast, jlast;
};
SlabGrid makegrid(int nx, int ny, int nnode,
                  const std::function<std::array<double, 2>(double, double)>& map);
SlabGrid makerect(int nx, int ny, int nnode, double a, double b);

// Sets the control values, allocates, fills every array, the Gauss rule and a
// front capacity that holds the largest front; clears the displacements.
void install(const SlabModel& m);

// Opens "fort2", "fort3", "fort4" in the current directory.
void openscratch();
void closescratch();

// One solve of the installed model at state ASDIS + TSDIS: ELVEC cleared,
// SLABSTF, SLABLD, FRNTSLV into DSDIS and NODVEC. Returns the status.
int solveonce();

// The global matrix (6 NPOIN square, row-major from 0) from the element
// matrices' lower triangles, mirrored, and the global right-hand side.
struct Dense {
  int n;
  std::vector<double> k;
  std::vector<double> f;
  double& at(int r, int c) { return k[static_cast<size_t>(r) * n + c]; }
};
Dense assemble();

// Solves K x = f with the rows of prescribed variables replaced by x = value
// (LU with partial pivoting); presc[v] true marks a prescribed variable.
std::vector<double> densesolve(Dense d, const std::vector<char>& presc,
                               const std::vector<double>& value);

// The eight stresses at every Gauss point of every element for the state
// ASDIS (TSDIS cleared): SLABSTF at that state, then the "fort3" records read
// back from the start and multiplied by the element displacements.
// result[e - 1][g - 1][s - 1].
std::vector<std::vector<std::array<double, 8>>> gaussstresses();

// Sets ASDIS to f(x, y) at every node (6 components).
void setstate(const std::function<std::array<double, 6>(double, double)>& f);

// A cap model file: the model (concentrated loads and springs give their x, y
// in xi, eta; their elem is not written), pile points, stepping values and
// label offsets (a label is its position plus the offset).
struct CapFile {
  SlabModel m;
  std::vector<std::array<double, 2>> piles;
  int ipspr = 0;
  double dt = 1.0, tini = 0.0, tend = 1.0, dtmin = 0.01;
  int maxiter = 10;
  double toler = 1e-4;
  int nodelabel = 0, elemlabel = 0;
  std::string title = "CAP MODEL OF A TEST";
  std::vector<int> control() const; // the sixteen integers of the control record
};
std::string capfiletext(const CapFile& f);

// Writes "gslab.dat" (plot.txt, model.dat, list.txt, step.txt, log.txt) and
// the model file model.dat with text; runs SLABAN and returns its status.
int runcap(const std::string& text);
int runcap(const CapFile& f);

// Compares the lines of text with want: the same number of lines, each of
// the same length, the same words, and numbers that agree within 1e-12
// absolute plus 1e-9 relative (rounding noise of a computed zero prints as a
// tiny number in an exponent field).
void expectlines(const std::string& text, const std::vector<std::string>& want,
                 const std::string& what);
