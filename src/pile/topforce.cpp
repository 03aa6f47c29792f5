// TOPFVEC and TOPSTIFF: the six forces of one pile on the cap for a head
// displacement and their tangent by central differences (see topforce.h).
// Called by the parallel force and stiffness assembly and the flexible cap.
#include "pile/topforce.h"

#include "base/numeric.h"
#include "base/ptran.h"
#include "pile/axial.h"
#include "pile/llp.h"
#include "pile/node.h"
#include "pile/torsion.h"
#include "records/input.h"
#include "records/piledat.h"

#include <atomic>
#include <cmath>

namespace {

int stat(int& status) {
  return std::atomic_ref<int>(status).load(std::memory_order_relaxed);
}

void zero6(double* F) {
  for (int i = 0; i <= 6; ++i)
    F[i] = 0.0;
}

// TOPFVEC with the cache of the pile's solves (see LlpCache), or none.
void head_forces(int pile, double* F, const double* u, int& status, LlpCache* cache) {
  zero6(F);
  if (stat(status) != 0 || pile < 1 || pile > MXPSLT) return;
  const PiledatRec& d = PILEDAT;
  MAT6 A, B, C, D;
  PTRAN(pile, A, B, C, D);
  double uP[7] = {};
  MATMUL6(uP, D, u, 1);

  double P = 0.0;
  double AXW[MXNODE + 1], AXQ[MXNODE + 1];
  AXIAL(pile, P, uP[1], AXW, AXQ, status);
  if (stat(status) != 0) return;
  P *= d.AXFAC[pile];

  double T = 0.0;
  TORSION(pile, T, uP);
  if (d.CONNZ[pile] == 1 || d.CONNY[pile] == 1) T = 0.0; // a pinned head carries no torque

  NODE(pile, status);
  if (stat(status) != 0) return;

  double Vy = 0.0, Vz = 0.0, My = 0.0, Mz = 0.0;
  LLP(pile, uP[2], -uP[6], uP[3], uP[5], P, T, Vy, Vz, My, Mz, status, uP, C, AXW, AXQ, cache);
  if (stat(status) != 0) return;

  // The forces on the cap are the negated forces acting on the pile head.
  const double N = d.NOPILE[pile];
  const double FP[7] = {0.0, -N * P, -N * Vy, -N * Vz, -N * T, N * Mz, -N * My};
  MATMUL6(F, C, FP, 1);
}

} // namespace

void TOPFVEC(int pile, double* F, const double* u, int& status) {
  head_forces(pile, F, u, status, nullptr);
}

void head_stiffness_steps(int iunits, const double* v, int iter, int mode, double& dT, double& dR) {
  dT = iunits == 2 ? 2.539999998986295e-09         // 1e-7 in, as metres, as a float
                   : 1.0000000116860974e-07;       // 1e-7 as a float
  constexpr double SHRINK = 9.999999747378752e-05; // 1e-4 as a float
  constexpr double ROT = 9.999999864239723e-12;    // 1e-11 as a float
  dR = ROT;
  if (mode == 1) return;
  if (iter <= 2) {
    dT *= SHRINK;
    return;
  }
  const double vt = std::sqrt(v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
  const double vr = std::sqrt(v[4] * v[4] + v[5] * v[5] + v[6] * v[6]);
  if (100.0 * dT > vt) dT *= SHRINK;
  if (vr < 9.999999864239723e-10) dR = 9.999999640722308e-14; // 1e-9 and 1e-13 as floats
}

void TOPSTIFF(int pile, double* K, const double* u, const double* v, int iter, int mode,
              int& status) {
  double dT, dR;
  head_stiffness_steps(OPTIONS.IUNITS, v, iter, mode, dT, dR);
  double w[7], F[7], Fp[37];
  for (int i = 0; i <= 6; ++i)
    w[i] = u[i];
  // The thirteen solves of the pile differ in the head displacement alone:
  // they share what the pile's solves keep.
  LlpCache cache;
  clear_llp_cache(cache);
  head_forces(pile, F, w, status, &cache); // the forces at u itself are not used
  for (int j = 1; j <= 6; ++j) {
    w[j] = u[j] + (j <= 3 ? dT : dR);
    head_forces(pile, F, w, status, &cache);
    for (int i = 1; i <= 6; ++i)
      Fp[MIDX(i, j, 6)] = F[i];
    w[j] = u[j];
  }
  for (int j = 1; j <= 6; ++j) {
    const double dj = j <= 3 ? dT : dR;
    w[j] = u[j] - dj;
    head_forces(pile, F, w, status, &cache);
    for (int i = 1; i <= 6; ++i)
      K[MIDX(i, j, 6)] = 0.5 * (Fp[MIDX(i, j, 6)] - F[i]) / dj;
    w[j] = u[j];
  }
  K[0] = 0.0;
}
