// TRBUILD: a generated torque-rotation branch. From the tip (no torque) up,
// each segment adds the torque t pi D1 r hs of the unit side resistance at the
// movement r theta of its mid point and twists by its mean torque hs / GJ.
#include "soil/trbuild.h"

#include "base/status.h"
#include "soil/loadtransfer.h"
#include "records/input.h"
#include "records/piledat.h"
#include "soil/soildefaults.h"
#include "soil/soillook.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"
#include "textout/fatal.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr double PIF = 3.1415998935699463;       // 3.1416 as a float
constexpr double TOLMID = 9.999999747378752e-05; // 1e-4: mid-segment rotation
constexpr double EPS14 = 9.9999998245167e-15;    // 1e-14 as a float
// A segment that has not settled after this many passes keeps its last values; reaching the cap
// raises no status.
constexpr int MAXMID = 200;

// Turns each t-z curve into a t-q curve for print only: the resistance times the radius r is
// torque per area, the movement over r is a rotation. The record itself keeps its t-z values,
// which the integration needs.
void tqtable(const TzworkRec& w, int curve, double r) {
  const UcapsRec& u = UCAPS;
  write_formatted(LUNTRC, "(/,/,5X,'T-q CURVES, PILE PROPERTY:',I3,/)", {curve});
  write_formatted(LUNTRC, "(10X,'CURVE',3X,'N. POINTS',5X,'DEPTH',11X,'T Value',9X,'q Value')");
  write_formatted(LUNTRC, "(10X,5X,3X,9X,5X,'(',A3,')',10X,'(',A3,'/',A3,')',9X,'(','RAD',')')",
                  {caption_text(u.ULEN3), caption_text(u.UFRC3), caption_text(u.ULEN3)});
  for (int k = 1; k <= w.NSMP; ++k) {
    write_formatted(LUNTRC, "(8X,I5,I11,E16.4)", {k, w.NTZ[k], w.SDEP[k]});
    for (int j = 1; j <= w.NTZ[k]; ++j)
      write_formatted(LUNTRC, "(40X,E17.4,E16.4)",
                      {w.TZ.T[TZAT(k, j)] * r, w.TZ.Z[TZAT(k, j)] / r});
  }
}

// The tip checks: they only decide whether the call fails (34, 35).
void tipcheck(int prop, int branch, const TzworkRec& w, int& status) {
  const int n = std::max(w.NSEC, 1);
  // Branch 1 takes a small fixed area, so there q can vanish only through the soil strength; q is
  // compared with zero below and goes nowhere else.
  const double at = branch == 1 ? 9.999999747378752e-05 : PSECT.SECA2[prop][n];
  const double zt = w.XHD + w.LV;
  const int code = tip_soil_code(zt);
  double e50 = SOILE50(zt);
  const double c = SOILC(zt, status);
  if (status != 0) return;
  if (e50 <= 0) E50SOIL(c, e50, code, OPTIONS.IUNITS);
  double q = 0.0;
  const bool clay = clay_type_soil(code);
  if (clay) {
    q = 9 * c * at;
  } else {
    // The value is dropped; the call matters for its status, which ends the checks when the tip
    // lies beyond the curve.
    SOILPHI(zt, status);
    if (status != 0) return;
    SOILGAVG(zt, status);
    if (status != 0) return;
    if (code == 6 || code == 9) {
      q = SOILQMX(zt, status) * at;
      if (status != 0) return;
      if (q < 1.000000013351432e-10) q = 9 * c * at; // 1e-10 as a float
    }
  }
  // Other pile types and tip soils stop here, yet a failed soil lookup above has already ended the
  // call for them too.
  if (PROPTAB.PTYPE[prop] != 1 || !(clay || code == 6)) return;
  if (std::fabs(e50) < EPS14) {
    write_transfer_warning("(/,29X,'**** WARNING ****',/,5X,"
                           "'THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE')");
    status = 34;
  } else if (std::fabs(q) < EPS14) {
    write_transfer_warning("(/,29X,'**** WARNING ****',/,5X,"
                           "'THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE')");
    status = 35;
  }
}

} // namespace

