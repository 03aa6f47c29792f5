// The end passes of the two-dimensional cap solver after its load stepping:
// the outcome in the case status file, the records of a flexibility point,
// the target-deflection comparison, the equivalent-stiffness pass and the
// ordinary results with the reduction factors, TABLE L, the cap envelopes
// and the pile tables of the result pass (KFLAG 1). Called by CAPSOL2D.
#include "equilib/capsol2d.h"

#include "base/convert.h"
#include "base/numeric.h"
#include "equilib/capsol_passes.h"
#include "base/numeric.h"
#include "equilib/capsol_trace.h"
#include "equilib/envcap.h"
#include "equilib/fvec2d.h"
#include "equilib/pointcap_report.h"
#include "equilib/pointdef.h"
#include "equilib/rfactab.h"
#include "pile/envsolves.h"
#include "records/envctl.h"
#include "records/input.h"
#include "records/piledat.h"
#include "records/pntctl.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "report/casestat.h"
#include "report/envewr.h"
#include "textout/cells.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"

#include <algorithm>
#include <cmath>

namespace {

// 1e-14 as a float: below it a flexibility point's load counts as zero.
constexpr double ZEROLOAD = 9.9999998245167e-15;

const char* const SEP = "-";

// A value row of TABLE L: ten blanks, three cells of 18 columns, the line
// end.
void row3(int lun, double a, double b, double c) {
  OUTBLANK(lun, 10);
  OUTREAL(lun, 18, 5, a);
  OUTREAL(lun, 18, 5, b);
  OUTREAL(lun, 18, 5, c);
  OUTEOL(lun);
}

// The two origin blocks of TABLE L (output results and summary files).
void originblocks(int lun, const double* P, const double* U) {
  const auto f4 = caption_text(UCAPS.UOFRC4), f3 = caption_text(UCAPS.UOFRC3);
  const auto s2 = caption_text(UCAPS.ULEN2), rad = caption_text(UCAPS.URAD);
  write_formatted(lun, "(/,/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
  write_formatted(lun, "(/,13X,'VERT. LOAD,',A4,4X,'HORI. LOAD,',A4,4X,'MOMENT,',A3,A1,A2)",
                  {f4, f4, f3, SEP, s2});
  row3(lun, TOKIPS(P[1]), TOKIPS(P[2]), TOKIPS(P[3]));
  write_formatted(lun, "(/,/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')");
  write_formatted(lun, "(/,16X,'VERTICAL,',A2,6X,'HORIZONTAL,',A2,5X,'ROTATION,',A3)",
                  {s2, s2, rad});
  row3(lun, U[1], U[2], U[3]);
}

// The pile evaluation of a pass: the scratch file opened anew around it.
void passeval(CapWork& w, int& status) {
  if (open_solver_file(LUNSCR, STR_TEXT, status) != 0) return;
  FVEC2D(w.F, status, w.U);
  stream_close(LUNSCR);
}

// The records of a flexibility point that did not converge.
void pointfail() {
  const PntctlRec& pc = PNTCTL;
  const double zeros[4] = {};
  double unit[3] = {};
  if (pc.IPNT >= 1 && pc.IPNT <= 3) unit[pc.IPNT - 1] = 1.0;
  write_point_record(LUNPNT, -pc.ILOOP, zeros, 4);
  write_point_record(LUNPNT, -pc.ILOOP, zeros, 3);
  write_point_record(LUNFLX, pc.ILOOP, unit, 3);
}

// The records of a converged flexibility point: the applied load of its
// degree of freedom with the displacement, then the displacement per unit
// of that load (the displacement itself when the point carries no load).
void pointok(const CapWork& w) {
  const PntctlRec& pc = PNTCTL;
  const int ip = pc.IPNT;
  const double p0 = ip >= 1 && ip <= 3 ? w.P0[ip] : 0.0;
  const double p = p0 * w.CONV;
  const double first[4] = {p, w.U[1], w.U[2], w.U[3]};
  write_point_record(LUNPNT, pc.ILOOP, first, 4);
  double per[3];
  for (int k = 0; k < 3; ++k)
    per[k] = std::fabs(p0) < ZEROLOAD ? w.U[k + 1] : w.U[k + 1] / p;
  write_point_record(LUNPNT, pc.ILOOP, per, 3);
  write_point_record(LUNFLX, pc.ILOOP, per, 3);
  // A level that gave up the rest of its load (see write_flexibility_point).
  record_result_outcome(w.CONV);
}

// The ordinary results: TABLE L, the cap envelopes, the outcome record,
// the TABLE M headings and the result pass of the piles with their tables.
// KFLAG is left at 1.
void results(CapWork& w, int& status) {
  if (OPTIONS.IRFOPT > 0) write_reduction_table(2); // the factors as the echo left them
  CapPoint2 pt{};
  pt.LOC = w.LOC;
  int offset = 0;
  origin_loads(w, 3, w.P, pt.D, pt.L, offset);
  if (w.pd) {
    GUMARK2D(w.FLAG, pt.LM, pt.DM);
    write_table_l_2d(w.P, w.U, w.ITERATION, offset > 0 ? &pt : nullptr);
  } else {
    write_table_l_2d(w.P, w.U, w.ITERATION);
  }
  const int dof = TGTDEF.TDDOF;
  if (dof >= 1 && dof <= 3) TGTDEF.TDCOMP = w.U[dof];
  ENVCAP2D(w.P, w.U);
  record_result_outcome(w.CONV);
  ASTATE.KFLAG = 1;
  if (OPTIONS.ICAP == 1) passive_table_2d(w.FPYC, w.FPPOSC);
  if (RUNCTL.IPRINT > 0)
    for (int lun : {LUNRES, LUNSUM})
      write_formatted(lun, "(/,/,/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
  passeval(w, status);
  if (status != 0) return;
  ENVCTL.IPRCUR = RUNCTL.IPRINT;
  ENVCTL.NPRCUR = RUNCTL.NPREV;
  ENVEWR2D(0, 0, status);
  if (PNTCTL.IPMODE == 0) count_envelope_solve(w.CONV);
}

// The target-deflection comparison, which may end in status record 10 or
// in the equivalent-stiffness pass; after piles past their curves (TDSTAT
// below 0) status record 12 alone; the ordinary results when TDSTAT is
// not above 0.
void target(CapWork& w, double* PAPP, double* UOUT, int& status) {
  const TgtdefRec& t = TGTDEF;
  // The load the displacement was reached at, as TABLE L would give it
  // (see finish_target_deflection).
  double D[4], L[4];
  int offset = 0;
  origin_loads(w, 3, PAPP, D, L, offset);
  for (int k = 1; k <= 3; ++k)
    UOUT[k] = w.U[k];
  if (t.TDSTAT < 0) {
    // Piles past the ends of their curves (see finish_target_deflection).
    casestat_record(CS_NOSTIFF);
    return;
  }
  if (t.TDSTAT == 0) return results(w, status);
  if (target_deflection_goes_on(t.TDDOF >= 1 && t.TDDOF <= 3 ? w.U[t.TDDOF] : 0.0, w.CONV))
    run_equivalent_stiffness_pass(w, 3, passeval, status);
}

} // namespace

void finish_solve_2d(CapWork& w, bool first, double* PAPP, double* UOUT, int& status) {
  AstateRec& a = ASTATE;
  if (a.NFBRG > 0 || a.NFPUL > 0) {
    write_pile_warnings_2d(status);
    if (status != 0) return;
  }
  const bool tgt = TGTDEF.TDMODE == 1;
  const bool flex = PNTCTL.IPMODE == 2;
  if (a.IAERR == 1 || a.IAERR == 2) {
    casestat_record(a.IAERR == 1 ? CS_NOPILE : CS_SINGULAR);
    // Every failed solve of a flexibility point leaves its records, also
    // after converged steps, so that the point files keep their positions.
    if (flex) pointfail();
    if (tgt) TGTDEF.TDSTAT = -1;
  } else if (first) {
    if (flex) pointfail();
    casestat_record(CS_NOCAP);
    if (tgt) TGTDEF.TDSTAT = -1;
  } else if (flex) {
    pointok(w);
  } else if (tgt) {
    target(w, PAPP, UOUT, status);
  } else {
    results(w, status);
  }
}

void write_table_l_2d(const double* P, const double* U, int iteration, const CapPoint2* point) {
  write_formatted(LUNRES, "(/,/,/,5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
  if (point != nullptr) {
    for (int lun : {LUNRES, LUNSUM})
      point_blocks_2d(lun, point->LOC, point->L, point->D, point->LM, point->DM);
  }
  originblocks(LUNRES, P, U);
  write_formatted(LUNRES, "(/,/,10X,'NUMBER OF ITERATIONS = ',I3)", {iteration});
  write_formatted(LUNRUN, "(/,10X,'NUMBER OF GLOBAL ITERATIONS = ',I4,/)", {iteration});
  stream_flush(LUNRUN);
  const auto f3 = caption_text(UCAPS.UOFRC3), s2 = caption_text(UCAPS.ULEN2),
             rad = caption_text(UCAPS.URAD);
  write_formatted(LUNTSM, "(/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
  write_formatted(LUNTSM, "(8X,3X,'LOAD X,',A3,2X,3X,'LOAD Y,',A3,2X,1X,' MOM Z,',A3,A1,A2)",
                  {f3, f3, f3, SEP, s2});
  OUTBLANK(LUNTSM, 7);
  for (int k = 1; k <= 3; ++k)
    OUTREAL(LUNTSM, 15, 5, TOKIPS(P[k]));
  OUTEOL(LUNTSM);
  write_formatted(LUNTSM, "(/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')");
  write_formatted(LUNTSM, "(8X,4X,'DISP X,',A2,2X,4X,'DISP Y,',A2,2X,3X,' ROT Z,',A3)",
                  {s2, s2, rad});
  OUTBLANK(LUNTSM, 7);
  for (int k = 1; k <= 3; ++k)
    OUTREAL(LUNTSM, 15, 5, U[k]);
  OUTEOL(LUNTSM);
  write_formatted(LUNSUM, "(/,/,/,5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
  originblocks(LUNSUM, P, U);
  write_formatted(LUNCMP, "(5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
  write_formatted(LUNCMP, "('* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
  for (int k = 1; k <= 3; ++k) {
    OUTREAL(LUNCMP, 18, 8, P[k]);
    OUTBLANK(LUNCMP, 5);
  }
  OUTEOL(LUNCMP);
  write_formatted(LUNCMP, "('* DISPLACEMENT OF PILE CAP AT ORIGIN *')");
  for (int k = 1; k <= 3; ++k) {
    OUTREAL(LUNCMP, 18, 8, U[k]);
    OUTBLANK(LUNCMP, 5);
  }
  OUTEOL(LUNCMP);
}
