// TZPILE and QWTIP: the load-transfer curves of an axially loaded pile
// (Coyle and Reese; side t-z curves of the driven-pile and drilled-shaft
// rules, q-w curve at the tip), and one pass of the load transfer: the pile is
// cut into NINC segments; from the tip upward each segment adds its side
// resistance pi D1 hs t(z) and shortens by its mean force hs / EA, so one pass
// from a given tip movement gives the head movement and force. Used by the
// axial solution of a pile (TZSOLVE) and the curve generators (LSBUILD,
// TRBUILD).
#include "soil/loadtransfer.h"

#include "records/input.h"
#include "records/piledat.h"
#include "records/runstate.h"
#include "records/soil.h"
#include "base/status.h"
#include "soil/soildefaults.h"
#include "soil/soillook.h"
#include "soil/tzshapes.h"
#include "textout/fatal.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr double PIF = 3.1415998935699463;       // 3.1416 as a float
constexpr double TINY = 1.000000013351432e-10;   // 1e-10 as a float
constexpr double SURF = 9.999999974752427e-07;   // 1e-6: side resistance at the surface
constexpr double TOLMID = 9.999999747378752e-05; // 1e-4: mid-segment movement
constexpr double PULLA = 9.999999747378752e-05;  // 1e-4: tip area in pull-out
constexpr double EPS14 = 9.9999998245167e-15;    // 1e-14 as a float
constexpr int MAXMID = 200;                      // mid-segment iterations of a segment

// The pile's geometry into the work record.
void geometry(int pile, int prop, TzworkRec& w) {
  const int n = std::clamp(PROPTAB.NSECT[prop], 0, MXSSLT - 1);
  w.NSEC = n;
  w.XHD = PILEDAT.XHEAD[pile];
  w.PL = PROPTAB.PLEN[prop];
  w.LV = OPTIONS.IBATDP == 1 ? w.PL * std::cos(PILEDAT.SLOPE[pile]) : w.PL;
  w.NINC = std::clamp(PROPTAB.NINC[prop], 1, MXINC);
  w.HS = w.PL / w.NINC;
  w.HV = w.LV / w.NINC;
  w.PTYPE = PROPTAB.PTYPE[prop];
  w.D1 = PSECT.SECD1[prop][1];
  w.DN = PSECT.SECD1[prop][std::max(n, 1)];
  w.ATIP = PSECT.SECA2[prop][std::max(n, 1)];
}

// Maximum unit side resistance at sample point k where the input gives
// none: the driven-pile alpha and 0.8 sigma'v tan(phi - 5 deg) rules or the
// drilled-shaft 0.55 c and beta rules, 0.1 qu in rock.
double sidedefault(double z, double zr, int code, int ptype, double tmax, int& status) {
  const int units = OPTIONS.IUNITS;
  const double g = SOILGAVG(z, status);
  if (load_status(status) != 0) return tmax;
  const double phi = SOILPHI(z, status);
  if (load_status(status) != 0) return tmax;
  if (zr < TINY) zr = 1.0;
  const double c = SOILC(z, status);
  if (load_status(status) != 0) return tmax;
  if (ptype == 1) {
    // A zero unit weight or depth gives no ratio: no cohesion takes the floor.
    const double den = zr * g;
    double psi = den != 0 ? c / den : (c > 0 ? HUGE_VAL : 0.0);
    if (!(psi >= TINY)) psi = TINY;
    double alpha = psi <= 1 ? 0.5 * std::pow(psi, -0.5) : 0.5 * std::pow(psi, -0.25);
    if (alpha < 0.5 && ((units == 1 && c < 3.4700000286102295) || (units == 2 && c < 24)))
      alpha = 1.0; // below 3.47 psi (a float) or 24 kPa
    const double sand = 0.800000011920929 * g * zr * std::tan(phi - 0.08699999749660492);
    if (clay_type_soil(code) || code == 11) return alpha * c;
    if (code == 6 || code == 9) return 0.10000000149011612 * c;
    if (code == 4 || code == 8) return sand;
    if (code == 7) return sand + alpha * c;
    return tmax;
  }
  if (ptype == 2) {
    double zf = 1.0000000116860974e-07; // 1e-7 as a float
    if (units == 1) zf = std::max(zf, zr / 12);
    if (units == 2) zf = std::max(zf, zr / 0.30480000376701355);
    const double beta =
        std::clamp(1.5 - 0.13500000536441803 * std::sqrt(zf), 0.25, 1.2000000476837158);
    if (clay_type_soil(code) || code == 11) return 0.550000011920929 * c;
    if (code == 6 || code == 9) return 0.10000000149011612 * c;
    if (code == 4 || code == 8) return g * zr * beta;
    if (code == 7) return 0.550000011920929 * c + g * zr * beta;
  }
  return tmax;
}

