// The reports of the three-dimensional cap solver and the passes after its
// load stepping (see capsol_report.h): every record CAPSOL writes to the
// runtime, progress, solver dump, output results, summary, temporary
// summary, compact results, point results, flexibility points and
// equivalent-stiffness files, and the pile evaluations of the result pass
// (KFLAG 1) and of the equivalent-stiffness pass (KFLAG 2).
#include "equilib/capsol.h"
#include "equilib/capsol_report.h"

#include "base/convert.h"
#include "base/platform.h"
#include "base/status.h"
#include "report/casestat.h"
#include "equilib/envcap.h"
#include "equilib/fvec.h"
#include "base/numeric.h"
#include "records/envctl.h"
#include "records/files.h"
#include "records/input.h"
#include "records/loads.h"
#include "records/pntctl.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "report/envewr.h"
#include "textout/cells.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"
#include "textout/fatal.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

namespace {

// 1e-14 as a float: below it a flexibility point's load counts as zero.
constexpr double ZEROLOAD = 9.9999998245167e-15;
// Width of a record of the pile warnings file.
constexpr int WRNLEN = 256;

// This goes into the A1 cell between the force and length units of a moment caption, so the unit
// reads as force, dash, length.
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
  // The two force captions differ in width: f4 fills the A4 cells of the force headings, f3 the A3
  // cells of the moment headings, where the dash and the length unit must also fit.
  const auto f4 = caption_text(UCAPS.UOFRC4);
  const auto f3 = caption_text(UCAPS.UOFRC3);
  const auto l2 = caption_text(UCAPS.ULEN2);
  const auto rad = caption_text(UCAPS.URAD);
  write_formatted(lun, "(/,/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
  write_formatted(lun, "(/,/,11X,'VERT. LOAD,',A4,4X,'HOR. LOAD Y,',A4,3X,'HOR. LOAD Z,',A4)",
                  {f4, f4, f4});
  // P and U are indexed from 1: entries 1 to 3 are the forces or translations, 4 to 6 the moments
  // or rotations. The loads pass through TOKIPS before printing, while the displacements are
  // printed as they are stored.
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
  // Each caption cell takes 15 columns, the width of the value cells below: a load has 3 blanks, 7
  // letters, a 3-column unit and 2 blanks. A change to one width must be made in the other too.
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
  // P is written without TOKIPS here, unlike in the other TABLE L blocks, so these figures can
  // differ from the printed tables by the unit conversion. Each value takes 18 columns and 5
  // blanks, 138 columns for the row.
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
  // If the open fails, FVEC is not run and status already holds the error from open_solver_file.
  // After FVEC the file is closed whatever status it gave, so the callers must test status before
  // they use the pile results.
  if (open_solver_file(LUNSCR, STR_TEXT, status) != 0) return;
  FVEC(w.F, w.U, status);
  stream_close(LUNSCR);
}

// One part of the pile warnings summary: the results-file block, and the
// runtime line, short or (curves extended) "REACHED MAXIMUM".
void warnsummary(const char* fail, const char* line2, const char* line3, const char* tail,
                 const char* reached) {
  // Called once for each kind of failure that has a count, so one solve may write up to three
  // blocks. The results file gets the full text, while the runtime file gets a single line.
  write_formatted(LUNRES, "(/,5X,'** WARNING **  ',A,/,5X,15X,A,/,5X,15X,A,A)",
                  {fail, line2, line3, tail});
  if (OPTIONS.IEXTLS == 1) {
    write_formatted(LUNRUN, "(/,5X,'** WARNING **  ','SOME PILES REACHED MAXIMUM',A)", {reached});
  } else {
    write_formatted(LUNRUN, "(/,5X,'** WARNING **  ',A)", {fail});
  }
  // write_pile_warnings tests for this value after its three parts to decide whether the detailed
  // pile records are to be copied.
  ASTATE.IAERR = 3;
}

} // namespace

// The file is opened and closed around each message. If it cannot be opened the message is dropped
// with no status set, so a progress display that fails does not stop the analysis.
void write_progress_layout(std::string_view fmt, std::initializer_list<FItem> items) {
  if (stream_open_named(LUNPRG, STR_TEXT) != 0) return;
  write_formatted(LUNPRG, fmt, items);
  stream_close(LUNPRG);
}

