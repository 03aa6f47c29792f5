// The end passes of the three-dimensional cap solver after its load
// stepping: the records of a flexibility point, the target-deflection
// comparison, the equivalent-stiffness pass (KFLAG 2) and the result pass
// (KFLAG 1) with TABLE L in the output results, summary, temporary summary
// and compact results files, the cap envelopes and the pile tables. Called
// by CAPSOL and (the shared pieces) CAPSOL2D.
#include "equilib/capsol_passes.h"

#include "base/convert.h"
#include "base/numeric.h"
#include "equilib/capsol_trace.h"
#include "equilib/envcap.h"
#include "equilib/fvec.h"
#include "equilib/pointcap_report.h"
#include "equilib/pointdef.h"
#include "equilib/rfactab.h"
#include "pile/envsolves.h"
#include "records/envctl.h"
#include "records/input.h"
#include "records/pntctl.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "report/casestat.h"
#include "report/envewr.h"
#include "report/eqstwr.h"
#include "textout/cells.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

namespace {

// 1e-14 as a float: below it a flexibility point's load counts as zero.
constexpr double ZEROLOAD = 9.9999998245167e-15;

const char* const SEP = "-";

// A value row: five blanks, three cells of 19 columns, the line end.
void row3(int lun, double a, double b, double c) {
  OUTBLANK(lun, 5);
  OUTREAL(lun, 19, 5, a);
  OUTREAL(lun, 19, 5, b);
  OUTREAL(lun, 19, 5, c);
  OUTEOL(lun);
}

// The origin blocks of TABLE L: the loads and the displacement at the cap
// origin, two caption-and-row pairs each.
void originblocks(int lun, const double* P, const double* U) {
  const auto f4 = caption_text(UCAPS.UOFRC4);
  const auto f3 = caption_text(UCAPS.UOFRC3);
  const auto l2 = caption_text(UCAPS.ULEN2);
  const auto rad = caption_text(UCAPS.URAD);
  write_formatted(lun, "(/,/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
  write_formatted(lun, "(/,/,11X,'VERT. LOAD,',A4,4X,'HOR. LOAD Y,',A4,3X,'HOR. LOAD Z,',A4)",
                  {f4, f4, f4});
  row3(lun, TOKIPS(P[1]), TOKIPS(P[2]), TOKIPS(P[3]));
  write_formatted(lun,
                  "(/,10X,'MOMENT X ,',A3,A1,A2,4X,'MOMENT Y,',A3,A1,A2,4X,'MOMENT Z,',A3,A1,A2)",
                  {f3, SEP, l2, f3, SEP, l2, f3, SEP, l2});
  row3(lun, TOKIPS(P[4]), TOKIPS(P[5]), TOKIPS(P[6]));
  write_formatted(lun, "(/,/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')");
  write_formatted(lun, "(/,/,10X,'  VERTICAL ,',A2,6X,'HORIZONTAL Y,',A2,5X,'HORIZONTAL Z,',A2)",
                  {l2, l2, l2});
  row3(lun, U[1], U[2], U[3]);
  write_formatted(lun, "(/,10X,'ANGLE ROT. X,',A3,4X,'ANGLE ROT. Y,',A3,4X,'ANGLE ROT. Z,',A3)",
                  {rad, rad, rad});
  row3(lun, U[4], U[5], U[6]);
}

// The temporary summary's TABLE L: one row of six loads, one of six
// displacements.
void summaryblocks(const double* P, const double* U) {
  const auto f3 = caption_text(UCAPS.UOFRC3);
  const auto l2 = caption_text(UCAPS.ULEN2);
  const auto rad = caption_text(UCAPS.URAD);
  write_formatted(LUNTSM, "(/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
  write_formatted(
      LUNTSM,
      "(8X,3X,'LOAD X,',A3,2X,3X,'LOAD Y,',A3,2X,3X,'LOAD Z,',A3,2X,1X,' MOM X,',A3,A1,A2,1X,"
      "1X,' MOM Y,',A3,A1,A2,1X,1X,' MOM Z,',A3,A1,A2)",
      {f3, f3, f3, f3, SEP, l2, f3, SEP, l2, f3, SEP, l2});
  OUTBLANK(LUNTSM, 7);
  for (int k = 1; k <= 6; ++k)
    OUTREAL(LUNTSM, 15, 5, TOKIPS(P[k]));
  OUTEOL(LUNTSM);
  write_formatted(LUNTSM, "(/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')");
  write_formatted(
      LUNTSM,
      "(8X,4X,'DISP X,',A2,2X,4X,'DISP Y,',A2,2X,4X,'DISP Z,',A2,2X,3X,' ROT X,',A3,2X,3X,"
      "' ROT Y,',A3,2X,3X,' ROT Z,',A3)",
      {l2, l2, l2, rad, rad, rad});
  OUTBLANK(LUNTSM, 7);
  for (int k = 1; k <= 6; ++k)
    OUTREAL(LUNTSM, 15, 5, U[k]);
  OUTEOL(LUNTSM);
}

// The compact results file's TABLE L, in internal units.
void compactblocks(const double* P, const double* U) {
  write_formatted(LUNCMP, "(5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
  write_formatted(LUNCMP, "('* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
  for (int k = 1; k <= 6; ++k) {
    OUTREAL(LUNCMP, 18, 8, P[k]);
    OUTBLANK(LUNCMP, 5);
  }
  OUTEOL(LUNCMP);
  write_formatted(LUNCMP, "('* DISPLACEMENT OF PILE CAP AT ORIGIN *')");
  for (int k = 1; k <= 6; ++k) {
    OUTREAL(LUNCMP, 18, 8, U[k]);
    OUTBLANK(LUNCMP, 5);
  }
  OUTEOL(LUNCMP);
}

// The pile evaluation of a pass: the scratch file opened anew around it.
void passeval(CapWork& w, int& status) {
  if (open_solver_file(LUNSCR, STR_TEXT, status) != 0) return;
  FVEC(w.F, w.U, status);
  stream_close(LUNSCR);
}

// The three-dimensional equivalent-stiffness pass.
void equivalent_stiffness_pass(CapWork& w, int& status) {
  run_equivalent_stiffness_pass(w, 6, passeval, status);
}

} // namespace

void write_point_record(int lun, int n, const double* v, int count) {
  const char* fmt = lun == LUNFLX ? "(5X,I5,2X,1P,7(G18.8,3X))" : "(5X,I5,1P,2X,7(G18.8,3X))";
  FItem items[8] = {n, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  const int m = std::clamp(count, 0, 7);
  for (int k = 0; k < m; ++k)
    items[k + 1] = FItem(v[k]);
  write_formatted(lun, fmt, std::span<const FItem>(items, static_cast<size_t>(m + 1)));
}

void write_flexibility_point(const CapWork& w, bool ok) {
  const PntctlRec& pc = PNTCTL;
  const int ip = pc.IPNT;
  if (!ok) {
    const double zeros[7] = {};
    double unit[6] = {};
    if (ip >= 1 && ip <= 6) unit[ip - 1] = 1.0;
    write_point_record(LUNPNT, -pc.ILOOP, zeros, 7);
    write_point_record(LUNPNT, -pc.ILOOP, zeros, 6);
    write_point_record(LUNFLX, pc.ILOOP, unit, 6);
    return;
  }
  // The load the displacement belongs to: the load at the last converged
  // factor (the whole load when every step converged), not that of a retried
  // step that failed after it, which the stepping may have left in P.
  const double p = ip >= 1 && ip <= 6 ? w.P0[ip] * w.CONV : 0.0;
  const double first[7] = {p, w.U[1], w.U[2], w.U[3], w.U[4], w.U[5], w.U[6]};
  write_point_record(LUNPNT, pc.ILOOP, first, 7);
  double per[6];
  for (int k = 0; k < 6; ++k)
    per[k] = std::fabs(p) < ZEROLOAD ? w.U[k + 1] : w.U[k + 1] / p;
  write_point_record(LUNPNT, pc.ILOOP, per, 6);
  write_point_record(LUNFLX, pc.ILOOP, per, 6);
  // A level that gave up the rest of its load is that of the load reached
  // (the point table prints it): status record 2 and the warning, as after
  // a plain solve.
  record_result_outcome(w.CONV);
}

namespace {

// A solve of a target search that gave up the rest of its load and whose
// state is not the point's (the search goes on, or ends off its target):
// the results file says that the solver's warning above belongs to that
// solve and how far its load went, since the point's own solve may well
// reach its whole load. False, and nothing written, for any other solve.
bool note_partial_search_solve(double conv) {
  const TgtdefRec& t = TGTDEF;
  if (t.search != 1 || !(conv < 1.0 - CONST.EPS14)) return false;
  write_formatted(LUNRES,
                  "(5X,'THE WARNING ABOVE IS OF A SOLVE OF THE TARGET-DEFLECTION SEARCH, NOT OF "
                  "THE POINT:',/,5X,'ITER :',I5,' FACTOR :',F12.5,' REACHED',F8.2,"
                  "' % OF ITS LOAD; THE SEARCH TAKES THE DISPLACEMENT REACHED',/)",
                  {t.NTDP, t.TDFAC, 100.0 * conv});
  return true;
}

} // namespace

bool target_deflection_goes_on(double c, double conv) {
  TgtdefRec& t = TGTDEF;
  t.TDCOMP = c;
  t.reached = conv;
  // The deviation is relative to the target; a target of 0 has no relative
  // deviation, and its absolute deviation is compared instead.
  const double e = t.TDTARG != 0.0 ? std::fabs((c - t.TDTARG) / t.TDTARG) : std::fabs(c - t.TDTARG);
  if (t.TDSTAT == 1) {
    write_formatted(
        LUNRUN,
        "(/,5X,'STIFFNESS ESTIMATION, ',' MAX. ITER. REACHED, ',' COMPUTED DEF.: ',F11.4,"
        "' TARGET DEF.: ',F11.4,' ERROR(%): ',F11.4)",
        {c, t.TDTARG, 100.0 * e});
    // The last solve a search may make, off its target: the point has no
    // state at its target and no stiffness is estimated for it. (One solve
    // per level without a search keeps its state, the target printed
    // beside it.)
    if (t.search == 1 && !(e <= t.TDTOL / 100.0)) {
      note_partial_search_solve(conv);
      casestat_record(CS_NOTREACHED);
      t.TDSTAT = -2;
      return false;
    }
  } else if (t.TDSTAT == 2) {
    write_formatted(
        LUNRUN,
        "(/,5X,'STIFFNESS ESTIMATION, ',' COMPUTED DEF.: ',F11.4,' TARGET DEF.: ',F11.4,"
        "' ERROR(%): ',F11.4)",
        {c, t.TDTARG, 100.0 * e});
    if (!(e <= t.TDTOL / 100.0)) {
      if (note_partial_search_solve(conv)) {
        casestat_partial_search_solve(100.0 * conv);
      } else {
        casestat_record(CS_TARGET);
      }
      return false;
    }
    t.TDSTAT = 0;
  } else if (t.TDSTAT == 3) {
    t.TDSTAT = 0;
  }
  return true;
}

void finish_target_deflection(CapWork& w, double* PAPP, double* UOUT, int& status) {
  const TgtdefRec& t = TGTDEF;
  // The load beside the displacement is the one it was reached at, as
  // TABLE L would give it: the load at the last converged factor, not that
  // of a failed attempt beyond it, which the stepping may have left in P,
  // and with a point of definition the load the piles carry.
  double D[7], L[7];
  int offset = 0;
  origin_loads(w, 6, PAPP, D, L, offset);
  for (int k = 1; k <= 6; ++k)
    UOUT[k] = w.U[k];
  if (t.TDSTAT < 0) {
    // Piles past the ends of their curves: the point is not estimated, and
    // its solve is no result of the case (no TABLE L, no envelope); the
    // status record says that the point has no stiffness.
    casestat_record(CS_NOSTIFF);
    return;
  }
  if (t.TDSTAT == 0) {
    result_pass(w, status);
    return;
  }
  if (target_deflection_goes_on(t.TDDOF >= 1 && t.TDDOF <= 6 ? w.U[t.TDDOF] : 0.0, w.CONV))
    equivalent_stiffness_pass(w, status);
}

void record_result_outcome(double conv) {
  if (conv < 1.0 - CONST.EPS14) {
    for (int lun : {LUNRES, LUNSUM})
      write_partial_load_warning(lun, 100.0 * conv);
  }
  record_outcome_status(conv);
}

void record_outcome_status(double conv) {
  if (conv < 1.0 - CONST.EPS14) {
    casestat_record(CS_PARTIAL, 100.0 * conv);
  } else {
    casestat_record(CS_COMPLETED);
  }
}

void run_equivalent_stiffness_pass(CapWork& w, int n, void (*eval)(CapWork& w, int& status),
                                   int& status) {
  write_formatted(LUNEQS, "(5X,'* EQV. STIFFNESS MATRIX AT ORIGIN *')");
  for (int i = 1; i <= n; ++i) {
    OUTBLANK(LUNEQS, 5);
    for (int j = 1; j <= n; ++j)
      OUTREAL(LUNEQS, 19, 5, w.KC[MIDX(i, j, n)]);
    OUTEOL(LUNEQS);
  }
  ASTATE.KFLAG = 2;
  eval(w, status);
  if (status != 0) return;
  ENVCTL.IPRCUR = RUNCTL.IPRINT;
  ENVCTL.NPRCUR = RUNCTL.NPREV;
  if (n == 6) {
    EQSTWR();
  } else {
    EQSTWR2D();
  }
  ASTATE.KFLAG = 0;
  // An estimation point whose solve gave up the rest of its load is the
  // state of the part it reached, and says so as a plain solve does.
  record_outcome_status(w.CONV);
}

void origin_loads(const CapWork& w, int n, double* P, double* D, double* L, int& offset) {
  offset = 0;
  for (int k = 1; k <= n; ++k)
    P[k] = w.P0[k] * w.CONV;
  if (!w.pd) return;
  // With a point of definition the loads at the origin are those the piles
  // carry (in the last converged step), which hold the reactions of the
  // given displacements; the point takes the given forces and moments, at
  // the converged factor, where they are given.
  double PL[7] = {};
  for (int k = 1; k <= n; ++k)
    PL[k] = w.PL[k] * w.CONV;
  if (n == 6) {
    VNEG6(w.FC, P);
    PDORIG(w.U, P, w.LOC, D, L, PL, w.FLAG, offset);
  } else {
    VCOPY3(w.FC, P);
    PDORIG2D(w.U, P, w.LOC, D, L, PL, w.FLAG, offset);
  }
}

void result_pass(CapWork& w, int& status) {
  if (OPTIONS.IRFOPT > 0) write_reduction_table(3);
  double D[7] = {}, L[7] = {};
  int offset = 0;
  origin_loads(w, 6, w.P, D, L, offset);
  const double* P = w.P;
  const double* U = w.U;
  write_formatted(LUNTSM, "(/,5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
  write_formatted(LUNRES, "(/,/,/,5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
  if (w.pd) {
    char lm[6], dm[6];
    GUMARK(w.FLAG, lm, dm);
    if (offset != 0) {
      point_blocks(LUNRES, w.LOC, L, D, lm, dm, true);
      point_blocks(LUNSUM, w.LOC, L, D, lm, dm, false);
    }
  }
  originblocks(LUNRES, P, U);
  write_formatted(LUNRES, "(/,/,10X,'NUMBER OF GLOBAL ITERATIONS = ',I4)", {w.ITERATION});
  write_formatted(LUNRUN, "(/,10X,'NUMBER OF GLOBAL ITERATIONS = ',I4,/)", {w.ITERATION});
  stream_flush(LUNRUN);
  summaryblocks(P, U);
  write_formatted(LUNSUM, "(/,/,/,5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
  originblocks(LUNSUM, P, U);
  compactblocks(P, U);
  ENVCAP(P, U);
  record_result_outcome(w.CONV);
  ASTATE.KFLAG = 1;
  if (OPTIONS.ICAP > 0 && PILECAP.ICPEQV == 0) passive_table(w.FPYC, w.FPZC, w.FPPOSC);
  if (RUNCTL.IPRINT > 0) {
    for (int lun : {LUNRES, LUNSUM})
      write_formatted(lun, "(/,/,/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
    write_formatted(LUNTSM, "(/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
  }
  passeval(w, status);
  if (status != 0) return;
  ENVCTL.IPRCUR = RUNCTL.IPRINT;
  ENVCTL.NPRCUR = RUNCTL.NPREV;
  ENVEWR(0, 0, status);
  if (PNTCTL.IPMODE == 0) count_envelope_solve(w.CONV);
  ASTATE.KFLAG = 0;
}
