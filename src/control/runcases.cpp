// The load case and combination loop (see runcases.h). The points of a load
// case are solved by load_case_points (lcpoints.h).
#include "control/runcases.h"

#include "base/loadres.h"
#include "base/loadtab.h"
#include "base/platform.h"
#include "control/lcpoints.h"
#include "control/run.h"
#include "base/status.h"
#include "equilib/capsol.h"
#include "equilib/capsol2d.h"
#include "equilib/capsol_trace.h"
#include "pile/envsolves.h"
#include "report/casestat.h"
#include "records/envctl.h"
#include "records/input.h"
#include "records/loads.h"
#include "records/optional.h"
#include "records/pntctl.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "report/envewr.h"
#include "report/envrst.h"
#include "report/crvsec.h"
#include "report/pyprint.h"
#include "report/reportdepths.h"
#include "soil/pygen.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/fatal.h"
#include "textout/progress.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

std::string_view field80(const char (&f)[LTITLE]) {
  return std::string_view(f, LTITLE);
}

// The banner line of a section of the results: 17 blanks, stars, the text.
void banner(int lun, const char* fmt, std::string_view text) {
  write_formatted(lun, fmt, {text});
}

void sectionbanners(int kind) {
  const char* text = kind == 0 ? "LOAD CASES RESULTS " : "LOAD COMBINATIONS RESULTS ";
  banner(LUNTSM, "(//17X,'*****',5X,A,5X,'*****')", text);
  banner(LUNRES, "(////17X,'*****',5X,A,5X,'*****')", text);
  banner(LUNSUM, "(////17X,'*****',5X,A,5X,'*****')", text);
  write_formatted(LUNCMP, "(A)", {text});
  casestat_section(kind);
  start_envelope_count(kind + 1);
  // The envelopes are kept, and so reset, only when the section prints them.
  const int env = kind == 0 ? LOADCASE.IENVLC : LOADCOMB.IENVCB;
  ENVCTL.envelopes_off = env >= 1 ? 0 : 1;
  if (ENVCTL.envelopes_off == 1) return;
  if (OPTIONS.NDIM == 2) {
    ENVRST2D();
  } else {
    ENVRST();
  }
}

void start(int& status) {
  write_formatted(LUNRUN, "(///5X,'COMPUTATION IS PROCEEDING......')");
  // The flexible cap is a model of the three-dimensional solver only.
  if (OPTIONS.NDIM == 2 && OPTIONS.ISLAB > 0)
    write_formatted(LUNRUN,
                    "(/,5X,'**** WARNING ****',/,5X,'THE FLEXIBLE PILE CAP (ISLAB =',I3,"
                    "') IS THREE-DIMENSIONAL ONLY:',/,5X,'THIS TWO-DIMENSIONAL ANALYSIS "
                    "TREATS THE PILE CAP AS RIGID')",
                    {OPTIONS.ISLAB});
  stream_flush(LUNRUN);
  const std::string_view title = field80(TITLE.TITLE1);
  for (int lun : {LUNRES, LUNSUM}) {
    write_formatted(lun, "(////17X,'*****',5X,'COMPUTATION RESULTS',5X,'*****',/)");
    write_formatted(lun, "(//5X,A80)", {title});
  }
  write_formatted(LUNCMP, "('** COMPUTATION RESULTS **',/,A80)", {title});
  casestat_heading();
  ENVCTL.NENV = 0;
  ENVCTL.axial_passes = 0;
  ENVCTL.section = 0;
  ENVCTL.npartial = 0;
  ENVCTL.nunsolved = 0;
  ENVCTL.envelopes_off = 0;
  open_solver_file(LUNKMX, STR_TEXT, status);
}

// The time report of the case or combination that just ended.
void casetimes() {
  RuntimRec& t = RUNTIM;
  const double e = wall_time() - t.TRUN;
  t.TCASE = e - t.TDONE;
  CASETIME(0);
  t.TDONE = e;
  t.TPAR = t.TSER = t.TPRT = 0.0;
}

