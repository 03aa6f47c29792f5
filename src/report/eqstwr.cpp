// Writers of the per-pile blocks of the equivalent-stiffness file: head axial
// force, secant stiffnesses and node springs (see eqstwr.h). Called by the
// equivalent-stiffness pass of the cap solvers.
#include "report/eqstwr.h"

#include "records/capacity.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/results.h"
#include "textout/cells.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <algorithm>

namespace {

// The node count less one of a pile: its property's increments.
int increments(int pile) {
  const int prop = PILEDAT.PILPROP[pile];
  if (prop < 1 || prop > MXPTAB) return 0;
  return std::clamp(PROPTAB.NINC[prop], 0, MXINC);
}

void blocks(bool three) {
  const EqstifRec& e = EQSTIF;
  const int np = std::clamp(PILEDAT.NPILE, 0, MXPILE);
  for (int i = 1; i <= np; ++i) {
    write_formatted(LUNEQS, "('* PILE GROUP *',I6)", {i});
    write_formatted(LUNEQS, "(7X,'* PILE TOP EQUIVALENT STIFFNESSES')");
    const int ntop = three ? 3 : 2;
    for (int k = 1; k <= ntop; ++k)
      OUTREAL(LUNEQS, 17, 8, e.ESTOP[i][k]);
    OUTEOL(LUNEQS);
    write_formatted(LUNEQS, "(7X,'* EQUIVALENT STIFFNESSES ALONG PILE')");
    OUTBLANK(LUNEQS, 6);
    OUTREAL(LUNEQS, 16, 8, e.ESTOP[i][three ? 4 : 3]);
    OUTEOL(LUNEQS);
    const int n = increments(i);
    for (int s = 4; s <= n + 4; ++s) {
      OUTBLANK(LUNEQS, 6);
      OUTREAL(LUNEQS, 16, 8, e.ESDEP[i][s]);
      OUTREAL(LUNEQS, 17, 8, e.ESPY[i][s]);
      if (three) OUTREAL(LUNEQS, 17, 8, e.ESPZ[i][s]);
      OUTEOL(LUNEQS);
    }
  }
}

} // namespace

void EQSTWR() {
  blocks(true);
}

void EQSTWR2D() {
  blocks(false);
}
