// TZSOLVE: the axial load-transfer solution of one pile for a given head
// movement. From the tip movement a pass of the load transfer (load_transfer_pass) gives
// the head movement; the tip movement is iterated (bracket from the
// property's generated load-settlement table, Newton and regula falsi) until
// the head movement matches the one asked for. Called by AXIAL.
#include "pile/axialtz.h"

#include "base/status.h"
#include "records/curves.h"
#include "records/runstate.h"
#include "textout/fatal.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

namespace {

constexpr double SURF = 9.999999974752427e-07;   // 1e-6: side resistance at the surface
constexpr double TOLMID = 9.999999747378752e-05; // 1e-4: mid-segment movement
constexpr double EPS14 = 9.9999998245167e-15;    // 1e-14 as a float

} // namespace

void TZSOLVE(int pile, int prop, double x, int& status, TzworkRec& w, double (&axw)[MXNODE + 1],
             double (&axq)[MXNODE + 1]) {
  w.NUPD = 0;
  if (load_status(status) != 0) return;
  const auto giveup = [] {
    std::atomic_ref<int>(ASTATE.IAERR).store(4, std::memory_order_relaxed);
  };
  const int n = std::clamp(LSMOVE.NLSGP, 0, NLSMV);
  if (n < 2) {
    giveup();
    return;
  }
  const double* hd = LSMOVE.LSMHD[prop];
  const double* tw = LSMOVE.LSMTW[prop];

  // Start value and bracket from the generated table.
  bool out = false;
  double w0 = 0.0;
  double xlo = 0.0, wlo = 0.0, xhi = 0.0, whi = 0.0;
  if (x < hd[1]) {
    w0 = tw[1];
    out = true;
  } else if (x > hd[n]) {
    w0 = tw[n];
    out = true;
  } else {
    int k = 2;
    while (k < n && !(hd[k] > x))
      ++k;
    xlo = hd[k - 1], wlo = tw[k - 1], xhi = hd[k], whi = tw[k];
    w0 = xhi == xlo ? whi : wlo + (x - xlo) * (whi - wlo) / (xhi - xlo);
  }

  double ea = 0.0, dbad = 0.0;
  const auto pass = [&](double wt, bool store, double& head) {
    double qh = 0.0;
    const int r =
        load_transfer_pass(w, wt, head, qh, store ? axw : nullptr, store ? axq : nullptr, ea, dbad);
    if (r == 1) giveup();
    return r >= 0;
  };
  for (;;) {
    const double aw = std::fabs(w0);
    const double dw = aw < SURF ? aw / 2 : SURF; // 1e-6, or half the movement
    const double sgn = w0 <= 0 ? -1.0 : 1.0;
    double w1 = 0.0, w2 = 0.0, w3 = 0.0;
    if (!pass(aw - dw, false, w1) || !pass(aw + dw, false, w2) || !pass(aw, true, w3)) {
      write_fatal_message_parallel(
          status, 43,
          {"AXIAL LOAD TRANSFER: THE AXIAL RIGIDITY (AREA X E) IS NOT POSITIVE",
           "PILE PROPERTY " + std::to_string(prop) + ", PILE GROUP " + std::to_string(pile) +
               ", DISTANCE BELOW THE HEAD " + fatal_number(dbad),
           "VALUE: " + fatal_number(ea), "ALLOWED: GREATER THAN 0"});
      return;
    }
    if (sgn < 0) {
      for (int s = 4; s <= w.NINC + 4; ++s) {
        axw[s] = -axw[s];
        axq[s] = -axq[s];
      }
    }
    w1 *= sgn, w2 *= sgn, w3 *= sgn;
    const double r = x - w3;
    if (out) return;
    const double ax = std::fabs(x);
    if (ax < EPS14 && std::fabs(r) <= TOLMID) return;
    if (ax > 0) {
      const double rel = std::fabs(r / x);
      if (rel <= TOLMID || (w.NUPD > 10 && rel <= 0.0010000000474974513)) return;
    }

    // Update: keep the bracket around x, then Newton inside it, else regula
    // falsi. In pull-out the Newton step mirrors the one of settlement.
    ++w.NUPD;
    if (w.NUPD > 25) {
      giveup();
      return;
    }
    if (w3 > x)
      xhi = w3, whi = w0;
    else
      xlo = w3, wlo = w0;
    if (xhi == xlo) {
      giveup();
      return;
    }
    const double wf = wlo + (x - xlo) * (whi - wlo) / (xhi - xlo);
    double wnext = wf;
    if (w2 != w1) {
      const double s = 2 * dw / (w2 - w1);
      const double wn = x < 0 ? -(aw + s * r) : s * r + aw;
      if (wlo <= wn && wn <= whi) wnext = wn;
    }
    w0 = wnext;
  }
}
