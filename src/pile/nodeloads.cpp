// Loads and soil movement at the nodes of a pile: linear interpolation in
// the per-pile tables that the load assembly and SOILMVAX build, walking the
// nodes from the head down with one forward-only search index. Called by the
// laterally loaded pile solvers for the pile in hand.
#include "pile/nodeloads.h"

#include "records/dltab.h"
#include "records/input.h"
#include "records/nodes.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/proptab.h"

#include <cmath>

namespace {

// Node count n + 1 of a pile, within the node slots; 0 for a pile or
// property outside the tables.
int nodecount(int pile) {
  if (pile < 1 || pile > MXPSLT) return 0;
  const int m = PILEDAT.PILPROP[pile];
  if (m < 1 || m > MXPTAB) return 0;
  const int n = PROPTAB.NINC[m];
  return n < 1 ? 0 : n > MXINC ? MXINC + 1 : n + 1;
}

// The distributed load of table q at each node, by distance along the pile,
// times the share that acts (DLTAB's stepping).
// The table's distances are summed from 0 and the nodes' from the head's X,
// so the tip can land an ulp beyond the last point: a distance within EPS5
// of an end is taken as that end.
void dload(int pile, const double (&q)[MXPSLT + 1][MXDLPT + 1], double* out) {
  const int nn = nodecount(pile);
  if (nn == 0) return;
  const int npt = DLTAB.DLNPT[pile] < MXDLPT ? DLTAB.DLNPT[pile] : MXDLPT;
  const double* d = DLTAB.DLD[pile];
  const double* v = q[pile];
  const double eps = CONST.EPS5;
  const double x0 = PILEDAT.XHEAD[pile];
  const double f = DLTAB.stepped == 1 ? DLTAB.factor : 1.0; // the share that acts
  int k = 2;
  for (int i = 1; i <= nn; ++i) {
    out[i] = 0.0;
    if (npt < 2) continue; // a table needs two points
    double s = NODTAB.NDIST[pile][i] - x0;
    if (s < d[1]) {
      if (d[1] - s >= eps) continue;
      s = d[1];
    } else if (s > d[npt]) {
      if (s - d[npt] >= eps) continue;
      s = d[npt];
    }
    while (k < npt && d[k] < s)
      ++k;
    if (std::fabs(d[k] - d[k - 1]) < eps)
      out[i] = (v[k] + v[k - 1]) / 2;
    else
      out[i] = v[k - 1] + (s - d[k - 1]) * (v[k] - v[k - 1]) / (d[k] - d[k - 1]);
    out[i] *= f;
  }
}

// The soil movement of table m at each node, by X, times SMVFAC.
void smove(int pile, const double (&m)[MXPSLT + 1][MXSMV + 1], double* out) {
  const int nn = nodecount(pile);
  if (nn == 0) return;
  const int npt = SMVDAT.NSMV < MXSMV ? SMVDAT.NSMV : MXSMV;
  const double* x = SMVTAB.SMPX[pile];
  const double* v = m[pile];
  const double fac = SMVDAT.SMVFAC;
  const double xground = PILEDAT.XHEAD[pile] + PILEDAT.GROUND[pile];
  int k = 2;
  for (int i = 1; i <= nn; ++i) {
    out[i] = 0.0;
    const double xn = NODTAB.NDEPTH[pile][i];
    if (npt < 1 || xn < xground || xn < x[1] || xn > x[npt]) continue;
    if (npt == 1) { // a one-point table: its value at its own X
      out[i] = fac * v[1];
      continue;
    }
    while (k < npt && x[k] < xn)
      ++k;
    // 1e-5 as a float.
    if (std::fabs(x[k] - x[k - 1]) < 9.999999747378752e-06)
      out[i] = 0.5 * fac * (v[k] + v[k - 1]);
    else
      out[i] = fac * (v[k - 1] + (xn - x[k - 1]) * (v[k] - v[k - 1]) / (x[k] - x[k - 1]));
  }
}

} // namespace

void DLOADY(int, int pile, double* out) {
  dload(pile, DLTAB.DLQY, out);
}

void DLOADZ(int, int pile, double* out) {
  dload(pile, DLTAB.DLQZ, out);
}

void SOILMVY(int pile, double* out) {
  smove(pile, SMVTAB.SMPY, out);
}

void SOILMVZ(int pile, double* out) {
  smove(pile, SMVTAB.SMPZ, out);
}

void ZERONOD(int pile, double* out) {
  const int nn = nodecount(pile);
  for (int i = 1; i <= nn; ++i)
    out[i] = 0.0;
}
