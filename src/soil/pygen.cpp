// PYGEN and the frame of the p-y criteria: the walk over a pile's soil
// layers, and the steps that every criterion shares at each node (see
// pycrit.h). The criteria themselves live in py_*.cpp.
#include "soil/pygen.h"

#include "base/convert.h"
#include "base/status.h"
#include "records/capacity.h"
#include "records/input.h"
#include "records/nodes.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/pystate.h"
#include "records/pywords.h"
#include "records/runctl.h"
#include "records/soil.h"
#include "soil/pslookup.h"
#include "soil/pycrit.h"
#include "soil/pymult.h"
#include "soil/soildefaults.h"
#include "soil/soillook.h"
#include "textout/cells.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/fatal.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Stores code in the status word when it is still 0 and then writes the
// fatal block. Each pile of a parallel loop has a status word of its own and
// the piles that reach a bad layer all meet it: the block is written once
// per loop, that of the first such pile in pile order.
void py_fatal_message(int& status, int code, std::initializer_list<std::string_view> lines) {
  // Only the caller that finds 0 here goes on to write. A status that is already set keeps its
  // first code, and the later message is dropped.
  int expect = 0;
  if (!std::atomic_ref<int>(status).compare_exchange_strong(expect, code)) return;
  // By now status holds the code, so the writer is handed a fresh word that is still 0.
  int own = 0;
  write_fatal_message_once(own, code, lines);
}

constexpr double EPSX = 9.999999974752427e-07; // the depth tolerance 1e-6 as a float

// The cache of the PYGEN call running on this thread, for the criteria it
// calls (their interface has no room for it); null outside a call or when
// the caller keeps none.
thread_local PyCache* active = nullptr;

// The destructor clears the pointer on every return path of PYGEN, so a later call on this thread
// cannot pick up an earlier caller's cache. It resets to null and does not restore a previous
// value, so PYGEN calls must not nest on one thread.
struct ActiveCache {
  explicit ActiveCache(PyCache* c) { active = c; }
  ~ActiveCache() { active = nullptr; }
};


void criterion(int prop, int layer, int& status, int pile, int rfpile, const double* Y, double* ES,
               const double* SMY, const double* SMZ, double* ESM, double* P) {
  // Soil code 1 has no case of its own: it and every code not listed run PYSOFT. PYINTERP is the
  // one criterion that takes no status.
  switch (SOILLAY.LCODE[layer]) {
  case 2: PYSCFW(prop, layer, status, pile, rfpile, Y, ES, SMY, SMZ, ESM, P); return;
  case 3: PYSCNFW(prop, layer, status, pile, rfpile, Y, ES, SMY, SMZ, ESM, P); return;
  case 4: PYSAND(prop, layer, status, pile, rfpile, Y, ES, SMY, SMZ, ESM, P); return;
  case 5: PYINTERP(prop, layer, pile, rfpile, Y, ES, SMY, SMZ, ESM, P); return;
  case 6: PYVUGGY(prop, layer, status, pile, rfpile, Y, ES, SMY, SMZ, ESM, P); return;
  case 7: PYSILT(prop, layer, status, pile, rfpile, Y, ES, SMY, SMZ, ESM, P); return;
  case 8: PYAPISND(prop, layer, status, pile, rfpile, Y, ES, SMY, SMZ, ESM, P); return;
  case 9: PYWROCK(prop, layer, status, pile, rfpile, Y, ES, SMY, SMZ, ESM, P); return;
  case 10: PYSCNFWK(prop, layer, status, pile, rfpile, Y, ES, SMY, SMZ, ESM, P); return;
  case 11: PYLIQSND(prop, layer, status, pile, rfpile, Y, ES, SMY, SMZ, ESM, P); return;
  case 12: PYELAST(prop, layer, status, pile, rfpile, Y, ES, SMY, SMZ, ESM, P); return;
  case 13: PYSOFTJ(prop, layer, status, pile, rfpile, Y, ES, SMY, SMZ, ESM, P); return;
  case 14: PYMSOFTK(prop, layer, status, pile, rfpile, Y, ES, SMY, SMZ, ESM, P); return;
  default: PYSOFT(prop, layer, status, pile, rfpile, Y, ES, SMY, SMZ, ESM, P); return;
  }
}

bool capslot(int pile) {
  return pile == PILEDAT.NPILE + 1;
}

