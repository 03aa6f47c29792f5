// CAPSOL2D: load stepping and Newton iteration of the rigid pile cap in two
// dimensions (see capsol2d.h). The trace of the stepping is in
// capsol2d_trace.cpp, the passes after it in capsol2d_passes.cpp.
#include "equilib/capsol2d.h"

#include "base/loadtab.h"
#include "base/status.h"
#include "equilib/capfree.h"
#include "equilib/capsol_passes.h"
#include "equilib/capsol_trace.h"
#include "equilib/capstep.h"
#include "report/casestat.h"
#include "equilib/fvec2d.h"
#include "base/numeric.h"
#include "base/platform.h"
#include "equilib/passive_load.h"
#include "equilib/pointcap_report.h"
#include "equilib/pointdef.h"
#include "records/input.h"
#include "records/loads.h"
#include "records/optional.h"
#include "records/pntctl.h"
#include "records/pystate.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "soil/pygen.h"
#include "textout/streams.h"
#include "textout/fatal.h"
#include "textout/progress.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Convergence floor: 1e-10 as a float.
constexpr double FLOOR10 = 1.000000013351432e-10;
// Singular cap matrix: a determinant of at most 1e-14 (as a float).
constexpr double DETMIN = 9.9999998245167e-15;
// Perturbations of the finite-difference tangent: translations 2.54e-7 (SI)
// or 1e-5 (English and generic units), rotation 1e-8, all as floats.
constexpr double HTSI = 2.5399999051378116e-07;
constexpr double HTUS = 9.999999747378752e-06;
constexpr double HROT = 1.0000000222353253e-08;

bool failcode(int iaerr) {
  return iaerr == 1 || iaerr == 5;
}

double& kij(double* K, int i, int j) {
  return K[MIDX(i, j, 3)];
}

double htrans() {
  return OPTIONS.IUNITS == 2 ? HTSI : HTUS;
}

// The tangent by central differences of FVEC2D: for each component the
// evaluations at U - h and U + h (in the order 1-, 2-, 3-, 1+, 2+, 3+), each
// from U with only that component moved; U is saved and restored exactly.
// The passive tangent Kp is subtracted from it.
struct Tangent2d {
  double h[4];
  double Fm[4][4], Fp[4][4];
};

Tangent2d tangent_steps() {
  const double ht = htrans();
  return {{0.0, ht, ht, HROT}, {}, {}};
}

// Evaluation e (0..5) of the tangent: the displacement it is made at.
void tangent_displacement(const CapWork& w, const Tangent2d& t, int e, double* u) {
  const int side = e / 3, j = e % 3 + 1;
  for (int k = 0; k <= 3; ++k)
    u[k] = w.U[k];
  u[j] = side == 0 ? w.U[j] - t.h[j] : w.U[j] + t.h[j];
}

double* tangent_forces(Tangent2d& t, int e) {
  return e / 3 == 0 ? t.Fm[e % 3 + 1] : t.Fp[e % 3 + 1];
}

void tangent_matrix(CapWork& w, const Tangent2d& t, const double* Kp) {
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i)
      kij(w.K, i, j) = 0.5 * (t.Fp[j][i] - t.Fm[j][i]) / t.h[j] - Kp[MIDX(i, j, 3)];
}

// At the first iteration of a solve with a point of definition, each pair
// of coupling terms keeps its sign and at most half of either diagonal
// term.
void clip(double* K) {
  for (int i = 1; i <= 3; ++i)
    for (int j = i + 1; j <= 3; ++j) {
      const double lim = std::fmin(0.5 * std::fabs(kij(K, i, i)), 0.5 * std::fabs(kij(K, j, j)));
      const double v = std::copysign(std::fmin(std::fabs(kij(K, i, j)), lim), kij(K, i, j));
      kij(K, i, j) = kij(K, j, i) = v;
    }
}

