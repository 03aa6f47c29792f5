// PRFVEC, PRSTIFF and the two-dimensional form of the passive load on the
// pile cap, with their shared core (see passive_load.h).
#include "equilib/passive_load.h"

#include "base/numeric.h"
#include "equilib/fvec.h"
#include "equilib/fvec2d.h"
#include "pile/topforce.h"
#include "records/input.h"
#include "records/piledat.h"
#include "records/pystate.h"
#include "records/pywords.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double EMBED = -9.999999974752427e-07; // -1e-6 as a float: the cap is embedded below
constexpr double NOMOVE = 9.9999998245167e-15;   // 1e-14 as a float: no horizontal movement

// The three-dimensional passive load for the core c at the displacement U.
void split(double* Fp, const CapPassive& c, const double* U) {
  for (int k = 0; k <= 6; ++k)
    Fp[k] = 0.0;
  const double uh = std::sqrt(U[2] * U[2] + U[3] * U[3]);
  PYSTATE.YCAP = uh;
  if (uh <= NOMOVE) return;
  const double s = std::fabs(U[2]) / (std::fabs(U[2]) + std::fabs(U[3]));
  const double gy = U[2] >= 0.0 ? -1.0 : 1.0;
  const double gz = U[3] >= 0.0 ? -1.0 : 1.0;
  Fp[2] = gy * c.F * s;
  Fp[3] = gz * c.F * (1.0 - s);
  Fp[5] = gz * c.M * (1.0 - s);
  Fp[6] = -gy * c.M * s;
}

} // namespace

CapPassive passive_load() {
  const PiledatRec& d = PILEDAT;
  const int n = std::clamp(d.NPILE, 0, MXPILE);
  CapPassive c{0.0, 0.0, 0.0, n >= 1 ? d.XHEAD[n] : 0.0};
  double g = 0.0, p = 0.0;
  for (int i = 1; i <= n; ++i) {
    g += d.GROUND[i] + d.XHEAD[i];
    p += PYWORDS.PCAP[i];
  }
  if (n >= 1) {
    g /= n;
    p /= n;
  }
  PYSTATE.PRGMEAN = g;
  PYSTATE.PRSMEAN = p;
  if (!(g < EMBED)) return c;

  const double h = std::fabs(g);
  const double tx = PILECAP.CAPTX;
  const double e = h > tx ? tx : h;
  const double ptop = h > tx ? p * (h - tx) / h : 0.0;
  const double pbot = p;
  const double xb = c.XB;
  c.F = 0.5 * (ptop + pbot) * e;
  c.M = e * (ptop * (e / 2.0 - xb) + 0.5 * (pbot - ptop) * (e / 3.0 - xb));
  c.A = ptop * e * e / 2.0 + (pbot - ptop) * e * e / 6.0;
  return c;
}

double passive_position(const CapPassive& c) {
  return c.F != 0.0 ? c.XB - c.A / std::fabs(c.F) : c.XB;
}

double passive_position3(const double* Fp, double xb) {
  if (std::fabs(Fp[2]) > 0.0) return Fp[6] / Fp[2];
  if (std::fabs(Fp[3]) > 0.0) return -Fp[5] / Fp[3];
  return xb;
}

void PRFVEC(double* Fp, const double* U, int& status) {
  for (int k = 0; k <= 6; ++k)
    Fp[k] = 0.0;
  // YCAP is set before the refresh: the cap pass of user p-y curves records
  // the cap curve's reaction at YCAP, so the refresh must see the cap's
  // movement at U. Recorded at the movement of the evaluation before, the
  // force would lag one evaluation behind the cap, and a solve that
  // converges on its second iteration (piles on linear curves) would carry
  // no passive force at all.
  PYSTATE.YCAP = std::sqrt(U[2] * U[2] + U[3] * U[3]);
  double F[7];
  FVEC(F, U, status);
  if (status != 0) return;
  split(Fp, passive_load(), U);
}

void PRSTIFF(double* Kp, const double* U, const double* dU, int iter, int mode, int& status) {
  for (int k = 0; k <= 36; ++k)
    Kp[k] = 0.0;
  double ht, hr;
  head_stiffness_steps(OPTIONS.IUNITS, dU, iter, mode, ht, hr);
  double w[7], F[7], Fplus[37], Fp[7];
  for (int k = 0; k <= 6; ++k)
    w[k] = U[k];
  for (int side = 0; side < 2; ++side)
    for (int j = 1; j <= 6; ++j) {
      const double h = j <= 3 ? ht : hr;
      w[j] = side == 0 ? U[j] + h : U[j] - h;
      FVEC(F, w, status);
      PRFVEC(Fp, w, status);
      w[j] = U[j];
      if (status != 0) return;
      for (int i = 1; i <= 6; ++i) {
        if (side == 0)
          Fplus[MIDX(i, j, 6)] = Fp[i];
        else
          Kp[MIDX(i, j, 6)] = 0.5 * (Fplus[MIDX(i, j, 6)] - Fp[i]) / h;
      }
    }
}

void passive_2d(double* F, double* Kp, double* U, double ht, double hr, double& Fh, double& pos,
                int& status) {
  for (int k = 0; k <= 9; ++k)
    Kp[k] = 0.0;
  const CapPassive c = passive_load();
  PYSTATE.YCAP = std::fabs(U[2]);
  const double s = U[2] >= 0.0 ? 1.0 : -1.0;
  Fh = s * c.F;
  pos = passive_position(c);
  F[2] += Fh;
  F[3] -= s * c.M;

  // The passive vector at the six perturbed states, minus side first.
  const double h[4] = {0.0, ht, ht, hr};
  double Vm[4][4] = {}, Vp[4][4] = {};
  double Fw[4];
  for (int side = 0; side < 2; ++side)
    for (int j = 1; j <= 3; ++j) {
      const double keep = U[j];
      U[j] = side == 0 ? keep - h[j] : keep + h[j];
      FVEC2D(Fw, status, U);
      const double sj = U[2] >= 0.0 ? 1.0 : -1.0;
      U[j] = keep;
      if (status != 0) return;
      double* V = side == 0 ? Vm[j] : Vp[j];
      V[1] = 0.0;
      V[2] = -sj * c.F;
      V[3] = sj * c.M;
    }
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i)
      Kp[MIDX(i, j, 3)] = 0.5 * (Vp[j][i] - Vm[j][i]) / h[j];
}
