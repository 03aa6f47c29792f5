// The load-transfer (t-z) curves of one pile: side resistance from t-z
// curves at sample depths through the soil layers, end bearing from a q-w
// curve at the tip and the elastic shortening of the pile, integrated from
// the tip up in one pass. TZPILE and QWTIP fill one work record TZWORK that
// the caller owns; the axial solution of a pile (TZSOLVE, pile/axialtz.h)
// and the generators of the load-settlement and torque-rotation curves
// (LSBUILD, TRBUILD) run passes on it.
//
// Node arrays: 107 slots indexed from 1 as the engine numbers them; slot 4 is
// the head, slot 4 + i the node i increments below it, slot NINC + 4 the tip.
// Movements and forces are positive downwards (settlement, compression).
//
// Threads: everything intermediate lives in the work record and the node
// arrays; shared records are only read, except the status word and IAERR
// (atomic stores). Messages are written one block per call, so they stay
// whole inside the parallel pile loops.
#pragma once
#include "records/capacity.h"
#include "records/curves.h"
#include "records/proptab.h"

#include <initializer_list>
#include <string>
#include <string_view>

constexpr int MXSMP = 92; // sample points (3 NLAY + 2, at most 62 with 20 layers)

struct TzworkRec {
  // The pile: head X, length L, vertical length Lv (L cos SLOPE with the
  // batter-depth option), increments, segment length hs = L / NINC and its
  // vertical step hv = Lv / NINC, pile type, diameters at the top of the
  // first (D1) and of the last section (DN), tip area in use.
  double XHD, PL, LV, HS, HV, D1, DN, ATIP;
  int NINC, PTYPE;
  // Sample points: X, soil code, maximum unit side resistance, friction
  // angle (degrees), t-z points (10) and the t-z curves, one column each.
  int NSMP;
  double SDEP[MXSMP + 1];
  int SCODE[MXSMP + 1];
  double TMAX[MXSMP + 1];
  double PHID[MXSMP + 1];
  int NTZ[MXSMP + 1];
  TztabRec TZ;
  // Section table: bounds BND(2s-1), BND(2s) of section s along the pile
  // (from the head) and its rigidities at those bounds (EA, or GJ for the
  // torsional generator).
  int NSEC;
  double BND[2 * MXSSLT + 1];
  double EA[2 * MXSSLT + 1];
  // Tip: soil code, tip resistance and the q-w curve.
  int TIPCODE;
  double QTIP;
  double QWW[NTZPT + 1];
  double QWQ[NTZPT + 1];
  int NUPD; // updates of the latest TZSOLVE
};

// Sample points, maximum unit side resistance (input curve, else the alpha,
// 0.8 sigma'v tan(phi - 5 deg), beta or 0.1 qu rules by soil code and pile
// type), friction angles and t-z curves; the section table with the area at
// each bound times E at the section top. A soil lookup beyond its curve
// stores its status (22 to 27) and ends the call; a first-section diameter
// of 0 or less is status 43.
void TZPILE(int pile, int prop, int& status, TzworkRec& w);

// Tip resistance and the q-w curve: area at the bottom of the last section
// when x >= 0, 1e-4 in pull-out. gen = 1 applies the rules of the generated
// load-settlement curve instead (bearing capacity only for codes 4, 7, 8,
// silt adding 9 c Atip). A driven pile in clay-type tip soil (code 1, 2, 3,
// 6, 10, 13, 14) fails with status 32 (E50 = 0) or 33 (no tip resistance)
// and its warning in the output results file and the runtime file; a last
// section diameter of 0 or less there is status 43.
void QWTIP(int pile, int prop, double x, int& status, TzworkRec& w, int gen = 0);

// Pieces shared with the curve generators.

// The section table of property prop: bounds, and area x E at each bound,
// E of the section top (ebottom = 0) or of the bound itself (ebottom = 1).
void fill_section_table(int prop, TzworkRec& w, int ebottom);

// Unit side resistance at X = depth and movement mv: the t-z curves of the
// two sample points around the depth, linear in depth (a sample point at the
// depth, or the last one at or above it, alone; 0 above the first).
double side_resistance(const TzworkRec& w, double depth, double mv);

// The rigidity of the section table at distance d below the head: linear
// between the bounds around d; a zero-width interval gives its lower bound's
// value, a distance past the last bound the last value.
double section_rigidity(const TzworkRec& w, double d);

// The tip force of the q-w curve at tip movement wt: 0 up to the first
// point, linear between points, extended along the last interval.
double tip_curve_force(const TzworkRec& w, double wt);

// One bottom-up pass for tip movement wt >= 0: NINC segments from the tip,
// each iterated on its mid movement (change <= 1e-4, at most 200 times).
// Writes the unsigned node values into axw and axq when they are given and
// returns the head movement and force. Result: 0; 1 when some segment reached
// the iteration cap (its last value stands); -1 when a rigidity of 0 or less
// was met (ea and dbad give it and its distance below the head; the pass
// stops there).
int load_transfer_pass(const TzworkRec& w, double wt, double& whead, double& qhead, double* axw,
                       double* axq, double& ea, double& dbad);

// The nine movements (inches, as floats) of the points of a generated
// curve: the tip movement of a load-settlement point (LSBUILD; the ninth is
// at least 0.05 D1) and the perimeter movement of a torque-rotation point
// (TRBUILD).
inline constexpr double TZGENMV[NGENPT + 1] = {0,
                                               9.999999747378752e-05, // 0.0001
                                               0.0010000000474974513, // 0.001
                                               0.004999999888241291,  // 0.005
                                               0.009999999776482582,  // 0.01
                                               0.05000000074505806,   // 0.05
                                               0.10000000149011612,   // 0.1
                                               0.5,
                                               1.0,
                                               2.0};

// The soil code at the tip X = zt: that of the first layer whose bottom
// lies below zt, else that of the last layer.
int tip_soil_code(double zt);

// The clay-type soil codes of the side and tip rules (1, 2, 3, 10, 13, 14).
bool clay_type_soil(int code);

// A warning block without values (a layout), written whole to the output
// results file and then the runtime file; safe inside the parallel pile
// loops.
void write_transfer_warning(const char* layout);
