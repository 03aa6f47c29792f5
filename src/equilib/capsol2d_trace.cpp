// The trace of the two-dimensional cap solver's load stepping: the
// progress messages of each iteration, the solver dump records of the
// tangent and the iteration's vectors, and the summary and copy of the pile
// warnings. Called by CAPSOL2D; the runtime lines and the warnings of the
// stepping are those of the three-dimensional solver (capsol_trace.h).
#include "equilib/capsol2d.h"

#include "base/numeric.h"
#include "equilib/capsol_trace.h"
#include "records/loads.h"
#include "records/pntctl.h"
#include "records/runstate.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <algorithm>
#include <cmath>

namespace {

double kc(const CapWork& w, int i, int j) {
  return w.KC[MIDX(i, j, 3)];
}

// Three values of a vector in a 7E18.10 record after its name.
void dumpvec(const char* fmt, const double* v) {
  write_formatted(LUNDMP, fmt, {v[1], v[2], v[3]});
}

} // namespace

void write_progress_2d(const CapWork& w) {
  const PntctlRec& pc = PNTCTL;
  const bool plain = pc.NPOINT == 1 || pc.IPNT == pc.NPOINT;
  const bool point = !plain && TGTDEF.TDMODE == 1;
  const char* fmt = plain ? "(A,I3,'/',I3,' (',I2,'/',I2,' proc.)',/,' STEP:',I5,' TCUR:',F10.4,"
                            "' ITERATION:',I5,/)"
                    : point
                        ? "(A,I3,'/',I3,' (',I2,'/',I2,' proc.)',/,' POINT:',I3,'/',I3,' STEP:',I5,"
                          "' TCUR:',F9.3,' ITERATION:',I5,/)"
                        : "(A,I3,'/',I3,' (',I2,'/',I2,' proc.)',/,' DOF:',I3,'/',I3,' STEP:',I5,"
                          "' TCUR:',F10.4,' ITERATION:',I5,/)";
  const bool lc = w.kind == 0;
  const char* head = lc ? "- ANALYSIS FOR LOAD CASE " : "- ANALYSIS FOR LOAD COMB ";
  const int total = lc ? LOADCASE.NLC : LOADCOMB.NCOMB;
  const RuntimRec& r = RUNTIM;
  if (stream_open_named(LUNPRG, STR_TEXT) != 0) return;
  if (plain) {
    write_formatted(LUNPRG, fmt,
                    {head, LOADCASE.ILC, total, r.NTHUSE, r.NPROC, w.STEP, w.TCUR, w.ITERATION});
  } else {
    write_formatted(LUNPRG, fmt,
                    {head, LOADCASE.ILC, total, r.NTHUSE, r.NPROC, pc.IPNT, pc.ILOOP, w.STEP,
                     w.TCUR, w.ITERATION});
  }
  stream_close(LUNPRG);
}

void write_dump_iteration_2d(const CapWork& w) {
  write_list_directed(LUNDMP, {});
  write_list_directed(LUNDMP, {w.ITERATION});
}

void write_dump_tangent_2d(const CapWork& w) {
  for (int i = 1; i <= 3; ++i)
    write_formatted(LUNDMP, "('SS  ',I1,7E18.10)", {i, kc(w, i, 1), kc(w, i, 2), kc(w, i, 3)});
}

void write_dump_vectors_2d(const CapWork& w) {
  dumpvec("('DDV  ',7E18.10)", w.dU);
  dumpvec("('DFV  ',7E18.10)", w.R);
  dumpvec("('UDV  ',7E18.10)", w.S);
  dumpvec("('DV   ',7E18.10)", w.U);
  dumpvec("('FV   ',7E18.10)", w.P);
  dumpvec("('RV   ',7E18.10)", w.F);
}

// The pile warnings of the last base evaluation: a summary per counter
// above 0 and the copy of the pile warnings file (its first three records
// per counted pile, or up to its end when it holds fewer); IAERR = 3.
void write_pile_warnings_2d(int& status) {
  AstateRec& a = ASTATE;
  struct Part {
    int count;
    const char *fail, *cmp, *end;
  } const parts[] = {
      {a.NFBRG, "SOME PILES, MAY FAIL IN BEARING!", "LARGER", "MAXIMUM"},
      {a.NFPUL, "SOME PILES, MAY FAIL IN PULL OUT!", "SMALLER", "MINIMUM"},
  };
  for (const Part& p : parts) {
    if (p.count <= 0) continue;
    write_formatted(
        LUNRES,
        "(/,5X,'** WARNING **  ',A,/,5X,15X,'AXIAL DISPLACEMENT ESTIMATED IS ',A,' THAN',/,5X,"
        "15X,A,' DISPLACEMENT DEFINED',' IN LOAD-SETTLEMENT CURVE')",
        {p.fail, p.cmp, p.end});
    write_formatted(LUNRUN, "(/,5X,'** WARNING **  ',A)", {p.fail});
    a.IAERR = 3;
  }
  if (a.NFBRG <= 0 && a.NFPUL <= 0) return;
  copy_pile_warnings(3L * (static_cast<long>(std::max(a.NFBRG, 0)) + std::max(a.NFPUL, 0)), status);
}