void finished(int kind, int n, int total) {
  if (kind == 0) {
    write_progress_layout("('- ANALYSIS FOR LOAD CASE ',I3,'/',I3,' FINISHED',//)", {n, total});
    write_formatted(LUNRUN, "(5X,'ANALYSIS FOR LOAD CASE ',I3,'/',I3,' FINISHED',/)", {n, total});
  } else {
    write_progress_layout("('- ANALYSIS FOR LOAD COMB. ',I3,'/',I3,' FINISHED',//)", {n, total});
    write_formatted(LUNRUN, "(5X,'ANALYSIS FOR LOAD COMB. ',I3,'/',I3,' FINISHED',/)", {n, total});
  }
  stream_flush(LUNRUN);
  casetimes();
}

// The control values of a plain solve: one point, no estimation.
void plainpoint() {
  PntctlRec& p = PNTCTL;
  p.NPOINT = 1;
  p.IPNT = 1;
  p.ILOOP = 1;
  p.IPMODE = 0;
  TGTDEF.TDMODE = 0;
  TGTDEF.NTDP = 0;
}

// The minimum and then the maximum envelope of the load cases (kind 1) or
// of the combinations (kind 2).
void envelopes(int kind, int& status) {
  for (int which : {1, 2}) {
    if (OPTIONS.NDIM == 2) {
      ENVEWR2D(kind, which, status);
    } else {
      ENVEWR(kind, which, status);
    }
  }
}

// The status test before a load case or combination: what the reports hold
// so far is pushed to the files, and a write that failed (a full disk, a
// file-size limit) ends the run with 41 here rather than after the rest.
bool writes_failed(int& status) {
  stream_flush_all();
  return check_write_failure(status) != 0;
}

// Returns false when the run's loop must end (stop request or status).
bool loadcase(int i, SolveVecs& v, int& status) {
  LoadcaseRec& lc = LOADCASE;
  LOADCASE.ILC = i;
  write_progress_layout("('- ANALYSIS FOR LOAD CASE ',I3,'/',I3,' STARTED',//)", {i, lc.NLC});
  if (writes_failed(status)) return false;
  if (stop_requested() == 1) {
    status = IRS_STOP;
    return false;
  }
  LOADCOMB.ICB = 0;
  RUNCTL.IFSTIF = 0;
  if (i == 1) sectionbanners(0);

  char ltype[32];
  LTYPNAME(lc.LCOPT[i][1], ltype);
  const std::string_view name = field80(lc.LCNAME[i]);
  for (int lun : {LUNRES, LUNSUM})
    write_formatted(lun,
                    "(///5X,'LOAD CASE : ',I5,/,5X,'CASE NAME : ',A80,/,5X,'LOAD TYPE : ',A32)",
                    {i, name, std::string_view(ltype, 32)});
  write_formatted(LUNRUN, "(///5X,'LOAD CASE : ',I5,/,5X,'CASE NAME : ',A80)", {i, name});
  stream_flush(LUNRUN);
  write_formatted(LUNCMP, "('LOAD CASE : ',I5)", {i});
  casestat_case(0, i);

  if (lc.INOANL[i] == 1) {
    for (int lun : {LUNRES, LUNSUM, LUNRUN})
      write_formatted(lun, "(5X,'NOTE: LOAD CASE WILL NOT BE ANALYZED')");
    casestat_not_run();
    return true;
  }
  write_formatted(LUNTSM, "(/,5X,'LOAD CASE : ',I5)", {i});
  write_formatted(LUNDMP, "('LOAD CASE : ',I5)", {i});
  copy_case_controls(i);
  clear_equivalent_depths(); // settled again under this case's loading
  RUNTIM.NTHUSE = 1;
  RUNCTL.BRF = RUNCTL.SRF = 1.0;
  RUNCTL.IFSTIF = lc.LCOPT[i][2];

  const int passes = ENVCTL.NENV;
  if (!load_case_points(i, v, status)) return false;
  if (ENVCTL.NENV == passes) count_envelope_unsolved(i);

  finished(0, i, lc.NLC);
  if (stop_requested() == 1) {
    status = IRS_STOP;
    return false;
  }
  return true;
}

