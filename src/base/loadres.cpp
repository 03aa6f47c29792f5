// Resultants at the origin of the cap axes: concentrated loads (CASERES,
// COMBRES), given displacements and loads at a point of definition (PDLOAD,
// PDLOAD6), the axial part of global distributed loads (DLOADCAP), and the
// load-type names (LTYPNAME). The case loop calls them before each solve;
// the echo of TABLE C calls CASERES and LTYPNAME.
#include "base/loadres.h"

#include "records/dltab.h"
#include "records/input.h"
#include "records/piledat.h"

#include <atomic>
#include <cmath>
#include <cstring>

namespace {

constexpr double PIDBL = 3.141592653589793;

void zero6(double* v) {
  for (int k = 1; k <= 6; ++k)
    v[k] = 0.0;
}

} // namespace

void CASERES(int i, double* R) {
  zero6(R);
  if (i < 1 || i > MXLC) return;
  const LoadcaseRec& c = LOADCASE;
  if (c.LCKIND[i] == 1 || c.NCL[i] <= 0) return;
  const int ncl = c.NCL[i] < MXCL ? c.NCL[i] : MXCL;
  if (OPTIONS.NDIM == 2) {
    // Vertical load, horizontal load, moment at (x, y); the rest is unused.
    for (int k = 1; k <= ncl; ++k) {
      const double* l = c.CL[i][k];
      const double fx = l[1], fy = l[2], m = l[3], x = l[7], y = l[8];
      R[1] += fx;
      R[2] += fy;
      R[6] += m + x * fy - y * fx;
    }
  } else {
    // Fx, Fy, Mz, Fz, My, Mx at (x, y, z).
    for (int k = 1; k <= ncl; ++k) {
      const double* l = c.CL[i][k];
      const double fx = l[1], fy = l[2], mz = l[3], fz = l[4], my = l[5], mx = l[6];
      const double x = l[7], y = l[8], z = l[9];
      R[1] += fx;
      R[2] += fy;
      R[3] += fz;
      R[4] += mx + y * fz - z * fy;
      R[5] += my + z * fx - x * fz;
      R[6] += mz + x * fy - y * fx;
    }
  }
  const double s = c.SCALE[i];
  for (int k = 1; k <= 6; ++k)
    R[k] = s * R[k];
}

void COMBRES(int j, double* R) {
  zero6(R);
  if (j < 1 || j > MXCB) return;
  const LoadcombRec& b = LOADCOMB;
  const int n = b.NLCB[j] < MXLCB ? b.NLCB[j] : MXLCB;
  for (int k = 1; k <= n; ++k) {
    const int i = b.ICASE[j][k];
    if (i < 1 || i > MXLC || LOADCASE.LCKIND[i] == 1) continue;
    double rc[7];
    CASERES(i, rc);
    const double f = b.CFACT[j][k];
    for (int m = 1; m <= 6; ++m)
      R[m] += f * rc[m];
  }
}

namespace {

// The (displacement, load) pair of input freedom n (1..6 in the input order
// X, Y, rotation Z, Z, rotation Y, rotation X) after its selector.
void pair(int i, int n, double& d, double& l, int& s) {
  const LoadcaseRec& c = LOADCASE;
  const double* v = n <= 3 ? c.SDVA[i] : c.SDVB[i];
  const int at = 2 * ((n - 1) % 3) + 1;
  d = v[at];
  l = v[at + 1];
  s = c.SDFLAG[i][n];
  if (s == 0)
    l = 0.0; // the displacement is given
  else if (s == 1)
    d = 0.0; // the load is given
}

// Zeros the point-of-definition outputs; false when case i has none.
bool pdstart(int i, double* R, double* PL, double* GD, double* LOC) {
  zero6(R);
  zero6(PL);
  zero6(GD);
  zero6(LOC);
  return i >= 1 && i <= MXLC && LOADCASE.LCKIND[i] == 1;
}

void pdload2d(int i, double* R, double* PL, double* GD, double* LOC, int* FLAG) {
  if (!pdstart(i, R, PL, GD, LOC)) return;
  double d[4], l[4];
  int s[4];
  for (int n = 1; n <= 3; ++n)
    pair(i, n, d[n], l[n], s[n]);
  FLAG[1] = s[1];
  FLAG[2] = s[2];
  FLAG[6] = s[3];
  PL[1] = l[1];
  PL[2] = l[2];
  PL[3] = l[3];
  GD[1] = d[1];
  GD[2] = d[2];
  GD[6] = d[3];
  const double x = LOADCASE.SDLOC[i][1], y = LOADCASE.SDLOC[i][2];
  LOC[1] = x;
  LOC[2] = y;
  R[1] = l[1];
  R[2] = l[2];
  R[6] = l[3] + x * l[2] - y * l[1];
}

} // namespace