// Returns 0 and leaves status alone when the file opens. Otherwise it writes a fatal message with
// the file's name and its record number, and returns a nonzero code; the caller must then leave
// without using the unit.
int open_solver_file(int lun, int mode, int& status) {
  if (stream_open_named(lun, mode) == 0) return 0;
  const int r = names_record(lun);
  std::string name = "FILE: ";
  // Record numbers count from 1 and the names array from 0. Names have the fixed width LNAME, so
  // the trailing blanks are cut; with r at 0 or below the message carries no name.
  if (r > 0) name.append(trim_right(std::string_view(FNAMES.NAMES[r - 1], LNAME)));
  write_fatal_message(status, IRS_FILE,
                      {"A WORKING FILE OF THE ANALYSIS CANNOT BE OPENED", name,
                       "RECORD " + std::to_string(r) + " OF Names.dat"});
  // The result must be nonzero even if the message left status at 0, because callers test the
  // returned value to see whether the file is open.
  return status == 0 ? IRS_FILE : status;
}

void write_iterations_heading() {
  write_formatted(LUNRUN, "(/,'     GLOBAL ITERATIONS')");
  // The runtime file is flushed after each heading, step and iteration number, so that a reader
  // can follow a long solve while it runs.
  stream_flush(LUNRUN);
}

void write_step_line(const CapWork& w) {
  write_formatted(LUNRUN, "(5X,'STEP ',I5,', TCUR ',F10.4,', DTCUR ',F10.4)",
                  {w.STEP, w.TCUR, w.DTCUR});
  stream_flush(LUNRUN);
}

void write_iteration_lines(const CapWork& w) {
  write_formatted(LUNRUN, "(5X,'ITERATION ',I4)", {w.ITERATION});
  stream_flush(LUNRUN);
  write_formatted(LUNRUN,
                  "(5X,'          ',4X,'- ErrDsp ',E13.5,', IncDsp ',E13.5,', TotDsp ',E13.5)",
                  {w.ErrDsp, w.IncDsp, w.TotDsp});
  write_formatted(LUNRUN,
                  "(5X,'          ',4X,'- ErrRot ',E13.5,', IncRot ',E13.5,', TotRot ',E13.5)",
                  {w.ErrRot, w.IncRot, w.TotRot});
  // The line of largest values is written only when IALTOL is 1; the error, increment and total
  // lines above it are written for every iteration.
  if (RUNCTL.IALTOL == 1)
    write_formatted(LUNRUN, "(5X,'          ',4X,'- MaxDsp ',E13.5,', MaxRot ',E13.5)",
                    {w.MaxDsp, w.MaxRot});
}

// Builds the format and the item list in parallel: each optional piece added to fmt needs its item
// added to sel, in the same order. Form 0 gives step, factor and iteration, form 1 step and
// factor, and any other form the step alone.
void write_progress(const CapWork& w, int form) {
  const PntctlRec& pc = PNTCTL;
  // The DOF line appears for every point but the last of a set of several. With NPOINT 7, points 1
  // to 6 show it, while point 7 reads like an ordinary solve, as does a set of one point.
  const bool point = pc.NPOINT > 1 && pc.IPNT != pc.NPOINT;
  std::string fmt = "(A,I3,'/',I3,' (',I2,'/',I2,' proc.)',/,";
  if (point) fmt += "' DOF:',I3,'/',I3,";
  if (form == 0) {
    fmt += point ? "' STEP:',I5,' TCUR:',F9.3,' ITERATION:',I5"
                 : "' STEP:',I5,' TCUR:',F10.4,"
                   "' ITERATION:',I5";
  } else if (form == 1) {
    fmt += point ? "' STEP:',I5,' TCUR:',F9.3,' COMPLETED'"
                 : "' STEP:',I5,' TCUR:',F10.4,"
                   "' COMPLETED'";
  } else {
    fmt += "' STEP:',I5,' COMPLETED'";
  }
  fmt += ",/)";
  // Kind 0 counts against the number of load cases, any other kind against the number of
  // combinations. ILC is the running number in both.
  const bool lc = w.kind == 0;
  const char* head = lc ? "- ANALYSIS FOR LOAD CASE " : "- ANALYSIS FOR LOAD COMB ";
  const int total = lc ? LOADCASE.NLC : LOADCOMB.NCOMB;
  const FItem items[] = {head,    LOADCASE.ILC, total,  RUNTIM.NTHUSE, RUNTIM.NPROC,
                         pc.IPNT, pc.ILOOP,     w.STEP, w.TCUR,        w.ITERATION};
  // The first five items are common to all forms. Form 0 with the DOF line uses all ten places (5
  // + 2 + 3), and form 2 without it uses six, so n must follow the pieces chosen for fmt.
  FItem sel[10] = {head, LOADCASE.ILC, total, RUNTIM.NTHUSE, RUNTIM.NPROC, 0, 0, 0, 0, 0};
  int n = 5;
  if (point) {
    sel[n++] = items[5];
    sel[n++] = items[6];
  }
  sel[n++] = items[7];
  if (form <= 1) sel[n++] = items[8];
  if (form == 0) sel[n++] = items[9];
  if (stream_open_named(LUNPRG, STR_TEXT) != 0) return;
  write_formatted(LUNPRG, fmt, std::span<const FItem>(sel, static_cast<size_t>(n)));
  stream_close(LUNPRG);
}