bool loadcomb(int j, SolveVecs& v, int& status) {
  LoadcombRec& cb = LOADCOMB;
  LOADCASE.ILC = j;
  cb.ICB = j;
  write_progress_layout("('- ANALYSIS FOR LOAD COMB. ',I3,'/',I3,' STARTED',//)", {j, cb.NCOMB});
  if (writes_failed(status)) return false;
  if (stop_requested() == 1) {
    status = IRS_STOP;
    return false;
  }
  RUNCTL.IFSTIF = 0;
  if (j == 1) sectionbanners(1);

  const std::string_view name = field80(cb.CBNAME[j]);
  for (int lun : {LUNRES, LUNSUM, LUNRUN})
    write_formatted(lun, "(///5X,'LOAD COMB. : ',I5,/,5X,'COMB. NAME : ',A80)", {j, name});
  stream_flush(LUNRUN);
  write_formatted(LUNCMP, "('LOAD COMB. : ',I5)", {j});
  casestat_case(1, j);

  if (cb.INOANL[j] == 1) {
    for (int lun : {LUNRES, LUNSUM, LUNRUN})
      write_formatted(lun, "(5X,'NOTE: LOAD COMB WILL NOT BE ANALYZED')");
    casestat_not_run();
    return true;
  }
  write_formatted(LUNTSM, "(/,5X,'LOAD COMB : ',I5)", {j});
  copy_combination_controls(j);
  clear_equivalent_depths(); // settled again under this combination's loading
  RUNTIM.NTHUSE = 1;
  RUNCTL.BRF = cb.BRF[j];
  RUNCTL.SRF = cb.SRF[j];
  RUNCTL.IFSTIF = 0;
  plainpoint();
  COMBRES(j, v.R);
  DLOADCB(j);

  // The single point of a combination: its total load.
  COMBRES(j, v.R);
  DLOADCB(j);
  DLOADCAP(v.R);
  std::copy(v.R, v.R + 7, v.B);
  if (OPTIONS.NDIM == 2) v.B[3] = v.R[6]; // the 2-D solver takes the moment third
  std::copy(v.B, v.B + 7, v.R);
  casestat_total_load();
  int work = 0;
  status = 0;
  const int passes = ENVCTL.NENV;
  if (OPTIONS.NDIM == 2) {
    CAPSOL2D(1, work, status, v.PAPP, v.UOUT, v.R, v.PL, v.GD, v.LOC, v.FLAG);
    OPTIONS.IPYPRT = work;
    stream_flush(LUNRUN);
  } else {
    CAPSOL(1, work, status, v.PAPP, v.UOUT, v.R, v.PL, v.GD, v.LOC, v.FLAG);
  }
  if (status != 0) return false;
  if (ENVCTL.NENV == passes) count_envelope_unsolved(j);

  finished(1, j, cb.NCOMB);
  if (stop_requested() == 1) {
    status = IRS_STOP;
    return false;
  }
  return true;
}

} // namespace

void RUNCASES(int& ipyprt, int& status) {
  if (status != 0) return;
  start(status);
  if (status != 0) return;

  SolveVecs v{};
  for (int k = 1; k <= 6; ++k)
    v.FLAG[k] = 1;
  const int nlc = std::min(LOADCASE.NLC, MXLC);
  for (int i = 1; i <= nlc; ++i) {
    if (!loadcase(i, v, status)) {
      stream_close(LUNKMX);
      stream_close(LUNPNT);
      return;
    }
  }
  stream_close(LUNKMX);
  if (LOADCASE.IENVLC >= 1) envelopes(1, status);
  if (status != 0) return;

  const int ncb = std::min(LOADCOMB.NCOMB, MXCB);
  for (int j = 1; j <= ncb; ++j) {
    if (!loadcomb(j, v, status)) {
      stream_close(LUNPNT);
      return;
    }
  }

  if (LOADCOMB.IENVCB >= 1) envelopes(2, status);
  if (status != 0) return;

  // The generated p-y curves, then the curve file whatever they left in
  // the status word. Both are those of the loading in RUNCTL (the last case
  // or combination analysed; without one, the last echoed), with the
  // equivalent depths of that loading settled first at the piles' own
  // nodes, as its solve settles them; a pile that cannot be analysed there
  // leaves its status, as the p-y report would.
  settle_report_depths(ipyprt != 0, OPTIONS.ICRVF == 1, status);
  OPTIONS.IPYPRT = ipyprt;
  if (ipyprt != 0) {
    CRVOPT.CRVUSE = 0;
    write_formatted(LUNECH, "(/,/,/,/,/,5X,'* TABLE N *   PRINTED P-Y CURVES')");
    PYPRINT(status);
  }
  if (OPTIONS.ICRVF == 1) write_curve_file(status);
  if (OPTIONS.IPYPRT == 1) OPTIONS.IPYPRT = 0;
  ASTATE.KFLAG = 0;
}
