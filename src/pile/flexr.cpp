// FLEXRY and FLEXRZ: the secant bending stiffness of nonlinear sections from
// their moment-curvature sets at each node's curvature (see flexr.h). Called
// by the laterally loaded pile solvers.
#include "pile/flexr.h"

#include "records/mctab.h"
#include "records/nodes.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "soil/pslookup.h"

#include <cmath>

namespace {

constexpr double PHIMIN = 1.0000000036274937e-15; // 1e-15 as a float

// Secant stiffness of level v of set m at curvature phi; ei when the curve
// cannot give one.
double levelei(int m, int v, double phi, double ei) {
  const MctabRec& t = MCTAB;
  const int np = t.MCNPT[m][v];
  if (np < 2 || np > MXMCPNT) return ei;
  const double* M = t.MCMOM[m][v];
  const double* F = t.MCPHI[m][v];
  if (phi <= F[1] || phi <= 0.0) return F[2] > 0.0 ? M[2] / F[2] : ei;
  // Here F(k-1) < phi <= F(k), so the interval has a positive width.
  for (int k = 2; k <= np; ++k)
    if (phi <= F[k])
      return (M[k - 1] + (phi - F[k - 1]) * (M[k] - M[k - 1]) / (F[k] - F[k - 1])) / phi;
  return M[np] / phi;
}

// Stiffness of set m at curvature phi and axial load P.
double setei(int m, double P, double phi, double ei) {
  const MctabRec& t = MCTAB;
  const int nv = t.MCNLEV[m];
  if (nv < 1 || nv > MXMCLEV) return ei;
  const double* A = t.MCAXL[m];
  int L = 1;
  bool interp = false;
  if (nv == 1 || P <= A[1]) {
    L = 1;
  } else if (P >= A[nv]) {
    L = nv;
  } else {
    for (int v = 1; v < nv; ++v)
      if (A[v] <= P && P < A[v + 1]) {
        L = v;
        interp = P > A[v];
        break;
      }
  }
  const double e1 = levelei(m, L, phi, ei);
  if (!interp) return e1;
  const double e2 = levelei(m, L + 1, phi, ei);
  return e2 - (A[L + 1] - P) * (e2 - e1) / (A[L + 1] - A[L]);
}

void flexr(int pile, double P, double* EI, const double* Y, bool zset) {
  if (pile < 1 || pile > MXPSLT) return;
  const int prop = PILEDAT.PILPROP[pile];
  if (prop < 1 || prop > MXPTAB) return;
  const int n = PROPTAB.NINC[prop];
  if (n < 0 || n > MXINC) return;
  const double h = PROPTAB.INCLEN[prop];
  const double h2 = h * h;
  for (int i = 4; i <= n + 4; ++i) {
    const double x = NODTAB.NDIST[pile][i - 3];
    const int m = zset ? PSMCZ(pile, prop, x) : PSMCY(pile, prop, x);
    if (m < 1 || m > MXMCSET) continue;
    double phi = h2 > 0.0 ? std::fabs(Y[i + 1] - 2.0 * Y[i] + Y[i - 1]) / h2 : 0.0;
    if (phi < PHIMIN) phi = 0.0;
    EI[i] = setei(m, P, phi, EI[i]);
  }
}

} // namespace

void FLEXRY(int pile, double P, double* EI, const double* Y) {
  flexr(pile, P, EI, Y, true);
}

void FLEXRZ(int pile, double P, double* EI, const double* Y) {
  flexr(pile, P, EI, Y, false);
}