// With a point of definition: the increment from the augmented system
// (dumped before its inversion, kept in inv), dU its first three terms.
// False for a singular matrix or a solution that is not a number.
bool pdincrement(CapWork& w, double* dU, CapMatrix& inv) {
  if (w.ITERATION == 1) clip(w.K);
  double* A = w.A; // the 6 x 6 system in the leading 37 terms
  PDMAT2D(A, w.K, w.LOC, w.FLAG);
  pd_dump_matrix(A, 3);
  inv.keep(A, 6);
  int flag = 0;
  GJINV(A, 6, 6, flag);
  if (flag != 0) return false;
  PDRHS2D(w.B, w.FF, w.R, w.F, w.GD, w.U, w.LOC, w.FLAG);
  MATMUL6(w.Y, A, w.B, 1);
  if (!finite_values(w.Y, 1, 6)) return false;
  for (int k = 1; k <= 3; ++k)
    dU[k] = w.Y[k];
  return true;
}

// K^-1 by cofactors, stored over K; false for a singular matrix (a
// determinant of at most DETMIN in magnitude, or not a number).
bool invert(double* K) {
  const double a = kij(K, 1, 1), b = kij(K, 1, 2), c = kij(K, 1, 3);
  const double d = kij(K, 2, 1), e = kij(K, 2, 2), f = kij(K, 2, 3);
  const double g = kij(K, 3, 1), p = kij(K, 3, 2), q = kij(K, 3, 3);
  double C[4][4];
  C[1][1] = e * q - f * p, C[1][2] = -(d * q - f * g), C[1][3] = d * p - e * g;
  C[2][1] = -(b * q - c * p), C[2][2] = a * q - c * g, C[2][3] = -(a * p - b * g);
  C[3][1] = b * f - c * e, C[3][2] = -(a * f - c * d), C[3][3] = a * e - b * d;
  const double det = a * C[1][1] + b * C[1][2] + c * C[1][3];
  if (!(std::fabs(det) > DETMIN) || !std::isfinite(det)) return false;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      kij(K, i, j) = C[j][i] / det;
  return true;
}

void norms(CapWork& w) {
  VNORM2D(w.dU, w.IncDsp, w.IncRot);
  VNORM2D(w.S, w.TotDsp, w.TotRot);
  VMAXN2D(w.dU, w.MaxDsp, w.MaxRot);
  w.ErrDsp = w.TotDsp != 0.0 ? w.IncDsp / w.TotDsp : w.IncDsp;
  w.ErrRot = w.TotRot != 0.0 ? w.IncRot / w.TotRot : w.IncRot;
}

// Convergence of one part: the ratio, the floors, or the largest component.
// Twin difference, on purpose: CAPSOL has floors of 1e-12 and, after 40 iterations, 1e-8.
bool converged(double err, double inc, double tot, double mx, double altol) {
  const RunctlRec& r = RUNCTL;
  return err <= r.TOLCAP || inc <= FLOOR10 || tot <= FLOOR10 || (r.IALTOL == 1 && mx <= altol);
}

// A failed iteration: the step fails as if the iteration limit were passed.
// Twin difference, on purpose: CAPSOL fails the step without touching ITERATION.
int fail(CapWork& w) {
  w.ITERATION = RUNCTL.MAXITF + 1;
  return 0;
}

// The singular path of an iteration: its warning, IAERR 2, a failed step.
// Cap forces, a tangent or an increment that are not numbers take it too,
// before anything of them is printed or reaches the piles. The warning
// names the freedoms without stiffness that the attempt has found.
int singular(CapWork& w) {
  warn_singular_cap_matrix(w, 3);
  ASTATE.IAERR = 2;
  return fail(w);
}