// The t-z curve of sample point k by pile type and soil code. A code without
// a rule takes the clay shape of its pile type; an unknown pile type gets a
// curve without resistance.
void tzshape(TzworkRec& w, int k) {
  double* t = w.TZ.T;
  double* z = w.TZ.Z;
  const int code = w.SCODE[k];
  const bool sand = code == 4 || code == 7 || code == 8;
  if (w.PTYPE == 1) {
    if (sand)
      TZDPSAND(k, t, z, w.TMAX, w.PHID);
    else if (code == 5 || code == 12)
      TZDPAPI(k, w.D1, t, z, w.TMAX);
    else
      TZDPCLAY(k, t, z, w.TMAX);
  } else if (w.PTYPE == 2) {
    // Code 5 at exactly 1 degree takes the clay shape.
    if (sand || (code == 5 && w.PHID[k] > 1))
      TZDSSAND(k, w.D1, t, z, w.TMAX);
    else
      TZDSCLAY(k, w.D1, t, z, w.TMAX);
  } else {
    for (int j = 1; j <= NTZPT; ++j) {
      t[TZAT(k, j)] = 0.0;
      z[TZAT(k, j)] = 0.0;
    }
  }
}

// The value of sample point k's curve at movement mv.
double curveat(const TzworkRec& w, int k, double mv) {
  const double* t = w.TZ.T + TZAT(k, 0);
  const double* z = w.TZ.Z + TZAT(k, 0);
  const int n = std::clamp(w.NTZ[k], 1, MXTZP);
  for (int j = 1; j <= n; ++j) {
    if (z[j] < mv) continue;
    if (j == 1 || z[j] == mv) return t[j];
    return t[j - 1] + (mv - z[j - 1]) * (t[j] - t[j - 1]) / (z[j] - z[j - 1]);
  }
  return t[n];
}

} // namespace

bool clay_type_soil(int code) {
  switch (code) {
  case 1:
  case 2:
  case 3:
  case 10:
  case 13:
  case 14: return true;
  default: return false;
  }
}

int tip_soil_code(double zt) {
  const SoillayRec& s = SOILLAY;
  const int nlay = std::clamp(s.NLAY, 0, MXLSLT);
  for (int l = 1; l <= nlay; ++l)
    if (s.LBOT[l] > zt) return s.LCODE[l];
  return s.LCODE[nlay];
}

void write_transfer_warning(const char* layout) {
  thread_local std::string block;
  block.clear();
  format_layout(block, layout, {});
  stream_write(LUNRES, block);
  stream_write(LUNRUN, block);
}

void fill_section_table(int prop, TzworkRec& w, int ebottom) {
  const PsectRec& s = PSECT;
  for (int i = 1; i <= w.NSEC; ++i) {
    w.BND[2 * i - 1] = i == 1 ? 0.0 : s.SECTO[prop][i - 1];
    w.BND[2 * i] = s.SECTO[prop][i];
    w.EA[2 * i - 1] = s.SECA1[prop][i] * s.SECE1[prop][i];
    w.EA[2 * i] = s.SECA2[prop][i] * (ebottom == 1 ? s.SECE2[prop][i] : s.SECE1[prop][i]);
  }
  w.EA[0] = 0.0;
}

