// ENVRST and ENVRST2D: the resets of the envelopes before the first load
// case and the first load combination (see envrst.h). Called by the case loop.
#include "report/envrst.h"

#include "records/capacity.h"
#include "records/capenv.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/results.h"

#include <algorithm>

namespace {

void capreset(int n) {
  for (int k = 1; k <= n; ++k) {
    CAPENV.CAPMNL[k] = CAPENV.CAPMND[k] = 0.0;
    CAPENV.CAPMXL[k] = CAPENV.CAPMXD[k] = 0.0;
  }
}

// The piles the resets reach: 1..NPILE, never beyond the capacity.
int npiles() {
  return std::clamp(PILEDAT.NPILE, 0, MXPILE);
}

void topreset(int i, int first, int last) {
  for (int c = first; c <= last; ++c)
    PHRES.PHMIN[i][c] = PHRES.PHMAX[i][c] = 0.0;
}

// The node entries of pile i that a result pass stores and the envelope
// writer reads: 0..NINC of its property. The slots beyond are never read,
// so they are left untouched (a run's memory then grows with the nodes its
// piles have, not with the capacity); a pile without a usable property has
// no known node count and is cleared over every slot.
int nodeentries(int i) {
  const int prop = PILEDAT.PILPROP[i];
  if (prop < 1 || prop > MXPTAB) return NAPENT;
  const int n = PROPTAB.NINC[prop];
  return n >= 0 && n <= MXINC ? n + 1 : NAPENT;
}

void alongreset(int i) {
  const int entries = nodeentries(i);
  for (int j = 0; j < entries; ++j)
    for (int q = 1; q <= NCOLS; ++q)
      APRES.APMIN[i][j][q] = APRES.APMAX[i][j][q] = 0.0;
}

} // namespace

void ENVRST() {
  capreset(6);
  const int n = npiles();
  for (int i = 1; i <= n; ++i) {
    topreset(i, 1, NPHCOL);
    alongreset(i);
  }
}

void ENVRST2D() {
  capreset(3);
  const int n = npiles();
  for (int i = 1; i <= n; ++i) {
    topreset(i, 1, 7);
    topreset(i, 14, 20);
    alongreset(i);
  }
}