// The pile, its property and its node count index fixed-capacity tables.
// The cap slot has no property of its own: its nodes are the cap's
// increments, and the caller's property serves the section lookups.
bool pilerange(int prop, int pile, int& status) {
  // The order of the tests matters: pile is checked before it indexes PILPROP, and the property
  // before the node count is read through it. At least two nodes are required because open_layer
  // takes its spacing from a pair of nodes. The message reports increments, so a count of 1 prints
  // as 0.
  const char* what = nullptr;
  int value = 0;
  if (pile < 1 || pile > MXPSLT) {
    what = "PILE";
    value = pile;
  } else if (!capslot(pile) && (PILEDAT.PILPROP[pile] < 1 || PILEDAT.PILPROP[pile] > MXPTAB)) {
    what = "PILE PROPERTY";
    value = PILEDAT.PILPROP[pile];
  } else if (prop < 1 || prop > MXPTAB) {
    what = "PILE PROPERTY";
    value = prop;
  } else if (pile_node_count(pile) < 2 || pile_node_count(pile) > MXINC + 1) {
    what = "INCREMENTS";
    value = pile_node_count(pile) - 1;
  }
  if (what == nullptr) return true;
  py_fatal_message(status, IRS_RANGE,
                   {"P-Y CURVE GENERATION: A REFERENCE OUTSIDE ITS RANGE",
                    std::string("FIELD: ") + what, "VALUE: " + std::to_string(value)});
  return false;
}

} // namespace

void PYGEN(int prop, int& status, int pile, int rfpile, const double* Y, double* ES,
           const double* SMY, const double* SMZ, double* ESM, double* P, PyCache* cache) {
  if (status != 0) return;
  const ActiveCache use(cache);
  if (!pilerange(prop, pile, status)) return;
  if (rfpile < 1 || rfpile > MXPSLT) rfpile = pile;
  const PiledatRec& d = PILEDAT;
  const int n = pile_node_count(pile);
  // A reference, because the word changes meaning during the call: the criteria see the depth in
  // the same X system as NDEPTH, and the last line turns it into a distance from node 1.
  double& xgs = PYWORDS.XGS[pile];
  xgs = d.GROUND[pile] + d.XHEAD[pile];
  const int nlay = std::min(SOILLAY.NLAY, MXLAY);
  for (int l = 1; l <= nlay; ++l) {
    const int first = NODTAB.LFIRST[pile][l];
    if (first == 0) continue;
    // With IPYPRT at 0, a layer whose only node is the last node of the pile is passed over, so
    // this layer writes nothing there.
    if (OPTIONS.IPYPRT == 0 && first == n && NODTAB.LLAST[pile][l] == n) continue;
    criterion(prop, l, status, pile, rfpile, Y, ES, SMY, SMZ, ESM, P);
  }
  if (status != 0) return;
  // This must run before xgs is shifted, since it compares unshifted depths. With GROUND 2, XHEAD
  // 3 and node 1 at depth 1, nodes above depth 5 are zeroed and xgs then becomes 4.
  for (int k = 1; k <= n; ++k)
    if (NODTAB.NDEPTH[pile][k] < xgs) ES[k] = 0.0;
  xgs -= NODTAB.NDEPTH[pile][1];
}

void clear_py_cache(PyCache& c) {
  // Layer 0 marks an entry that no layer owns, which is how start_node_worked reads it.
  std::memset(c.layer, 0, sizeof c.layer);
  std::memset(c.values, 0, sizeof c.values);
  std::memset(c.complete, 0, sizeof c.complete);
}

void pygen_entry(int pile, int& status, int prop, int rfpile, const double* Y, double* ES,
                 const double* SMY, const double* SMZ, double* ESM, double* P) {
  PYGEN(prop, status, pile, rfpile, Y, ES, SMY, SMZ, ESM, P);
}

int pile_node_count(int pile) {
  // The cap slot is tested first because its count comes from PILECAP and not through PILPROP.
  if (pile == PILEDAT.NPILE + 1) return PILECAP.NCPINC + 1;
  const int m = PILEDAT.PILPROP[pile];
  return m >= 1 && m <= MXPTAB ? PROPTAB.NINC[m] + 1 : 0;
}

bool passive_on_cap() {
  const OptionsRec& o = OPTIONS;
  if (o.NDIM == 3) return o.ICAP >= 1 && o.ISLAB <= 0;
  return o.NDIM == 2 && o.ICAP == 1;
}

