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

#include <algorithm>

namespace {

constexpr double EPSX = 9.999999974752427e-07; // the depth tolerance 1e-6 as a float

// The curve of one increment from PYGEN in curve-file mode: the points the
// criterion leaves (none: all zero), forces times half the increment.
// Returns the curve flag; test holds the reported depth, or zk.
int increment(int i, double xm, double zk, double half, int m, CrvCurve& cur, double& test,
              int& status) {
  PystateRec& s = PYSTATE;
  place_report_node(i, xm);
  s.CRVGEN = 0;
  s.CRVDEP = zk;
  for (int j = 1; j <= MXCRVY; ++j)
    s.PYPTY[j] = s.PYPTP[j] = 0.0;
  double Y[MXNDSLT] = {}, ES[MXNDSLT] = {}, SMY[MXNDSLT] = {}, SMZ[MXNDSLT] = {}, ESM[MXNDSLT] = {},
         P[MXNDSLT] = {};
  int own = 0;
  PYGEN(PILEDAT.PILPROP[i], own, i, i, Y, ES, SMY, SMZ, ESM, P);
  if (own != 0 && status == 0) status = own;
  for (int j = 1; j <= m; ++j) {
    cur.d[j] = s.PYPTY[j];
    cur.f[j] = s.PYPTP[j] * half;
  }
  test = s.CRVDEP;
  return s.CRVGEN;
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
  int flag = 0;
  for (int k = 1; k <= n + 1; ++k) {
    cur = CrvCurve{};
    node = saved;
    saved = CrvCurve{};
    const int prevflag = flag;
    flag = 0;
    const double zk = x0 + (k - 1) * dl;
    curve_position(k, zk);
    double test = zk;
    if (k <= n) {
      flag = increment(i, zk + dl / 2, zk, dl / 2, m, cur, test, status);
      saved = cur;
      if (prevflag == 0)
        node = cur;
      else
        add_half_curves(node, cur, m, node);
    }
    const int has = test >= EPSX ? 1 : 0;
    curve_ints({has, has == 1 ? 2 * m - 1 : 0, PYSTATE.CRVCODE});
    if (has == 0) continue;
    for (int j = m; j >= 2; --j)
      curve_point(m + 1 - j, -node.d[j], -node.f[j]);
    for (int j = 1; j <= m; ++j)
      curve_point(m - 1 + j, node.d[j], node.f[j]);
  }
}
