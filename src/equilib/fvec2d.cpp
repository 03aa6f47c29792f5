// FVEC2D and its pile body pile_force_vector_2d: the cap force vector of a
// two-dimensional run, summed over the pile rows (see fvec2d.h). Called by
// CAPSOL2D and its passes.
#include "equilib/fvec2d.h"

#include "base/platform.h"
#include "base/nthread.h"
#include "pile/axial.h"
#include "pile/llp2d.h"
#include "pile/node.h"
#include "records/capacity.h"
#include "records/piledat.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "textout/streams.h"

#include <cassert>
#include <cmath>

Capeval2dRec CAPEVAL2D{pile_force_vector_2d};

namespace {

// Per-pile slots of one loop: the pile's contribution at the origin and the
// status its evaluation left.
double FSLOT[MXPSLT + 1][4];
int PSTAT[MXPSLT + 1];

int pilecount() {
  const int n = PILEDAT.NPILE;
  assert(n <= MXPILE); // the reader enforces the capacity
  return n < 0 ? 0 : n;
}

} // namespace

void pile_force_vector_2d(int pile, double* f, const double* d, const double* A, int& status) {
  f[0] = f[1] = f[2] = f[3] = 0.0;
  double axw[MXNODE + 1], axq[MXNODE + 1];
  double fa = 0.0;
  AXIAL2D(pile, fa, d[1], axw, axq, status);
  fa *= PILEDAT.AXFAC[pile];
  NODE2D(pile, status);
  double V = 0.0, M = 0.0;
  LLP2D(pile, d[2], d[3], fa, V, M, status, d, A, axw, axq);
  f[1] = fa, f[2] = V, f[3] = M;
}

void force_piles_2d(const double* U) {
  const double u1 = U[1], u2 = U[2], u3 = U[3];
  const int n = pilecount();
#pragma omp for schedule(static)
  for (int i = 1; i <= n; ++i) {
    const PiledatRec& p = PILEDAT;
    const double c = std::cos(p.SLOPE[i]), s = std::sin(p.SLOPE[i]);
    const double X = p.XHEAD[i], Y = p.YHEAD[i];
    const double a31 = X * s - Y * c, a32 = X * c + Y * s;
    // TFORCE TLOC2G of the pile, by columns.
    const double A[10] = {0.0, c, s, a31, -s, c, a32, 0.0, 0.0, 1.0};
    // The head displacement in pile axes: A^T U.
    const double d[4] = {0.0, c * u1 + s * u2 + a31 * u3, -s * u1 + c * u2 + a32 * u3, u3};
    double f[4];
    int st = 0;
    begin_pile_output(i);
    CAPEVAL2D.PILEF(i, f, d, A, st);
    end_pile_output();
    PSTAT[i] = st;
    const double N = p.NOPILE[i];
    const double fa = N * f[1], fl = N * f[2], m = N * f[3];
    FSLOT[i][1] = c * fa - s * fl;
    FSLOT[i][2] = s * fa + c * fl;
    FSLOT[i][3] = a31 * fa + a32 * fl + m;
  }
}

void force_total_2d(double* F, int& status) {
  const int n = pilecount();
  F[0] = F[1] = F[2] = F[3] = 0.0;
  flush_pile_output(1, n);
  for (int i = 1; i <= n; ++i) {
    if (PSTAT[i] != 0) continue;
    for (int k = 1; k <= 3; ++k)
      F[k] += FSLOT[i][k];
  }
  for (int i = 1; i <= n && status == 0; ++i)
    if (PSTAT[i] != 0) status = PSTAT[i];
}

int pile_loop_threads_2d() {
  return NTHREAD(RUNCTL.NTHRD, RUNTIM.NPROC, RUNTIM.NTHUSE, RUNTIM.NTHMAX, pilecount(), 0);
}

void FVEC2D(double* F, int& status, const double* U) {
  F[0] = F[1] = F[2] = F[3] = 0.0;
  if (status != 0) return;
  double u[4] = {0.0, U[1], U[2], U[3]};
  const int nth = pile_loop_threads_2d();
  const double t0 = wall_time();
#pragma omp parallel num_threads(nth)
  force_piles_2d(u);
  force_total_2d(F, status);
  const double dt = wall_time() - t0;
  if (ASTATE.KFLAG == 0) {
    RUNTIM.TPAR += dt;
  } else {
    RUNTIM.TPRT += dt;
  }
}
