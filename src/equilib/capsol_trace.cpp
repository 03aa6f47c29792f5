// The trace of the three-dimensional cap solver's load stepping: the
// runtime lines of each step and iteration, the progress messages, the
// solver dump records of the tangent and the iteration's vectors, the
// warnings of the stepping, the summary and copy of the pile warnings, and
// the opening of the solver's working files. Called by CAPSOL, the load step
// bookkeeping and (the shared pieces) CAPSOL2D.
#include "equilib/capsol_trace.h"

#include "base/numeric.h"
#include "base/platform.h"
#include "equilib/capfree.h"
#include "records/files.h"
#include "records/input.h"
#include "records/pntctl.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "textout/fatal.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

namespace {

// Width of a record of the pile warnings file.
constexpr int WRNLEN = 256;

// One part of the pile warnings summary: the results-file block, and the
// runtime line, short or (curves extended) "REACHED MAXIMUM".
void warnsummary(const char* fail, const char* line2, const char* line3, const char* tail,
                 const char* reached) {
  write_formatted(LUNRES, "(/,5X,'** WARNING **  ',A,/,5X,15X,A,/,5X,15X,A,A)",
                  {fail, line2, line3, tail});
  if (OPTIONS.IEXTLS == 1) {
    write_formatted(LUNRUN, "(/,5X,'** WARNING **  ','SOME PILES REACHED MAXIMUM',A)", {reached});
  } else {
    write_formatted(LUNRUN, "(/,5X,'** WARNING **  ',A)", {fail});
  }
  // IAERR doubles as the signal to write_pile_warnings that at least one summary was written,
  // which is what makes it go on to copy the warnings file.
  ASTATE.IAERR = 3;
}

} // namespace

// On success status is left as it came in and 0 is returned, so a caller can test the return value
// alone. On failure the message names the file through its record in the names table.
int open_solver_file(int lun, int mode, int& status) {
  if (stream_open_named(lun, mode) == 0) return 0;
  const int r = names_record(lun);
  std::string name = "FILE: ";
  // Records count from 1 while NAMES counts from 0. A unit without a record (r of 0 or less)
  // leaves the name blank after "FILE: " instead of reading outside the table.
  if (r > 0) name.append(trim_right(std::string_view(FNAMES.NAMES[r - 1], LNAME)));
  write_fatal_message(status, IRS_FILE,
                      {"A WORKING FILE OF THE ANALYSIS CANNOT BE OPENED", name,
                       "RECORD " + std::to_string(r) + " OF Names.dat"});
  // The fallback to IRS_FILE means that a failed open never returns 0, even if status is still 0
  // here.
  return status == 0 ? IRS_FILE : status;
}

int open_pile_warnings(int& status) {
  const int r = open_solver_file(LUNWRN, STR_TEXT, status);
  if (r == 0) stream_empty(LUNWRN);
  return r;
}

void write_iterations_heading() {
  write_formatted(LUNRUN, "(/,'     GLOBAL ITERATIONS')");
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
  // The largest components are printed only under the IALTOL 1 setting; otherwise the iteration
  // ends with the two norm lines.
  if (RUNCTL.IALTOL == 1)
    write_formatted(LUNRUN, "(5X,'          ',4X,'- MaxDsp ',E13.5,', MaxRot ',E13.5)",
                    {w.MaxDsp, w.MaxRot});
}

// The format text and the value list are built separately from the same two conditions, point and
// form. A field added to one must be added to the other at the same place, or the values after it
// land under the wrong labels.
void write_progress(const CapWork& w, int form) {
  const PntctlRec& pc = PNTCTL;
  // The DOF pair is shown for each point but the last: with NPOINT 5, points 1 to 4 carry it and
  // point 5 is reported like a plain solve.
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
  const bool lc = w.kind == 0;
  const char* head = lc ? "- ANALYSIS FOR LOAD CASE " : "- ANALYSIS FOR LOAD COMB ";
  const int total = lc ? LOADCASE.NLC : LOADCOMB.NCOMB;
  const FItem items[] = {head,    LOADCASE.ILC, total,  RUNTIM.NTHUSE, RUNTIM.NPROC,
                         pc.IPNT, pc.ILOOP,     w.STEP, w.TCUR,        w.ITERATION};
  // The first five values are common to all forms; the zeros are only room for up to five more,
  // and n counts how many entries are really handed over.
  FItem sel[10] = {head, LOADCASE.ILC, total, RUNTIM.NTHUSE, RUNTIM.NPROC, 0, 0, 0, 0, 0};
  int n = 5;
  if (point) {
    sel[n++] = items[5];
    sel[n++] = items[6];
  }
  sel[n++] = items[7];
  // Form 0 takes step, factor and iteration, form 1 step and factor, form 2 the step alone. Form 0
  // with the DOF pair gives 5 + 2 + 3 = 10 values, which fills sel exactly; form 2 without it
  // gives 6.
  if (form <= 1) sel[n++] = items[8];
  if (form == 0) sel[n++] = items[9];
  // A progress file that cannot be opened only loses this message: no status is set and the solve
  // goes on.
  if (stream_open_named(LUNPRG, STR_TEXT) != 0) return;
  write_formatted(LUNPRG, fmt, std::span<const FItem>(sel, static_cast<size_t>(n)));
  stream_close(LUNPRG);
}