void write_dump_tangent(const CapWork& w) {
  write_list_directed(LUNDMP, {});
  write_list_directed(LUNDMP, {w.ITERATION});
  // MIDX turns row i and column j into the position in the flat 6 by 6 array; each record holds
  // one row of K, led by its row number.
  for (int i = 1; i <= 6; ++i)
    write_formatted(LUNDMP, "('SS  ',I1,7E13.5)",
                    {i, w.K[MIDX(i, 1, 6)], w.K[MIDX(i, 2, 6)], w.K[MIDX(i, 3, 6)],
                     w.K[MIDX(i, 4, 6)], w.K[MIDX(i, 5, 6)], w.K[MIDX(i, 6, 6)]});
}

void write_dump_vectors(const CapWork& w) {
  // Pairs each record label with its vector, in the order they are dumped. The vectors are indexed
  // from 1, so element 0 is not written.
  const struct {
    const char* fmt;
    const double* v;
  } recs[] = {{"('DDV  ',7E13.5)", w.dU}, {"('DFV  ',7E13.5)", w.R}, {"('UDV  ',7E13.5)", w.S},
              {"('DV   ',7E13.5)", w.U},  {"('FV   ',7E13.5)", w.P}, {"('RV   ',7E13.5)", w.F}};
  for (const auto& r : recs)
    write_formatted(LUNDMP, r.fmt, {r.v[1], r.v[2], r.v[3], r.v[4], r.v[5], r.v[6]});
}

void warn_singular_cap_matrix() {
  write_formatted(LUNRES, "(5X,'** WARNING **  ','DETERMINANT OF STIFFNESS MATRIX IS ZERO',/)");
  write_formatted(LUNRUN, "(/,/,5X,'** WARNING **  ','DETERMINANT OF STIFFNESS MATRIX IS ZERO',/)");
  stream_flush(LUNRUN);
}

// Turns the error code of an abandoned load into its warning, in both the results and runtime
// files. Codes 1 and 5 have their own texts; every code other than 1, 2 and 5 is reported as a cap
// that did not converge within MAXITF iterations.
void warn_load_abandoned(int iaerr) {
  if (iaerr == 2) return; // the singular-matrix warning has been written
  for (int lun : {LUNRES, LUNRUN}) {
    if (iaerr == 1) {
      write_formatted(lun,
                      "(/,/,5X,'** WARNING **  ','NO CLOSURE ON LATERAL PILE ANALYSIS    ',/)");
    } else if (iaerr == 5) {
      write_formatted(lun,
                      "(/,/,5X,'** WARNING **  ','P-Y CURVES DO NOT EXTEND LENGTH OF PILE(S)',/)");
    } else {
      write_formatted(lun,
                      "(/,/,5X,'** WARNING **  ','PILE CAP DISPL DOES NOT CONVERGE AFTER,',I5,2X,"
                      "'ITERATIONS',/)",
                      {RUNCTL.MAXITF});
    }
  }
  stream_flush(LUNRUN);
}

