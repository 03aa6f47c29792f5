// PYINTERP, the p-y criterion of soil code 5: the user p-y curves of the
// pile's set interpolated to the depth of each node of the layer (secant
// moduli straight in depth between the curves above and below the node).
// PYGEN calls it per layer like the other criteria; its one failure, a node
// deeper than the set's last curve, is reported through IAERR. In
// curve-file mode it leaves the interpolated curve at the report node for
// the curve file (CRVPY); the p-y print gets no curve from it.
#include "records/input.h"
#include "records/nodes.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/pycurv.h"
#include "records/pywords.h"
#include "soil/pycrit.h"
#include "soil/pymult.h"
#include "soil/pygen.h"
#include "soil/pyspring.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The last reaction of curve c of set s, the curve's ultimate resistance.
double lastp(int s, int c) {
  const int np = std::min(PYCURV.PYCNP[s][c], MXPYP);
  return np >= 1 ? PYCURV.PYCP[s][c][np] : 0.0;
}

// Curve-file mode: the user curve at the report node (node 1, the middle of
// an increment), with the factors of the analysis at its X; PYGEN gives a
// node above the pile's ground surface (x < 0) no spring.
void report_curve(const PyLayer& a, int s) {
  const PiledatRec& d = PILEDAT;
  const double X = NODTAB.NDEPTH[a.pile][a.first];
  UserCurveFactors u{a.rfp, a.rfy};
  u.mult = a.mult;
  if (a.mult) {
    int set = 0;
    PYMULT(a.pile, set, X, u.pm, u.ym);
  }
  const double x = X - d.GROUND[a.pile] - d.XHEAD[a.pile];
  store_user_curve(s, X, x, u);
}

} // namespace

void PYINTERP(int prop, int layer, int pile, int rfpile, const double* Y, double* ES,
              const double* SMY, const double* SMZ, double* ESM, double* P) {
  PyLayer a;
  if (!open_layer(a, prop, layer, pile, rfpile, 5, 2, true)) return;
  // The p-y print (TABLE N) has no generated curve to print for this layer.
  if (a.print) return;
  const PiledatRec& d = PILEDAT;
  const PycurvRec& t = PYCURV;
  const int s = std::abs(d.PYCRV[pile]);
  if (s < 1 || s > std::min(t.NPYCS, MXPYS) || t.PYCNC[s] < 1) {
    // No set (the pile cap; piles are checked by the echo): no resistance,
    // and no curve to report.
    if (a.report) return;
    for (int k = a.first; k <= a.last; ++k) {
      ES[k] = 0.0;
      P[k] = 0.0;
      if (SMVDAT.NSMV > 0) ESM[k] = 0.0;
    }
    return;
  }
  if (a.curve) {
    report_curve(a, s);
    return;
  }
  const double h = PROPTAB.INCLEN[prop];
  const double rfp = d.RFP1[rfpile];
  int j = std::min(2, std::min(t.PYCNC[s], MXPYC)); // the curve search only moves forward
  for (int pass = 1; pass <= 2; ++pass) {
    if (!start_pass(a, pass)) continue;
    for (int k = a.k1; k <= a.k2; ++k) {
      double dep = NODTAB.NDEPTH[pile][k];
      UserCurveFactors u{rfp, d.RFY1[rfpile]};
      u.mult = a.mult;
      if (a.mult) {
        int set = 0;
        PYMULT(pile, set, dep, u.pm, u.ym);
      }
      const bool cap = pass == 1 && cap_curve_pass(false);
      if (cap) dep = 0.9900000095367432 * d.XHEAD[pile]; // 0.99 as a float
      UserCurvePair pr;
      if (!user_curve_pair(s, dep, j, pr)) {
        PYWORDS.PUINT[pile][layer] = a.integral;
        warn_py_coverage(pile);
        return;
      }
      const double sm = SMVDAT.NSMV > 0 ? std::sqrt(SMY[k] * SMY[k] + SMZ[k] * SMZ[k]) : 0.0;
      const double ya = std::max(std::fabs(Y[k] - sm), CONST.EPS14);
      const double pj = user_curve_reaction(s, pr.deep, ya),
                   pi = user_curve_reaction(s, pr.shallow, ya);
      ES[k] = user_curve_modulus(pr, pj, pi, ya, u);
      const double ult = user_curve_depth_line(lastp(s, pr.deep), lastp(s, pr.shallow), pr.f);
      if (cap) PYWORDS.PCAP[pile] = user_curve_depth_line(pj, pi, pr.f);
      a.integral += ult * h;
      PYWORDS.PUINT[pile][layer] = a.integral;
      if (SMVDAT.NSMV > 0) ESM[k] = ES[k] * sm;
      P[k] = Y[k] > sm ? -rfp * pj : rfp * pj;
    }
  }
}
