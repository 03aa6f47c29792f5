// Distributed loads and soil movement along the piles: the per-pile tables
// that the laterally loaded pile solvers interpolate at their nodes. The
// case loop builds DLTAB before each solve (DLOADLC, DLOADCB, DLOADCLR); the
// solvers rebuild a pile's SMVTAB row (SOILMVAX) whenever soil movement is
// given. The check of the load input they rely on (check_load_input) is in
// control/loadchk.cpp.
#include "base/loadtab.h"

#include "records/dltab.h"
#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/proptab.h"

#include <atomic>
#include <cmath>

namespace {

constexpr double PIDBL = 3.141592653589793;
// Depth tolerance of the set lookup: 1e-8 as a float.
constexpr double SETTOL = 9.99999993922529e-09;

void storepi() {
  std::atomic_ref<double>(CONST.PI).store(PIDBL, std::memory_order_relaxed);
}

// DLAXFL = 1; a whole word, whichever thread stores it.
void setflag() {
  std::atomic_ref<int>(DLTAB.DLAXFL).store(1, std::memory_order_relaxed);
}

// Piles of the tables: 1..NPILE, never past the pile slots.
int npiles() {
  const int n = PILEDAT.NPILE;
  return n < 0 ? 0 : n > MXPILE ? MXPILE : n;
}

void clear() {
  DltabRec& t = DLTAB;
  t.stepped = 0;
  for (int p = 1; p <= npiles(); ++p) {
    t.DLHAX[p] = 0.0;
    t.DLNPT[p] = 0;
    for (int j = 1; j <= MXDLPT; ++j) {
      t.DLQY[p][j] = 0.0;
      t.DLQZ[p][j] = 0.0;
    }
  }
}

// The load of set s at distance z below the pile head: linear between the
// set's points, the end values within the tolerance of an end, 0 outside
// the set (no extrapolation) and for a set of fewer than two points.
double setvalue(int s, double z) {
  const DlsetsRec& d = DLSETS;
  if (s <= 0 || s > MXDLS || d.NPDL[s] <= 1) return 0.0;
  const int n = d.NPDL[s] < MXDLP ? d.NPDL[s] : MXDLP;
  const double* dep = d.DLDEP[s];
  const double* val = d.DLVAL[s];
  if (std::fabs(z - dep[1]) < SETTOL) return val[1];
  if (std::fabs(z - dep[n]) < SETTOL) return val[n];
  if (z < dep[1] || z > dep[n]) return 0.0;
  int m = 2;
  while (m < n && !(dep[m] > z))
    ++m;
  return val[m - 1] + (z - dep[m - 1]) * (val[m] - val[m - 1]) / (dep[m] - dep[m - 1]);
}

// Adds the loads of one line (case i, line k, factor f) to pile p.
void addpile(int i, int k, double f, int p) {
  const LoadcaseRec& c = LOADCASE;
  DltabRec& t = DLTAB;
  const bool two = OPTIONS.NDIM == 2;
  const int* dli = c.DLI[i][k];
  const bool global = dli[2] != 0;
  const bool axial = global && c.LCOPT[i][7] == 1;
  const double fy = c.FACTY[i][k] * f;
  const double fz = c.FACTZ[i][k] * f;
  const int m = PILEDAT.PILPROP[p];
  if (m < 1 || m > MXPTAB) return; // refused by the echo of the arrangement
  const int n = PROPTAB.NINC[m];
  if (n < 1 || n > MXINC) return; // refused when the input was read
  const double h = PROPTAB.PLEN[m] / n;
  t.DLNPT[p] = n + 1;

  const double al = PILEDAT.ALPHA[p], be = PILEDAT.BETA[p], th = PILEDAT.THETA[p];
  // Two dimensions: cos s and sin s as the sine and cosine of pi/2 - s.
  const double cs = std::sin(PIDBL / 2 - PILEDAT.SLOPE[p]);
  const double ss = std::cos(PIDBL / 2 - PILEDAT.SLOPE[p]);
  double z = 0.0;
  double vyp = 0.0, vzp = 0.0;
  for (int j = 1; j <= n + 1; ++j) {
    if (j >= 2) z += h;
    const double vy = fy * setvalue(dli[6], z);
    const double vz = two ? 0.0 : fz * setvalue(dli[7], z);
    t.DLD[p][j] = z;
    if (!global) {
      t.DLQY[p][j] += vy;
      if (!two) t.DLQZ[p][j] += vz;
    } else if (!two) {
      const double a = (vy * std::cos(al) + vz * std::sin(al)) * std::sin(be);
      const double b = vz * std::cos(al) - vy * std::sin(al);
      t.DLQY[p][j] += a * std::cos(th) + b * std::sin(th);
      t.DLQZ[p][j] += b * std::cos(th) - a * std::sin(th);
      if (axial && j >= 2) {
        t.DLHAX[p] +=
            0.5 * h * ((vyp + vy) * std::cos(al) + (vzp + vz) * std::sin(al)) * std::cos(be);
        setflag();
      }
    } else {
      t.DLQY[p][j] += vy * cs;
      if (axial && j >= 2) {
        t.DLHAX[p] += 0.5 * h * (vyp + vy) * ss;
        setflag();
      }
    }
    vyp = vy;
    vzp = vz;
  }
}

} // namespace

