// CAPSOL: load stepping and Newton iteration of the rigid pile cap in three
// dimensions (see capsol.h). The trace of the stepping is in
// capsol_trace.cpp, the passes after it in capsol_passes.cpp.
#include "equilib/capsol.h"

#include "base/convert.h"
#include "base/loadtab.h"
#include "base/status.h"
#include "equilib/capfree.h"
#include "equilib/capsol_passes.h"
#include "equilib/capsol_trace.h"
#include "equilib/capstep.h"
#include "report/casestat.h"
#include "equilib/fvec.h"
#include "flexcap/flexcap.h"
#include "base/numeric.h"
#include "base/platform.h"
#include "equilib/passive_load.h"
#include "equilib/passive_pile.h"
#include "equilib/pointdef.h"
#include "pile/redfac.h"
#include "equilib/redstiff.h"
#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/pystate.h"
#include "records/pntctl.h"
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

// Convergence floors: 1e-12 and 1e-8 as floats.
constexpr double FLOOR12 = 9.999999960041972e-13;
constexpr double FLOOR8 = 9.99999993922529e-09;

// The tangent with moving reduction factors joins from iteration 11, and
// leaves a pure torsion after iteration 20.
bool movingfactors(const CapWork& w) {
  return OPTIONS.IRFOPT > 0 && w.ITERATION > 10 && (w.ITERATION <= 20 || w.torsion != 1);
}

bool failcode(int iaerr) {
  return iaerr == 1 || iaerr == 5;
}

// Convergence of one part (translations or rotations) under the rules of
// the solver: the ratio, the floors, the late floor and the alternative
// limit on the largest component.
// Twin difference, on purpose: CAPSOL2D has one floor of 1e-10 and no late floor.
bool converged(double err, double inc, double tot, double mx, int iter, double altol) {
  const RunctlRec& r = RUNCTL;
  return err <= r.TOLCAP || inc <= FLOOR12 || tot <= FLOOR12 ||
         (iter > 40 && (inc <= FLOOR8 || tot <= FLOOR8)) || (r.IALTOL == 1 && mx <= altol);
}

void norms(CapWork& w) {
  VNORM(w.dU, w.IncDsp, w.IncRot);
  VNORM(w.S, w.TotDsp, w.TotRot);
  VMAXN(w.dU, w.MaxDsp, w.MaxRot);
  w.ErrDsp = w.TotDsp != 0.0 ? w.IncDsp / w.TotDsp : w.IncDsp;
  w.ErrRot = w.TotRot != 0.0 ? w.IncRot / w.TotRot : w.IncRot;
}

void symmetrise(double* K) {
  for (int i = 1; i <= 6; ++i)
    for (int j = i + 1; j <= 6; ++j) {
      const double m = (K[MIDX(i, j, 6)] + K[MIDX(j, i, 6)]) / 2.0;
      K[MIDX(i, j, 6)] = K[MIDX(j, i, 6)] = m;
    }
}

// The singular path of an iteration: its warning, IAERR 2, a failed step.
// Cap forces, a tangent or an increment that are not numbers take it too,
// before anything of them is printed or reaches the piles. The warning
// names the freedoms without stiffness that the attempt has found.
int singular(const CapWork& w) {
  warn_singular_cap_matrix(w, 6);
  ASTATE.IAERR = 2;
  return 0;
}

// The passive resistance on the cap, added to the force vector and the
// tangent of the iteration: the equivalent load (ICPEQV 0), whose size and
// position the result pass reports, or the cap as an extra pile (ICPEQV 1).
// False when a status word was set on the way.
bool passive(CapWork& w, int& status) {
  double Fp[7] = {}, Kp[37] = {};
  if (PILECAP.ICPEQV == 0) {
    PRFVEC(Fp, w.U, status);
    if (status != 0) return false;
    PRSTIFF(Kp, w.U, w.dU, w.ITERATION, w.cmode, status);
    if (status != 0) return false;
    const int n = std::clamp(PILEDAT.NPILE, 0, MXPILE);
    w.FPY = std::fabs(Fp[2]);
    w.FPZ = std::fabs(Fp[3]);
    w.FPPOS = passive_position3(Fp, n >= 1 ? PILEDAT.CORX[n] : 0.0);
  } else if (PILECAP.ICPEQV == 1) {
    CPFVEC(Fp, w.U, status);
    if (status != 0) return false;
    CPSTIFF(Kp, w.U, w.dU, w.ITERATION, w.cmode, status);
    if (status != 0) return false;
  }
  for (int k = 1; k <= 6; ++k)
    w.F[k] += Fp[k];
  for (int k = 1; k <= 36; ++k)
    w.K[k] += Kp[k];
  return true;
}

