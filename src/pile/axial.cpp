// AXIAL, AXIAL2D and AXSLOPE: interpolation in the pile's load-settlement
// curve with the end rules and the pile warnings, then the optional
// load-transfer solution for the force and movement along the pile.
#include "pile/axial.h"

#include "pile/axialtz.h"
#include "records/curves.h"
#include "records/input.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "base/status.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

struct Curve {
  const double* d; // displacements, from slot 1
  const double* l; // loads
  int n;
};

// The pile's load-settlement curve; false when it names none of at least
// two points.
bool lscurve(int pile, Curve& c) {
  const LscurvRec& t = LSCURV;
  const int ref = PILEDAT.LSCRV[pile];
  if (ref > 0 && ref <= std::min(t.NLSUC, MXUCRV)) {
    c = {t.LSUD[ref], t.LSUL[ref], t.LSUNP[ref]};
  } else if (ref < 0 && -ref <= std::min(t.NLSGC, MXLSGC)) {
    c = {t.LSGD[-ref], t.LSGL[-ref], t.LSGNP[-ref]};
  } else {
    return false;
  }
  c.n = std::min(c.n, MXCRVP);
  return c.n >= 2;
}

// The record texts of the two models: reached the maximum (pull-out,
// bearing), apparent failure (pull-out, bearing).
struct Texts {
  const char* maxpul;
  const char* maxbrg;
  const char* failpul;
  const char* failbrg;
};
constexpr Texts TEXT3D = {"REACHED MAXIMUM LOAD IN PULLOUT  ", "REACHED MAXIMUM LOAD IN BEARING  ",
                          "APPARENT FAILURE IN PULL OUT    ", "APPARENT FAILURE IN BEARING    ,"};
constexpr Texts TEXT2D = {"MAXIMUM LOAD REACHED IN PULLOUT  ", "MAXIMUM LOAD REACHED IN BEARING  ",
                          "APPARENT FAILURE IN PULL OUT    ", "APPARENT FAILURE IN BEARING     "};

// One three-line record of the pile warnings file, one write, and its count.
void warnpile(const char* text, int pile, double x, double end, double value, int& counter) {
  write_formatted(
      LUNWRN,
      "(/,5X,'** WARNING **  ',A,2X,'PILE GROUP',I5,/,20X,'AX. DISP.=',E12.4,' > ',E12.4,5X,"
      "'AX. FORCE=',E12.4)",
      {text, pile, x, end, value});
  std::atomic_ref<int>(counter).fetch_add(1, std::memory_order_relaxed);
}

void axialresp(int pile, double& force, double x, double (&axw)[MXNODE + 1],
               double (&axq)[MXNODE + 1], int& status, const Texts& txt) {
  std::fill(std::begin(axw), std::end(axw), 0.0);
  std::fill(std::begin(axq), std::end(axq), 0.0);
  force = 0.0;
  if (load_status(status) != 0 || x == 0) return;
  Curve c{};
  if (!lscurve(pile, c)) return;
  const bool warn = ASTATE.IWARN == 1;
  const bool extend = OPTIONS.IEXTLS == 1;
  const int n = c.n;
  const double* d = c.d;
  const double* l = c.l;

  int p = 2;
  while (p <= n && !(d[p] >= x))
    ++p;
  if (p <= n && x >= d[1]) {
    const double width = d[p] - d[p - 1];
    force = width == 0 ? l[p] : l[p - 1] + (l[p] - l[p - 1]) * (x - d[p - 1]) / width;
  } else if (p <= n) { // beyond the pull-out end
    if (!extend) {
      if (warn) warnpile(txt.failpul, pile, x, d[1], 0.0, ASTATE.NFPUL);
      return;
    }
    force = l[1];
    if (warn) warnpile(txt.maxpul, pile, x, d[1], l[1], ASTATE.NFPUL);
  } else { // beyond the settlement end
    if (!extend) {
      if (warn) warnpile(txt.failbrg, pile, x, d[n], 0.0, ASTATE.NFBRG);
      return;
    }
    force = l[n];
    if (warn) warnpile(txt.maxbrg, pile, x, d[n], l[n], ASTATE.NFBRG);
  }

  // Load transfer along the pile, on its own property and soil.
  if (!axial_load_varies(pile)) return;
  const int prop = PILEDAT.PILPROP[pile];
  const int last = std::clamp(PROPTAB.NINC[prop], 1, MXINC) + 4;
  const double fac = PILEDAT.AXFAC[pile];
  TzworkRec w;
  TZPILE(pile, prop, status, w);
  QWTIP(pile, prop, x, status, w);
  TZSOLVE(pile, prop, x, status, w, axw, axq);
  force = std::fabs(x) < 1.0000000195414814e-25 ? x : axq[4]; // 1e-25 as a float
  for (int s = 4; s <= last; ++s)
    axq[s] *= fac;
}

// Slope of segment p - 1 .. p of the curve, or of the nearest segment of
// non-zero width.
double segslope(const Curve& c, int p) {
  for (int q = p; q <= c.n; ++q)
    if (c.d[q] != c.d[q - 1]) return (c.l[q] - c.l[q - 1]) / (c.d[q] - c.d[q - 1]);
  for (int q = p - 1; q >= 2; --q)
    if (c.d[q] != c.d[q - 1]) return (c.l[q] - c.l[q - 1]) / (c.d[q] - c.d[q - 1]);
  return 0.0;
}

} // namespace

bool has_load_transfer(int pile) {
  if (pile < 1 || pile > MXPSLT || PILEDAT.LSCRV[pile] > 0) return false;
  const int prop = PILEDAT.PILPROP[pile];
  return prop >= 1 && prop <= MXPTAB && LSMOVE.LSMSET[prop] == 3;
}

bool axial_load_varies(int pile) {
  return RUNCTL.IAXVAR == 1 && has_load_transfer(pile);
}

void AXIAL(int pile, double& force, double x, double (&axw)[MXNODE + 1], double (&axq)[MXNODE + 1],
           int& status) {
  axialresp(pile, force, x, axw, axq, status, TEXT3D);
}

void AXIAL2D(int pile, double& force, double x, double (&axw)[MXNODE + 1],
             double (&axq)[MXNODE + 1], int& status) {
  axialresp(pile, force, x, axw, axq, status, TEXT2D);
}

void AXSLOPE(int pile, int /*sel*/, double& slope) {
  slope = 0.0;
  Curve c{};
  if (!lscurve(pile, c)) return;
  int p = 2;
  while (p < c.n && !(c.d[p] >= 0))
    ++p;
  slope = segslope(c, p);
}