bool cap_curve_pass(bool report) {
  // The two modes can differ: with NDIM 3, ICAP 2 and ISLAB 1 the analysis uses the cap's curve,
  // but the report does not.
  if (report) return passive_on_cap();
  const int icap = OPTIONS.ICAP;
  return icap == 1 || (OPTIONS.NDIM == 3 && icap >= 1);
}

void clear_equivalent_depths() {
  // The slots include the cap's, one past the last pile. Zero means not settled yet:
  // equivalent_depth_needed treats a depth below EPSX that way.
  const int slots = std::clamp(PILEDAT.NPILE + 1, 0, MXPSLT);
  for (int p = 0; p <= slots; ++p)
    std::fill(PYWORDS.EQDTOP[p], PYWORDS.EQDTOP[p] + MXLAY + 1, 0.0);
}

void clear_py_state() {
  std::memset(&PYWORDS, 0, sizeof PYWORDS);
  std::memset(&PYSTATE, 0, sizeof PYSTATE);
}

// ---- The frame -------------------------------------------------------------

bool open_layer(PyLayer& a, int prop, int layer, int pile, int rfpile, int kind, int passes,
                bool pcap) {
  a.prop = prop;
  a.layer = layer;
  a.pile = pile;
  a.kind = kind;
  a.passes = passes;
  a.pcap = pcap;
  a.n = pile_node_count(pile);
  a.first = NODTAB.LFIRST[pile][layer];
  // The stored last node may lie past the pile's present node count, so it is cut back before the
  // empty-layer test.
  a.last = std::min(NODTAB.LLAST[pile][layer], a.n);
  if (a.first < 1 || a.first > a.last) return false;
  a.h = NODTAB.NDEPTH[pile][a.first + 1] - NODTAB.NDEPTH[pile][a.first];
  a.report = RUNCTL.IPYREP != 0;
  // In report mode exactly one of curve and print holds: CRVUSE 1 stores points for the curve
  // file, any other value prints them.
  a.curve = a.report && CRVOPT.CRVUSE == 1;
  a.print = a.report && !a.curve;
  a.rfpile = a.report ? rfpile : pile;
  a.mult = OPTIONS.IRFDEP == 1 && PILEDAT.RFLSET[pile] > 0;
  a.rfp = PILEDAT.RFP1[a.rfpile];
  a.rfy = PILEDAT.RFY1[a.rfpile];
  a.integral = 0.0;
  a.pass = 0;
  a.k = a.k2 = 0;
  // Reports work without the cache, since they move node 1 and so change the depths that the kept
  // nodes were worked out for.
  a.cache = a.report || layer < 1 || layer > MXLAY ? nullptr : active;
  a.reuse = a.cache != nullptr && a.cache->complete[layer];
  if (a.cache != nullptr && !a.reuse) a.cache->complete[layer] = false;
  return true;
}

bool start_pass(PyLayer& a, int pass) {
  a.pass = pass;
  if (pass == 1) {
    // The cap pass covers node 1 alone, so it runs only for a two-pass criterion, with ICAP above
    // 0, in the layer that starts at the pile head.
    if (a.passes < 2 || OPTIONS.ICAP <= 0 || a.first != 1) return false;
    a.k1 = a.k2 = 1;
  } else {
    a.k1 = a.first;
    a.k2 = a.last;
  }
  a.integral = 0.0;
  // PUINT restarts with each pass, so a cap pass leaves nothing in it for the pass that follows. A
  // report leaves the analysis value untouched.
  if (!a.report) PYWORDS.PUINT[a.pile][a.layer] = 0.0;
  return true;
}

