// The axial and torsional blocks of the curve file (see crvtz.h). The
// constants written below as decimals are those of the curve file's rules,
// used as double values; the shapes of soil/tzshapes.h keep their own
// single-precision values.
#include "report/crvtz.h"

#include "records/capacity.h"
#include "records/curves.h"
#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/soil.h"
#include "report/crvhalves.h"
#include "report/crvrec.h"
#include "soil/loadtransfer.h"
#include "soil/pslookup.h"
#include "soil/soildefaults.h"
#include "soil/soillook.h"
#include "soil/tzshapes.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double EPSX = 9.999999974752427e-07; // the depth tolerance 1e-6 as a float
constexpr double PIF = 3.1415927410125732;     // pi as a float
constexpr double PI4 = 3.1415998935699463;     // 3.1416 as a float: degrees of the friction angle
constexpr int NPT = NTZPT;                     // points of a half curve
constexpr int AXIAL = 2, TORSION = 3;          // block kinds

// The pile as the blocks see it.
struct Pile {
  int i, prop, n, ptype, units;
  double x0, ground, len, dl;
  double d1, dt, at; // diameter at the top of the first section; at the tip
  bool warned[3];    // zero diameter already reported: D1, Dt, Dm
};

// Cohesive soils of the side friction and of the tip resistance 9 c At.
bool claycode(int code) {
  return clay_type_soil(code) || code == 11;
}

bool sandcode(int code) {
  return code == 4 || code == 7 || code == 8;
}

// Tip soils whose q-w curve follows the sand rules.
bool sandtip(int code) {
  return sandcode(code) || code == 9 || code == 11 || code == 12;
}

// Tip soils of the clay parabola of a driven pile.
bool claytip(int code) {
  return code == 1 || code == 2 || code == 3 || code == 6 || code == 10 || code == 13 || code == 14;
}

// The soil code at x: the first layer whose bottom lies below x, else layer 1.
int soilcode(double x) {
  const SoillayRec& s = SOILLAY;
  const int nlay = std::clamp(s.NLAY, 0, MXLSLT);
  for (int l = 1; l <= nlay; ++l)
    if (s.LBOT[l] > x) return s.LCODE[l];
  return s.LCODE[1];
}

void zerowarning(Pile& p, int which) {
  static constexpr const char* NAMES[] = {"D1 AT THE TOP OF THE PILE", "DT AT THE PILE TIP",
                                          "DM OF AN INCREMENT"};
  if (p.warned[which]) return;
  p.warned[which] = true;
  write_formatted(
      LUNRUN,
      "(/,29X,'**** WARNING ****',/,5X,'CURVE FILE, PILE',I6,': THE DIAMETER ',A,' IS ZERO,',"
      "/,5X,'THE CURVE THAT DEPENDS ON IT IS WRITTEN AS ZERO')",
      {p.i, NAMES[which]});
}

// Adhesion factor alpha times c of a driven pile at effective overburden sv.
double alphac(double c, double sv, int units) {
  if (c == 0.0) return 0.0; // no cohesion: no adhesion, also where sv is 0
  const double s = std::max(1e-10, c / sv);
  double a = s <= 1.0 ? 0.5 / std::sqrt(s) : 0.5 / std::pow(s, 0.25);
  if (a < 0.5 && ((units == 1 && c < 3.47) || (units == 2 && c < 24.0))) a = 1.0;
  return a * c;
}

