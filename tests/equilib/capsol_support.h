// Test support for the cap force assembly, the cap solver and the case loop:
// an input data file written from a small description of a
// three-dimensional pile group, a run of the input stages on it in a fresh
// directory, the pile-head double of the solver's evaluation seam, and the
// readers of the compact results file and the case status file.
#pragma once
#include "control/test_support.h"

#include <array>
#include <atomic>
#include <sstream>
#include <string>
#include <vector>

// ---- Input data files (English units, three dimensions) ----

struct PileRow {
  double y = 0, z = 0;                    // head (ft); X = 0
  double alpha = 0, beta = 90, theta = 0; // angles (deg); vertical by default
  int conn = 2;                           // head connection about both axes
  int prop = 1;                           // pile property
  double x = 0;                           // head X (ft)
  double pfac = 1;                        // P-FACTOR of both directions
  int rflset = 0;                         // set of reduction factors along depth
  double ground = 0;                      // head down to the ground surface (ft)
};

// A point of definition (LCKIND 1), in the input order of the freedoms: X,
// Y, rotation Z, Z, rotation Y, rotation X; displacements in, rad; loads
// lb, in-lb; the point in ft.
struct PointDef {
  std::array<int, 6> flag{1, 1, 1, 1, 1, 1}; // 0 displacement given, 1 load given
  std::array<double, 6> disp{}, load{};
  std::array<double, 3> at{}; // X, Y, Z
};

struct CaseRow {
  std::string name = "CASE";
  std::array<double, 6> load{}; // FX, FY, FZ, MX, MY, MZ (lb, in-lb)
  int nthrd = 0, maxitf = 100, maxitp = 100;
  double tolcap = 1e-5, tolpil = 1e-5, dtinc = 1.0, dtmin = 0.01;
  int iprint = 0, ialtol = 0, inoanl = 0;
  double altold = 0, altolr = 0;
  bool pd = false; // the case gives its loading at a point of definition
  PointDef point;
};

struct CombRow {
  std::string name = "COMBINATION";
  std::vector<std::pair<int, double>> pairs;
  int nthrd = 0, maxitf = 100, maxitp = 100;
  double tolcap = 1e-5, tolpil = 1e-5, dtinc = 1.0, dtmin = 0.01;
  int inoanl = 0;
};

struct LayerRow {
  int code = 1;              // 1 soft clay, 12 elastic subgrade
  double top = 0, bot = 100; // ft
  double gamma = 62.4;       // pcf
  double c = 1440;           // psf (strength; ST of code 12)
  double k = 0;              // pci (code 12)
  double e50 = 0.01;
};

// The group reduction options and their optional sections, shared by the
// three- and two-dimensional inputs: IRFOPT (with RFMOVY, RFMOVZ for 3 and
// 4), the sets of reduction factors along depth (depth ft, P, Y) when
// irfdep is 1, the soil movement (depth ft, along Y in, along Z in) when
// ismove is 1.
struct FactorInput {
  int irfopt = 0, irfavd = 0;
  double rfmovy = 1, rfmovz = 1;
  int irfdep = 0, ismove = 0;
  std::vector<std::vector<std::array<double, 3>>> rflsets;
  std::vector<std::array<double, 3>> smv;
};
// The option values IRFOPT .. and the movement record: the caller writes
// its control line around them.
std::string factoroptions(const FactorInput& f, int iextls);
// Sections 18 and 19 as the options ask.
void factorsections(std::ostringstream& s, const FactorInput& f);

struct GroupInput {
  std::string title = "SOLVER FIXTURE";
  std::vector<PileRow> piles;
  std::vector<CaseRow> cases;
  std::vector<CombRow> combs;
  std::vector<LayerRow> layers{LayerRow{}};
  double length = 50; // ft, property 1
  double length2 = 0; // ft, property 2 when > 0
  double diam = 12;   // in
  int ninc = 50;
  int iextls = 1; // extend the axial curves beyond their ends
  std::vector<std::pair<double, double>> lscurve{
      {-40000, -0.2}, {0, 0}, {50000, 0.1}, {100000, 0.5}}; // (load lb, disp in)
  FactorInput factors;
  int icap = 0;                // passive resistance on the cap
  std::array<double, 3> cap{}; // cap length, width, thickness (ft)
  int icpeqv = 0, ncpinc = 0;  // with icap > 1: the method and the cap member's increments
};