// Only reports the increment; no status or error code is set here.
void warn_unusable_increment(double dtinc) {
  for (int lun : {LUNRES, LUNRUN})
    write_formatted(lun,
                    "(/,/,5X,'** WARNING **  ','LOAD INCREMENT FACTOR DTINC =',1P,E12.4,"
                    "' IS NOT POSITIVE',/,5X,15X,'THE LOAD IS NOT APPLIED',/)",
                    {dtinc});
  stream_flush(LUNRUN);
}

// The three counts are tested one by one, so several kinds can be reported together. With NFBRG 2,
// NFPUL 0 and NFTOR 1, two blocks are written and 3 * (2 + 0 + 1) = 9 records are copied.
void write_pile_warnings(int& status) {
  AstateRec& a = ASTATE;
  if (a.NFBRG > 0)
    warnsummary("SOME PILES MAY FAIL IN BEARING!", "AXIAL DISPLACEMENT ESTIMATED IS LARGER THAN",
                "MAXIMUM DISPLACEMENT DEFINED", " IN AXIAL LOAD-DISPLACEMENT CURVE",
                " IN BEARING!");
  if (a.NFPUL > 0)
    warnsummary("SOME PILES MAY FAIL IN PULL OUT!", "AXIAL DISPLACEMENT ESTIMATED IS SMALLER THAN",
                "MINIMUM DISPLACEMENT DEFINED", " IN AXIAL LOAD-DISPLACEMENT CURVE",
                " IN PULL OUT!");
  if (a.NFTOR > 0)
    warnsummary("SOME PILES MAY FAIL IN TORSION!", "TORSIONAL ROTATION ESTIMATED IS LARGER/SMALLER",
                "THAN MAXIMUM/MINIMUM ROTATION DEFINED", " IN TORQUE-ROTATION CURVE",
                " IN TORSION!");
  if (a.IAERR != 3) return;

  // Each counted pile has its three records in the file.
  copy_pile_warnings(3L * (static_cast<long>(a.NFBRG) + a.NFPUL + a.NFTOR), status);
}

void copy_pile_warnings(long n, int& status) {
  if (open_solver_file(LUNWRN, STR_READ, status) != 0) return;
  std::string rec;
  for (long k = 0; k < n; ++k) {
    std::string_view line;
    // A file with fewer records than expected ends the copy quietly; what was read so far stays in
    // both reports.
    if (stream_read(LUNWRN, line) != 0) break;
    // Longer records are cut and shorter ones padded with blanks, so that each fills the A256 cell
    // exactly.
    rec.assign(line.substr(0, WRNLEN));
    rec.resize(WRNLEN, ' ');
    write_formatted(LUNRES, "(A256)", {rec});
    write_formatted(LUNRUN, "(A256)", {rec});
  }
  stream_close(LUNWRN);
  // In target-deflection mode this makes finish_target_deflection skip the equivalent-stiffness
  // pass, so the warnings have to be written before that call.
  if (TGTDEF.TDMODE == 1) TGTDEF.TDSTAT = -1;
}