// Limit unit side friction at Xm (depth x); false when a lookup set the status.
bool sidefriction(const Pile& p, int code, double xm, double x, double& tmax, int& status) {
  tmax = SOILFMX(xm, status);
  if (status != 0) return false;
  if (tmax >= 1e-10) return true;
  const double c = SOILC(xm, status);
  if (status != 0) return false;
  const double g = SOILGAVG(xm, status);
  if (status != 0) return false;
  double phi = 0.0;
  if (p.ptype == 1 || (p.ptype == 2 && sandcode(code))) {
    phi = SOILPHI(xm, status);
    if (status != 0) return false;
  }
  if (p.ptype == 1) {
    const double sand = 0.8 * g * x * std::tan(phi - 0.087);
    if (claycode(code)) tmax = alphac(c, x * g, p.units);
    if (code == 6 || code == 9) tmax = 0.1 * c;
    if (code == 4 || code == 8) tmax = sand;
    if (code == 7) tmax = sand + alphac(c, x * g, p.units);
  } else if (p.ptype == 2) {
    double b = 1.2;
    if (p.units == 1 || p.units == 2) {
      const double zf = std::max(1e-7, p.units == 1 ? x / 12 : x / 0.3048);
      b = std::clamp(1.5 - 0.135 * std::sqrt(zf), 0.25, 1.2);
    }
    if (claycode(code)) tmax = 0.55 * c;
    if (code == 6 || code == 9) tmax = 0.1 * c;
    if (code == 4 || code == 8) tmax = b * g * x;
    if (code == 7) tmax = 0.55 * c + b * g * x;
  }
  return true;
}

// The unit t-z shape of the increment (z[1..10], t[1..10]); a pile type or
// code without a shape gives zeros.
void shape(const Pile& p, int code, double tmax, double pd, double* t, double* z) {
  double tm[2] = {0.0, tmax};
  const double phi[2] = {0.0, pd};
  for (int j = 1; j <= NPT; ++j)
    t[j] = z[j] = 0.0;
  if (p.ptype == 1) {
    if (sandcode(code))
      TZDPSAND(1, t, z, tm, phi);
    else if (code == 5 || code == 12)
      TZDPAPI(1, p.d1, t, z, tm);
    else if (code >= 1 && code <= 14)
      TZDPCLAY(1, t, z, tm);
  } else if (p.ptype == 2) {
    if (sandcode(code) || (code == 5 && pd > 1))
      TZDSSAND(1, p.d1, t, z, tm);
    else if ((code >= 1 && code <= 14 && code != 5) || (code == 5 && pd < 1))
      TZDSCLAY(1, p.d1, t, z, tm);
  }
}

// Nq of the tip by the friction angle in degrees.
double bearingnq(double deg) {
  if (deg <= 20) return 8.0;
  if (deg <= 25) return 8 + 4 * (deg - 20) / 5;
  if (deg <= 30) return 12 + 8 * (deg - 25) / 5;
  if (deg <= 35) return 20 + 20 * (deg - 30) / 5;
  if (deg <= 40) return 40 + 10 * (deg - 35) / 5;
  return 50.0;
}

void tipwarning(const char* text) {
  for (int lun : {LUNRES, LUNRUN})
    write_formatted(lun, "(/,29X,'**** WARNING ****',/,5X,A)", {text});
}

// Tip resistance Qt (a force) where the input gives none.
bool tipresistance(const Pile& p, int code, double c, double pt, double& qt, int& status) {
  const double zt = p.x0 + p.len;
  const bool clay = claycode(code) || code == 5 || code == 6 || code == 9;
  double gt = 0.0;
  if ((code >= 4 && code <= 9) || code == 11 || code == 12 || (!clay && p.ptype == 1)) {
    gt = SOILGAVG(zt, status);
    if (status != 0) return false;
  }
  if (clay) {
    qt = 9 * c * p.at;
  } else if (p.ptype == 1) {
    qt = bearingnq(pt * 57.296) * gt * (p.len - p.ground) * p.at;
  } else if (p.ptype == 2) {
    const bool eng = p.units == 1, si = p.units == 2;
    if (pt < 0.5236)
      qt = 0.1;
    else if (pt < 0.628)
      qt = eng ? 222.2 * p.at : si ? 1530 * p.at : qt;
    else
      qt = eng ? 555.56 * p.at : si ? 3830 * p.at : qt;
  }
  return true;
}

