// The p-y criteria and the common frame they follow. PYGEN calls the
// criterion of a layer's soil code with the criterion interface below; the
// criterion walks the layer's nodes of the pile in one or two passes (the
// cap pass treats node 1 with the cap width when the cap is considered),
// evaluates its curve at each node and fills ES, ESM and P. The frame
// helpers below hold every step that the criteria share: node range and
// passes, multipliers, ground-surface test, cap-thickness rule of report
// mode, width, equivalent-depth bookkeeping, running integral of the
// ultimate resistance, the deflection list of the three modes (analysis,
// print, curve file) and the springs and report points from a curve value.
// A criterion adds its lookups, its ultimate resistance and its curve.
#pragma once
#include "records/capacity.h"
#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/pywords.h"
#include "soil/pycache.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <type_traits>

// The criterion interface: prop PILPROP(pile), layer the soil layer, pile
// the pile slot, rfpile the reduction-factor pile of report mode; arrays as
// PYGEN's, indexed by node. Each fills the nodes LFIRST..LLAST of the pile
// in the layer and returns at once after a lookup that sets the status.
void PYSOFT(int prop, int layer, int& status, int pile, int rfpile, const double* Y, double* ES,
            const double* SMY, const double* SMZ, double* ESM, double* P); // 1, and 0, 15, ...
void PYSOFTJ(int prop, int layer, int& status, int pile, int rfpile, const double* Y, double* ES,
             const double* SMY, const double* SMZ, double* ESM, double* P); // 13
void PYMSOFTK(int prop, int layer, int& status, int pile, int rfpile, const double* Y, double* ES,
              const double* SMY, const double* SMZ, double* ESM, double* P); // 14
void PYELAST(int prop, int layer, int& status, int pile, int rfpile, const double* Y, double* ES,
             const double* SMY, const double* SMZ, double* ESM, double* P); // 12
// Soil code 5, user curves by depth: no status word; a pile deeper than its
// last curve writes the coverage message and sets IAERR = 5. Curve-file
// mode stores the node's user curve (store_user_curve of pyspring.h); print
// mode and a pile without a set report nothing.
void PYINTERP(int prop, int layer, int pile, int rfpile, const double* Y, double* ES,
              const double* SMY, const double* SMZ, double* ESM, double* P);
void PYSCFW(int prop, int layer, int& status, int pile, int rfpile, const double* Y, double* ES,
            const double* SMY, const double* SMZ, double* ESM, double* P); // 2
void PYSCNFW(int prop, int layer, int& status, int pile, int rfpile, const double* Y, double* ES,
             const double* SMY, const double* SMZ, double* ESM, double* P); // 3
void PYSAND(int prop, int layer, int& status, int pile, int rfpile, const double* Y, double* ES,
            const double* SMY, const double* SMZ, double* ESM, double* P); // 4
void PYVUGGY(int prop, int layer, int& status, int pile, int rfpile, const double* Y, double* ES,
             const double* SMY, const double* SMZ, double* ESM, double* P); // 6
void PYSILT(int prop, int layer, int& status, int pile, int rfpile, const double* Y, double* ES,
            const double* SMY, const double* SMZ, double* ESM, double* P); // 7
void PYAPISND(int prop, int layer, int& status, int pile, int rfpile, const double* Y, double* ES,
              const double* SMY, const double* SMZ, double* ESM, double* P); // 8
void PYWROCK(int prop, int layer, int& status, int pile, int rfpile, const double* Y, double* ES,
             const double* SMY, const double* SMZ, double* ESM, double* P); // 9
void PYSCNFWK(int prop, int layer, int& status, int pile, int rfpile, const double* Y, double* ES,
              const double* SMY, const double* SMZ, double* ESM, double* P); // 10
void PYLIQSND(int prop, int layer, int& status, int pile, int rfpile, const double* Y, double* ES,
              const double* SMY, const double* SMZ, double* ESM, double* P); // 11

// ---- The frame -------------------------------------------------------------

