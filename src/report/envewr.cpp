// ENVEWR and ENVEWR2D: the per-pile result tables of a solve and of the
// envelopes, from PHRES, APRES and CAPENV (see envewr.h). Called by the
// result pass of the cap solvers and by the case loop for the envelopes.
#include "report/envewr.h"

#include "base/convert.h"
#include "base/platform.h"
#include "base/status.h"
#include "report/casestat.h"
#include "base/nthread.h"
#include "pile/axial.h"
#include "pile/envsolves.h"
#include "records/capacity.h"
#include "records/capenv.h"
#include "records/envctl.h"
#include "records/loads.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/results.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "report/captions.h"
#include "report/coltab.h"
#include "report/toptab.h"
#include "textout/cells.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"
#include "textout/fatal.h"

#include <algorithm>
#include <cassert>
#include <string_view>

namespace {

// The results of one pile as its blocks read them.
struct PileSnap {
  int pile;
  int last;   // NINC + 4
  int lsflag; // -1: the axial columns carry the load-transfer solution; 1: not
  double inclen;
  double top[NPHCOL + 1];
  NodeVals ap[NAPENT];
};

// Words of one pile's block of the output results file: the column flags of
// the along-pile table, the column-selection mode, the heading selector and
// the print increment.
struct TableWords {
  int flags[NCOLS + 1];
  int mode;
  int selector;
  int incr;
};

bool legal(int kind, int which) {
  return (kind == 0 && which == 0) || ((kind == 1 || kind == 2) && (which == 1 || which == 2));
}

// ---- The envelope heading and the cap tables -------------------------------

// The envelope heading; empty: the envelope holds no solve.
void envheading(int kind, int which, bool empty) {
  const char* t1 = kind == 1 ? "LOAD CASE ENV : " : "LOAD COMB. ENV : ";
  const char* t2 = kind == 1 ? "CASE NAME     : " : "COMB. NAME     : ";
  const char* d = which == 1 ? "1" : "2";
  const char* e = which == 1 ? "MINIMUM ENVELOPE" : "MAXIMUM ENVELOPE";
  for (int lun : {LUNRES, LUNSUM})
    write_formatted(lun, "(/,/,/,5X,A,A,/,5X,A,A)", {t1, d, t2, e});
  // The condensed summary too, as it heads each case and combination: its
  // tables would otherwise read as more tables of the last one.
  write_formatted(LUNTSM, "(/,5X,A,A,/,5X,A,A)", {t1, d, t2, e});
  write_formatted(LUNCMP, "(A,A)", {t1, d});
  casestat_envelope_heading(kind, which);
  if (empty) {
    casestat_envelope_empty();
  } else {
    casestat_envelope_done();
  }
}

// An envelope over no solve (no load case or combination printed a TABLE
// L: none analysed, none converged, all on the flexible cap, or none at all)
// has no values: in place of its tables the results and summary files (and
// the temporary summary) say so, the compact file has its heading and one
// line, and the runtime file warns once for the minimum and maximum
// envelopes of the section.
void emptyenvelope(int kind, int which) {
  envheading(kind, which, true);
  const char* what = kind == 1 ? "LOAD CASE" : "LOAD COMBINATION";
  for (int lun : {LUNRES, LUNSUM, LUNTSM})
    write_formatted(lun,
                    "(/,5X,'**** WARNING ****',/,5X,'THIS ENVELOPE HOLDS NO SOLVE: NO ',A,"
                    "' PRINTED A TABLE L',/,5X,'(NONE GIVEN, NONE ANALYZED OR CONVERGED, OR ALL ON "
                    "THE FLEXIBLE PILE CAP)')",
                    {what});
  write_formatted(LUNCMP, "('* NO SOLVE IN THE ENVELOPE: NOT PRINTED *')");
  if (which != 1) return;
  write_formatted(LUNRUN,
                  "(/,5X,'**** WARNING ****',/,5X,'THE ',A,' ENVELOPES HOLD NO SOLVE AND ARE NOT "
                  "PRINTED:',/,5X,'NO ',A,' PRINTED A TABLE L')",
                  {what, what});
  stream_flush(LUNRUN);
}

// The solves of a printed envelope that gave up part of their load: under
// its heading in the results and summary files, a warning and one line per
// solve with its load case or combination and the part reached.
void partialnote(int kind) {
  const EnvctlRec& e = ENVCTL;
  if (e.npartial <= 0) return;
  const char* what = kind == 1 ? "LOAD CASE " : "LOAD COMB. ";
  for (int lun : {LUNRES, LUNSUM}) {
    write_formatted(lun, "(/,5X,'**** WARNING ****',/,5X,'THIS ENVELOPE HOLDS SOLVES FOR PART OF "
                         "THEIR LOAD ONLY,',/,5X,'WITH THE VALUES OF THE PART THEY REACHED:')");
    for (int k = 1; k <= std::min(e.npartial, MXENVPART); ++k)
      write_formatted(lun, "(5X,A,I5,' AT ',F8.2,' % OF THE TOTAL LOAD')",
                      {what, e.partial_number[k], e.partial_pct[k]});
    if (e.npartial > MXENVPART)
      write_formatted(lun, "(5X,'AND',I5,' MORE')", {e.npartial - MXENVPART});
  }
}

// The load cases or combinations of a printed envelope's section that left
// no result in it: under its heading in the results and summary files, a
// warning and their numbers, ten to a line.
void unsolvednote(int kind) {
  const EnvctlRec& e = ENVCTL;
  if (e.nunsolved <= 0) return;
  const char* what = kind == 1 ? "LOAD CASES" : "LOAD COMBINATIONS";
  const int n = std::min(e.nunsolved, MXENVPART);
  for (int lun : {LUNRES, LUNSUM}) {
    write_formatted(lun, "(/,5X,'**** WARNING ****',/,5X,'THIS ENVELOPE LEAVES OUT ',A,' THAT GAVE "
                         "NO RESULTS:')",
                    {what});
    for (int k = 1; k <= n; k += 10) {
      OUTBLANK(lun, 4);
      for (int m = k; m <= std::min(n, k + 9); ++m)
        OUTINT(lun, 6, e.unsolved_number[m]);
      OUTEOL(lun);
    }
    if (e.nunsolved > MXENVPART)
      write_formatted(lun, "(5X,'AND',I5,' MORE')", {e.nunsolved - MXENVPART});
  }
}

// b blanks, then three values in cells of width w and precision n.
void caprow(int lun, int b, int w, int n, double a1, double a2, double a3) {
  OUTBLANK(lun, b);
  OUTREAL(lun, w, n, a1);
  OUTREAL(lun, w, n, a2);
  OUTREAL(lun, w, n, a3);
  OUTEOL(lun);
}

// TABLE L of the cap envelope, to the output results file and the output
// summary file (which takes 19-character cells of precision 4 in three
// dimensions).
void tablel(int ndim, const double* L, const double* D) {
  for (int lun : {LUNRES, LUNSUM}) {
    const bool narrow = ndim != 2 && lun == LUNSUM;
    const int b = narrow ? 5 : 8, w = narrow ? 19 : 18, n = narrow ? 4 : 5;
    write_formatted(lun, "(/,/,/,5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
    write_formatted(lun, "(/,/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    if (ndim == 2) {
      write_formatted(lun, "(/,13X,'VERT. LOAD,',A4,4X,'HORI. LOAD,',A4,4X,'MOMENT,',A3,A1,A2)",
                      {caption_force4(), caption_force4(), caption_force3(), caption_dash(),
                       caption_length2()});
      caprow(lun, b, w, n, TOKIPS(L[1]), TOKIPS(L[2]), TOKIPS(L[3]));
      write_formatted(lun, "(/,/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')");
      write_formatted(lun, "(/,16X,'VERTICAL,',A2,6X,'HORIZONTAL,',A2,4X,'ROTATION,',A3)",
                      {caption_length2(), caption_length2(), caption_radian()});
      caprow(lun, b, w, n, D[1], D[2], D[3]);
      continue;
    }
    write_formatted(lun, "(/,/,11X,'VERT. LOAD,',A4,4X,'HOR. LOAD Y,',A4,3X,'HOR. LOAD Z,',A4)",
                    {caption_force4(), caption_force4(), caption_force4()});
    caprow(lun, b, w, n, TOKIPS(L[1]), TOKIPS(L[2]), TOKIPS(L[3]));
    write_formatted(
        lun, "(/,10X,'MOMENT X ,',A3,A1,A2,4X,'MOMENT Y,',A3,A1,A2,4X,'MOMENT Z,',A3,A1,A2)",
        {caption_force3(), caption_dash(), caption_length2(), caption_force3(), caption_dash(),
         caption_length2(), caption_force3(), caption_dash(), caption_length2()});
    caprow(lun, b, w, n, TOKIPS(L[4]), TOKIPS(L[5]), TOKIPS(L[6]));
    write_formatted(lun, "(/,/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')");
    write_formatted(lun, "(/,/,10X,'  VERTICAL ,',A2,6X,'HORIZONTAL Y,',A2,5X,'HORIZONTAL Z,',A2)",
                    {caption_length2(), caption_length2(), caption_length2()});
    caprow(lun, b, w, n, D[1], D[2], D[3]);
    write_formatted(lun, "(/,10X,'ANGLE ROT. X,',A3,4X,'ANGLE ROT. Y,',A3,4X,'ANGLE ROT. Z,',A3)",
                    {caption_radian(), caption_radian(), caption_radian()});
    caprow(lun, b, w, n, D[4], D[5], D[6]);
  }
}

void tablem() {
  write_formatted(LUNRES, "(/,/,/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
  write_formatted(LUNSUM, "(/,/,/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
  write_formatted(LUNTSM, "(/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
}

// The cap block of the compact results file, in internal units.
void compactcap(int ndim, const double* L, const double* D) {
  const int n = ndim == 2 ? 3 : 6;
  write_formatted(LUNCMP, "(5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
  write_formatted(LUNCMP, "('* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
  for (int k = 1; k <= n; ++k) {
    OUTREAL(LUNCMP, 18, 8, L[k]);
    OUTBLANK(LUNCMP, 5);
  }
  OUTEOL(LUNCMP);
  write_formatted(LUNCMP, "('* DISPLACEMENT OF PILE CAP AT ORIGIN *')");
  for (int k = 1; k <= n; ++k) {
    OUTREAL(LUNCMP, 18, 8, D[k]);
    OUTBLANK(LUNCMP, 5);
  }
  OUTEOL(LUNCMP);
}

// ---- One pile ---------------------------------------------------------------

void snapshot(int i, int which, PileSnap& p) {
  const int prop = PILEDAT.PILPROP[i];
  int ninc = 0;
  p.inclen = 0.0;
  if (prop >= 1 && prop <= MXPTAB) {
    ninc = PROPTAB.NINC[prop];
    p.inclen = PROPTAB.INCLEN[prop];
  }
  assert(ninc >= 0 && ninc + 4 <= MXNODE); // the reader enforces the capacity
  ninc = std::clamp(ninc, 0, MXNODE - 4);
  p.pile = i;
  p.last = ninc + 4;
  p.lsflag = has_load_transfer(i) ? -1 : 1;
  const double* top = which == 1 ? PHRES.PHMIN[i] : which == 2 ? PHRES.PHMAX[i] : PHRES.PHCUR[i];
  for (int c = 0; c <= NPHCOL; ++c)
    p.top[c] = top[c];
  const auto& ap = which == 1 ? APRES.APMIN[i] : which == 2 ? APRES.APMAX[i] : APRES.APCUR[i];
  for (int m = 0; m <= ninc; ++m)
    for (int q = 0; q <= NCOLS; ++q)
      p.ap[m][q] = ap[m][q];
}

// b blanks, then columns c0 .. c0 + n - 1 in cells of width w and precision
// d, each followed by b2 blanks; through TOKIPS when kips.
void toprow(int lun, int b, int c0, int n, int w, int d, int b2, const double* top, bool kips) {
  OUTBLANK(lun, b);
  for (int c = c0; c < c0 + n; ++c) {
    OUTREAL(lun, w, d, kips ? TOKIPS(top[c]) : top[c]);
    OUTBLANK(lun, b2);
  }
}

// The pile's block of the compact results file; iaxvar 0 leaves out the
// axial columns.
void compactpile(const PileSnap& p, int ndim, int iaxvar) {
  const int n = ndim == 2 ? 3 : 6;
  const int sig = 2 * n + 1;
  write_formatted(LUNCMP, "('* PILE GROUP *',I6)", {p.pile});
  write_formatted(LUNCMP, "(7X,'* PILE TOP DISP. AND REACT. GLOBAL')");
  toprow(LUNCMP, 5, 1, n, 15, 8, 2, p.top, false);
  toprow(LUNCMP, 5, n + 1, n, 15, 8, 2, p.top, false);
  OUTREAL(LUNCMP, 15, 8, p.top[sig]);
  OUTEOL(LUNCMP);
  write_formatted(LUNCMP, "(7X,'* PILE TOP DISP. AND REACT. LOCAL')");
  toprow(LUNCMP, 5, 14, n, 15, 8, 2, p.top, false);
  toprow(LUNCMP, 5, 14 + n, n, 15, 8, 2, p.top, false);
  OUTREAL(LUNCMP, 15, 8, p.top[sig]);
  OUTEOL(LUNCMP);
  write_formatted(LUNCMP, "(8X,'* EFFECTS FOR LATERALLY LOADED PILE *   ')");
  NODLST(p.last, p.lsflag, iaxvar, LOADCOMB.ICB, ndim, p.inclen, p.ap);
}

// The pile-top block of the output results file. In three dimensions its
// last line, the stress in pile axes, is left open: the next record written
// to the file ends it.
void topblock(const PileSnap& p, int ndim) {
  const int R = LUNRES;
  const double* t = p.top;
  write_formatted(R, "(/,/,7X,'* PILE GROUP *',I6)", {p.pile});
  write_formatted(R, "(/,/,8X,'* PILE TOP DISPLACEMENTS AND REACTIONS *',/)");
  write_formatted(R, "(/,7X,'THE GLOBAL STRUCTURAL COORDINATE SYSTEM',/,7X,"
                     "'---------------------------------------',/)");
  if (ndim == 2) {
    constexpr const char* G = "(8X,'DISP.X,',A2,3X,'DISP.Y,',A2,5X,'SLOPE',5X,'FOR.X,',A3,3X,"
                              "'FOR.Y,',A3,3X,'BM,',A3,A1,A2,3X,'STRESS,',A3,A1,A2,A2,A1,/)";
    constexpr const char* L = "(8X,'DISP.x,',A2,3X,'DISP.y,',A2,5X,'SLOPE',5X,'AXIAL,',A3,4X,"
                              "'LAT,',A3,4X,'BM,',A3,A1,A2,3X,'STRESS,',A3,A1,A2,A2,A1,/)";
    const std::initializer_list<FItem> caps = {
        caption_length2(), caption_length2(), caption_force3(),  caption_force3(),
        caption_force3(),  caption_dash(),    caption_length2(), caption_force3(),
        caption_slash(),   caption_length2(), caption_power(),   caption_two()};
    write_formatted(R, G, caps);
    toprow(R, 6, 1, 3, 12, 4, 0, t, false);
    toprow(R, 0, 4, 3, 12, 4, 0, t, true);
    toprow(R, 4, 7, 1, 12, 4, 0, t, true);
    OUTEOL(R);
    write_formatted(R, "(/,/,7X,'THE PILE COORDINATE SYSTEM (LOCAL AXES)',/,7X,"
                       "'---------------------------------------',/)");
    write_formatted(R, L, caps);
    toprow(R, 6, 14, 3, 12, 4, 0, t, false);
    toprow(R, 0, 17, 3, 12, 4, 0, t, true);
    toprow(R, 4, 7, 1, 12, 4, 0, t, true);
    OUTEOL(R);
    return;
  }
  const std::initializer_list<FItem> dcaps = {caption_length2(), caption_length2(),
                                              caption_length2(), caption_radian(),
                                              caption_radian(),  caption_radian()};
  const std::initializer_list<FItem> fcaps = {
      caption_force3(),  caption_force3(),  caption_force3(), caption_force3(),
      caption_dash(),    caption_length2(), caption_force3(), caption_dash(),
      caption_length2(), caption_force3(),  caption_dash(),   caption_length2()};
  const std::initializer_list<FItem> scaps = {caption_force3(), caption_slash(), caption_length2(),
                                              caption_power(), caption_two()};
  write_formatted(
      R,
      "(/,5X,' DISP. X,',A2,3X,'DISP. Y,',A2,3X,'DISP. Z,',A2,3X,'ROT. X,',A3,3X,'ROT. Y,',"
      "A3,3X,'ROT. Z,',A3,2X)",
      dcaps);
  toprow(R, 3, 1, 6, 13, 4, 0, t, false);
  OUTEOL(R);
  write_formatted(
      R,
      "(/,5X,' FOR. X,',A3,3X,'FOR. Y,',A3,3X,'FOR. Z,',A3,2X,'MOM X,',A3,A1,A2,1X,'MOM Y,',"
      "A3,A1,A2,1X,'MOM Z,',A3,A1,A2)",
      fcaps);
  toprow(R, 3, 7, 6, 13, 4, 0, t, true);
  OUTEOL(R);
  write_formatted(R, "(/,5X,'STR,',A3,A1,A2,A2,A1)", scaps);
  toprow(R, 3, 13, 1, 13, 4, 0, t, true);
  OUTEOL(R);
  write_formatted(R, "(/,/,7X,'THE PILE COORDINATE SYSTEM (LOCAL AXES)',/,7X,"
                     "'---------------------------------------',/)");
  write_formatted(
      R,
      "(/,5X,' DISP. x,',A2,3X,'DISP. y,',A2,3X,'DISP. z,',A2,3X,'ROT. x,',A3,3X,'ROT. y,',"
      "A3,3X,'ROT. z,',A3,2X)",
      dcaps);
  toprow(R, 3, 14, 6, 13, 4, 0, t, false);
  OUTEOL(R);
  write_formatted(
      R,
      "(/,5X,'  AXIAL,',A3,3X,'LAT. y,',A3,3X,'LAT. z,',A3,2X,'MOM x,',A3,A1,A2,1X,'MOM y,',"
      "A3,A1,A2,1X,'MOM z,',A3,A1,A2)",
      fcaps);
  toprow(R, 3, 20, 6, 13, 4, 0, t, true);
  OUTEOL(R);
  write_formatted(R, "(/,5X,'STR,',A3,A1,A2,A2,A1,\\)", scaps);
  OUTREAL(R, 13, 4, TOKIPS(t[13]));
}

// The pile's scratch records and its block of the output results file;
// iaxvar 0 leaves out the axial columns.
void resultpile(const PileSnap& p, int ndim, int kind, int iaxvar, TableWords& w) {
  write_scratch_top(p.pile, ndim, p.top);
  const int level = kind == 0 ? ENVCTL.IPRCUR : kind == 1 ? LOADCASE.IPRELC : LOADCOMB.IPRECB;
  if (level >= 1) topblock(p, ndim);
  if (level >= (kind == 2 ? 2 : 1)) {
    write_formatted(LUNRES, "(/,/,8X,'* EFFECTS FOR LATERALLY LOADED PILE *   ',/)");
    w.mode = kind == 0 ? 0 : 1;
    COLSEL(w.mode, p.lsflag, iaxvar, ndim, w.flags);
    w.selector = 0;
    COLHDR(ndim, w.selector, w.flags);
    w.incr = kind == 0 ? ENVCTL.NPRCUR : kind == 1 ? LOADCASE.NPRELC : LOADCOMB.NPRECB;
    NODROW(w.flags, p.last, w.incr, ndim, p.inclen, p.ap);
  }
  PILEXT(p.pile, p.last, ndim, p.inclen, p.ap);
}

// ---- The writer -------------------------------------------------------------

// The largest NINC of piles 1..npile.
int largest_ninc(int npile) {
  int n = 0;
  for (int i = 1; i <= npile; ++i) {
    const int prop = PILEDAT.PILPROP[i];
    if (prop >= 1 && prop <= MXPTAB) n = std::max(n, PROPTAB.NINC[prop]);
  }
  return std::clamp(n, 0, MXNODE);
}

void writer(int ndim, int kind, int which, int& status) {
  if (status != 0 || !legal(kind, which)) return;
  if (which != 0 && envelope_solves(kind) == 0) {
    emptyenvelope(kind, which);
    check_write_failure(status);
    return;
  }
  const int npile = std::clamp(PILEDAT.NPILE, 0, MXPILE);
  // The piles whose axial columns carry values; the summary tables show
  // those columns when one pile has them (allusr -1).
  bool axial[MXPILE + 1] = {};
  int allusr = 1;
  for (int i = 1; i <= npile; ++i) {
    axial[i] = has_load_transfer(i);
    if (axial[i]) allusr = -1;
  }
  // The axial columns: those of the running solve's case or combination;
  // an envelope has them when one of its solves had.
  const int iaxvar = which == 0 ? RUNCTL.IAXVAR : ENVCTL.axial_passes > 1 ? 1 : 0;
  if (which != 0) {
    const CapenvRec& e = CAPENV;
    const double* L = which == 1 ? e.CAPMNL : e.CAPMXL;
    const double* D = which == 1 ? e.CAPMND : e.CAPMXD;
    envheading(kind, which, false);
    partialnote(kind);
    unsolvednote(kind);
    tablel(ndim, L, D);
    tablem();
    compactcap(ndim, L, D);
  }
  write_formatted(LUNCMP, "('* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
  if (open_pile_scratch(false, status) != 0) return;

  // The piles' blocks of the compact results file, the output results file
  // and the pile results scratch file are built side by side, a pile per
  // thread, each into the pile's capture buffer, and written in pile order
  // after every group of piles: the files are the same for any thread count.
  // A group holds as many piles as the capture arena takes at the largest
  // block a pile can write (every node row of both tables).
  const int nth = NTHREAD(RUNCTL.NTHRD, RUNTIM.NPROC, RUNTIM.NTHUSE, RUNTIM.NTHMAX, npile, 0);
  const int group = std::max(1, (2 << 20) / (1024 * (largest_ninc(npile) + 1) + 16384));
  for (int first = 1; first <= npile; first += group) {
    const int last = std::min(npile, first + group - 1);
    const double t0 = wall_time();
#pragma omp parallel for schedule(static) num_threads(nth)
    for (int i = first; i <= last; ++i) {
      PileSnap snap; // the pile's values, read by its blocks
      TableWords words{};
      snapshot(i, which, snap);
      begin_pile_output(i);
      compactpile(snap, ndim, iaxvar);
      resultpile(snap, ndim, kind, iaxvar, words);
      end_pile_output();
    }
    flush_pile_output(first, last);
    RUNTIM.TPRT += wall_time() - t0;
  }
  stream_close(LUNSCR);
  if (check_write_failure(status) != 0) return;

  int flags[NCOLS + 1];
  const int mode = kind == 0 ? 0 : 1;
  COLSEL(mode, allusr, iaxvar, ndim, flags);
  if (ndim == 2) {
    TOPRES2D(mode, npile, LOADCOMB.ICB, allusr, ndim, flags, status, axial);
  } else {
    TOPRES(mode, npile, LOADCOMB.ICB, allusr, ndim, flags, status, axial);
  }
  check_write_failure(status);
}

} // namespace

void ENVEWR(int kind, int which, int& status) {
  writer(3, kind, which, status);
}

void ENVEWR2D(int kind, int which, int& status) {
  writer(2, kind, which, status);
}
