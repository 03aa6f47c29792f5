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

// The forward scan takes the first point that reaches y, so it relies on deflections that increase
// along the curve. With points (0, 0), (1, 10), (3, 14), y = 2 stops at i = 3 and gives 10 + 1 * 4
// / 2 = 12; y = 5 runs off the end and gives 14.
double user_curve_reaction(int s, int c, double y) {
  const PycurvRec& t = PYCURV;
  const int np = std::min(t.PYCNP[s][c], MXPYP);
  if (np < 1) return 0.0;
  // Points count from 1, because slot 0 of PYCY holds the depth of the curve, which
  // user_curve_pair reads.
  const double* yy = t.PYCY[s][c];
  const double* pp = t.PYCP[s][c];
  for (int i = 2; i <= np; ++i) {
    if (yy[i] < y) continue;
    if (yy[i] == y) return pp[i];
    const double span = yy[i] - yy[i - 1];
    // Only i = 2 can fail this test: for a later i the point before was already found to lie below
    // y. It keeps the division from a zero span.
    if (!(span > 0.0)) return pp[i - 1];
    return pp[i - 1] + (y - yy[i - 1]) * (pp[i] - pp[i - 1]) / span;
  }
  return pp[np];
}

double user_curve_depth_line(double deep, double shallow, double f) {
  const double v = deep - (deep - shallow) * f;
  return f > 1.0 ? std::max(v, 0.0) : v;
}

// With curves at depths 10, 20 and 30 and c = 2, x = 14 pairs curves 2 and 1 with f = 0.6; x = 5
// keeps that pair with f = 1.5.
bool user_curve_pair(int s, double x, int& c, UserCurvePair& pr) {
  const PycurvRec& t = PYCURV;
  const int nc = std::min(t.PYCNC[s], MXPYC);
  while (c <= nc && t.PYCY[s][c][0] < x)
    ++c;
  // The cursor stays past the end, so a further call with the same c fails too.
  if (c > nc) return false;
  // A node at a curve's depth uses that curve alone (also the first curve,
  // below which c starts).
  int deep = c;
  if (c >= 2 && t.PYCY[s][c][0] != x && t.PYCY[s][c - 1][0] == x) deep = c - 1;
  const double dd = t.PYCY[s][deep][0];
  // A set with one curve has no shallower partner: that curve serves each x down to its own depth.
  const int shallow = deep >= 2 && dd != x ? deep - 1 : deep;
  const double ds = t.PYCY[s][shallow][0];
  // Two curves at one depth: the deeper one alone.
  pr = {deep, shallow, dd > ds ? (dd - x) / (dd - ds) : 0.0};
  return true;
}

// Each secant runs from the origin to the factored point (y RFY ym, p RFP pm). The moduli, not the
// reactions, are then put on the depth line.
double user_curve_modulus(const UserCurvePair& pr, double pdeep, double pshallow, double y,
                          const UserCurveFactors& u) {
  double esd = 0.0, ess = 0.0;
  if (u.rfy > 0.0 && u.ym > 0.0) {
    esd = u.rfp * pdeep / (y * u.rfy);
    ess = u.rfp * pshallow / (y * u.rfy);
    if (u.mult) {
      esd = esd * u.pm / u.ym;
      ess = ess * u.pm / u.ym;
    }
  }
  return user_curve_depth_line(esd, ess, pr.f);
}

namespace {

// The 17 built-in curve-file deflections of set s (see store_user_curve).
void set_deflections(int s, double* y) {
  const PycurvRec& t = PYCURV;
  double v[MXPYC * MXPYP];
  int q = 0;
  // Both counts are clipped to the array limits, which also bounds q by the size of v.
  for (int c = 1; c <= std::min(t.PYCNC[s], MXPYC); ++c)
    for (int k = 1; k <= std::min(t.PYCNP[s][c], MXPYP); ++k)
      if (t.PYCY[s][c][k] > 0.0) v[q++] = t.PYCY[s][c][k];
  std::sort(v, v + q);
  q = static_cast<int>(std::unique(v, v + q) - v);
  y[1] = 0.0;
  if (q > 16) {
    // Ranks 1 + (j - 1)(q - 1) / 15 rounded: the smallest and the largest
    // kept, steps above 1, so no rank is taken twice.
    for (int j = 1; j <= 16; ++j)
      y[j + 1] = v[((j - 1) * (q - 1) + 7) / 15];
    return;
  }
  for (int j = 1; j <= q; ++j)
    y[j + 1] = v[j - 1];
  const double ymax = q > 0 ? v[q - 1] : 0.0;
  // For q = 12 and ymax = 2 the four added points are 2.5, 3, 3.5 and 4. At q = 16 the loop does
  // not run, so its divisor is never zero.
  for (int j = 1; j <= 16 - q; ++j)
    y[q + 1 + j] = ymax * (1.0 + static_cast<double>(j) / (16 - q));
}

} // namespace