// At the first iteration of a solve with a point of definition, no
// coupling term of the tangent may exceed half the diagonal term of its
// row: for each row in turn, K(i, j) and K(j, i) are clipped to 0.5 |K(i,
// i)| with the sign of K(i, j).
void clip(double* K) {
  for (int i = 1; i <= 6; ++i) {
    const double lim = 0.5 * std::fabs(K[MIDX(i, i, 6)]);
    for (int j = 1; j <= 6; ++j) {
      if (j == i) continue;
      const double kij = K[MIDX(i, j, 6)];
      if (std::fabs(kij) <= lim) continue;
      K[MIDX(i, j, 6)] = K[MIDX(j, i, 6)] = std::copysign(lim, kij);
    }
  }
}

// The cap displacement increment dU of the iteration from the (symmetrised)
// tangent and the residual: K^-1 R, or, with a point of definition, the
// first six terms of the solution of the augmented system (its matrix
// dumped before the inversion), the matrix kept in inv. False for a
// singular matrix or a solution that is not a number, which must never reach
// the pile routines.
bool increment(CapWork& w, double* dU, CapMatrix& inv) {
  int flag = 0;
  if (w.pd) {
    if (w.ITERATION == 1) clip(w.K);
    PDMAT(w.A, w.K, w.LOC, w.FLAG);
    pd_dump_matrix(w.A, 6);
    inv.keep(w.A, 12);
    GJINV(w.A, 12, 12, flag);
    if (flag != 0) return false;
    PDRHS(w.B, w.FF, w.R, w.F, w.GD, w.U, w.LOC, w.FLAG);
    MATMUL12(w.Y, w.A, w.B);
    if (!finite_values(w.Y, 1, 12)) return false;
    for (int k = 1; k <= 6; ++k)
      dU[k] = w.Y[k];
    return true;
  }
  inv.keep(w.K, 6);
  GJINV(w.K, 6, 6, flag);
  if (flag != 0) return false;
  MATMUL6(dU, w.K, w.R, 1);
  return finite_values(dU, 1, 6);
}

// The pile evaluations of one iteration (see fvec.h): the force vector
// FVEC and its checks (a status, a pile without closure, a force that is
// not a number) and, when they let the iteration go on, the load of the
// step and the tangent STIFF, in one parallel region; the checks and the
// sums run on one thread between the pile loops. Returns GOON to go on
// (the tangent's status is then in the status word), or what the
// iteration returns.
constexpr int GOON = 2;
int evaluate(CapWork& w, int& status) {
  AstateRec& a = ASTATE;
  double u[7], v[7];
  for (int k = 0; k <= 6; ++k)
    u[k] = w.U[k], v[k] = w.dU[k];
  int outcome = GOON;
  const int nth = pile_loop_threads();
  const double t0 = wall_time();
#pragma omp parallel num_threads(nth)
  {
    force_piles(u);
#pragma omp single
    {
      force_total(w.F, status);
      stream_close(LUNWRN);
      a.IWARN = 0;
      if (status != 0) {
        outcome = -1;
      } else if (failcode(a.IAERR)) {
        outcome = 0;
      } else if (!finite_values(w.F, 1, 6)) {
        outcome = singular(w);
      } else {
        for (int k = 1; k <= 6; ++k)
          w.P[k] = w.P0[k] * w.TCUR;
        if (w.pd) {
          for (int k = 1; k <= 6; ++k)
            w.GDSCALE[k] = w.D0[k] * w.TCUR; // the given displacements at this load level
        }
      }
    }
    if (outcome == GOON) tangent_piles(u, v, w.ITERATION, w.cmode);
  }
  if (outcome == GOON) tangent_total(w.K, status);
  RUNTIM.TPAR += wall_time() - t0;
  return outcome;
}