void TRBUILD(int prop, int branch, int curve, int pile, int& status, int& n,
             double (&torques)[NGENPT + 1], double (&rots)[NGENPT + 1]) {
  // Set before any return, so a failed call reports no points even if some array entries are
  // filled.
  n = 0;
  if (status != 0) return;
  const UcapsRec& u = UCAPS;
  TzworkRec w;
  stream_flush(LUNRUN);
  TZPILE(pile, prop, status, w);
  if (status != 0) return;
  const double d1 = w.D1;
  const double r = d1 / 2;
  // Must run before the depths are shifted below, because the table prints them as coordinates X.
  if (branch == 1) tqtable(w, curve, r);
  // The integration compares distances below the head.
  for (int k = 1; k <= w.NSMP; ++k)
    w.SDEP[k] -= w.XHD;
  stream_flush(LUNRUN);

  // Section table of the torsional rigidity.
  const PsectRec& ps = PSECT;
  for (int s = 1; s <= w.NSEC; ++s) {
    // Each section fills a pair of entries, top then bottom. Sections ending at 10 and 25 give 0,
    // 10, 10, 25, so a jump in rigidity at a joint is kept.
    w.BND[2 * s - 1] = s == 1 ? 0.0 : ps.SECTO[prop][s - 1];
    w.BND[2 * s] = ps.SECTO[prop][s];
    // EA carries the torsional rigidity GJ here; section_rigidity must not be called before this
    // loop has filled it.
    w.EA[2 * s - 1] = ps.SECGJ1[prop][s];
    w.EA[2 * s] = ps.SECGJ2[prop][s];
    if (ps.SECGJ1[prop][s] <= 9.999999974752427e-07) // 1e-6 as a float
      write_transfer_warning("(/,/,'       ERROR!!!     GJ(TORSIONAL RIGIDITY) IS ZERO',/,/)");
  }
  stream_flush(LUNRUN);

  tipcheck(prop, branch, w, status);
  if (status != 0) return;

  const double scale = OPTIONS.IUNITS == 2 ? 0.02539999969303608 : 1.0; // 0.0254 as a float
  const double len = w.PL;
  const double hs = len / w.NINC;
  // Perimeter times segment length times lever arm r: multiplied by a unit side resistance it
  // gives a torque.
  const double side = PIF * d1 * r * hs;
  double tips[NGENPT + 1];
  for (int k = 1; k <= NGENPT; ++k) {
    tips[k] = TZGENMV[k] * scale / r;
    double t = 0.0;
    double th = tips[k];
    // With len 100 and 50 segments, hs is 2 and the mid points run 99, 97, down to 1 at the head.
    double mid = len - hs / 2;
    for (int i = 1; i <= w.NINC; ++i) {
      const double gj = section_rigidity(w, mid);
      // Written as a negation so that a NaN rigidity is refused as well.
      if (!(gj > 0)) {
        write_fatal_message(status, IRS_VALUE,
                            {"GENERATED TORQUE-ROTATION CURVE " + std::to_string(curve) +
                                 ": THE TORSIONAL RIGIDITY GJ IS NOT POSITIVE",
                             "PILE PROPERTY " + std::to_string(prop) +
                                 ", DISTANCE BELOW THE HEAD " + fatal_number(mid),
                             "VALUE: " + fatal_number(gj), "ALLOWED: GREATER THAN 0"});
        return;
      }
      // The side resistance depends on the mid-point rotation, which depends on the torque it
      // adds, so the loop iterates from the rotation at the segment's lower end.
      double thm = th;
      double ttop = t;
      double thtop = th;
      for (int it = 1;; ++it) {
        const double dt = side_resistance(w, mid, r * thm) * side;
        ttop = t + dt;
        thtop = th + (t + dt / 2) * hs / gj;
        // Twist over the lower half only: its mean torque times hs/2 over GJ. With t = 0 and ttop
        // = 8 the mid torque is 4, the mean 2, and the twist hs/GJ; the whole segment twists 4
        // hs/GJ.
        const double thnew = th + (t + (t + ttop) / 2) * hs / (4 * gj);
        if (std::fabs(thnew - thm) <= TOLMID || it >= MAXMID) break;
        thm = thnew;
      }
      t = ttop;
      th = thtop;
      mid -= hs;
    }
    torques[k] = t;
    rots[k] = th;
    // A NaN never meets the tolerance, so it runs to the pass limit and is caught here.
    if (!std::isfinite(t) || !std::isfinite(th)) {
      write_fatal_message(
          status, IRS_VALUE,
          {"GENERATED TORQUE-ROTATION CURVE " + std::to_string(curve) +
               ": A TORQUE OR A ROTATION BEYOND THE RANGE OF THE NUMBERS",
           "PILE PROPERTY " + std::to_string(prop) + ", TIP ROTATION " + fatal_number(tips[k]),
           "THE SIDE FRICTION OR SECTION VALUES CANNOT BE USED"});
      return;
    }
  }
  // Set only once every point has passed the checks.
  n = NGENPT;

  // The sign affects the printed table alone; the returned torques and rotations are not negated
  // for branch 1.
  const double sg = branch == 1 ? -1.0 : 1.0;
  write_formatted(LUNTRC,
                  "(/,/,/,8X,'TOP  MOM.     TOP MOVEMENT     TIP MOVEMENT',5X,'TIP  MOM.')");
  write_formatted(
      LUNTRC, "(9X,A3,'-',A3,11X,'RAD',14X,'RAD',9X,A3,'-',A3)",
      {caption_text(u.UFRC3), caption_text(u.ULEN3), caption_text(u.ULEN3), caption_text(u.UFRC3)});
  for (int k = 1; k <= NGENPT; ++k)
    write_formatted(LUNTRC, "(E17.4,3E16.4)",
                    {sg * torques[k], sg * rots[k], sg * tips[k], sg * 0.0});
}