void TZPILE(int pile, int prop, int& status, TzworkRec& w) {
  if (load_status(status) != 0) return;
  geometry(pile, prop, w);
  if (!(w.D1 > 0)) {
    write_fatal_message_parallel(status, 43,
                                 {"AXIAL LOAD TRANSFER: THE PILE DIAMETER IS NOT POSITIVE",
                                  "PILE PROPERTY " + std::to_string(prop) +
                                      ", SECTION 1, PILE GROUP " + std::to_string(pile),
                                  "FIELD: DIAMETER AT THE TOP OF THE SECTION",
                                  "VALUE: " + fatal_number(w.D1), "ALLOWED: GREATER THAN 0"});
    return;
  }
  const SoillayRec& s = SOILLAY;
  const double ztop = w.XHD + PILEDAT.GROUND[pile];
  const double delta = OPTIONS.IUNITS == 2 ? 0.0025400000158697367 : 0.10000000149011612;
  const int nlay = std::clamp(s.NLAY, 0, (MXSMP - 2) / 3);
  w.NSMP = 3 * nlay + 2;
  w.SDEP[1] = w.SDEP[2] = ztop;
  w.SCODE[1] = w.SCODE[2] = s.LCODE[1];
  for (int l = 1; l <= nlay; ++l) {
    const double top = (l == 1 ? ztop : s.LTOP[l]) + delta;
    const int k = 3 * l;
    w.SDEP[k] = top;
    w.SDEP[k + 1] = (top + s.LBOT[l]) / 2;
    w.SDEP[k + 2] = s.LBOT[l] - delta;
    w.SCODE[k] = w.SCODE[k + 1] = w.SCODE[k + 2] = s.LCODE[l];
  }
  for (int k = 1; k <= w.NSMP; ++k) {
    const double z = w.SDEP[k];
    w.TMAX[k] = SOILFMX(z, status);
    if (load_status(status) != 0) return;
    if (w.TMAX[k] < TINY) {
      w.TMAX[k] = sidedefault(z, z - ztop, w.SCODE[k], w.PTYPE, w.TMAX[k], status);
      if (load_status(status) != 0) return;
    }
  }
  w.TMAX[1] = w.TMAX[2] = SURF;
  for (int k = 1; k <= w.NSMP; ++k) {
    w.PHID[k] = SOILBPHI(w.SDEP[k], status) * 180 / PIF;
    if (load_status(status) != 0) return;
    w.NTZ[k] = NTZPT;
    tzshape(w, k);
  }
  fill_section_table(prop, w, 0);
}

void QWTIP(int pile, int prop, double x, int& status, TzworkRec& w, int gen) {
  if (load_status(status) != 0) return;
  const int units = OPTIONS.IUNITS;
  const int n = std::max(w.NSEC, 1);
  w.ATIP = x >= 0 ? PSECT.SECA2[prop][n] : PULLA;
  const double at = w.ATIP;
  const double zt = w.XHD + w.LV;
  const double zv = w.LV - PILEDAT.GROUND[pile];
  int code = tip_soil_code(zt);

  double e50 = SOILE50(zt);
  const double c = SOILC(zt, status);
  if (load_status(status) != 0) return;
  if (e50 <= 0) E50SOIL(c, e50, code, units);
  double q = SOILQMX(zt, status) * at;
  if (load_status(status) != 0) return;
  const double phi = SOILPHI(zt, status);
  if (load_status(status) != 0) return;
  if (c > 0.10000000149011612 && phi < 9.999999747378752e-05) code = 3; // 0.1, 1e-4

  if (clay_type_soil(code)) {
    if (q < TINY) q = 9 * c * at;
  } else {
    const double d = phi * 57.29600143432617; // degrees; 57.296 as a float
    double nq = 50;
    if (d <= 40) nq = 40 + (d - 35) * 10 / 5;
    if (d <= 35) nq = 20 + (d - 30) * 20 / 5;
    if (d <= 30) nq = 12 + (d - 25) * 8 / 5;
    if (d <= 25) nq = 8 + (d - 20) * 4 / 5;
    if (d <= 20) nq = 8;
    const double g = SOILGAVG(zt, status);
    if (load_status(status) != 0) return;
    const bool rule = gen == 0 || code == 4 || code == 7 || code == 8;
    if (q < TINY && rule) {
      if (w.PTYPE == 1) {
        q = nq * zv * at * g;
      } else if (w.PTYPE == 2) {
        if (phi < 0.5235999822616577) // 30 degrees as a float
          q = 0.10000000149011612;    // a force, not per area
        else if (phi < 0.628000020980835)
          q = units == 1 ? 222.1999969482422 * at : units == 2 ? 1530 * at : q;
        else
          q = units == 1 ? 555.5599975585938 * at : units == 2 ? 3830 * at : q;
      }
      if (gen != 0 && code == 7) q += 9 * c * at;
    }
  }
  if (code == 5 || code == 6 || code == 9 || code == 11) {
    q = SOILQMX(zt, status) * at;
    if (load_status(status) != 0) return;
    if (q < TINY) q = 9 * c * at;
  }
  w.TIPCODE = code;
  w.QTIP = q;

  // The parabola of a driven pile in clay-type tip soil needs E50 and a tip
  // resistance.
  if (w.PTYPE == 1 && (clay_type_soil(code) || code == 6)) {
    if (std::fabs(e50) < EPS14) {
      write_transfer_warning("(/,29X,'**** WARNING ****',/,5X,"
                             "'THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE')");
      store_status(status, 32);
      return;
    }
    if (std::fabs(q) < EPS14) {
      write_transfer_warning("(/,29X,'**** WARNING ****',/,5X,"
                             "'THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE')");
      store_status(status, 33);
      return;
    }
    if (!(w.DN > 0)) {
      write_fatal_message_parallel(status, 43,
                                   {"AXIAL LOAD TRANSFER: THE PILE DIAMETER IS NOT POSITIVE",
                                    "PILE PROPERTY " + std::to_string(prop) + ", SECTION " +
                                        std::to_string(n) + ", PILE GROUP " + std::to_string(pile),
                                    "FIELD: DIAMETER AT THE TOP OF THE SECTION",
                                    "VALUE: " + fatal_number(w.DN), "ALLOWED: GREATER THAN 0"});
      return;
    }
  }
  const double phlast = w.NSMP >= 1 ? w.PHID[std::min(w.NSMP, MXSMP)] : 0.0;
  tip_curve_shape(code, w.PTYPE, q, w.D1, w.DN, e50, phlast, units, w.QWW, w.QWQ);
}

