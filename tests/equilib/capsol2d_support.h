// Test support for the two-dimensional cap force vector and cap solver: an
// input data file written from a small description of a two-dimensional
// pile group (English units), the reader of TABLE L in the compact results
// file, and a pile double for the evaluation seam of FVEC2D.
#pragma once
#include "equilib/capsol_support.h"

#include <array>
#include <atomic>
#include <string>
#include <vector>

// ---- Input data files (English units, two dimensions) ----

struct Row2 {
  int conn = 2;        // head connection: 1 pinned, 2 fixed, 3 spring
  int nopile = 1;      // identical piles of the row
  int prop = 1;        // pile property
  double x = 0, y = 0; // head X (vertical) and Y (ft)
  double batter = 0;   // degrees from the vertical towards +Y
  double ground = 0;   // head to ground (ft)
  double spring = 0;   // rotational head spring (in-lb / rad)
  double axfac = 1;    // factor on the axial force
  int lscurve = 1;     // user load-settlement curve
  double spacing = 3;  // spacing of the row's piles (ft)
  double pfac = 1;     // P-FACTOR
  int rflset = 0;      // set of reduction factors along depth
};

// A distributed-load line: axis code (0 the pile's own axes, 1 global),
// the piles (rows) first, last and the increment, the set along Y and its
// factor.
struct DlLine2 {
  int axis = 1, first = 1, last = 0, inc = 1, set = 1;
  double fact = 1;
};

struct Case2 {
  std::string name = "CASE";
  std::array<double, 3> load{}; // vertical force, horizontal force, moment (lb, in-lb)
  int nthrd = 0, maxitf = 100, maxitp = 100;
  double tolcap = 1e-5, tolpil = 1e-5, dtinc = 1.0, dtmin = 0.01;
  int iprint = 0, ialtol = 0, inoanl = 0, iaxvar = 0;
  double altold = 0, altolr = 0;
  bool pd = false; // the case gives its loading at a point of definition (X, Y, rotation)
  PointDef point;
  int idlglb = 0;          // the component along the pile of global lines acts at the head
  std::vector<DlLine2> dl; // distributed-load lines
};

struct Group2 {
  std::string title = "2-D SOLVER FIXTURE";
  std::vector<Row2> rows;
  std::vector<Case2> cases;
  std::vector<CombRow> combs;
  std::vector<LayerRow> layers{LayerRow{}};
  double length = 50; // ft, property 1
  double length2 = 0; // ft, property 2 when > 0
  double diam = 12;   // in
  int ninc = 50;
  int iextls = 1;
  int icap = 0;
  int ienvlc = 0; // load-case envelopes
  std::vector<std::vector<std::pair<double, double>>> lscurves{
      {{-40000, -0.2}, {0, 0}, {50000, 0.1}, {100000, 0.5}}}; // (load lb, disp in)
  FactorInput factors;
  std::vector<std::vector<std::pair<double, double>>> dlsets; // (depth ft, load lb/in)
};

std::string group2input(const Group2& g);

// TABLE L of the n-th solve (1-based) in the compact results file of a
// two-dimensional run: the three loads and displacements at the origin.
struct Cap2Result {
  double P[4] = {};
  double U[4] = {};
  bool found = false;
};
Cap2Result compactcap2(const std::string& compact, int n);

// ---- The pile double of the two-dimensional seam ----

// Every pile is three springs at its head, in pile axes: f = (KA d1, KL d2,
// KR d3), plus a coupling KC d3 in the lateral force and KC d2 in the
// moment. Along the axis the spring yields at a movement UCAP and softens
// beyond it with slope -KSOFT. The calls are recorded per pile (count, last
// d and A). FAILPILE sets status 13 and STATPILE status 46; a pile whose
// axial movement exceeds NOCLOSEAT acts as a lateral pile without closure
// (IAERR = 1, no lateral force; at most NOCLOSEMAX calls); while IWARN is 1 a pile whose axial
// movement exceeds WARNAT writes one three-record warning to the pile
// warnings file and raises NFBRG. STOPAT: the call number (counted over all
// piles) at which the double writes 1 into the stop file.
struct Pile2Double {
  double KA = 1000.0, KL = 500.0, KR = 2.0e5, KC = 0.0;
  double UCAP = 1e30, KSOFT = 1000.0;
  double WARNAT = 1e30;
  int WARNCOUNT = 1; // NFBRG raised per warning; above 1 the count outgrows the file
  double NOCLOSEAT = 1e30;
  std::atomic<int> NOCLOSEMAX{1 << 30};
  int FAILPILE = 0, STATPILE = 0;
  long STOPAT = 0;
  std::atomic<long> CALLS{0};
  int COUNT[64] = {};
  double D[64][4] = {};
  double A[64][10] = {};
  void reset();
};
extern Pile2Double PILE2;
void pile2f(int pile, double* f, const double* d, const double* A, int& status);

// Puts the double into the seam for the life of the object, then restores
// the real pile body.
class UsePile2 {
public:
  UsePile2();
  ~UsePile2();
};