// The pile evaluations of one iteration in one parallel region: the base
// evaluation FVEC2D and, when its checks (a status, a pile without
// closure, the passive resistance, forces that are not numbers) let the
// iteration go on, the six evaluations of the tangent, each followed by its
// sums on one thread; the checks, the passive resistance and the dump run
// on one thread between them, in the order of separate FVEC2D calls. A
// status set by one evaluation leaves the later ones unmade with their
// forces 0, as FVEC2D would. Returns GOON to go on (the tangent's status
// then in the status word), or what the iteration returns.
constexpr int GOON = 2;
int evaluate(CapWork& w, int& status) {
  AstateRec& a = ASTATE;
  double Kp[10] = {};
  Tangent2d t = tangent_steps();
  double u[4] = {0.0, w.U[1], w.U[2], w.U[3]}; // the running evaluation's displacement
  int outcome = GOON;
  bool skip = false; // the status word is set: the later evaluations are left unmade
  const int nth = pile_loop_threads_2d();
  const double t0 = wall_time();
#pragma omp parallel num_threads(nth)
  {
    force_piles_2d(u);
#pragma omp single
    {
      force_total_2d(w.F, status);
      stream_close(LUNWRN);
      a.IWARN = 0;
      if (status != 0) {
        outcome = -1;
      } else if (failcode(a.IAERR)) {
        outcome = fail(w);
      } else {
        for (int k = 1; k <= 3; ++k)
          w.P[k] = w.P0[k] * w.TCUR;
        // The passive resistance on the cap (ICAP exactly 1 in two dimensions).
        if (passive_on_cap()) passive_2d(w.F, Kp, w.U, htrans(), HROT, w.FPY, w.FPPOS, status);
        if (status != 0) {
          outcome = -1;
        } else {
          // Twin difference, on purpose: the residual is P - F here, -(P + F) in CAPSOL.
          for (int k = 1; k <= 3; ++k)
            w.R[k] = w.P[k] - w.F[k];
          if (!finite_values(w.F, 1, 3) || !finite_values(w.R, 1, 3)) {
            outcome = singular(w);
          } else {
            write_dump_iteration_2d(w);
            tangent_displacement(w, t, 0, u);
          }
        }
      }
    }
    for (int e = 0; e < 6 && outcome == GOON; ++e) {
      if (!skip) force_piles_2d(u);
#pragma omp single
      {
        double* F = tangent_forces(t, e);
        F[0] = F[1] = F[2] = F[3] = 0.0;
        if (!skip) force_total_2d(F, status);
        skip = status != 0;
        if (e < 5) tangent_displacement(w, t, e + 1, u);
      }
    }
  }
  if (outcome == GOON) tangent_matrix(w, t, Kp);
  RUNTIM.TPAR += wall_time() - t0;
  return outcome;
}

// The Newton iterations of one load step. Returns 1 when the step
// converged, 0 when it failed (an iteration limit, a pile without closure
// or p-y curves shorter than a pile, a singular matrix), -1 when the solver
// must return at once (a stop request or a status word set by the piles or
// a file).
int iterate(CapWork& w, int& status) {
  AstateRec& a = ASTATE;
  w.nostiff = 0;
  for (;;) {
    ++w.ITERATION;
    // Twin difference, on purpose: IAERR is cleared after the counters here, before them in CAPSOL.
    a.NFBRG = a.NFPUL = 0;
    a.IAERR = 0;
    write_progress_2d(w);
    if (stop_requested() == 1) {
      status = IRS_STOP;
      return -1;
    }
    if (check_write_failure(status) != 0) return -1; // a report can no longer be written
    step_pile_loads(w.TCUR); // the soil movement and distributed loads of this load level

    // The base evaluation, the only one that writes pile warnings, and the
    // six of the tangent: one parallel region (see evaluate). With the
    // passive resistance, the cap pass of user p-y curves records the cap
    // curve's reaction at YCAP: the cap's movement U2 of this iteration,
    // whose passive load takes it (not that of the evaluation before).
    if (OPTIONS.ICAP == 1) PYSTATE.YCAP = std::fabs(w.U[2]);
    if (open_pile_warnings(status) != 0) return -1;
    a.IWARN = 1;
    const int outcome = evaluate(w, status);
    if (outcome != GOON) return outcome;
    if (status != 0) return -1;
    if (failcode(a.IAERR)) return fail(w);
    if (!finite_values(w.K, 1, 9)) return singular(w);
    for (int k = 0; k <= 9; ++k)
      w.KC[k] = w.K[k];
    write_dump_tangent_2d(w);
    if (w.ITERATION == 1) {
      for (int i = 1; i <= 3; ++i)
        for (int j = i + 1; j <= 3; ++j)
          kij(w.K, i, j) = kij(w.K, j, i) = 0.5 * (kij(w.K, i, j) + kij(w.K, j, i));
    }

    double dU[4] = {};
    bool ok = false;
    CapMatrix inv;
    if (w.pd) {
      ok = pdincrement(w, dU, inv);
    } else {
      inv.keep(w.K, 3);
      ok = invert(w.K);
      if (ok) {
        MATMUL3(dU, w.K, w.R, 1);
        ok = finite_values(dU, 1, 3);
      }
    }
    note_cap_matrix(w, inv, 3);
    if (!ok) return singular(w); // NaN must never reach the pile routines
    for (int k = 1; k <= 3; ++k) {
      w.dU[k] = dU[k];
      w.U[k] += dU[k];
      w.S[k] += dU[k];
    }
    norms(w);
    if (!finite_norms(w)) return singular(w); // an increment too large to measure
    if (w.pd) {
      pd_dump_add(w.dump, w.Y, 3);
      pd_dump_vectors(w.dump, w.Y, w.B, w.FF, 3);
    } else {
      write_dump_vectors_2d(w);
    }
    write_iteration_lines(w);
    // The first iteration never converges; the iteration limit holds for
    // it as for the others (twin difference, on purpose: CAPSOL skips the limit there).
    const RunctlRec& r = RUNCTL;
    if (w.ITERATION > 1 && converged(w.ErrDsp, w.IncDsp, w.TotDsp, w.MaxDsp, r.ALTOLD) &&
        converged(w.ErrRot, w.IncRot, w.TotRot, w.MaxRot, r.ALTOLR))
      return 1;
    if (w.ITERATION > r.MAXITF) return 0;
  }
}

