// The elastic-subgrade p-y criterion (soil code 12): a straight line of
// slope b ES, capped at the pressure ST on the width b when ST > 0. One pass
// over the layer's nodes (no cap curve), no equivalent depth and no running
// integral, so the layers below see no resistance from it. PYGEN calls it
// per layer.
#include "base/convert.h"
#include "records/input.h"
#include "records/pywords.h"
#include "soil/pycrit.h"
#include "soil/soillook.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"

#include <cmath>

namespace {

constexpr double STEP = 0.0031250000465661287; // 0.003125 as a float

void header(double x, double b, double st, double es, double xnode) {
  const UcapsRec& u = UCAPS;
  const auto frc = caption_text(u.UOFRC3), len = caption_text(u.ULEN2);
  write_formatted(
      LUNECH,
      "(/,10X,'DEPTH BELOW GS',5X,'DIAM',8X,'ST',11X,'ES',/,16X,A2,12X,A2,6X,A3,'/',A2,'**2',"
      "5X,A3,'/',A2,'**3',1X,/,10X,F10.2,5X,F10.3,E11.2,3X,E11.2,/,/,38X,'Y',19X,'P',/,38X,"
      "A2,15X,A3,'/',A2)",
      {caption_text(u.UDEPTH2), caption_text(u.UDIM2), frc, len, frc, len, TOFT(x), TOMM(b),
       TOKIPS(st), TOKIPS(es), len, frc, len});
  write_list_directed(LUNPLT, {xnode});
}

} // namespace

void PYELAST(int prop, int layer, int& status, int pile, int rfpile, const double* Y, double* ES,
             const double* SMY, const double* SMZ, double* ESM, double* P) {
  PyLayer a;
  if (!open_layer(a, prop, layer, pile, rfpile, 6, 1, false)) return;
  PYWORDS.PUINT[pile][layer] = 0.0;
  // The values of one node.
  struct Elastic {
    double st, es, kb, pmax, dy;
    double ycap; // st / es, where the line meets the cap
    bool capped;
  } s{};
  PyNode nd;
  while (next_node(a, nd, ES, SMY, SMZ)) {
    if (!reuse_node(a, nd, s)) {
      s.st = SOILC(nd.X, status);
      if (status != 0) return;
      s.es = SOILK(nd.X);
      // Looked up for its status alone: a unit-weight curve that stops
      // above the node ends the run.
      SOILGAVG(nd.X, status);
      if (status != 0) return;
      // The modulus has no default in any units: a negative one would give
      // the layer no reaction without a word.
      if (s.es < 0.0) return bad_soil_value(status, a, "K (P-Y MODULUS)", s.es, "0 OR MORE");
      const double b = nd.b;
      // A modulus of 0 gives no reaction.
      s.kb = s.es > 0.0 ? b * s.es : 0.0;
      s.pmax = b * s.st;
      s.capped = s.st > 0.0 && s.es > 0.0;
      s.ycap = s.capped ? s.st / s.es : 0.0;
      s.dy = s.capped ? s.ycap / 10 : STEP * b;
      keep_node(a, nd, s);
    }
    const double kb = s.kb;
    if (a.print) header(nd.x, nd.b, s.st, s.es, nd.X);
    const int npt = curve_point_count(a);
    for (int m = 1; m <= npt; ++m) {
      const double y = node_deflection(a, nd, m, (m - 1) * s.dy, Y);
      const double p = s.capped && y >= s.ycap ? s.pmax : kb * y;
      double es0 = 0.0; // the modulus at y = 0: kb / RFY, times pm / ym
      if (y == 0.0 && a.rfy > 0.0 && nd.ym > 0.0) {
        es0 = kb / a.rfy;
        if (a.mult) es0 = es0 * nd.pm / nd.ym;
      }
      store_node_springs(a, nd, y, p, y == 0.0, es0, Y, ES, ESM, P);
      if (!a.report) break;
      report_curve_point(a, nd, m, y, p, "(1X,1P,2(G15.8,2X))");
    }
  }
}