// One criterion call on one layer.
struct PyLayer {
  int prop, layer, pile, rfpile;
  int kind;        // curve kind reported to the curve file
  int passes;      // 2: cap pass and node pass; 1: node pass only
  bool pcap;       // the criterion records PCAP in the cap pass
  int first, last; // nodes of the pile in the layer
  int n;           // nodes of the pile
  double h;        // node spacing, NDEPTH(first+1) - NDEPTH(first)
  bool report;     // IPYREP set: a curve per node
  bool print;      // report mode printing to the echo and plot files
  bool curve;      // report mode leaving the points for the curve file
  bool mult;       // TABLE J1 multipliers in use for the pile
  double rfp, rfy; // group reduction factors RFP1, RFY1 in force
  double integral; // running integral of the ultimate resistance
  int pass;        // running pass: 1 cap pass, 2 node pass
  int k1, k2;      // nodes of the running pass
  int k;           // node of the running pass treated last (next_node)
  PyCache* cache;  // the node values kept over the solve (analysis only), or null
  bool reuse;      // every node of the layer is read back from the cache
};

// Actions of start_node.
enum : int { PY_EVAL = 0, PY_SKIP = 1, PY_ENDPASS = 2 };

// Opens a layer: false when the pile has no node in it. In the analysis the
// reduction-factor pile is the pile itself. passes is 2 for criteria with a
// cap pass (they also follow CPFLAG and the cap-thickness rule), 1 for those
// without; pcap says whether the cap pass records PCAP.
bool open_layer(PyLayer& a, int prop, int layer, int pile, int rfpile, int kind, int passes,
                bool pcap);
// Starts pass 1 or 2: false when it does not run (the cap pass runs only when
// ICAP > 0 and node 1 lies in the layer). Clears the running integral (and,
// in the analysis, PUINT of the layer).
bool start_pass(PyLayer& a, int pass);
// The per-node steps before the criterion's own: multipliers, ES(k) = 0,
// depth x and the curve-file words, the ground-surface test, the
// cap-thickness rule of report mode, the width, the soil movement. With a
// cache that holds the layer's nodes they are read back (the soil movement
// alone is worked out again: it follows the load factor).
int start_node(PyLayer& a, int k, PyNode& nd, double* ES, const double* SMY, const double* SMZ);
// The walk over the layer's nodes in both passes: the next node to
// evaluate after start_node (passes started with start_pass, skipped nodes passed
// over, a pass ended by the cap-thickness rule left), false when none is
// left. Used as: while (next_node(a, nd, ES, SMY, SMZ)) { ... }. A walk
// that reaches its end with a cache marks the layer's nodes as kept.
bool next_node(PyLayer& a, PyNode& nd, double* ES, const double* SMY, const double* SMZ);

// The criterion's own node values over the passes of a solve (see
// pycache.h). A criterion works out its values s at a node (lookups,
// resistance, curve parameters) only when reuse_node gives false, and then
// hands them to keep_node; the steps that write records or reports in every
// call (the running integral, PUINT, the springs) stay outside:
//   if (!reuse_node(a, nd, s)) { ...lookups...; keep_node(a, nd, s); }
// S is the criterion's plain struct of node values, at most PYKEEP doubles.
// Without a cache (report mode, the cap pile) reuse_node is always false and
// keep_node does nothing.
template <class S> bool reuse_node(const PyLayer& a, const PyNode& nd, S& s);
template <class S> void keep_node(const PyLayer& a, const PyNode& nd, const S& s);

// At the first node of a layer below the first, in the analysis, while its
// equivalent depth is unset: true when the criterion must settle it. When
// the layer above has the same soil code the true depth of the layer top is
// stored here and the result is false.
bool equivalent_depth_needed(const PyLayer& a, int k);
// EQDTOP(pile, layer) = the true depth of the layer top below the ground.
void store_true_layer_depth(const PyLayer& a);
// Depth of the ultimate resistance: x in layer 1, below it the equivalent
// depth of the layer top plus the node's distance below the top.
double resistance_depth(const PyLayer& a, const PyNode& nd);
// Adds the node's term of the running integral (h times term, except at the
// first node of a layer below the first; in layer 1 with the head at or
// below the ground a start value -0.5 term GROUND) and stores PUINT.
void add_integral_term(PyLayer& a, const PyNode& nd, double term);
// Number of curve points per node: 1 in the analysis; in report mode the
// user list (PYRNPT, at most 25) or the criterion's 17 built-in values.
int curve_point_count(const PyLayer& a);
// Deflection m of the node: |Y(k) - s| in the analysis; in report mode the
// print-request list, the curve-file list or, when the list is empty, the
// criterion's built-in value ylist.
double node_deflection(const PyLayer& a, const PyNode& nd, int m, double ylist, const double* Y);
// The springs of the node from the curve value p at deflection y: pr = RFP p;
// ES(k) = pr / (y RFY) times pm / ym, or, when small is set, the modulus
// es0 as it stands; PCAP = p on the cap curve; ESM in the analysis; P(k) =
// +pr pm when Y(k) <= s, else -pr pm. A non-positive y-multiplier product
// leaves ES(k) = 0 rather than an infinite modulus.
void store_node_springs(const PyLayer& a, const PyNode& nd, double y, double p, bool small,
                        double es0, const double* Y, double* ES, double* ESM, double* P);