double side_resistance(const TzworkRec& w, double depth, double mv) {
  const int n = std::clamp(w.NSMP, 0, MXSMP);
  for (int k = 1; k <= n; ++k) {
    const double zk = w.SDEP[k];
    if (zk == depth) return curveat(w, k, mv);
    if (zk > depth) {
      if (k == 1) return 0.0;
      const double z0 = w.SDEP[k - 1];
      const double t0 = curveat(w, k - 1, mv);
      return t0 + (depth - z0) * (curveat(w, k, mv) - t0) / (zk - z0);
    }
  }
  return n >= 1 ? curveat(w, n, mv) : 0.0;
}

double section_rigidity(const TzworkRec& w, double d) {
  const int m = 2 * w.NSEC;
  for (int b = 2; b <= m; ++b) {
    if (!(w.BND[b] >= d)) continue;
    const double width = w.BND[b] - w.BND[b - 1];
    if (width == 0) return w.EA[b];
    return w.EA[b - 1] + (d - w.BND[b - 1]) * (w.EA[b] - w.EA[b - 1]) / width;
  }
  return w.EA[std::max(m, 0)];
}

double tip_curve_force(const TzworkRec& w, double wt) {
  const double* pw = w.QWW;
  const double* pq = w.QWQ;
  int j = 1;
  while (j < NTZPT && !(pw[j] >= wt))
    ++j;
  if (j == 1) return 0.0;
  const double width = pw[j] - pw[j - 1];
  if (width == 0) return pq[j];
  return pq[j - 1] + (wt - pw[j - 1]) * (pq[j] - pq[j - 1]) / width;
}

int load_transfer_pass(const TzworkRec& w, double wt, double& whead, double& qhead, double* axw,
                       double* axq, double& ea, double& dbad) {
  const int n = w.NINC;
  const double hs = w.HS;
  const double side = PIF * w.D1 * hs;
  double wb = wt;
  double qb = tip_curve_force(w, wt);
  double xm = w.XHD + w.LV - w.HV / 2;
  int result = 0;
  for (int i = 1; i <= n; ++i) {
    const double d = xm - w.XHD;
    const double rig = section_rigidity(w, d);
    if (!(rig > 0)) {
      ea = rig;
      dbad = d;
      whead = wb;
      qhead = qb;
      return -1;
    }
    double wm = wb;
    double qtop = qb;
    double wtop = wb;
    for (int it = 1;; ++it) {
      const double dq = side_resistance(w, xm, wm) * side;
      qtop = qb + dq;
      wtop = wb + (qb + dq / 2) * hs / rig;
      const double wnew = wb + (qb + (qb + qtop) / 2) * hs / (4 * rig);
      if (std::fabs(wnew - wm) <= TOLMID) break;
      wm = wnew;
      if (it >= MAXMID) {
        result = 1;
        break;
      }
    }
    if (axw != nullptr) {
      axw[n + 5 - i] = wb;
      axq[n + 5 - i] = qb;
    }
    wb = wtop;
    qb = qtop;
    xm -= w.HV;
  }
  if (axw != nullptr) {
    axw[4] = wb;
    axq[4] = qb;
  }
  whead = wb;
  qhead = qb;
  return result;
}