void PDLOAD6(int i, double* R, double* PL, double* GD, double* LOC, int* FLAG) {
  if (!pdstart(i, R, PL, GD, LOC)) return;
  // Input freedom of each solver freedom X, Y, Z, rotation X, Y, Z.
  constexpr int from[7] = {0, 1, 2, 4, 6, 5, 3};
  for (int m = 1; m <= 6; ++m)
    pair(i, from[m], GD[m], PL[m], FLAG[m]);
  const double x = LOADCASE.SDLOC[i][1], y = LOADCASE.SDLOC[i][2], z = LOADCASE.SDLOC[i][3];
  LOC[1] = x;
  LOC[2] = y;
  LOC[3] = z;
  const double fx = PL[1], fy = PL[2], fz = PL[3];
  R[1] = fx;
  R[2] = fy;
  R[3] = fz;
  R[4] = PL[4] + y * fz - z * fy;
  R[5] = PL[5] + z * fx - x * fz;
  R[6] = PL[6] + x * fy - y * fx;
}

void PDLOAD(int i, double* R, double* PL, double* GD, double* LOC, int* FLAG) {
  if (OPTIONS.NDIM == 2)
    pdload2d(i, R, PL, GD, LOC, FLAG);
  else
    PDLOAD6(i, R, PL, GD, LOC, FLAG);
  if (i < 1 || i > MXLC || LOADCASE.LCKIND[i] != 1) return;
  // The location and the selectors are not scaled.
  const double s = LOADCASE.SCALE[i];
  for (int k = 1; k <= 6; ++k) {
    R[k] = s * R[k];
    PL[k] = s * PL[k];
    GD[k] = s * GD[k];
  }
}

void DLOADCAP(double* R) {
  // Later stages read the full value; a worker thread may store it too.
  std::atomic_ref<double>(CONST.PI).store(PIDBL, std::memory_order_relaxed);
  const PiledatRec& d = PILEDAT;
  if (DLTAB.DLAXFL == 0 || d.NPILE < 1) return;
  const int npile = d.NPILE < MXPILE ? d.NPILE : MXPILE;
  for (int p = 1; p <= npile; ++p) {
    const double x = d.CORX[p], y = d.CORY[p];
    if (OPTIONS.NDIM == 2) {
      // DLHAX is the load of one pile: the row's NOPILE identical piles
      // each carry it, as each carries the row's lateral load.
      const double a = DLTAB.DLHAX[p] * d.NOPILE[p];
      // cos s and sin s as the sine and cosine of pi/2 - s.
      const double c = PIDBL / 2 - d.SLOPE[p];
      const double fx = a * std::sin(c);
      const double fy = a * std::cos(c);
      R[1] += fx;
      R[2] += fy;
      R[6] += x * fy - y * fx;
    } else {
      const double a = DLTAB.DLHAX[p];
      const double al = d.ALPHA[p], be = d.BETA[p], z = d.CORZ[p];
      const double fx = a * std::sin(be);
      const double fy = a * std::cos(al) * std::cos(be);
      const double fz = a * std::sin(al) * std::cos(be);
      R[1] += fx;
      R[2] += fy;
      R[3] += fz;
      R[4] += y * fz - z * fy;
      R[5] += z * fx - x * fz;
      R[6] += x * fy - y * fx;
    }
  }
}

void LTYPNAME(int code, char (&name)[32]) {
  static const char* const names[] = {
      "Dead, DL", "Live, LL",   "Seismic, EQ",   "Impact, IM", "Wind, WN", "Water, WT",
      "Ice, IC",  "Soils, Hsl", "Roof Live, Lr", "Rain, Rn",   "Snow, Sn", "Temperature, Tm"};
  const char* t = code >= 0 && code <= 11 ? names[code] : "Special, Sp";
  std::memset(name, ' ', sizeof name);
  std::memcpy(name, t, std::strlen(t));
}