// Point m of a report curve: (y RFY ym, p RFP pm), or (y, p) on the cap
// curve. Print mode writes the echo line (21 blanks, two cells of 20 with 5
// digits, the reaction through TOKIPS) and the plot line under plotfmt;
// curve-file mode stores it in PYPTY, PYPTP (points 1..25). Returns the
// deflection written.
double report_curve_point(const PyLayer& a, const PyNode& nd, int m, double y, double p,
                          const char* plotfmt);
// The parts of report_curve_point for criteria with their own point lines: the point
// written for (y, p); the echo line of lead blanks and two cells of widths
// wy and 20 with 5 digits (the reaction through TOKIPS); the storage as
// point m of the curve file.
void report_values(const PyLayer& a, const PyNode& nd, double y, double p, double& yw, double& pw);
void echo_point(int lead, int wy, double yw, double pw);
void store_curve_point(const PyLayer& a, int m, double yw, double pw);
// The print deflections of the clay criteria as fractions of their
// reference deflection (floats widened), points 1..17.
extern const double CLAY_FRACTIONS[18];

// ---- The frame's per-node steps, inline: they run at every node of every
// pass of every pile solve ------------------------------------------------

// The cache entry of node k in the running pass, and the resultant
// free-field soil movement of node k.
inline int py_entry(const PyLayer& a, int k) {
  return a.pass == 1 ? 0 : k;
}
inline double py_soil_movement(int k, const double* SMY, const double* SMZ) {
  return SMVDAT.NSMV > 0 ? std::sqrt(SMY[k] * SMY[k] + SMZ[k] * SMZ[k]) : 0.0;
}

// start_node when the node is not read back: the steps worked out, and kept
// when there is a cache.
int start_node_worked(PyLayer& a, int k, PyNode& nd, double* ES, const double* SMY,
                      const double* SMZ);

inline int start_node(PyLayer& a, int k, PyNode& nd, double* ES, const double* SMY,
                      const double* SMZ) {
  if (!a.reuse) return start_node_worked(a, k, nd, ES, SMY, SMZ);
  const int e = py_entry(a, k);
  nd = a.cache->node[e];
  ES[k] = 0.0;
  nd.s = py_soil_movement(k, SMY, SMZ);
  return a.cache->action[e];
}

inline bool next_node(PyLayer& a, PyNode& nd, double* ES, const double* SMY, const double* SMZ) {
  for (;;) {
    while (a.pass == 0 || a.k >= a.k2) {
      int pass = a.pass + 1;
      while (pass <= 2 && !start_pass(a, pass))
        ++pass;
      if (pass > 2) {
        if (a.cache != nullptr && !a.reuse) a.cache->complete[a.layer] = true;
        return false;
      }
      a.k = a.k1 - 1;
    }
    const int act = start_node(a, ++a.k, nd, ES, SMY, SMZ);
    if (act == PY_EVAL) return true;
    if (act == PY_ENDPASS) a.k = a.k2;
  }
}

template <class S> bool reuse_node(const PyLayer& a, const PyNode& nd, S& s) {
  static_assert(std::is_trivially_copyable_v<S> && sizeof(S) <= PYKEEP * sizeof(double));
  if (!a.reuse) return false;
  const int e = py_entry(a, nd.k);
  if (!a.cache->values[e] || a.cache->layer[e] != a.layer) return false;
  std::memcpy(static_cast<void*>(&s), a.cache->v[e], sizeof(S));
  return true;
}

