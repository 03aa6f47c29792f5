// The pile-cap stiffness at the origin from the pile-head stiffnesses (see
// captstf.h).
#include "capstiff/captstf.h"

#include "capstiff/phstf.h"
#include "capstiff/pntwr.h"
#include "base/convert.h"
#include "base/nthread.h"
#include "base/numeric.h"
#include "base/ptran.h"
#include "records/capacity.h"
#include "records/input.h"
#include "records/piledat.h"
#include "records/pntctl.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "textout/cells.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <algorithm>
#include <span>

namespace {

// The contribution of each pile to K (6 rows per column), written by the
// thread that handles the pile and summed in pile order after the loop.
double KSLOT[MXPSLT + 1][37];

// Three dimensions: TFORCE TLOC2G Kh TG2LOC TDISP as full 6 x 6 products.
void pile3d(int pile, int iax, double* out) {
  MAT6 tf, td, tl, tg;
  PTRAN(pile, tf, td, tl, tg);
  double kh[37], w[37], v[37];
  PHSTF(pile, iax, kh);
  MATMUL6(w, tl, kh, 6);
  MATMUL6(v, w, tg, 6);
  MATMUL6(w, tf, v, 6);
  MATMUL6(v, w, td, 6);
  std::copy(v, v + 37, out);
}

// Two dimensions: the same product of 3 x 3 matrices, times the number of
// identical piles the row stands for, into the leading block of out.
void pile2d(int pile, int iax, double* out) {
  MAT3 tf, tl, td, tg;
  PTRAN2D(pile, tf, tl, td, tg);
  double kh[10], w[10];
  PHSTF2D(pile, iax, kh);
  MATMUL3(w, tl, kh, 3);
  MATMUL3(kh, w, tg, 3);
  MATMUL3(w, tf, kh, 3);
  MATMUL3(kh, w, td, 3);
  std::fill(out, out + 37, 0.0);
  const double m = PILEDAT.NOPILE[pile];
  for (int c = 1; c <= 3; ++c)
    for (int r = 1; r <= 3; ++r)
      out[MIDX(r, c, 6)] = m * kh[MIDX(r, c, 3)];
}

// The matrix rows of the output results or summary file: the row number
// and the n entries converted by TOKIPS.
void printrow(int lun, int j, int n, const double* K) {
  OUTBLANK(lun, 2);
  OUTINT(lun, 5, j);
  for (int c = 1; c <= n; ++c)
    OUTREAL(lun, 15, 5, TOKIPS(K[MIDX(j, c, 6)]));
  OUTEOL(lun);
}

} // namespace

void compactk(int n, const double* K) {
  write_formatted(LUNCMP, "(5X,5X,2X,\\)");
  OUTBLANK(LUNCMP, 2);
  for (int j = 1; j <= n; ++j) {
    OUTREAL(LUNCMP, 18, 8, K[MIDX(j, j, 6)]);
    OUTBLANK(LUNCMP, 4);
  }
  OUTEOL(LUNCMP);
  for (int j = 1; j <= n; ++j) {
    write_formatted(LUNCMP, "(5X,I5,2X,\\)", {j});
    OUTBLANK(LUNCMP, 2);
    for (int c = 1; c <= n; ++c) {
      OUTREAL(LUNCMP, 18, 8, K[MIDX(j, c, 6)]);
      OUTBLANK(LUNCMP, 4);
    }
    OUTEOL(LUNCMP);
  }
}

void CAPTSTF(int iax, int nlev, int ipnt, double fac, const double* A, const double* U, double* K) {
  const bool two = OPTIONS.NDIM == 2;
  const int n = two ? 3 : 6;
  for (int c = 1; c <= n; ++c)
    for (int r = 1; r <= n; ++r)
      K[MIDX(r, c, 6)] = 0.0;
  write_formatted(LUNTRK, "(5X,'NPILES=',I5)", {PILEDAT.NPILE});

  const int np = std::clamp(PILEDAT.NPILE, 0, MXPILE);
  const int nth = NTHREAD(RUNCTL.NTHRD, RUNTIM.NPROC, RUNTIM.NTHUSE, RUNTIM.NTHMAX, np, 0);
#pragma omp parallel for schedule(static) num_threads(nth)
  for (int i = 1; i <= np; ++i) {
    begin_pile_output(i);
    if (two) {
      pile2d(i, iax, KSLOT[i]);
    } else {
      pile3d(i, iax, KSLOT[i]);
    }
    end_pile_output();
  }
  flush_pile_output(1, np);
  for (int i = 1; i <= np; ++i)
    for (int c = 1; c <= n; ++c)
      for (int r = 1; r <= n; ++r)
        K[MIDX(r, c, 6)] += KSLOT[i][MIDX(r, c, 6)];

  write_formatted(LUNKMX, "(5X,'* EQV. STIFFNESS MATRIX AT ORIGIN *')");
  for (int j = 1; j <= n; ++j) {
    OUTBLANK(LUNKMX, 5);
    for (int c = 1; c <= n; ++c)
      OUTREAL(LUNKMX, 19, 5, K[MIDX(j, c, 6)]);
    OUTEOL(LUNKMX);
  }

  const TgtdefRec& t = TGTDEF;
  PNTWR(nlev, OPTIONS.NDIM, ipnt, fac, t.TDCOMP, t.TDTARG, PNTCTL.FSVAL, A, U);

  write_formatted(LUNRES, "(/,10X,'* EQUIVALENT STIFFNESS MATRIX AT ORIGIN *')");
  write_formatted(LUNSUM, "(/,10X,'* EQV. STIFFNESS MATRIX AT ORIGIN *')");
  const FItem dofs[6] = {1, 2, 3, 4, 5, 6};
  const std::span<const FItem> head(dofs, static_cast<size_t>(n));
  for (int lun : {LUNRES, LUNSUM})
    write_formatted(lun, "(2X,'  DOF',6(I11,4X))", head);
  for (int j = 1; j <= n; ++j) {
    printrow(LUNRES, j, n, K);
    printrow(LUNSUM, j, n, K);
  }
  compactk(n, K);
}