// W over D1 and Q over Qt of the normalised tip curves.
constexpr double DSW[NPT + 1] = {0, 0, 0.005, 0.01, 0.015, 0.025, 0.03, 0.04, 0.05, 0.07, 0.1};
constexpr double DSSANDQ[NPT + 1] = {0,    0,    0.175, 0.345, 0.485, 0.65,
                                     0.73, 0.88, 1.015, 1.195, 1.46};
constexpr double DSCLAYQ[NPT + 1] = {0, 0, 0.395, 0.56, 0.7, 0.865, 0.9, 0.95, 0.97, 0.98, 0.99};
constexpr double DP5W[NPT + 1] = {0, 0, 0.002, 0.013, 0.042, 0.073, 0.1, 0.12, 0.15, 0.18, 0.2};
constexpr double DP5Q[NPT + 1] = {0, 0, 0.25, 0.5, 0.75, 0.9, 1, 1, 1, 1, 1};
// Movements of a driven tip in sand-type soil, inches.
constexpr double DPW[NPT + 1] = {0, 0, 0.0001, 0.005, 0.01, 0.05, 0.1, 0.2, 0.4, 0.8, 5.0};

// The tip curve (W, Q), computed with increment n (its soil code and
// friction angle pdn); false when the block must end (a lookup's status,
// 32 or 33).
bool tipcurve(Pile& p, int coden, double pdn, CrvCurve& tip, int& status) {
  tip = CrvCurve{};
  const double zt = p.x0 + p.len;
  double e50 = SOILE50(zt);
  const double c = SOILC(zt, status);
  if (status != 0) return false;
  if (e50 <= 0) E50CLAY(c, e50, p.units);
  double qt = SOILQMX(zt, status) * p.at;
  if (status != 0) return false;
  const double pt = SOILPHI(zt, status);
  if (status != 0) return false;
  const int code = c > 0.1 && pt < 1e-4 ? 3 : coden;
  if (qt < 1e-10 && !tipresistance(p, code, c, pt, qt, status)) return false;

  double* w = tip.d;
  double* q = tip.f;
  const bool driven = p.ptype == 1, drilled = p.ptype == 2;
  if (driven && sandtip(code)) {
    if (!(p.d1 > 0)) {
      zerowarning(p, 0);
      return true;
    }
    const double e = pdn <= 31 ? 0.5 : pdn <= 38 ? 0.333 : 0.25;
    const double scale = p.units == 2 ? 0.0254 : 1.0;
    for (int j = 2; j <= NPT; ++j) {
      w[j] = DPW[j] * scale;
      q[j] = qt * std::pow(w[j] / (0.05 * p.d1), e);
    }
  } else if (drilled) {
    const double* qr = sandtip(code) ? DSSANDQ : DSCLAYQ;
    for (int j = 2; j <= NPT; ++j) {
      w[j] = p.d1 * DSW[j];
      q[j] = qt * qr[j];
    }
  } else if (driven && code == 5) {
    for (int j = 2; j <= NPT; ++j) {
      w[j] = p.d1 * DP5W[j];
      q[j] = qt * DP5Q[j];
    }
  } else if (driven && claytip(code)) {
    if (std::fabs(e50) < 1e-14) {
      tipwarning("THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE");
      status = 32;
      return false;
    }
    if (std::fabs(qt) < 1e-14) {
      tipwarning("THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE");
      status = 33;
      return false;
    }
    if (!(p.dt > 0)) {
      zerowarning(p, 1);
      return true;
    }
    for (int j = 2; j <= 9; ++j)
      w[j] = (j - 1) * p.dt * e50;
    w[10] = 80 * p.dt * e50;
    for (int j = 2; j <= 8; ++j)
      q[j] = 0.5 * qt * std::sqrt(w[j] / (2 * p.dt * e50));
    q[9] = q[10] = qt;
  }
  return true;
}