std::string groupinput(const GroupInput& g);

// Four vertical pinned piles at (Y, Z) = (-3, -3), (4, -3), (-3, 5), (4, 5)
// ft in an elastic subgrade (k = 150 pci) with straight axial curves: every
// pile head is three linear springs, as long as no pile carries an axial
// force and a lateral deflection at once. No load cases.
GroupInput lineargroup();

// Writes the point-of-definition records of a case (SDFLAG, SDVA, SDVB,
// SDLOC).
void pointdefrecords(std::ostringstream& s, const PointDef& p);

// Writes the pile properties, the cross section and the soil layers of a
// generated input.
void propsoil(std::ostringstream& s, double length, double length2, int ninc, double diam,
              const std::vector<LayerRow>& layers);

// ---- Runs ----

// A fresh directory with "Names.dat" (default names, input "in.dat") and
// the given input, read through the input stages (names, reader, unit
// conversion, load check, echo), as the driver does before the case loop.
class StageRun {
public:
  explicit StageRun(const std::string& input);
  ~StageRun();
  int status() const { return status_; }
  // Closes every stream (once) and returns the text of the file of a
  // "Names.dat" record (7 results, 10 runtime, 11 case status, ...).
  std::string text(int record);
  void close();

private:
  TempDir dir_;
  int status_ = 0;
  bool open_ = true;
};

// A whole run through the entry point in the current directory, with a
// fixed date; returns the run status.
int wholerun(const std::string& input);

// How many times what occurs in text (overlapping occurrences counted).
size_t count_text(const std::string& text, const std::string& what);

// Prepares load case i of the records for a CAPSOL call as the case loop
// does (RUNCTL, the plain point, the loads at the origin into R).
void preparecase(int i, double* R);

// ---- Results ----

// TABLE L of the n-th solve (1-based) in the compact results file: the
// loads and the displacements at the origin (slot 0 unused).
struct CapResult {
  double P[7] = {};
  double U[7] = {};
  bool found = false;
};
CapResult compactcap(const std::string& compact, int n);
// The same for dof (3 or 6) values per row into P[1..dof] and U[1..dof];
// true when the table is there and both rows read.
bool compacttable(const std::string& compact, int n, int dof, double* P, double* U);
// The values of the line under every "* PASSIVE RESISTANCE IN PILE CAP *"
// of the compact results file, in file order (|Fp2|, |Fp3|, position in
// three dimensions; Fh, position in two); empty without the table.
std::vector<double> compactpassive(const std::string& compact);

// ---- The pile-head double ----

// Every pile is six independent springs at its head: force on the cap
// -k u in each direction, except that along X the spring yields at a
// movement UCAP and softens beyond it with slope -KSOFT (so that Newton
// steps cycle there and a step cannot converge). While IWARN is 1 a pile
// whose X movement exceeds WARNAT writes one three-record warning to the
// pile warnings file and raises NFBRG by WARNCOUNT (WARNCOUNT > 1 makes the
// count larger than the file). Beyond CLOSEAT the pile reports a laterally
// loaded pile without closure (IAERR 1).
struct SpringDouble {
  double K = 1000.0;
  double UCAP = 1e30;
  double KSOFT = 1000.0;
  double WARNAT = 1e30;
  int WARNCOUNT = 1;
  int FAILPILE = 0;           // this pile sets status 99 in both routines
  bool NANK = false;          // the tangent along X is NaN
  double CLOSEAT = 1e30;      // beyond this X movement the pile does not close (IAERR 1)
  std::atomic<int> BADU{0};   // calls that got a non-finite head displacement
  std::atomic<int> KFLAGS{0}; // bit 1 << KFLAG for every KFLAG the forces saw
  void reset();
};
extern SpringDouble SPRING;
void springf(int pile, double* F, const double* u, int& status);
void springk(int pile, double* K, const double* u, const double* v, int iter, int mode,
             int& status);

// Puts the double into the evaluation seam for the life of the object and
// restores the real pile-head routines afterwards.
class UseSpring {
public:
  UseSpring();
  ~UseSpring();
};

// The records of a solve driven by the double: npile piles at the origin,
// vertical, one load case (NLC 1, ILC 1), its control values, a plain
// point, English units; streams already open (StageRun of the minimal
// input).
void springsetup(int npile, double dtinc, double dtmin, int maxitf);
