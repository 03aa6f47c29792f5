// PYSPRING: the lateral springs of a pile from its set of user p-y curves,
// interpolated in depth, and the curve evaluation it shares with PYINTERP
// (see pyspring.h). Called by the laterally loaded pile solvers.
#include "soil/pyspring.h"

#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/pycurv.h"
#include "records/pystate.h"
#include "records/pywords.h"
#include "records/runstate.h"
#include "records/runctl.h"
#include "soil/pygen.h"
#include "soil/pymult.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

double user_curve_reaction(int s, int c, double y) {
  const PycurvRec& t = PYCURV;
  const int np = std::min(t.PYCNP[s][c], MXPYP);
  if (np < 1) return 0.0;
  const double* yy = t.PYCY[s][c];
  const double* pp = t.PYCP[s][c];
  for (int i = 2; i <= np; ++i) {
    if (yy[i] < y) continue;
    if (yy[i] == y) return pp[i];
    const double span = yy[i] - yy[i - 1];
    if (!(span > 0.0)) return pp[i - 1];
    return pp[i - 1] + (y - yy[i - 1]) * (pp[i] - pp[i - 1]) / span;
  }
  return pp[np];
}

double user_curve_depth_line(double deep, double shallow, double f) {
  const double v = deep - (deep - shallow) * f;
  return f > 1.0 ? std::max(v, 0.0) : v;
}

void warn_py_coverage(int pile) {
  static constexpr const char* FMT =
      "(/,/,'  -  P-Y CURVES DO NOT EXTEND THE LENGTH OF THE PILE',', PILE GROUP = ',I5)";
  write_formatted(LUNRES, FMT, {pile});
  write_formatted(LUNRUN, FMT, {pile});
  std::atomic_ref<int>(ASTATE.IAERR).store(5);
}

void PYSPRING(int pile, const double* Y, double* ES, const double* SMY, const double* SMZ,
              double* ESM, double* P) {
  if (pile < 1 || pile > MXPSLT) return;
  const PiledatRec& d = PILEDAT;
  const PycurvRec& t = PYCURV;
  const int s = std::abs(d.PYCRV[pile]);
  if (s < 1 || s > std::min(t.NPYCS, MXPYS) || t.PYCNC[s] < 1) return;
  const int prop = d.PILPROP[pile];
  if (prop < 1 || prop > MXPTAB) return;
  const int ninc = std::min(PROPTAB.NINC[prop], MXINC);
  const double inclen = PROPTAB.INCLEN[prop];
  const int nc = std::min(t.PYCNC[s], MXPYC);
  const double xhead = d.XHEAD[pile];
  PYWORDS.XGS[pile] = d.GROUND[pile] + xhead;
  const bool mult = OPTIONS.IRFDEP == 1 && d.RFLSET[pile] > 0;
  const double rfp = d.RFP1[pile], rfy = d.RFY1[pile];
  const double eps = CONST.EPS14;
  int c = std::min(2, nc); // only moves forward, over both passes
  for (int pass = 1; pass <= 2; ++pass) {
    if (pass == 1 && OPTIONS.ICAP < 1) continue;
    const int jlast = pass == 1 ? 5 : ninc + 4;
    const bool cap = pass == 1 && cap_curve_pass(RUNCTL.IPYREP != 0);
    for (int j = 4; j <= jlast; ++j) {
      const double dist = (j - 4) * inclen;
      double x = xhead + dist;
      double pm = 1.0, ym = 1.0;
      if (mult) {
        int set = 0;
        PYMULT(pile, set, dist, pm, ym);
      }
      if (x < 0.0) {
        ES[j] = 0.0;
        continue;
      }
      if (cap) x = 0.9900000095367432 * xhead; // 0.99 as a float
      while (c <= nc && t.PYCY[s][c][0] < x)
        ++c;
      if (c > nc) {
        warn_py_coverage(pile);
        return;
      }
      // The pair of curves around the node; a node at a curve's depth uses
      // that curve alone (also the first curve, below which c starts).
      int cb = c;
      if (c >= 2 && t.PYCY[s][c][0] != x && t.PYCY[s][c - 1][0] == x) cb = c - 1;
      const double db = t.PYCY[s][cb][0];
      const int ca = cb >= 2 && db != x ? cb - 1 : cb;
      const double da = t.PYCY[s][ca][0];
      const double sm = SMVDAT.NSMV > 0 ? std::sqrt(SMY[j] * SMY[j] + SMZ[j] * SMZ[j]) : 0.0;
      double y = std::max(std::fabs(Y[j] - sm), eps);
      if (cap) y = std::max(PYSTATE.YCAP, eps); // a cap at rest: the initial slope
      const double pb = user_curve_reaction(s, cb, y), pa = user_curve_reaction(s, ca, y);
      double esb = 0.0, esa = 0.0;
      if (rfy > 0.0 && ym > 0.0) {
        esb = rfp * pb / (y * rfy);
        esa = rfp * pa / (y * rfy);
        if (mult) {
          esb = esb * pm / ym;
          esa = esa * pm / ym;
        }
      }
      // Two curves at one depth: the deeper one alone.
      const double f = db > da ? (db - x) / (db - da) : 0.0;
      ES[j] = user_curve_depth_line(esb, esa, f);
      if (cap) PYWORDS.PCAP[pile] = user_curve_depth_line(pb, pa, f);
      if (OPTIONS.IPYPRT == 0 && SMVDAT.NSMV > 0) ESM[j] = ES[j] * sm;
      P[j] = (Y[j] <= sm ? rfp * pb : -rfp * pb) * pm;
    }
  }
}
