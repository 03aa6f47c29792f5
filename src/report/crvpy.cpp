// CRVPY, the p-y block of the curve file: the lateral spring curve of every
// node of a pile's curve-file division (see crvpy.h). Called by the
// curve-file driver.
#include "report/crvpy.h"

#include "records/capacity.h"
#include "records/input.h"
#include "records/nodes.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/pystate.h"
#include "records/runctl.h"
#include "records/soil.h"
#include "report/crvhalves.h"
#include "report/crvrec.h"
#include "report/reportnode.h"
#include "soil/pygen.h"
#include "soil/pyspring.h"

#include <algorithm>

namespace {

constexpr double EPSX = 9.999999974752427e-07; // the depth tolerance 1e-6 as a float

// The spring at X = x in curve-file mode, as the analysis gives pile i its
// springs: from its own set of user curves, or from PYGEN with the pile
// placed there. The words and points the evaluation leaves in PYSTATE, the
// points cleared first. CRVGEN is left at -1 when no criterion reports (no
// layer holds x, a user-curve layer of a pile without a set).
void evaluate(int i, double x, int& status) {
  PystateRec& s = PYSTATE;
  s.CRVGEN = -1;
  for (int j = 1; j <= MXCRVY; ++j)
    s.PYPTY[j] = s.PYPTP[j] = 0.0;
  if (pile_on_own_set(i)) {
    store_own_set_curve(i, x);
    return;
  }
  place_report_node(i, x);
  double Y[MXNDSLT] = {}, ES[MXNDSLT] = {}, SMY[MXNDSLT] = {}, SMZ[MXNDSLT] = {}, ESM[MXNDSLT] = {},
         P[MXNDSLT] = {};
  int own = 0;
  PYGEN(PILEDAT.PILPROP[i], own, i, i, Y, ES, SMY, SMZ, ESM, P);
  if (own != 0 && status == 0) status = own;
}

// What an evaluation says of the spring there.
struct Spring {
  int flag = 0;           // 1: a curve was generated
  bool has = false;       // the node above (or the tip) gets a curve
  bool uncovered = false; // user curves, below the set's last curve
};

// The state PYSTATE holds after evaluate. A criterion that reports says by
// its flag whether there is a curve (the frame's flag is 1 exactly when the
// depth is at least 1e-6); where none reports, the node's own coordinate zk
// must be at least 1e-6 (a zero curve). User curves that report no curve at
// a depth of 0 or more lie above that depth: the pile is below its set's
// last curve there (store_user_curve).
Spring reported(double zk) {
  const PystateRec& s = PYSTATE;
  if (s.CRVGEN < 0) return {0, zk >= EPSX, false};
  const bool uncovered = s.CRVCODE == 5 && s.CRVGEN == 0 && s.CRVDEP >= 0.0;
  return {s.CRVGEN, s.CRVGEN == 1, uncovered};
}

// The half curve of the increment with middle xm (the node above it at zk):
// the points the criterion leaves (none: all zero), forces times half the
// increment.
Spring increment(int i, double xm, double zk, double half, int m, CrvCurve& cur, int& status) {
  const PystateRec& s = PYSTATE;
  evaluate(i, xm, status);
  for (int j = 1; j <= m; ++j) {
    cur.d[j] = s.PYPTY[j];
    cur.f[j] = s.PYPTP[j] * half;
  }
  return reported(zk);
}

// Whether the tip at X = zk gets a curve: its coordinate at least 1e-6;
// and where user curves give the tip its spring (the pile's own set, a
// layer of soil code 5), only when they give one there: not above X = 0 or
// the ground, not below the set's last curve. The kind in PYSTATE is kept.
bool tip_has_curve(int i, double zk, int& status) {
  if (zk < EPSX) return false;
  if (!pile_on_own_set(i)) {
    const int lay = place_report_node(i, zk);
    if (lay == 0 || SOILLAY.LCODE[lay] != 5) return true;
  }
  const int code = PYSTATE.CRVCODE;
  evaluate(i, zk, status);
  const bool has = reported(zk).has;
  PYSTATE.CRVCODE = code;
  return has;
}

} // namespace

void CRVPY(int i, int& status) {
  const CrvoptRec& o = CRVOPT;
  const int prop = PILEDAT.PILPROP[i];
  const int n = o.CRVNINC;
  curve_ints({i, n + 1, 1});
  if (prop < 1 || prop > MXPTAB) return; // refused by the echo before any analysis
  const int m = o.CRVUYF > 0 && o.CRVNY != 0 ? std::clamp(o.CRVNY, 1, MXCRVY) : 17;
  RUNCTL.IPYREP = 1;
  SOILLAY.NLAY = std::clamp(LAYERS.NLAYER, 0, MXLAY);
  PYREQ.PYRNPT = o.CRVUYF > 0 ? std::clamp(o.CRVNY, 0, MXCRVY) : 0;
  PYREQ.PYRCUR = i;

  const double x0 = PILEDAT.XHEAD[i];
  const double dl = n >= 1 ? PROPTAB.PLEN[prop] / n : 0.0;
  CrvCurve node{}, saved{}, cur{};
  Spring below{};
  for (int k = 1; k <= n + 1; ++k) {
    cur = CrvCurve{};
    node = saved;
    saved = CrvCurve{};
    const Spring above = below;
    below = Spring{};
    const double zk = x0 + (k - 1) * dl;
    curve_position(k, zk);
    bool has = false;
    if (k <= n) {
      below = increment(i, zk + dl / 2, zk, dl / 2, m, cur, status);
      has = below.has;
      saved = cur;
      if (above.flag == 0)
        node = cur;
      else
        add_half_curves(node, cur, m, node);
    } else {
      has = tip_has_curve(i, zk, status);
    }
    // Where the analysis fails the pile below its user curves, a node beside
    // such an increment gets no curve rather than a part of one.
    if (above.uncovered || below.uncovered) has = false;
    curve_ints({has ? 1 : 0, has ? 2 * m - 1 : 0, PYSTATE.CRVCODE});
    if (!has) continue;
    for (int j = m; j >= 2; --j)
      curve_point(m + 1 - j, -node.d[j], -node.f[j]);
    for (int j = 1; j <= m; ++j)
      curve_point(m - 1 + j, node.d[j], node.f[j]);
  }
}