template <class S> void keep_node(const PyLayer& a, const PyNode& nd, const S& s) {
  static_assert(std::is_trivially_copyable_v<S> && sizeof(S) <= PYKEEP * sizeof(double));
  if (a.cache == nullptr || a.reuse) return;
  const int e = py_entry(a, nd.k);
  std::memcpy(a.cache->v[e], static_cast<const void*>(&s), sizeof(S));
  a.cache->values[e] = true;
}

inline void add_integral_term(PyLayer& a, const PyNode& nd, double term) {
  const double ground = PILEDAT.GROUND[a.pile];
  if (a.layer == 1 && ground <= 0.0 && a.integral <= 0.0) a.integral = -0.5 * term * ground;
  if (!(nd.k == a.first && a.layer > 1)) a.integral += a.h * term;
  PYWORDS.PUINT[a.pile][a.layer] = a.integral;
}

inline int curve_point_count(const PyLayer& a) {
  if (!a.report) return 1;
  const int m = PYREQ.PYRNPT;
  return m < 1 ? 17 : (m < MXPYY ? m : MXPYY);
}

inline double node_deflection(const PyLayer& a, const PyNode& nd, int m, double ylist,
                              const double* Y) {
  if (!a.report) return std::fabs(Y[nd.k] - nd.s);
  if (PYREQ.PYRNPT < 1) return ylist;
  if (a.curve) return CRVOPT.CRVY[m];
  const int r = PYREQ.PYRCUR;
  return r >= 1 && r <= MXPYR ? PYREQ.PYRY[r][m] : ylist;
}

inline void store_node_springs(const PyLayer& a, const PyNode& nd, double y, double p, bool small,
                               double es0, const double* Y, double* ES, double* ESM, double* P) {
  const int k = nd.k;
  const double pr = p * a.rfp;
  if (small) {
    ES[k] = es0;
  } else if (a.rfy > 0.0 && nd.ym > 0.0) {
    // pr / y / RFY; a division by an RFY of 1 gives the same double and is left out.
    ES[k] = a.rfy == 1.0 ? pr / y : pr / y / a.rfy;
    if (a.mult) ES[k] = ES[k] * nd.pm / nd.ym;
  } else {
    ES[k] = 0.0;
  }
  if (nd.cap && a.pcap) PYWORDS.PCAP[a.pile] = p;
  if (!a.report && SMVDAT.NSMV > 0) ESM[k] = ES[k] * nd.s;
  P[k] = (Y[k] <= nd.s ? pr : -pr) * nd.pm;
}

// The average strength of a node for the criteria that use one (stiff
// clays, weak rock), v being the node's own strength: in layer 1 the
// average from the top of the profile (SOILCAVG); below it, in report mode,
// the mean of v and the strength at the layer top, and in the analysis the
// trapezoid average of v over the nodes of the layer treated so far in the
// pass (v itself at the first). scale multiplies the looked-up strengths
// (weak rock works with half the uniaxial strength). A lookup beyond its
// curve sets the status; the caller tests it.
struct PyAverage {
  int pass = 0;
  double sum, xfirst, xprev, vprev;
};
double layer_average(PyAverage& r, const PyLayer& a, const PyNode& nd, double v, double scale,
                     int& status);

// A soil value that the criterion of the layer cannot use (an E50 that is
// not positive, a negative k, where no default replaces it): status 43 and
// a fatal block naming the layer, its soil code, the field and the value.
void bad_soil_value(int& status, const PyLayer& a, const char* field, double v,
                    const char* allowed);
// The k of a clay (codes 2, 10 and 14) at X of strength c: the input value,
// or where it is not positive the default by strength and loading (none in
// generic units); a negative k that no default replaces ends the run
// (bad_soil_value) and returns false.
bool clay_k(double x, double c, double& k, int& status, const PyLayer& a);
// A criterion's own stop on bad soil data: its warning block, written whole
// to the stream first and then to the stream second, and the status code.
// In a parallel pile loop each stream gets the block once, that of the first
// pile in pile order that writes one (stream_write_once_per_loop).
void criterion_stop(int& status, int code, const char* layout, int first, int second);

// Words that some criteria store in shared records from inside the
// parallel pile loops. Every store writes the value all threads store, and
// every read of these words by a criterion goes through the same atomic
// access, so concurrent piles never race on them.
double pi_in_force();     // CONST.PI
void store_full_pi();     // CONST.PI = 3.141592653589793
double cycles_in_force(); // NCYCL of the running case
void store_one_cycle();   // NCYCL = 1