namespace {

// The frame's steps of start_node, worked out.
int frame_node(PyLayer& a, int k, PyNode& nd, double* ES, const double* SMY, const double* SMZ) {
  const PiledatRec& d = PILEDAT;
  const int pile = a.pile;
  nd.k = k;
  nd.X = NODTAB.NDEPTH[pile][k];
  // Neutral values come first because the early returns below leave the node without a lookup of
  // width or soil movement.
  nd.pm = nd.ym = 1.0;
  nd.cap = false;
  nd.b = nd.s = 0.0;
  if (a.mult) {
    int set = 0;
    PYMULT(pile, set, nd.X, nd.pm, nd.ym);
  }
  // Cleared before any skip, so a skipped node offers no soil stiffness.
  ES[k] = 0.0;
  nd.x = nd.X - d.GROUND[pile] - d.XHEAD[pile];
  if (a.curve) {
    // Set before the skip below, so that a depth at or above the ground surface still leaves
    // CRVGEN at 0 for the reader of PYSTATE.
    PYSTATE.CRVCODE = a.kind;
    PYSTATE.CRVGEN = nd.x >= EPSX ? 1 : 0;
    PYSTATE.CRVDEP = nd.x;
  }
  if (nd.x < EPSX) return PY_SKIP;
  nd.cap = a.pass == 1 && cap_curve_pass(a.report);
  if (a.passes == 2 && a.report) {
    const double head = d.XHEAD[pile];
    // With XHEAD 6 and CAPTX 2, nodes at depths 4 to 6 count as lying in the cap.
    const bool incap = nd.X >= head - PILECAP.CAPTX && nd.X <= head;
    if (a.pass == 1 && !incap) return PY_ENDPASS;
    // The node at pile-cap level had the cap's curve in the cap pass.
    if (a.pass == 2 && passive_on_cap() && incap) return PY_SKIP;
  }
  if (nd.cap || (a.passes == 2 && PYSTATE.CPFLAG == 1))
    nd.b = PILECAP.CAPWZ;
  else
    nd.b = PSDIAM(pile, a.prop, NODTAB.NDIST[pile][k]);
  nd.s = py_soil_movement(k, SMY, SMZ);
  return PY_EVAL;
}

} // namespace

int start_node_worked(PyLayer& a, int k, PyNode& nd, double* ES, const double* SMY,
                      const double* SMZ) {
  const int act = frame_node(a, k, nd, ES, SMY, SMZ);
  if (a.cache == nullptr) return act;
  PyCache& c = *a.cache;
  // The outcome is kept along with the node, skips included. Values kept for the old node no
  // longer apply, so their flag is dropped.
  const int e = py_entry(a, k);
  // A node that another layer kept last is that layer's no longer.
  if (c.layer[e] != 0 && c.layer[e] != a.layer) c.complete[c.layer[e]] = false;
  c.layer[e] = a.layer;
  c.action[e] = act;
  c.values[e] = false;
  c.node[e] = nd;
  return act;
}






// Has a side effect: when the layer above has the same soil code, the true depth is stored here
// and the answer is false. True means the depth is still unset and the soil code changes at this
// layer's top.
bool equivalent_depth_needed(const PyLayer& a, int k) {
  if (k != a.first || a.layer <= 1 || a.report) return false;
  if (PYWORDS.EQDTOP[a.pile][a.layer] >= EPSX) return false;
  if (SOILLAY.LCODE[a.layer - 1] != SOILLAY.LCODE[a.layer]) return true;
  store_true_layer_depth(a);
  return false;
}

void store_true_layer_depth(const PyLayer& a) {
  // With LTOP 15, XHEAD 3 and GROUND 2 the stored depth is 10.
  PYWORDS.EQDTOP[a.pile][a.layer] =
      SOILLAY.LTOP[a.layer] - PILEDAT.XHEAD[a.pile] - PILEDAT.GROUND[a.pile];
}

double resistance_depth(const PyLayer& a, const PyNode& nd) {
  if (a.layer == 1) return nd.x;
  // The equivalent depth of the layer top plus the distance below that top. With LTOP 15 and X 17,
  // an EQDTOP of 8 gives 10; the true depth of 10 would give 12, the same as nd.x.
  return PYWORDS.EQDTOP[a.pile][a.layer] - SOILLAY.LTOP[a.layer] + nd.X;
}

void report_values(const PyLayer& a, const PyNode& nd, double y, double p, double& yw, double& pw) {
  yw = y, pw = p;
  // The cap's own curve is reported without group factors or multipliers.
  if (!nd.cap) {
    yw = y * a.rfy * nd.ym;
    pw = p * a.rfp * nd.pm;
  }
}

void echo_point(int lead, int wy, double yw, double pw) {
  OUTBLANK(LUNECH, lead);
  OUTREAL(LUNECH, wy, 5, yw);
  OUTREAL(LUNECH, 20, 5, TOKIPS(pw));
  OUTEOL(LUNECH);
}