// The Newton iterations of one load step. Returns 1 when the step
// converged, 0 when it failed (an iteration limit, a pile without closure,
// a singular matrix), -1 when the solver must return at once (a stop
// request or a status word set by the piles or a file).
int iterate(CapWork& w, int& status) {
  AstateRec& a = ASTATE;
  w.nostiff = 0;
  for (;;) {
    ++w.ITERATION;
    // Twin difference, on purpose: IAERR is cleared before the counters here, after them in
    // CAPSOL2D.
    a.IAERR = 0;
    a.NFBRG = a.NFPUL = a.NFTOR = 0;
    write_progress(w, 0);
    if (stop_requested() == 1) {
      status = IRS_STOP;
      return -1;
    }
    if (check_write_failure(status) != 0) return -1; // a report can no longer be written
    // The group reduction factors follow the cap's current direction.
    if (OPTIONS.IRFOPT > 0) REDFAC(w.U, w.P, w.ITERATION, w.torsion);

    a.IWARN = 1;
    step_pile_loads(w.TCUR); // the soil movement and distributed loads of this load level
    // The force vector, the only evaluation of the iteration that writes
    // pile warnings and counts the piles past their limits, then the
    // tangent: one parallel region, the checks between them on one thread.
    if (open_pile_warnings(status) != 0) {
      a.IWARN = 0;
      return -1;
    }
    const int outcome = evaluate(w, status);
    if (outcome != GOON) return outcome;
    if (status != 0) return -1;
    if (passive_on_cap() && !passive(w, status)) return -1;
    if (movingfactors(w)) {
      // STIFF holds the piles at fixed factors; the tangent with moving
      // factors is added on top, so that from iteration 11 the piles count
      // twice in K: a slower but still convergent Newton step.
      double Kr[37];
      REDSTIFF(Kr, w.U, w.dU, w.P, w.ITERATION, w.cmode, w.torsion, status);
      if (status != 0) return -1;
      for (int k = 1; k <= 36; ++k)
        w.K[k] += Kr[k];
    }
    // Twin difference, on purpose: the residual is -(P + F) here, P - F in CAPSOL2D.
    for (int k = 1; k <= 6; ++k)
      w.R[k] = -(w.P[k] + w.F[k]);
    if (failcode(a.IAERR)) return 0;
    if (!finite_values(w.R, 1, 6) || !finite_values(w.K, 1, 36)) return singular(w);

    write_dump_tangent(w);
    for (int k = 0; k <= 36; ++k)
      w.KC[k] = w.K[k];
    if (w.ITERATION == 1) symmetrise(w.K);
    double dU[7] = {};
    CapMatrix inv;
    const bool solved = increment(w, dU, inv);
    note_cap_matrix(w, inv, 6);
    if (!solved) return singular(w);
    for (int k = 1; k <= 6; ++k) {
      w.dU[k] = dU[k];
      w.U[k] += dU[k];
      w.S[k] += dU[k];
    }
    norms(w);
    if (!finite_norms(w)) return singular(w); // an increment too large to measure
    if (w.pd) {
      pd_dump_add(w.dump, w.Y, 6);
      pd_dump_vectors(w.dump, w.Y, w.B, w.FF, 6);
    } else {
      write_dump_vectors(w);
    }
    write_iteration_lines(w);
    // The first iteration never converges. Twin difference, on purpose: here it also skips the
    // iteration limit, which CAPSOL2D applies to it.
    if (w.ITERATION == 1) continue;

    const RunctlRec& r = RUNCTL;
    const bool dsp = converged(w.ErrDsp, w.IncDsp, w.TotDsp, w.MaxDsp, w.ITERATION, r.ALTOLD);
    const bool rot = converged(w.ErrRot, w.IncRot, w.TotRot, w.MaxRot, w.ITERATION, r.ALTOLR);
    if (dsp && rot) return 1;
    if (w.ITERATION > r.MAXITF) return 0;
  }
}

// The group reduction factors in use (RFP1, RFY1) as the last iteration of
// the last converged step left them: what the passes after a load given up
// evaluate the piles with and print, not those of the failed attempt beyond
// it.
double keptrfp[MXPSLT + 1], keptrfy[MXPSLT + 1];

void keep_factors() {
  if (OPTIONS.IRFOPT <= 0) return;
  const int n = std::clamp(PILEDAT.NPILE, 0, MXPILE);
  std::copy(PILEDAT.RFP1 + 1, PILEDAT.RFP1 + n + 1, keptrfp + 1);
  std::copy(PILEDAT.RFY1 + 1, PILEDAT.RFY1 + n + 1, keptrfy + 1);
}

// The state of the last converged step for the passes (take_converged_state),
// with the three-dimensional parts: the reduction factors kept with it (after
// no load step those of the cap at rest under no load, as a solve of no load
// gives them), and the given displacements of a point of definition at the
// converged factor.
void converged_state(CapWork& w) {
  take_converged_state(w);
  if (OPTIONS.IRFOPT > 0) {
    if (w.ending == CAP_NOTSTARTED) {
      const double none[7] = {};
      REDFAC(none, none, 1, w.torsion);
    } else if (w.CONV > 0.0) {
      const int n = std::clamp(PILEDAT.NPILE, 0, MXPILE);
      std::copy(keptrfp + 1, keptrfp + n + 1, PILEDAT.RFP1 + 1);
      std::copy(keptrfy + 1, keptrfy + n + 1, PILEDAT.RFY1 + 1);
    }
  }
  if (w.pd) {
    for (int k = 1; k <= 6; ++k)
      w.GDSCALE[k] = w.D0[k] * w.CONV;
  }
}

