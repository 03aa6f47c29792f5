/*
 * Puts the shared global records into a known state, then collects what the report writers print
 * as strings. A test resets the records first, since the reset also clears the pile and property
 * data, and then adds its piles. Streams are opened in the current directory before the writers
 * run, and closing them returns every file's text. The line helpers search such text, counting
 * from 1.
 */
#include "report/report_support.h"

#include "control/test_support.h"
#include "records/capenv.h"
#include "records/curves.h"
#include "records/envctl.h"
#include "records/files.h"
#include "records/input.h"
#include "records/loads.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/results.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "textout/coltitle.h"
#include "textout/streams.h"
#include "textout/unitcap.h"

#include <cstring>

namespace {

template <class T> void zero(T& rec) {
  std::memset(&rec, 0, sizeof rec);
}

constexpr int LUNS[] = {LUNRES, LUNSUM, LUNCMP, LUNSTA, LUNTSM, LUNRUN, LUNECH, LUNPLT};
constexpr const char* NAMES[] = {"res.txt", "sum.txt", "cmp.txt",  "sta.txt",
                                 "tsm.txt", "run.txt", "echo.txt", "plot.txt"};

} // namespace

void rptreset(int units, int kips, int ndim) {
  zero(PILEDAT), zero(PROPTAB), zero(OPTIONS), zero(RUNCTL), zero(ENVCTL), zero(CAPENV);
  zero(RUNTIM), zero(LOADCASE), zero(LOADCOMB), zero(LSMOVE.LSMSET);
  // Slot 0 is cleared too; results of piles above 3 keep whatever an earlier test left.
  for (int i = 0; i <= 3; ++i) {
    zero(PHRES.PHCUR[i]), zero(PHRES.PHMIN[i]), zero(PHRES.PHMAX[i]);
    zero(APRES.APCUR[i]), zero(APRES.APMIN[i]), zero(APRES.APMAX[i]);
  }
  OPTIONS.IUNITS = units;
  OPTIONS.IKIPS = kips;
  OPTIONS.NDIM = ndim;
  UNITCAP(units == 1 ? 1 : units == 2 ? -1 : 0, kips);
  COLTITLE(ndim);
  LOADCASE.NLC = 1;
  LOADCASE.ILC = 1;
  RUNTIM.NPROC = 2;
  RUNCTL.NTHRD = 1;
  RUNCTL.IAXVAR = 1;
  ENVCTL.axial_passes = 2; // the envelopes hold a solve with the axial columns
}

void rptpile(int i, int prop, int ninc, double inclen, int lscrv) {
  // The count only grows to the highest index given, so adding pile 3 alone gives 3, with piles 1
  // and 2 left zeroed.
  if (PILEDAT.NPILE < i) PILEDAT.NPILE = i;
  PILEDAT.PILPROP[i] = prop;
  PILEDAT.LSCRV[i] = lscrv;
  // A generated curve: the property holds the generated table of the
  // load-transfer solution, as the echo leaves it.
  if (lscrv <= 0) LSMOVE.LSMSET[prop] = 3;
  PROPTAB.NINC[prop] = ninc;
  PROPTAB.INCLEN[prop] = inclen;
  PROPTAB.PLEN[prop] = ninc * inclen;
}

void rpttops(double (&t)[3][27]) {
  const double p1[] = {0.5,   -0.0123, 1e-7, 0,     2.5e-3, -1.0,  150000, -2500,  0,
                       1.2e6, -3.4e5,  777,  25000, 0.4,    0.02,  -0.03,  0.0015, 0,
                       1e-6,  -80000,  1500, 1500,  0,      2.0e6, -1.0e6, 25000};
  const double p2[] = {0.5,   0.0456, -2e-7, 0,          -1e-3, 3.0,    -50000, 2500,      10,
                       1.2e6, -6.0e5, -777,  -12345.678, 0.3,   0.02,   0.04,   -0.0015,   0,
                       -2e-6, 80000,  -1500, 1500,       1,     -2.0e6, 1.0e6,  -12345.678};
  // The arrays start at 0 but columns at 1, hence the shift: column 13 takes p1[12], 25000.
  for (int c = 0; c <= 26; ++c) {
    t[0][c] = 0.0;
    t[1][c] = c == 0 ? 0.0 : p1[c - 1];
    t[2][c] = c == 0 ? 0.0 : p2[c - 1];
  }
}

void rptopen() {
  for (std::size_t k = 0; k < std::size(LUNS); ++k) {
    stream_close(LUNS[k]);
    stream_open(LUNS[k], NAMES[k], STR_TEXT);
    stream_empty(LUNS[k]);
  }
  // Record numbers count from 1. The name is padded with blanks to LNAME and has no terminating
  // null.
  char* f = FNAMES.NAMES[names_record(LUNSCR) - 1];
  std::memset(f, ' ', LNAME);
  std::memcpy(f, "scr.txt", 7);
}

RptFiles rptclose() {
  for (int lun : LUNS)
    stream_close(lun);
  stream_close(LUNSCR);
  stream_reset_failure();
  // Filled by position, so this order must match the members of RptFiles; all are strings, and a
  // swap would still compile.
  return {readtext("res.txt"), readtext("sum.txt"),  readtext("cmp.txt"),
          readtext("sta.txt"), readtext("tsm.txt"),  readtext("scr.txt"),
          readtext("run.txt"), readtext("echo.txt"), readtext("plot.txt")};
}

std::string lineof(const std::string& text, int n) {
  const auto l = lines(text);
  return n >= 1 && n <= static_cast<int>(l.size()) ? l[n - 1] : std::string();
}

int findline(const std::string& text, const std::string& s) {
  const auto l = lines(text);
  // The whole line must match, trailing blanks included.
  for (std::size_t k = 0; k < l.size(); ++k)
    if (l[k] == s) return static_cast<int>(k) + 1;
  return 0;
}