void store_curve_point(const PyLayer& a, int m, double yw, double pw) {
  // Points beyond the table are dropped without a message.
  if (!a.curve || m < 1 || m > MXCRVY) return;
  PYSTATE.PYPTY[m] = yw;
  PYSTATE.PYPTP[m] = pw;
}

// Returns the deflection after scaling, not the y passed in. The echo shows p through TOKIPS,
// while the plot file and PYSTATE receive it unconverted.
double report_curve_point(const PyLayer& a, const PyNode& nd, int m, double y, double p,
                          const char* plotfmt) {
  double yw, pw;
  report_values(a, nd, y, p, yw, pw);
  if (a.print) {
    echo_point(21, 20, yw, pw);
    write_formatted(LUNPLT, plotfmt, {yw, pw});
  }
  store_curve_point(a, m, yw, pw);
  return yw;
}

void bad_soil_value(int& status, const PyLayer& a, const char* field, double v,
                    const char* allowed) {
  const std::string value = "VALUE: " + fatal_number(v);
  py_fatal_message(status, IRS_VALUE,
                   {"P-Y CURVE GENERATION: A SOIL VALUE THAT CANNOT BE USED",
                    "SOIL LAYER " + std::to_string(a.layer) + ", SOIL CODE " +
                        std::to_string(SOILLAY.LCODE[a.layer]),
                    std::string("FIELD: ") + field, value, std::string("ALLOWED: ") + allowed});
}

bool clay_k(double x, double c, double& k, int& status, const PyLayer& a) {
  k = SOILK(x);
  // KCLAY is asked only when the lookup gives zero or less. A k of exactly zero afterwards is
  // accepted; only a negative one stops the run.
  if (k <= 0.0) KCLAY(c, k, OPTIONS.IUNITS, RUNCTL.ISTAT);
  if (k >= 0.0) return true;
  bad_soil_value(status, a, "K (P-Y MODULUS)", k, "0 OR MORE");
  return false;
}

void criterion_stop(int& status, int code, const char* layout, int first, int second) {
  // One buffer per thread, so piles running side by side do not mix their text.
  thread_local std::string block;
  block.clear();
  format_layout(block, layout, {});
  // Every pile of a parallel loop that reaches the layer stops alike: the
  // block goes out once per loop, that of the first such pile in pile order.
  stream_write_once_per_loop(first, block);
  stream_write_once_per_loop(second, block);
  // Unlike py_fatal_message, this replaces a status that is already set.
  std::atomic_ref<int>(status).store(code, std::memory_order_relaxed);
}

double layer_average(PyAverage& r, const PyLayer& a, const PyNode& nd, double v, double scale,
                     int& status) {
  if (a.layer == 1) return scale * SOILCAVG(nd.X, status);
  if (a.report) return 0.5 * (v + scale * SOILC(SOILLAY.LTOP[a.layer], status));
  // The running average lives in r between calls, so the caller must keep r and visit nodes in
  // order of depth. It restarts at the layer's first node and at a new pass, where there is no
  // length to divide by and v itself is returned.
  if (r.pass != a.pass || nd.k == a.first) {
    r.pass = a.pass;
    r.sum = 0.0;
    r.xfirst = r.xprev = nd.X;
    r.vprev = v;
    return v;
  }
  // Trapezoidal rule: values 10, 20, 20 at depths 5, 7, 9 give sums of 30 and 70, hence averages
  // of 15 and 17.5.
  r.sum += 0.5 * (r.vprev + v) * (nd.X - r.xprev);
  r.xprev = nd.X;
  r.vprev = v;
  return r.sum / (nd.X - r.xfirst);
}

double pi_in_force() {
  // Read atomically because another pile's thread may be in store_full_pi at the same moment.
  // Relaxed order is enough, as no other data depends on it.
  return std::atomic_ref<double>(CONST.PI).load(std::memory_order_relaxed);
}

void store_full_pi() {
  std::atomic_ref<double>(CONST.PI).store(3.141592653589793, std::memory_order_relaxed);
}

double cycles_in_force() {
  return std::atomic_ref<double>(RUNCTL.NCYCL).load(std::memory_order_relaxed);
}

void store_one_cycle() {
  // This changes the shared RUNCTL word, so the effect reaches beyond the calling criterion to
  // later readers of NCYCL.
  std::atomic_ref<double>(RUNCTL.NCYCL).store(1.0, std::memory_order_relaxed);
}