// The first and last pile and the step of a line's walk: lo, lo + step, ...
// while <= hi and > 0. A step of 0 reaches only the two end piles.
void load_line_walk(const int* dli, int& lo, int& hi, int& step) {
  const int first = dli[3];
  const int last = dli[4] == 0 ? first : dli[4];
  lo = first < last ? first : last;
  hi = first < last ? last : first;
  step = dli[5];
  if (step == 0) step = lo == hi ? 1 : hi - lo;
}

void DLOADCLR() {
  clear();
}

void step_pile_loads(double t) {
  SmvdatRec& m = SMVDAT;
  const int nsmv = m.NSMV < MXSMV ? m.NSMV : MXSMV;
  for (int k = 1; k <= nsmv; ++k) {
    m.SMVY[k] = m.SMVY0[k] * t;
    m.SMVZ[k] = m.SMVZ0[k] * t;
  }
  DLTAB.stepped = 1;
  DLTAB.factor = t;
}

void DLOADLC(int i) {
  clear();
  DLTAB.DLAXFL = 0;
  if (i < 1 || i > MXLC) return;
  DLOADADD(i, LOADCASE.SCALE[i]);
}

void DLOADCB(int j) {
  clear();
  DLTAB.DLAXFL = 0;
  if (j < 1 || j > MXCB) return;
  const LoadcombRec& b = LOADCOMB;
  const int n = b.NLCB[j] < MXLCB ? b.NLCB[j] : MXLCB;
  // Cases with a point of definition bring their distributed loads too.
  for (int k = 1; k <= n; ++k) {
    const int i = b.ICASE[j][k];
    if (i < 1 || i > MXLC) continue; // refused when the input was read
    DLOADADD(i, LOADCASE.SCALE[i] * b.CFACT[j][k]);
  }
}

void DLOADADD(int i, double f) {
  storepi();
  if (i < 1 || i > MXLC) return;
  const LoadcaseRec& c = LOADCASE;
  const int ndl = c.NDL[i] < MXDL ? c.NDL[i] : MXDL;
  const int npile = npiles();
  for (int k = 1; k <= ndl; ++k) {
    int lo, hi, step;
    load_line_walk(c.DLI[i][k], lo, hi, step);
    // Piles past NPILE are refused when the input is read; the walk never
    // follows one into the tables.
    for (long long p = lo; p <= hi && p > 0 && p <= npile; p += step)
      addpile(i, k, f, static_cast<int>(p));
  }
}

void SOILMVAX(int p) {
  storepi();
  const SmvdatRec& s = SMVDAT;
  if (s.NSMV < 1 || p < 1 || p > MXPSLT) return;
  const int n = s.NSMV < MXSMV ? s.NSMV : MXSMV;
  SmvtabRec& t = SMVTAB;
  for (int k = 1; k <= n; ++k) {
    t.SMPX[p][k] = s.SMVDEP[k];
    t.SMPY[p][k] = 0.0;
    t.SMPZ[p][k] = 0.0;
  }
  if (OPTIONS.NDIM == 2) {
    const double cs = std::sin(PIDBL / 2 - PILEDAT.SLOPE[p]);
    for (int k = 1; k <= n; ++k)
      t.SMPY[p][k] = s.SMVY[k] * cs;
    return;
  }
  const double al = PILEDAT.ALPHA[p], be = PILEDAT.BETA[p], th = PILEDAT.THETA[p];
  for (int k = 1; k <= n; ++k) {
    const double vy = s.SMVY[k], vz = s.SMVZ[k];
    const double a = (vy * std::cos(al) + vz * std::sin(al)) * std::sin(be);
    const double b = vz * std::cos(al) - vy * std::sin(al);
    t.SMPY[p][k] = a * std::cos(th) + b * std::sin(th);
    t.SMPZ[p][k] = b * std::cos(th) - a * std::sin(th);
  }
}
