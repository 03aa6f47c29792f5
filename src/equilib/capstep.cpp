// The guards and bookkeeping of the load stepping that both rigid-cap
// solvers share: usable increments, giving up, stalled factors, the end of a
// step (see capstep.h). Called by CAPSOL and CAPSOL2D.
#include "equilib/capstep.h"

#include "base/loadtab.h"
#include "equilib/capsol_trace.h"
#include "records/capacity.h"
#include "records/input.h"
#include "records/runctl.h"
#include "records/runstate.h"

#include <cmath>

namespace {

// Gives up the rest of the load: the warning of the cause, and a load
// factor above 1 that ends the stepping.
void abandon(CapWork& w) {
  warn_load_abandoned(ASTATE.IAERR);
  w.TCUR = TABANDON;
  w.ending = CAP_ABANDONED;
}

} // namespace

bool finite_values(const double* v, int first, int last) {
  for (int k = first; k <= last; ++k)
    if (!std::isfinite(v[k])) return false;
  return true;
}

bool finite_norms(const CapWork& w) {
  const double n[] = {w.IncDsp, w.IncRot, w.TotDsp, w.TotRot, w.MaxDsp, w.MaxRot};
  return finite_values(n, 0, 5);
}

bool load_increment_usable(double dtinc) {
  return dtinc > 0.0;
}

bool load_given_up(double dtcur, double tcur, double conv, double dtmin) {
  // An increment short of DTMIN by rounding alone is not below it: halves of
  // the part left, 1 - CONV, carry the rounding of CONV (0.2 left after 0.8
  // is 0.19999999999999996, whose half DTMIN 0.1 allows).
  const double floor = dtmin - CONST.EPS14;
  const double least = floor > DTLEAST ? floor : DTLEAST; // also for a DTMIN that is NaN
  return dtcur < least || !(dtcur > 0.0) || !(tcur - dtcur > conv) || tcur - dtcur == tcur;
}

bool load_factor_stalled(double tcur, double conv) {
  return !(tcur > conv);
}

void take_converged_state(CapWork& w) {
  step_pile_loads(w.CONV);
}

void end_load_step(CapWork& w, int n, bool ok) {
  if (ok) {
    for (int k = 1; k <= n; ++k) {
      w.Uc[k] += w.S[k];
      w.U[k] = w.Uc[k];
      w.FC[k] = w.F[k];
    }
    w.FPYC = w.FPY;
    w.FPZC = w.FPZ;
    w.FPPOSC = w.FPPOS;
    w.CONV = w.TCUR;
    w.TCUR += w.DTCUR;
    if (w.TCUR > 1.0) {
      if (w.CONV < 1.0 - CONST.EPS14) {
        // The last step is clipped to the full load: its increment is the
        // part left, so that a failure halves that and retries above CONV.
        w.TCUR = 1.0;
        w.DTCUR = 1.0 - w.CONV;
      } else {
        w.ending = CAP_COMPLETED;
      }
    } else if (load_factor_stalled(w.TCUR, w.CONV)) {
      abandon(w); // an increment too small to raise the load factor
    }
    return;
  }
  w.DTCUR *= 0.5;
  for (int k = 1; k <= n; ++k)
    w.U[k] = w.Uc[k];
  // The increment is never halved below DTLEAST, so that the rest of the
  // load takes at most MXSTEP steps; the load is also given up once the
  // retried load factor no longer lies above the last converged one.
  if (load_given_up(w.DTCUR, w.TCUR, w.CONV, RUNCTL.DTMIN)) {
    abandon(w);
  } else {
    --w.STEP; // the retried step keeps its number
    w.TCUR -= w.DTCUR;
  }
}