// The half curve of increment k scaled from its unit shape; false when the
// block must end.
bool halfcurve(Pile& p, int kind, int k, CrvCurve& cur, CrvCurve& tip, int& status) {
  const double xm = p.x0 + (k - 0.5) * p.dl;
  const double x = xm - p.ground - p.x0;
  const int code = soilcode(xm);
  double tmax = 0.0;
  if (!sidefriction(p, code, xm, x, tmax, status)) return false;
  const double pd = SOILBPHI(xm, status) * 180 / PI4;
  if (status != 0) return false;
  double t[NPT + 1], z[NPT + 1];
  shape(p, code, tmax, pd, t, z);
  if (kind == AXIAL && k == p.n && !tipcurve(p, code, pd, tip, status)) return false;
  const double dm = PSDIAM(p.i, p.prop, xm);
  if (kind == AXIAL) {
    for (int j = 1; j <= NPT; ++j) {
      cur.d[j] = z[j];
      cur.f[j] = t[j] * 0.5 * PIF * dm * p.dl;
    }
  } else if (dm > 0) {
    for (int j = 1; j <= NPT; ++j) {
      cur.d[j] = z[j] / (dm / 2);
      cur.f[j] = t[j] * 0.5 * PIF * dm * p.dl * (dm / 2);
    }
  } else {
    zerowarning(p, 2);
  }
  return true;
}

void block(int i, int& status, int kind) {
  const int n = CRVOPT.CRVNINC;
  curve_ints({i, n + 1, kind});
  const int prop = PILEDAT.PILPROP[i];
  if (prop < 1 || prop > MXPTAB) return; // refused by the echo before any analysis
  const int ns = std::clamp(PROPTAB.NSECT[prop], 1, MXSSLT - 1);
  Pile p{};
  p.i = i;
  p.prop = prop;
  p.n = n;
  p.ptype = PROPTAB.PTYPE[prop];
  p.units = OPTIONS.IUNITS;
  p.x0 = PILEDAT.XHEAD[i];
  p.ground = PILEDAT.GROUND[i];
  p.len = PROPTAB.PLEN[prop];
  p.dl = n >= 1 ? p.len / n : 0.0;
  p.d1 = PSECT.SECD1[prop][1];
  p.dt = PSECT.SECD2[prop][ns];
  p.at = PSECT.SECA2[prop][ns];

  CrvCurve node{}, saved{}, cur{}, tip{};
  int flag = 0;
  for (int k = 1; k <= n + 1; ++k) {
    node = saved;
    cur = saved = CrvCurve{};
    const int prevflag = flag;
    flag = 0;
    curve_position(k, p.x0 + (k - 1) * p.dl);
    const double x = p.x0 + (k - 0.5) * p.dl - p.ground - p.x0;
    const int has = x >= EPSX ? 1 : 0;
    curve_ints({has, has == 1 ? CRVOPT.CRVNTZ : 0});
    if (has == 0) continue;
    flag = 1;
    CONST.PI = PIF;
    const bool tipnode = k == n + 1;
    if (!tipnode) {
      if (!halfcurve(p, kind, k, cur, tip, status)) return;
      saved = cur;
      if (prevflag == 0)
        node = cur;
      else
        add_half_curves(node, cur, NPT, node);
    }
    for (int j = NPT; j >= 2; --j)
      curve_point(NPT + 1 - j, -node.d[j], -node.f[j]);
    for (int j = 1; j <= NPT; ++j) {
      double f = node.f[j];
      if (kind == AXIAL && tipnode) f += curve_force_at(tip.d, tip.f, NPT, node.d[j]);
      curve_point(NPT - 1 + j, node.d[j], f);
    }
  }
}

} // namespace

void CRVTZ(int i, int& status) {
  block(i, status, AXIAL);
}

void CRVTQ(int i, int& status) {
  block(i, status, TORSION);
}
