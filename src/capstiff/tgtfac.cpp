// The load factor of the next solve of a target-deflection point, on the
// straight line through the pairs gathered so far (see tgtfac.h). Called by
// the case loop.
#include "capstiff/tgtfac.h"

#include "records/pntctl.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <algorithm>

void TGTFAC() {
  TgtdefRec& t = TGTDEF;
  const int n = std::min(t.NTDP, MXTDP);
  if (n <= 0) {
    t.TDFAC = 0.0;
    return;
  }
  if (n == 1) return;

  // The newest pair goes before the first older pair of larger factor.
  const double dn = t.TDDISP[n], fn = t.TDFACT[n];
  int k = 1;
  while (k <= n - 1 && !(t.TDFACT[k] > fn))
    ++k;
  if (k <= n - 1) {
    for (int m = n; m > k; --m) {
      t.TDDISP[m] = t.TDDISP[m - 1];
      t.TDFACT[m] = t.TDFACT[m - 1];
    }
    t.TDDISP[k] = dn;
    t.TDFACT[k] = fn;
  }

  // The pairs are chosen along the way the displacement goes as the factor
  // grows: a load towards -Y moves the cap towards -Y, and its search is the
  // mirror image of the one towards +Y. Comparing the raw displacements
  // would take the first two pairs for every target below the first
  // displacement, and a negative target lies below them all: the search
  // would extrapolate from its first two pairs at every solve and never
  // move. The way is that of the last pair from the first (the one of the
  // target when they lie level), so the mirror image chooses the mirrored
  // pairs.
  const double tg = t.TDTARG;
  const double way = t.TDDISP[n] - t.TDDISP[1];
  const double s = way > 0.0 ? 1.0 : way < 0.0 ? -1.0 : (tg < 0.0 ? -1.0 : 1.0);
  auto along = [&](int k) { return s * t.TDDISP[k]; };
  const double sg = s * tg;
  int hi = 2;
  if (along(1) >= sg) {
    hi = 2;
  } else if (sg >= along(n)) {
    hi = n;
  } else {
    hi = 2;
    while (hi < n && !(along(hi) >= sg))
      ++hi;
  }
  const int lo = hi - 1;
  const double dd = t.TDDISP[hi] - t.TDDISP[lo];
  if (dd == 0.0) {
    t.TDFAC = t.TDFACT[hi];
    write_formatted(
        LUNRUN,
        "(/,5X,'** WARNING **  ','TARGET DEFLECTION: TWO PAIRS WITH THE SAME DISPLACEMENT',/,"
        "5X,15X,'THE LOAD FACTOR OF THE LATER PAIR IS USED:',F12.5)",
        {t.TDFAC});
    stream_flush(LUNRUN);
    return;
  }
  t.TDFAC = t.TDFACT[lo] + (tg - t.TDDISP[lo]) * (t.TDFACT[hi] - t.TDFACT[lo]) / dd;
}