// Item 0 is the point number and the values follow it. A count above 7 is cut to 7 and a negative
// one becomes 0, which leaves the number alone and keeps the writes inside items.
void write_point_record(int lun, int n, const double* v, int count) {
  const char* fmt = lun == LUNFLX ? "(5X,I5,2X,1P,7(G18.8,3X))" : "(5X,I5,1P,2X,7(G18.8,3X))";
  FItem items[8] = {n, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  const int m = std::clamp(count, 0, 7);
  for (int k = 0; k < m; ++k)
    items[k + 1] = FItem(v[k]);
  write_formatted(lun, fmt, std::span<const FItem>(items, static_cast<size_t>(m + 1)));
}

// A point leaves two records in the point results, the load with its displacements and then the
// displacements per unit load, and one in the flexibility points, which repeats the second.
void write_flexibility_point(const CapWork& w, bool ok) {
  const PntctlRec& pc = PNTCTL;
  const int ip = pc.IPNT;
  if (!ok) {
    const double zeros[7] = {};
    double unit[6] = {};
    // A failed point is marked by a negative number and zeros in the point results. The
    // flexibility file keeps the positive number and gets a unit row instead: for IPNT 2 it is 0,
    // 1, 0, 0, 0, 0.
    if (ip >= 1 && ip <= 6) unit[ip - 1] = 1.0;
    write_point_record(LUNPNT, -pc.ILOOP, zeros, 7);
    write_point_record(LUNPNT, -pc.ILOOP, zeros, 6);
    write_point_record(LUNFLX, pc.ILOOP, unit, 6);
    return;
  }
  const double p = ip >= 1 && ip <= 6 ? w.P[ip] : 0.0;
  const double first[7] = {p, w.U[1], w.U[2], w.U[3], w.U[4], w.U[5], w.U[6]};
  write_point_record(LUNPNT, pc.ILOOP, first, 7);
  double per[6];
  // Dividing by the load gives the flexibility: a displacement of 0.02 under a load of 50 becomes
  // 0.0004. A load that counts as zero would blow up the quotient, so the displacement itself is
  // stored.
  for (int k = 0; k < 6; ++k)
    per[k] = std::fabs(p) < ZEROLOAD ? w.U[k + 1] : w.U[k + 1] / p;
  write_point_record(LUNPNT, pc.ILOOP, per, 6);
  write_point_record(LUNFLX, pc.ILOOP, per, 6);
  casestat_record(CS_COMPLETED);
}

bool target_deflection_goes_on(double c) {
  TgtdefRec& t = TGTDEF;
  // Stored before any test, so the computed value is available whether the search goes on or ends.
  t.TDCOMP = c;
  // The deviation is relative to the target; a target of 0 has no relative
  // deviation, and its absolute deviation is compared instead.
  const double e = t.TDTARG != 0.0 ? std::fabs((c - t.TDTARG) / t.TDTARG) : std::fabs(c - t.TDTARG);
  // At the iteration limit the deviation is printed but not tested: the function returns true,
  // TDSTAT stays 1 and the stiffness pass follows at the displacement reached.
  if (t.TDSTAT == 1) {
    write_formatted(
        LUNRUN,
        "(/,5X,'STIFFNESS ESTIMATION, ',' MAX. ITER. REACHED, ',' COMPUTED DEF.: ',F11.4,"
        "' TARGET DEF.: ',F11.4,' ERROR(%): ',F11.4)",
        {c, t.TDTARG, 100.0 * e});
  } else if (t.TDSTAT == 2) {
    write_formatted(
        LUNRUN,
        "(/,5X,'STIFFNESS ESTIMATION, ',' COMPUTED DEF.: ',F11.4,' TARGET DEF.: ',F11.4,"
        "' ERROR(%): ',F11.4)",
        {c, t.TDTARG, 100.0 * e});
    // TDTOL is in percent. With a target of 0.5 and a computed 0.51, e is 0.02: a tolerance of 1
    // fails and records CS_TARGET, while 3 passes. The negated test also sends a NaN deviation
    // down the failing path.
    if (!(e <= t.TDTOL / 100.0)) {
      casestat_record(CS_TARGET);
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
  // Both output arrays are filled before the branches, so the caller gets them whichever pass
  // follows, and before result_pass overwrites w.P.
  for (int k = 1; k <= 6; ++k) {
    PAPP[k] = w.P[k];
    UOUT[k] = w.U[k];
  }
  if (t.TDSTAT <= 0) {
    result_pass(w, status);
    return;
  }
  // A TDDOF outside 1 to 6 names no displacement, so 0 is compared instead of reading outside U.
  // When the comparison returns false nothing more is done here, since it has already recorded the
  // status.
  if (target_deflection_goes_on(t.TDDOF >= 1 && t.TDDOF <= 6 ? w.U[t.TDDOF] : 0.0))
    equivalent_stiffness_pass(w, status);
}

void record_result_outcome(double conv) {
  // The margin keeps a factor that misses 1 only by rounding from being reported as a partial
  // load. A factor of 0.85 gives the warning with 85.00% in both files and the same percentage in
  // the status record.
  if (conv < 1.0 - CONST.EPS14) {
    const double pct = 100.0 * conv;
    for (int lun : {LUNRES, LUNSUM})
      write_formatted(
          lun,
          "(/,5X,'** WARNING **  ','  TARNO COULD NOT GET SOLUTION FOR 100% OF THE LOAD',/,5X,"
          "'               ','  RESULTS ARE FOR ',F8.2,'% OF THE TOTAL LOAD',/)",
          {pct});
    casestat_record(CS_PARTIAL, pct);
  } else {
    casestat_record(CS_COMPLETED);
  }
}

void equivalent_stiffness_pass(CapWork& w, int& status) {
  run_equivalent_stiffness_pass(w, 6, passeval, status);
}

// The evaluation comes in as a function so that solvers of different size can share this pass; n
// sets both the extent of the matrix printed and the indexing of KC, so it must match the size KC
// was stored with.
void run_equivalent_stiffness_pass(CapWork& w, int n, void (*eval)(CapWork& w, int& status),
                                   int& status) {
  write_formatted(LUNEQS, "(5X,'* EQV. STIFFNESS MATRIX AT ORIGIN *')");
  for (int i = 1; i <= n; ++i) {
    OUTBLANK(LUNEQS, 5);
    for (int j = 1; j <= n; ++j)
      OUTREAL(LUNEQS, 19, 5, w.KC[MIDX(i, j, n)]);
    OUTEOL(LUNEQS);
  }
  // KFLAG is set before the evaluation, which runs under it, and goes back to 0 only once the pass
  // is complete. If the evaluation fails, no completed status is recorded.
  ASTATE.KFLAG = 2;
  eval(w, status);
  if (status != 0) return;
  ENVCTL.IPRCUR = RUNCTL.IPRINT;
  ENVCTL.NPRCUR = RUNCTL.NPREV;
  // The writer of the equivalent pile stiffnesses comes with the pile-cap
  // stiffness estimation; the pass stores them (EQSTIF) for it.
  ASTATE.KFLAG = 0;
  casestat_record(CS_COMPLETED);
}

void result_pass(CapWork& w, int& status) {
  // The reported load is the whole load times the last converged factor, so that it belongs to the
  // displacements beside it: 1000 at a factor of 0.85 is reported as 850. This overwrites P, and
  // the tables and ENVCAP below all use the new values.
  for (int k = 1; k <= 6; ++k)
    w.P[k] = w.P0[k] * w.CONV;
  const double* P = w.P;
  const double* U = w.U;

  write_formatted(LUNTSM, "(/,5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
  write_formatted(LUNRES, "(/,/,/,5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
  originblocks(LUNRES, P, U);
  write_formatted(LUNRES, "(/,/,10X,'NUMBER OF GLOBAL ITERATIONS = ',I4)", {w.ITERATION});
  write_formatted(LUNRUN, "(/,10X,'NUMBER OF GLOBAL ITERATIONS = ',I4,/)", {w.ITERATION});
  stream_flush(LUNRUN);
  summaryblocks(P, U);
  write_formatted(LUNSUM, "(/,/,/,5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
  originblocks(LUNSUM, P, U);
  compactblocks(P, U);
  ENVCAP(P, U);

  // Written at this point, a partial-load warning stands after TABLE L and ahead of the TABLE M
  // heading in the results and summary files.
  record_result_outcome(w.CONV);

  ASTATE.KFLAG = 1;
  if (RUNCTL.IPRINT > 0) {
    for (int lun : {LUNRES, LUNSUM})
      write_formatted(lun, "(/,/,/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
    write_formatted(LUNTSM, "(/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
  }
  passeval(w, status);
  // After a failed evaluation the pile tables are not written and the solve is not counted in
  // NENV.
  if (status != 0) return;
  // The print controls are copied from the run settings before ENVEWR is called, as in the
  // equivalent-stiffness pass.
  ENVCTL.IPRCUR = RUNCTL.IPRINT;
  ENVCTL.NPRCUR = RUNCTL.NPREV;
  ENVEWR(0, 0, status);
  // Only a solve with IPMODE 0 raises the count; solves made in any other mode leave NENV as it
  // was.
  if (PNTCTL.IPMODE == 0) ++ENVCTL.NENV;
  ASTATE.KFLAG = 0;
}
