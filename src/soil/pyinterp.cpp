// PYINTERP, the p-y criterion of soil code 5: the user p-y curves of the
// pile's set interpolated to the depth of each node of the layer (secant
// moduli straight in depth between the curves above and below the node).
// PYGEN calls it per layer like the other criteria; its one failure, a node
// deeper than the set's last curve, is reported through IAERR.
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
} // namespace

void PYINTERP(int prop, int layer, int pile, int rfpile, const double* Y, double* ES,
              const double* SMY, const double* SMZ, double* ESM, double* P) {
  PyLayer a;
  if (!open_layer(a, prop, layer, pile, rfpile, 5, 2, true)) return;
  // Report mode: a user-curve layer has no generated curve to print or store.
  if (a.report) return;
  const PiledatRec& d = PILEDAT;
  const PycurvRec& t = PYCURV;
  const int s = std::abs(d.PYCRV[pile]);
  if (s < 1 || s > std::min(t.NPYCS, MXPYS) || t.PYCNC[s] < 1) {
    // No set (the pile cap; piles are checked by the echo): no resistance.
    for (int k = a.first; k <= a.last; ++k) {
      ES[k] = 0.0;
      P[k] = 0.0;
      if (SMVDAT.NSMV > 0) ESM[k] = 0.0;
    }
    return;
  }
  const int nc = std::min(t.PYCNC[s], MXPYC);
  const double h = PROPTAB.INCLEN[prop];
  const double rfp = d.RFP1[rfpile], rfy = d.RFY1[rfpile];
  int j = std::min(2, nc); // the curve search only moves forward
  for (int pass = 1; pass <= 2; ++pass) {
    if (!start_pass(a, pass)) continue;
    for (int k = a.k1; k <= a.k2; ++k) {
      double dep = NODTAB.NDEPTH[pile][k];
      double pm = 1.0, ym = 1.0;
      if (a.mult) {
        int set = 0;
        PYMULT(pile, set, dep, pm, ym);
      }
      const bool cap = pass == 1 && cap_curve_pass(false);
      if (cap) dep = 0.9900000095367432 * d.XHEAD[pile]; // 0.99 as a float
      while (j <= nc && t.PYCY[s][j][0] < dep)
        ++j;
      if (j > nc) {
        PYWORDS.PUINT[pile][layer] = a.integral;
        warn_py_coverage(pile);
        return;
      }
      // The curves around the node; a node at a curve's depth uses that
      // curve alone (also the first curve, below which j starts).
      int jj = j;
      if (j >= 2 && t.PYCY[s][j][0] != dep && t.PYCY[s][j - 1][0] == dep) jj = j - 1;
      const double dj = t.PYCY[s][jj][0];
      const int i0 = jj >= 2 && dj != dep ? jj - 1 : jj;
      const double di = t.PYCY[s][i0][0];
      const double sm = SMVDAT.NSMV > 0 ? std::sqrt(SMY[k] * SMY[k] + SMZ[k] * SMZ[k]) : 0.0;
      const double ya = std::max(std::fabs(Y[k] - sm), CONST.EPS14);
      const double pj = user_curve_reaction(s, jj, ya), pi = user_curve_reaction(s, i0, ya);
      const double uj = lastp(s, jj), ui = lastp(s, i0);
      double sj = 0.0, si = 0.0;
      if (rfy > 0.0 && ym > 0.0) {
        sj = rfp * pj / (ya * rfy);
        si = rfp * pi / (ya * rfy);
        if (a.mult) {
          sj = sj * pm / ym;
          si = si * pm / ym;
        }
      }
      // Two curves at one depth: the deeper one alone.
      const double f = dj > di ? (dj - dep) / (dj - di) : 0.0;
      ES[k] = user_curve_depth_line(sj, si, f);
      const double u = user_curve_depth_line(uj, ui, f);
      if (cap) PYWORDS.PCAP[pile] = user_curve_depth_line(pj, pi, f);
      a.integral += u * h;
      PYWORDS.PUINT[pile][layer] = a.integral;
      if (SMVDAT.NSMV > 0) ESM[k] = ES[k] * sm;
      P[k] = Y[k] > sm ? -rfp * pj : rfp * pj;
    }
  }
}