// The load steps. Returns false when the solver must return at once.
bool stepping(CapWork& w, int& status) {
  while (w.TCUR <= 1.0) {
    ++w.STEP;
    write_step_line(w);
    // Twin difference, on purpose: a step clears S and IPYREP here; CAPSOL clears S and dU, and
    // IPYREP once per solve.
    for (int k = 0; k <= 3; ++k)
      w.S[k] = 0.0;
    pd_dump_step(w.dump);
    RUNCTL.IPYREP = 0;
    w.ITERATION = 0;

    const int outcome = iterate(w, status);
    if (outcome < 0) return false;
    if (outcome == 1) pd_dump_converged(w.dump);
    end_load_step(w, 3, outcome == 1);
  }
  return true;
}

} // namespace

void CAPSOL2D(int kind, int& work, int& status, double* PAPP, double* UOUT, const double* P,
              const double* PL, const double* GD, const double* LOC, const int* FLAG) {
  if (status != 0) return;
  AstateRec& a = ASTATE;
  work = OPTIONS.IPYPRT;
  OPTIONS.IPYPRT = 0;
  a.KFLAG = 0;
  a.NFBRG = a.NFPUL = a.NFTOR = 0;
  a.IWARN = 0;
  a.IAERR = 0; // an earlier solve's outcome must not decide this one (DTINC > 1 runs no iteration)
  RUNCTL.IPYREP = 0;

  write_iterations_heading();
  SMVDAT.SMVFAC = 1.0;
  CapWork w{};
  w.kind = kind;
  for (int k = 1; k <= 3; ++k)
    w.P0[k] = P[k];
  // Twin difference, on purpose: the given displacements are used as they
  // come, at every load level; CAPSOL scales them by the load factor.
  take_point(w, kind, PL, GD, LOC, FLAG);
  w.TCUR = w.DTCUR = RUNCTL.DTINC;

  // A load increment that is not a positive number would never reach the
  // full load: the solve is refused before any step.
  if (!load_increment_usable(RUNCTL.DTINC)) {
    warn_unusable_increment(RUNCTL.DTINC);
    finish_solve_2d(w, true, PAPP, UOUT, status); // as a solve in which no step converged
    return;
  }
  if (RUNCTL.DTINC > 1.0) {
    w.ending = CAP_NOTSTARTED;
  } else if (!stepping(w, status)) {
    return;
  }
  const bool first = w.ending == CAP_ABANDONED && w.STEP == 1;
  take_converged_state(w);
  finish_solve_2d(w, first, PAPP, UOUT, status);
}
