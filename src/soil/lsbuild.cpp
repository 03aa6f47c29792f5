// LSBUILD: a generated load-settlement branch. The sample points, side
// resistance and t-z curves are those of the load-transfer solution; the
// section table takes E at each bound; the tip follows the generated-curve
// rules. Each of the nine points is one bottom-up pass from a prescribed tip
// movement.
#include "soil/lsbuild.h"

#include "base/status.h"
#include "soil/loadtransfer.h"
#include "records/input.h"
#include "records/piledat.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"
#include "textout/fatal.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// One heading line per sample point, with its index, point count and depth, is followed by that
// curve's points in the columns further right. Values go out unconverted under the unit captions
// held in UCAPS.
void tztable(const TzworkRec& w, int curve) {
  const UcapsRec& u = UCAPS;
  write_formatted(LUNTRC, "(/,/,5X,'T-Z CURVES, PILE PROPERTY:',I3,/)", {curve});
  write_formatted(LUNTRC, "(10X,'CURVE',3X,'N. POINTS',5X,'DEPTH',11X,'T Value',9X,'Z Value')");
  write_formatted(LUNTRC, "(10X,5X,3X,9X,5X,'(',A3,')',11X,'(',A5,')',10X,'(',A3,')')",
                  {caption_text(u.ULEN3), caption_text(u.USTRESS), caption_text(u.ULEN3)});
  for (int k = 1; k <= w.NSMP; ++k) {
    write_formatted(LUNTRC, "(8X,I5,I11,E16.4)", {k, w.NTZ[k], w.SDEP[k]});
    // NTZ[k] bounds the loop because curves can differ in length; TZAT(k, j) picks point j of
    // curve k in the shared table.
    for (int j = 1; j <= w.NTZ[k]; ++j)
      write_formatted(LUNTRC, "(40X,E17.4,E16.4)", {w.TZ.T[TZAT(k, j)], w.TZ.Z[TZAT(k, j)]});
  }
}

void qwtable(const TzworkRec& w, int curve) {
  const UcapsRec& u = UCAPS;
  write_formatted(LUNTRC, "(/,5X,'Q-W CURVE, PILE PROPERTY:',I3,/)", {curve});
  write_formatted(LUNTRC, "(9X,'Q Value',12X,'W Value')");
  write_formatted(LUNTRC, "(10X,'(',A3,')',14X,'(',A3,')')",
                  {caption_text(u.UFRC3), caption_text(u.ULEN3)});
  for (int j = 1; j <= NTZPT; ++j)
    write_formatted(LUNTRC, "(E18.4,E19.4)", {w.QWQ[j], w.QWW[j]});
}

// Whether a point of the curve (head movement, head load, tip load) and the
// axial movements and loads of nodes 4 .. last are all numbers.
bool finite_point(double d, double l, double tq, const double* axw, const double* axq, int last) {
  // isfinite rejects infinities as well as NaN, so an overflow in the pass is caught too.
  if (!std::isfinite(d) || !std::isfinite(l) || !std::isfinite(tq)) return false;
  for (int s = 4; s <= last; ++s)
    if (!std::isfinite(axw[s]) || !std::isfinite(axq[s])) return false;
  return true;
}

} // namespace

