// The curve-file driver at the end of the run and the section-property block
// of each pile (see crvsec.h). Called by the case loop after the last solve.
#include "report/crvsec.h"

#include "records/capacity.h"
#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "report/crvpy.h"
#include "report/crvrec.h"
#include "report/crvtz.h"
#include "soil/pslookup.h"

#include <algorithm>
#include <cmath>

void write_curve_file(int& status) {
  const OptionsRec& o = OPTIONS;
  const int npile = std::clamp(PILEDAT.NPILE, 0, MXPILE);
  curve_ints({PILEDAT.NPILE, o.NDIM, o.IUNITS});
  // Set before the early return, so the flag is on even when the run has no piles.
  CRVOPT.CRVUSE = 1;
  if (npile < 1) return;
  OPTIONS.IPYPRT = 1;
  for (int p = 1; p <= npile; ++p) {
    CRVSEC(p, status);
    CRVPY(p, status);
    // Must follow CRVPY, which sets SOILLAY.NLAY to the input layer count that the soil code
    // lookup of this block searches.
    CRVTZ(p, status);
    if (o.NDIM == 3) CRVTQ(p, status);
  }
}

void CRVSEC(int i, int& /*status*/) {
  const PiledatRec& d = PILEDAT;
  const int prop = d.PILPROP[i];
  const int n = CRVOPT.CRVNINC;
  curve_ints({i, n, 0});
  if (prop < 1 || prop > MXPTAB) return; // refused by the echo before any analysis
  const double len = PROPTAB.PLEN[prop];
  // With n = 0 this is no finite number, but the loop below then never runs and nothing uses it.
  const double dl = len / n;
  curve_values({len});
  const bool three = OPTIONS.NDIM == 3;
  if (three) {
    const double a = d.ALPHA[i], b = d.BETA[i];
    curve_values({d.CORX[i], d.CORY[i], d.CORZ[i]});
    // Three mutually perpendicular unit rows; with a = b = 0 they are (0, 1, 0), (-1, 0, 0) and
    // (0, 0, 1).
    curve_values({std::sin(b), std::cos(b) * std::cos(a), std::cos(b) * std::sin(a)});
    curve_values({-std::cos(b), std::sin(b) * std::cos(a), std::sin(b) * std::sin(a)});
    curve_values({0.0, -std::sin(a), std::cos(a)});
  } else {
    // CRVTZ overwrites CONST.PI with the single-precision value, so later piles can see a slightly
    // different PI than the first.
    const double t = CONST.PI / 2 - d.SLOPE[i];
    curve_values({d.CORX[i], d.CORY[i]});
    curve_values({std::cos(t), std::sin(t)});
    curve_values({-std::sin(t), std::cos(t)});
  }
  // With XHEAD 0, length 10 and n = 4, the middles are 1.25, 3.75, 6.25 and 8.75.
  double x = d.XHEAD[i] + dl / 2;
  for (int k = 1; k <= n; ++k) {
    curve_position(k, x);
    if (three)
      curve_values({PSDIAM(i, prop, x), PSAREA(i, prop, x), PSIZ(i, prop, x), PSIY(i, prop, x),
                    PSEMOD(i, prop, x), PSGJ(i, prop, x)});
    else
      curve_values({PSDIAM(i, prop, x), PSAREA(i, prop, x), PSIZ(i, prop, x), PSEMOD(i, prop, x)});
    x += dl;
  }
}
