// TORSION and TRSLOPE: interpolation in the pile's torque-rotation curve with
// the end rules and the torsion warnings.
#include "pile/torsion.h"

#include "records/curves.h"
#include "records/input.h"
#include "records/piledat.h"
#include "records/runstate.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <algorithm>
#include <atomic>

namespace {

struct Curve {
  const double* r; // rotations, from slot 1
  const double* t; // torques
  int n;
};

// Fills c with pointers into TRCURV, so nothing is copied. A reference of 0 or beyond the stored
// curves gives false, and so does a curve of fewer than two points, though c is then already
// filled.
bool trcurve(int pile, Curve& c) {
  const TrcurvRec& t = TRCURV;
  const int ref = PILEDAT.TRCRV[pile];
  if (ref > 0 && ref <= std::min(t.NTRUC, MXUCRV)) {
    c = {t.TRUR[ref], t.TRUT[ref], t.TRUNP[ref]};
  } else if (ref < 0 && -ref <= std::min(t.NTRGC, MXTRGC)) {
    c = {t.TRGR[-ref], t.TRGT[-ref], t.TRGNP[-ref]};
  } else {
    return false;
  }
  c.n = std::min(c.n, MXCRVP);
  return c.n >= 2;
}

void warnpile(const char* text, int pile, double theta, double end, double value) {
  write_formatted(
      LUNWRN,
      "(/,5X,'** WARNING **  ',A,2X,'PILE GROUP',I5,/,20X,'ROTATION =',E12.4,' > ',E12.4,5X,"
      "'T. MOMENT=',E12.4)",
      {text, pile, theta, end, value});
  std::atomic_ref<int>(ASTATE.NFTOR).fetch_add(1, std::memory_order_relaxed);
}

} // namespace

void TORSION(int pile, double& torque, const double* u) {
  torque = 0.0;
  Curve c{};
  if (!trcurve(pile, c)) return;
  const double theta = u[4];
  const int n = c.n;
  int p = 2;
  // Starting at 2 keeps p - 1 a valid point. The negated test also runs a NaN rotation past the
  // last point, into the end rule.
  while (p <= n && !(c.r[p] >= theta))
    ++p;
  // With p <= n, a twist below the first point still fails here and takes end 1 below; p = n + 1
  // takes end n.
  if (p <= n && theta >= c.r[1]) {
    const double width = c.r[p] - c.r[p - 1];
    // Width is 0 only when points 1 and 2 both lie at theta; the second torque is then taken
    // instead of dividing by 0.
    torque =
        width == 0 ? c.t[p] : c.t[p - 1] + (c.t[p] - c.t[p - 1]) * (theta - c.r[p - 1]) / width;
    return;
  }
  // Beyond an end: the same texts at both ends.
  const int e = p <= n ? 1 : n;
  const bool extend = OPTIONS.IEXTLS == 1;
  torque = extend ? c.t[e] : 0.0;
  if (ASTATE.IWARN == 1)
    warnpile(extend ? "MAXIMUM MOMENT REACHED IN TORSION " : "APPARENT FAILURE IN TORSION     ",
             pile, theta, c.r[e], torque);
}

void TRSLOPE(int pile, int /*sel*/, double& slope) {
  slope = 0.0;
  Curve c{};
  if (!trcurve(pile, c)) return;
  int p = 2;
  while (p < c.n && !(c.r[p] >= 0))
    ++p;
  // Rotations -0.01, 0, 0, 0.02 give p = 2 and the slope from -0.01 to 0. Zero-width segments are
  // skipped towards the end first, then back towards the start; if all rotations coincide, slope
  // stays 0.
  for (int q = p; q <= c.n; ++q)
    if (c.r[q] != c.r[q - 1]) {
      slope = (c.t[q] - c.t[q - 1]) / (c.r[q] - c.r[q - 1]);
      return;
    }
  for (int q = p - 1; q >= 2; --q)
    if (c.r[q] != c.r[q - 1]) {
      slope = (c.t[q] - c.t[q - 1]) / (c.r[q] - c.r[q - 1]);
      return;
    }
}