// The load steps. Returns false when the solver must return at once.
bool stepping(CapWork& w, int& status) {
  for (;;) {
    ++w.STEP;
    write_step_line(w);
    // Twin difference, on purpose: a step clears S and dU here (IPYREP once per solve); CAPSOL2D
    // clears S alone and IPYREP at every step.
    for (int k = 0; k <= 6; ++k)
      w.S[k] = w.dU[k] = 0.0;
    pd_dump_step(w.dump);
    w.ITERATION = 0;

    const int outcome = iterate(w, status);
    if (outcome < 0) return false;
    if (outcome == 1) {
      pd_dump_converged(w.dump);
      keep_factors();
    }
    end_load_step(w, 6, outcome == 1);
    write_progress(w, 1);
    if (!(w.TCUR <= 1.0)) return true;
  }
}

// The load argument leaves the solver with the load of the last iteration,
// or with the reported load after a result pass.
void giveback(const CapWork& w, double* P) {
  for (int k = 1; k <= 6; ++k)
    P[k] = w.P[k];
}

} // namespace

void CAPSOL(int kind, int& /*work*/, int& status, double* PAPP, double* UOUT, double* P,
            const double* PL, double* GD, const double* LOC, const int* FLAG) {
  if (status != 0) return;
  AstateRec& a = ASTATE;
  a.NFBRG = a.NFPUL = a.NFTOR = 0;
  a.IWARN = 0;
  if (OPTIONS.ISLAB > 0) {
    // The flexible cap takes the whole solve, with the unscaled load.
    FLEXCAP(P, status);
    a.KFLAG = 0;
    return;
  }
  CapWork w{};
  w.kind = kind;
  for (int k = 1; k <= 6; ++k) {
    w.P0[k] = P[k];
    w.D0[k] = GD[k];
    w.P[k] = P[k];
  }
  take_point(w, kind, PL, GD, LOC, FLAG);
  w.GDSCALE = GD; // rescaled by the load factor in three dimensions
  w.TCUR = w.DTCUR = RUNCTL.DTINC;
  a.IAERR = 0;
  RUNCTL.IPYREP = 0;
  PYSTATE.CPFLAG = 0;
  write_iterations_heading();
  SMVDAT.SMVFAC = 1.0;
  w.torsion = TORSONLY(P + 1);
  w.cmode = SMVDAT.NSMV > 0 || w.pd ? 1 : 0;

  // A load increment that is not a positive number would never reach the
  // full load: the solve is refused before any step.
  if (!load_increment_usable(RUNCTL.DTINC)) {
    warn_unusable_increment(RUNCTL.DTINC);
    if (PNTCTL.IPMODE == 2) write_flexibility_point(w, false);
    casestat_record(CS_NOCAP);
    if (TGTDEF.TDMODE == 1) TGTDEF.TDSTAT = -1;
    a.KFLAG = 0;
    return;
  }

  if (RUNCTL.DTINC > 1.0) {
    w.ending = CAP_NOTSTARTED;
  } else if (!stepping(w, status)) {
    giveback(w, P);
    return;
  }

  converged_state(w);
  write_progress(w, 2);
  if (a.NFBRG > 0 || a.NFPUL > 0 || a.NFTOR > 0) {
    write_pile_warnings(status);
    if (status != 0) {
      giveback(w, P);
      return;
    }
  }

  const bool first = w.ending == CAP_ABANDONED && w.STEP == 1; // no step converged
  const bool target = TGTDEF.TDMODE == 1;
  const int ipmode = PNTCTL.IPMODE;
  if (a.IAERR == 1 || a.IAERR == 2) {
    casestat_record(a.IAERR == 1 ? CS_NOPILE : CS_SINGULAR);
    // Every failed solve of a flexibility point leaves its records, also
    // after converged steps, so that the point files keep their positions.
    if (ipmode == 2) write_flexibility_point(w, false);
    if (target) TGTDEF.TDSTAT = -1;
  } else if (first) {
    if (ipmode == 2) write_flexibility_point(w, false);
    casestat_record(CS_NOCAP);
    if (target) TGTDEF.TDSTAT = -1;
  } else if (ipmode == 2) {
    write_flexibility_point(w, true);
  } else if (target) {
    finish_target_deflection(w, PAPP, UOUT, status);
  } else {
    result_pass(w, status);
  }
  giveback(w, P);
  a.KFLAG = 0;
}