// The steps share the local record w and depend on their order: TZPILE fills it, the section table
// is then rebuilt, QWTIP adds the tip curve, and only then can the nine passes run. LSMOVE is
// written after the last pass, so a failed branch leaves its earlier contents untouched.
void LSBUILD(int prop, int branch, int curve, int pile, int& status, int& n,
             double (&loads)[NGENPT + 1], double (&disps)[NGENPT + 1]) {
  // Cleared before the status test, so every early return hands back an empty branch.
  n = 0;
  if (status != 0) return;
  const UcapsRec& u = UCAPS;
  TzworkRec w;
  TZPILE(pile, prop, status, w);
  if (status != 0) return;
  if (branch == 1) tztable(w, curve);
  // Replaces the rigidities TZPILE has just stored, which use E of the section top, so it has to
  // follow that call and precede the passes.
  fill_section_table(prop, w, 1);
  // Only the sign of x matters here: negative selects the pull-out tip area.
  QWTIP(pile, prop, branch == 1 ? -1.0 : 1.0, status, w, 1);
  if (status != 0) return;
  if (branch == 2) qwtable(w, curve);

  const bool si = OPTIONS.IUNITS == 2;
  double tipw[NGENPT + 1];
  for (int k = 1; k < NGENPT; ++k)
    tipw[k] = si ? TZGENMV[k] * 0.02539999969303608 : TZGENMV[k]; // 0.0254 as a float
  // D1 comes from TZPILE. In inches, D1 = 24 gives 1.2 and the floor of 2.0 holds, while D1 = 60
  // gives 3.0.
  tipw[NGENPT] = std::max(0.05000000074505806 * w.D1, si ? 0.05079999938607216 : 2.0);

  // The passes work with positive values in both branches; the sign is applied only to what is
  // printed or stored in LSMOVE, never to loads and disps.
  const double sg = branch == 1 ? -1.0 : 1.0;
  if (branch == 1) {
    write_formatted(LUNAXP, "(/,5X,'T-Z CURVES, PILE PROPERTY:',I5,/)", {curve});
    write_list_directed(LUNAXP, {NGENPT, 1, NGENPT, w.NINC, w.HS});
  }
  double tipq[NGENPT + 1];
  double axw[MXNODE + 1] = {};
  double axq[MXNODE + 1] = {};
  for (int k = 1; k <= NGENPT; ++k) {
    tipq[k] = tip_curve_force(w, tipw[k]);
    double ea = 0.0, dbad = 0.0;
    // Only a negative result stops the branch; a result of 1, the iteration cap, keeps the point
    // with its last values.
    if (load_transfer_pass(w, tipw[k], disps[k], loads[k], axw, axq, ea, dbad) < 0) {
      write_fatal_message(status, IRS_VALUE,
                          {"GENERATED LOAD-SETTLEMENT CURVE " + std::to_string(curve) +
                               ": THE AXIAL RIGIDITY (AREA X E) IS NOT POSITIVE",
                           "PILE PROPERTY " + std::to_string(prop) + ", DISTANCE BELOW THE HEAD " +
                               fatal_number(dbad),
                           "VALUE: " + fatal_number(ea), "ALLOWED: GREATER THAN 0"});
      return;
    }
    // Tested before the profile of this point is written, so no profile block contains a
    // non-finite number.
    if (!finite_point(disps[k], loads[k], tipq[k], axw, axq, w.NINC + 4)) {
      write_fatal_message(
          status, IRS_VALUE,
          {"GENERATED LOAD-SETTLEMENT CURVE " + std::to_string(curve) +
               ": A LOAD OR A MOVEMENT BEYOND THE RANGE OF THE NUMBERS",
           "PILE PROPERTY " + std::to_string(prop) + ", TIP MOVEMENT " + fatal_number(tipw[k]),
           "THE SIDE FRICTION, TIP RESISTANCE OR SECTION VALUES CANNOT BE USED"});
      return;
    }
    write_formatted(LUNAXP, "(/,5X,'  N  ','  DEPTH ',5X,'AXIAL LOAD',11X,'MOVEMENT')");
    write_formatted(LUNAXP, "(13X,A3,12X,A3,16X,A3)",
                    {caption_text(u.ULEN3), caption_text(u.UFRC3), caption_text(u.ULEN3)});
    for (int node = 1; node <= w.NINC + 1; ++node) {
      // Rows run from tip to head: with NINC = 100, node 1 is slot 104 at depth PL and node 101 is
      // slot 4 at depth 0.
      const int s = w.NINC + 5 - node;
      write_formatted(LUNAXP, "(3X,I5,F10.3,2X,E15.7,5X,E15.7)",
                      {node, w.PL - (node - 1) * w.HS, sg * axq[s], sg * axw[s]});
    }
  }
  n = NGENPT;

  write_formatted(LUNTRC,
                  "(/,/,/,8X,'TOP  LOAD     TOP MOVEMENT     TIP MOVEMENT',5X,'TIP  LOAD')");
  write_formatted(
      LUNTRC, "(11X,A3,13X,A3,14X,A3,12X,A3)",
      {caption_text(u.UFRC3), caption_text(u.ULEN3), caption_text(u.ULEN3), caption_text(u.UFRC3)});
  for (int k = 1; k <= NGENPT; ++k)
    write_formatted(LUNTRC, "(5X,E15.7,3E15.7)",
                    {sg * loads[k], sg * disps[k], sg * tipw[k], sg * tipq[k]});

  // The start table of the load-transfer solution.
  LsmoveRec& m = LSMOVE;
  for (int k = 1; k <= NGENPT; ++k) {
    // Keeps the table ascending through zero: pull-out point 9 lands in slot 1 and point 1 in slot
    // 9, settlement point 1 in slot 11 and point 9 in slot 19.
    const int at = branch == 1 ? NGENPT + 1 - k : NGENPT + 1 + k;
    m.LSMHD[prop][at] = sg * disps[k];
    m.LSMHL[prop][at] = sg * loads[k];
    m.LSMTW[prop][at] = sg * tipw[k];
    m.LSMTL[prop][at] = sg * tipq[k];
  }
  // Slot 10 lies between the branches; each one writes it, so the origin is present whichever has
  // run.
  const int origin = NGENPT + 1;
  m.LSMHD[prop][origin] = m.LSMHL[prop][origin] = 0.0;
  m.LSMTW[prop][origin] = m.LSMTL[prop][origin] = 0.0;
  // Bit 1 marks pull-out and bit 2 settlement; the OR keeps the other branch's mark, giving 3 once
  // both are stored.
  m.LSMSET[prop] |= branch == 1 ? 1 : 2;
}
