// FVEC and STIFF: the cap force vector and tangent stiffness of a
// three-dimensional run, summed over the piles in parallel loops with
// per-pile slots summed in pile order (see fvec.h). Called by CAPSOL.
#include "equilib/fvec.h"

#include "base/platform.h"
#include "base/nthread.h"
#include "base/numeric.h"
#include "base/ptran.h"
#include "pile/topforce.h"
#include "records/capacity.h"
#include "records/piledat.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "textout/streams.h"

#include <cassert>

CapevalRec CAPEVAL{TOPFVEC, TOPSTIFF};

namespace {

// Per-pile slots of one loop: the pile's contribution carried to the origin
// and the status its evaluation left.
double FSLOT[MXPSLT + 1][7];
double KSLOT[MXPSLT + 1][37];
int PSTAT[MXPSLT + 1];

// The first status, in pile order, that a pile evaluation set.
void firststatus(int n, int& status) {
  for (int i = 1; i <= n && status == 0; ++i)
    if (PSTAT[i] != 0) status = PSTAT[i];
}

int pilecount() {
  const int n = PILEDAT.NPILE;
  assert(n <= MXPILE); // the reader enforces the capacity
  return n < 0 ? 0 : n;
}

} // namespace

int pile_loop_threads() {
  return NTHREAD(RUNCTL.NTHRD, RUNTIM.NPROC, RUNTIM.NTHUSE, RUNTIM.NTHMAX, pilecount(), 0);
}

void force_piles(const double* u) {
  const int n = pilecount();
#pragma omp for schedule(static)
  for (int i = 1; i <= n; ++i) {
    MAT6 tf, td, tl, tg;
    PTRAN(i, tf, td, tl, tg);
    double d[7] = {}, h[7] = {};
    MATMUL6(d, td, u, 1);
    int st = 0;
    begin_pile_output(i);
    CAPEVAL.HEADF(i, h, d, st);
    end_pile_output();
    PSTAT[i] = st;
    FSLOT[i][0] = 0.0;
    if (st == 0) {
      MATMUL6(FSLOT[i], tf, h, 1);
    } else {
      for (int k = 1; k <= 6; ++k)
        FSLOT[i][k] = 0.0;
    }
  }
}

void force_total(double* F, int& status) {
  const int n = pilecount();
  for (int k = 0; k <= 6; ++k)
    F[k] = 0.0;
  flush_pile_output(1, n);
  for (int i = 1; i <= n; ++i) {
    if (PSTAT[i] != 0) continue;
    for (int k = 1; k <= 6; ++k)
      F[k] += FSLOT[i][k];
  }
  firststatus(n, status);
}

void tangent_piles(const double* u, const double* v, int iter, int mode) {
  const int n = pilecount();
#pragma omp for schedule(static)
  for (int i = 1; i <= n; ++i) {
    MAT6 tf, td, tl, tg;
    PTRAN(i, tf, td, tl, tg);
    double d[7] = {}, kh[37] = {}, tk[37] = {};
    MATMUL6(d, td, u, 1);
    int st = 0;
    begin_pile_output(i);
    CAPEVAL.HEADK(i, kh, d, v, iter, mode, st);
    end_pile_output();
    PSTAT[i] = st;
    MATMUL6(tk, tf, kh, 6);
    KSLOT[i][0] = 0.0;
    MATMUL6(KSLOT[i], tk, td, 6);
  }
}

void tangent_total(double* K, int& status) {
  const int n = pilecount();
  flush_pile_output(1, n);
  double ks[37] = {};
  for (int i = 1; i <= n; ++i)
    for (int k = 1; k <= 36; ++k)
      ks[k] += KSLOT[i][k];
  for (int k = 0; k <= 36; ++k)
    K[k] = ks[k];
  firststatus(n, status);
}

void FVEC(double* F, const double* U, int& status) {
  if (status != 0) return;
  double u[7];
  for (int k = 0; k <= 6; ++k)
    u[k] = U[k];
  const int nth = pile_loop_threads();
  const double t0 = wall_time();
#pragma omp parallel num_threads(nth)
  force_piles(u);
  force_total(F, status);
  RUNTIM.TPAR += wall_time() - t0;
}

void STIFF(double* K, const double* U, const double* dU, int iter, int mode, int& status) {
  if (status != 0) return;
  double u[7], v[7];
  for (int k = 0; k <= 6; ++k) {
    u[k] = U[k];
    v[k] = dU[k];
  }
  const int nth = pile_loop_threads();
  const double t0 = wall_time();
#pragma omp parallel num_threads(nth)
  tangent_piles(u, v, iter, mode);
  tangent_total(K, status);
  const double dt = wall_time() - t0;
  if (ASTATE.KFLAG == 0) {
    RUNTIM.TPAR += dt;
  } else {
    RUNTIM.TPRT += dt;
  }
}