void store_user_curve(int s, double x, double depth, const UserCurveFactors& u) {
  PystateRec& st = PYSTATE;
  st.CRVCODE = 5;
  st.CRVDEP = depth;
  st.CRVGEN = 0;
  UserCurvePair pr;
  // A fresh cursor for each call lets report nodes come in any order.
  int c = std::min(2, std::min(PYCURV.PYCNC[s], MXPYC));
  if (depth < 0.0 || !user_curve_pair(s, x, c, pr)) return;
  st.CRVGEN = 1;
  const int n = std::min(PYREQ.PYRNPT, MXCRVY);
  double list[18];
  if (n < 1) set_deflections(s, list);
  const int m = n >= 1 ? n : 17;
  for (int j = 1; j <= m; ++j) {
    const double y = n >= 1 ? CRVOPT.CRVY[j] : list[j];
    const double ye = std::max(y, CONST.EPS14);
    const double pd = user_curve_reaction(s, pr.deep, ye),
                 ps = user_curve_reaction(s, pr.shallow, ye);
    st.PYPTY[j] = y;
    // The modulus is taken at ye but multiplied by y, so the point at zero deflection gets exactly
    // zero reaction without a division by zero.
    st.PYPTP[j] = user_curve_modulus(pr, pd, ps, ye, u) * y;
  }
}

bool pile_on_own_set(int pile) {
  // The sign matters here: a negative PYCRV still names a set where its absolute value is taken,
  // but does not select PYSPRING.
  return OPTIONS.IPYUSR == 1 && PILEDAT.PYCRV[pile] > 0;
}

void store_own_set_curve(int pile, double x) {
  if (pile < 1 || pile > MXPSLT) return;
  const PiledatRec& d = PILEDAT;
  const PycurvRec& t = PYCURV;
  const int s = std::abs(d.PYCRV[pile]);
  if (s < 1 || s > std::min(t.NPYCS, MXPYS) || t.PYCNC[s] < 1) return;
  UserCurveFactors u{d.RFP1[pile], d.RFY1[pile]};
  u.mult = OPTIONS.IRFDEP == 1 && d.RFLSET[pile] > 0;
  if (u.mult) {
    int set = 0;
    // This is the same distance that PYSPRING passes as dist, so the stored curve gets the factors
    // of the analysis.
    PYMULT(pile, set, x - d.XHEAD[pile], u.pm, u.ym);
  }
  store_user_curve(s, x, x, u);
}

void warn_py_coverage(int pile) {
  static constexpr const char* FMT =
      "(/,/,'  -  P-Y CURVES DO NOT EXTEND THE LENGTH OF THE PILE',', PILE GROUP = ',I5)";
  write_formatted(LUNRES, FMT, {pile});
  write_formatted(LUNRUN, FMT, {pile});
  // Several pile threads may fail at once; the atomic store lets them set the flag without a data
  // race.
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
  const double rfp = d.RFP1[pile];
  const double eps = CONST.EPS14;
  int c = std::min(2, nc); // only moves forward, over both passes
  for (int pass = 1; pass <= 2; ++pass) {
    // The first pass exists for the cap and covers slots 4 and 5; pass 2 starts again at slot 4
    // but leaves PCAP alone.
    if (pass == 1 && OPTIONS.ICAP < 1) continue;
    const int jlast = pass == 1 ? 5 : ninc + 4;
    const bool cap = pass == 1 && cap_curve_pass(RUNCTL.IPYREP != 0);
    for (int j = 4; j <= jlast; ++j) {
      const double dist = (j - 4) * inclen;
      double x = xhead + dist;
      UserCurveFactors u{rfp, d.RFY1[pile]};
      u.mult = mult;
      if (mult) {
        int set = 0;
        PYMULT(pile, set, dist, u.pm, u.ym);
      }
      if (x < 0.0) {
        ES[j] = 0.0;
        continue;
      }
      // A depth just above the head keeps the shared cursor from passing the first node of pass 2.
      if (cap) x = 0.9900000095367432 * xhead; // 0.99 as a float
      UserCurvePair pr;
      if (!user_curve_pair(s, x, c, pr)) {
        warn_py_coverage(pile);
        return;
      }
      const double sm = SMVDAT.NSMV > 0 ? std::sqrt(SMY[j] * SMY[j] + SMZ[j] * SMZ[j]) : 0.0;
      double y = std::max(std::fabs(Y[j] - sm), eps);
      if (cap) y = std::max(PYSTATE.YCAP, eps); // a cap at rest: the initial slope
      const double pb = user_curve_reaction(s, pr.deep, y),
                   pa = user_curve_reaction(s, pr.shallow, y);
      ES[j] = user_curve_modulus(pr, pb, pa, y, u);
      if (cap) PYWORDS.PCAP[pile] = user_curve_depth_line(pb, pa, pr.f);
      // With this term, ES Y - ESM equals ES times the deflection relative to the soil.
      if (OPTIONS.IPYPRT == 0 && SMVDAT.NSMV > 0) ESM[j] = ES[j] * sm;
      // The sign follows the relative movement: with Y = 0.2 and sm = 0.5 the soil moves further
      // than the pile and the reaction is positive.
      P[j] = (Y[j] <= sm ? rfp * pb : -rfp * pb) * u.pm;
    }
  }
}