// K is later inverted in place, so this has to run before the inversion for the rows to be those
// of the tangent.
void write_dump_tangent(const CapWork& w) {
  write_list_directed(LUNDMP, {});
  write_list_directed(LUNDMP, {w.ITERATION});
  for (int i = 1; i <= 6; ++i)
    write_formatted(LUNDMP, "('SS  ',I1,7E13.5)",
                    {i, w.K[MIDX(i, 1, 6)], w.K[MIDX(i, 2, 6)], w.K[MIDX(i, 3, 6)],
                     w.K[MIDX(i, 4, 6)], w.K[MIDX(i, 5, 6)], w.K[MIDX(i, 6, 6)]});
}

void write_dump_vectors(const CapWork& w) {
  // The labels do not follow the member names: DFV is the residual R, FV the applied load P, and
  // RV the cap force vector F, not the residual.
  const struct {
    const char* fmt;
    const double* v;
  } recs[] = {{"('DDV  ',7E13.5)", w.dU}, {"('DFV  ',7E13.5)", w.R}, {"('UDV  ',7E13.5)", w.S},
              {"('DV   ',7E13.5)", w.U},  {"('FV   ',7E13.5)", w.P}, {"('RV   ',7E13.5)", w.F}};
  for (const auto& r : recs)
    write_formatted(LUNDMP, r.fmt, {r.v[1], r.v[2], r.v[3], r.v[4], r.v[5], r.v[6]});
}

void note_cap_matrix(CapWork& w, const CapMatrix& inv, int nf) {
  // Once an attempt has recorded a finding, later matrices are ignored, so the counters and cause
  // stored below stay those of the same evaluation.
  if (w.nostiff != 0) return;
  w.nostiff = inv.without_stiffness(nf);
  if (w.nostiff == 0) {
    // held only ever goes from false to true here, so a later singular matrix can still be told
    // from one that lacked stiffness from the start.
    w.held = w.held || inv.m > 0;
    return;
  }
  const AstateRec& a = ASTATE;
  // The counters are read as they stand now, so the call belongs after the iteration's force
  // evaluation and before the next one changes them.
  w.pastaxial = a.NFBRG > 0 || a.NFPUL > 0;
  // With three freedoms the torsion counter is disregarded.
  w.pasttorsion = nf == 6 && a.NFTOR > 0;
  w.cause = singular_cause(w.nostiff, nf, w.pastaxial, w.pasttorsion, w.held);
}

void warn_singular_cap_matrix(const CapWork& w, int nf) {
  // The system text, then a line per finding under it: the freedoms
  // without stiffness and the likely cause, when one fits.
  std::string fmt = "(5X,'** WARNING **  ','DETERMINANT OF STIFFNESS MATRIX IS ZERO'";
  const std::string names = std::string(SINGULAR_FREEDOMS) + cap_freedom_names(w.nostiff, nf);
  const char* cause = singular_cause_line(w.cause, w.pastaxial, w.pasttorsion);
  // The empty text merely fills the second slot when there is no cause; n is then 1 at most, so it
  // is not printed.
  const FItem lines[2] = {names, cause != nullptr ? cause : ""};
  size_t n = 0;
  if (w.nostiff != 0) n = cause != nullptr ? 2 : 1;
  for (size_t k = 0; k < n; ++k)
    fmt += ",/,5X,15X,A";
  fmt += ",/)";
  write_formatted(LUNRES, fmt, std::span<const FItem>(lines, n));
  // Dropping the opening bracket lets two line feeds be put in front: "(5X,..." becomes
  // "(/,/,5X,...". The results file gets the same text without them.
  write_formatted(LUNRUN, "(/,/," + fmt.substr(1), std::span<const FItem>(lines, n));
  stream_flush(LUNRUN);
}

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
      // Every cause other than 1, 2 and 5 ends up here, and the number printed is the iteration
      // limit MAXITF, not the iterations actually made.
      write_formatted(lun,
                      "(/,/,5X,'** WARNING **  ','PILE CAP DISPL DOES NOT CONVERGE AFTER,',I5,2X,"
                      "'ITERATIONS',/)",
                      {RUNCTL.MAXITF});
    }
  }
  stream_flush(LUNRUN);
}

void warn_unusable_increment(double dtinc) {
  for (int lun : {LUNRES, LUNRUN})
    write_formatted(lun,
                    "(/,/,5X,'** WARNING **  ','LOAD INCREMENT FACTOR DTINC =',1P,E12.4,"
                    "' IS NOT POSITIVE',/,5X,15X,'THE LOAD IS NOT APPLIED',/)",
                    {dtinc});
  stream_flush(LUNRUN);
}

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
  // With bearing 2, pull-out 0 and torsion 1 the copy below asks for 3 x 3 = 9 records.
  if (a.IAERR != 3) return;
  // Each counted pile has its three records in the file.
  copy_pile_warnings(3L * (static_cast<long>(a.NFBRG) + a.NFPUL + a.NFTOR), status);
}

void copy_pile_warnings(long n, int& status) {
  if (open_solver_file(LUNWRN, STR_READ, status) != 0) return;
  std::string rec;
  for (long k = 0; k < n; ++k) {
    std::string_view line;
    if (stream_read(LUNWRN, line) != 0) break;
    rec.assign(line.substr(0, WRNLEN));
    // Shorter records are padded with blanks and longer ones were cut above, so an 80-character
    // record gains 176 blanks.
    rec.resize(WRNLEN, ' ');
    write_formatted(LUNRES, "(A256)", {rec});
    write_formatted(LUNRUN, "(A256)", {rec});
  }
  stream_close(LUNWRN);
  // An estimation point whose piles pass the ends of their curves is not
  // estimated (-3: its solve went through, its state is no design state).
  if (TGTDEF.TDMODE == 1) TGTDEF.TDSTAT = -3;
}
