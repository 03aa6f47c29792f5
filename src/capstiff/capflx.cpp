// Flexibility points and the cap stiffness from them (see capflx.h). The two
// bodies FLXSTF2D and FLXSTF are one routine here with the layouts of each;
// they differ in their layouts and in the order of their per-level steps.
#include "capstiff/capflx.h"

#include "capstiff/captstf.h"
#include "capstiff/cstfhdr.h"
#include "capstiff/pointrec.h"
#include "base/convert.h"
#include "equilib/capsol_passes.h"
#include "equilib/capsol_trace.h"
#include "report/casestat.h"
#include "base/numeric.h"
#include "textout/cells.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// 1e-12 as a float: below it a degree of freedom carries no applied force.
constexpr double ZEROFORCE = 9.999999960041972e-13;

const char* const caption_dash = "-";
const char* const caption_slash = "/";

// The name of degree of freedom j in the two models.
const char* dofname(int j, int ndim) {
  static const char* const names[] = {"",         "FORCE X",  "FORCE Y", "FORCE Z",
                                      "MOMENT X", "MOMENT Y", "MOMENT Z"};
  if (ndim == 2 && j == 3) return "MOMENT Z";
  return j >= 1 && j <= 6 ? names[j] : "";
}

// The per-level work of the stiffness computation.
struct Level {
  double D[37];       // the flexibility matrix, then the stiffness matrix
  bool flag[7];       // not estimated
  int nflag;          // how many
  const char* lab[7]; // their labels, in order
};

const char* const LABELS[] = {"", "K11", "K22", "K33", "K44", "K55", "K66"};

// The DOF header line of the full form.
void dofheader(int lun, bool two, int ndof) {
  const FItem dofs[6] = {1, 2, 3, 4, 5, 6};
  const std::span<const FItem> it(dofs, static_cast<size_t>(ndof));
  write_formatted(lun, two ? "(5X,' DOF ',4X,3(I9,9X))" : "(2X,'  DOF',6(I11,4X))", it);
}

// The label header line of the diagonal form: K11, K22, ...
void labelheader(int lun, bool two, int ndof) {
  FItem lab[12] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
  const std::span<const FItem> it(lab, static_cast<size_t>(2 * ndof));
  write_formatted(lun, two ? "(5X,'     ',3X,3(7X,'K',I1,I1,8X))" : "(2X,5X,6(9X,'K',I1,I1,3X))",
                  it);
}

// Step 4: the units of the printed stiffnesses, to one file.
void units(int lun, bool two, bool diag, int ndof) {
  const auto f = caption_text(UCAPS.UOFRC3), l = caption_text(UCAPS.ULEN2),
             rad = caption_text(UCAPS.URAD);
  write_formatted(lun, "(/,4X,'UNITS')");
  if (diag) {
    labelheader(lun, two, ndof);
    if (two) {
      write_formatted(
          lun, "(18X,A3,A1,A2,12X,A3,A1,A2,10X,A3,A1,A2,A1,A3)",
          {f, caption_slash, l, f, caption_slash, l, f, caption_dash, l, caption_slash, rad});
    } else {
      write_formatted(lun,
                      "(11X,3X,2(A3,A1,A2,9X),A3,A1,A2,7X,2(A3,A1,A2,A1,A3,5X),A3,A1,A2,A1,A3)",
                      {f,
                       caption_slash,
                       l,
                       f,
                       caption_slash,
                       l,
                       f,
                       caption_slash,
                       l,
                       f,
                       caption_dash,
                       l,
                       caption_slash,
                       rad,
                       f,
                       caption_dash,
                       l,
                       caption_slash,
                       rad,
                       f,
                       caption_dash,
                       l,
                       caption_slash,
                       rad});
    }
    return;
  }
  if (!two) {
    unitrows6(lun);
    return;
  }
  dofheader(lun, two, ndof);
  for (int i = 1; i <= 2; ++i)
    write_formatted(lun, "(5X,I5,4X,4X,A3,A1,A2,12X,A3,A1,A2,13X,A3,A1,A3)",
                    {i, f, caption_slash, l, f, caption_slash, l, f, caption_slash, rad});
  write_formatted(lun, "(5X,I5,4X,6X,A3,15X,A3,11X,A3,A1,A2,A1,A3)",
                  {3, f, f, f, caption_dash, l, caption_slash, rad});
}

double kat(const Level& v, int i, int j) {
  return v.D[MIDX(i, j, 6)];
}

// One line of step 6.6, values through TOKIPS: row i of the full form, or
// the diagonal (i = 0).
void printrow(int lun, bool two, int i, int ndof, const Level& v) {
  if (i == 0) {
    if (two) {
      write_formatted(lun, "(5X,5X,2X,\\)");
      OUTBLANK(lun, 12);
    } else {
      OUTBLANK(lun, 7);
    }
  } else if (two) {
    write_formatted(lun, "(5X,I5,2X,\\)", {i});
    OUTBLANK(lun, 2);
  } else {
    OUTBLANK(lun, 2);
    OUTINT(lun, 5, i);
  }
  for (int j = 1; j <= ndof; ++j) {
    OUTREAL(lun, two ? 14 : 15, 5, TOKIPS(i == 0 ? kat(v, j, j) : kat(v, i, j)));
    if (two) OUTBLANK(lun, 4);
  }
  OUTEOL(lun);
}

// Step 6.6: every header and row goes to the results file and then to the
// summary file.
void printboth(bool two, bool diag, int ndof, const Level& v) {
  for (int lun : {LUNRES, LUNSUM}) {
    if (diag) {
      labelheader(lun, two, ndof);
    } else {
      dofheader(lun, two, ndof);
    }
  }
  const int first = diag ? 0 : 1, last = diag ? 0 : ndof;
  for (int i = first; i <= last; ++i)
    for (int lun : {LUNRES, LUNSUM})
      printrow(lun, two, i, ndof, v);
}

// Step 6.7: the components that were not estimated, to one file. In the
// full form the other terms come from a flexibility matrix whose columns of
// these freedoms are unit columns: they are the matrix of the cap with these
// freedoms free and unloaded (the full matrix condensed), and the rows of
// these freedoms hold no stiffnesses; the warning says so. (The diagonal
// form's terms, 1 / S(j, j), depend on their own column alone.)
void notestimated(int lun, const Level& v, bool diag, int ndof) {
  FItem items[12] = {"", "", "", "", "", "", "", "", "", "", "", ""};
  for (int k = 0; k < v.nflag && k < 6; ++k) {
    items[2 * k] = v.lab[k];
    items[2 * k + 1] = k + 1 == v.nflag ? "  " : ", ";
  }
  const int n = std::min(v.nflag, 6);
  write_formatted(lun, "(/,5X,'WARNING : STIFFNESS VALUES FOR COMPONENT(S): ',6(A3,A2))",
                  std::span<const FItem>(items, static_cast<size_t>(2 * n)));
  write_formatted(lun, "(5X,'WERE NOT ESTIMATED SINCE THERE WAS ','NO CONVERGENCE ON PILE CAP ',"
                       "'OR APPLIED FORCE AT CAP IS ZERO')");
  if (diag || v.nflag >= ndof) {
    write_formatted(lun, "(5X,'VALUE OF 1.0 IS PRINTED FOR THE STIFFNESS(ES)',/)");
    return;
  }
  write_formatted(lun, "(5X,'VALUE OF 1.0 IS PRINTED FOR THE STIFFNESS(ES)')");
  write_formatted(lun, "(5X,'THE OTHER TERMS ARE THOSE OF THE CAP WITH THESE FREEDOMS FREE AND "
                       "UNLOADED,',/,5X,'NOT THOSE OF THE FULL MATRIX; THE ROWS OF THESE FREEDOMS "
                       "HOLD NO STIFFNESSES',/)");
}

// Step 6.2: the flexibility matrix of level lev from the open file. A
// record that is missing or cannot be read is taken as a failed solve.
void readlevel(int lev, int nlev, int ndof, bool diag, Level& v) {
  std::fill(v.D, v.D + 37, 0.0);
  v.nflag = 0;
  for (int j = 1; j <= ndof; ++j) {
    double V[8] = {};
    V[j] = 1.0;
    bool ok = true;
    for (int k = 1; k <= lev; ++k) {
      int n = 0;
      double w[8] = {};
      ok = readpointrec(LUNFLX, n, w, ndof);
      if (ok) std::copy(w, w + 8, V);
    }
    if (!ok) {
      std::fill(V, V + 8, 0.0);
      V[j] = 1.0;
    }
    v.flag[j] = V[j] == 1.0;
    if (v.flag[j]) v.lab[v.nflag++] = LABELS[j];
    if (diag) {
      v.D[MIDX(j, j, 6)] = V[j];
    } else {
      for (int k = 1; k <= ndof; ++k)
        v.D[MIDX(k, j, 6)] = V[k];
    }
    int n = 0;
    double w[8];
    for (int k = lev + 1; k <= nlev; ++k)
      readpointrec(LUNFLX, n, w, ndof);
  }
}

void flxstf(bool two, int ifsop3, int ifsop4, int nlev, int ndof, const double* fsval,
            int& status) {
  if (ifsop3 != 1 || status != 0) return;
  ndof = std::clamp(ndof, 1, 6);
  const bool diag = ifsop4 == 1;
  for (int lun : {LUNRES, LUNSUM})
    write_formatted(lun, "(/,/,5X,'* PILE CAP STIFFNESS ESTIMATION *')");
  for (int lun : {LUNCMP, LUNRUN})
    write_formatted(lun, "(5X,'* PILE CAP STIFFNESS ESTIMATION *')");
  stream_flush(LUNRUN);
  stream_close(LUNFLX);
  units(LUNRES, two, diag, ndof);
  units(LUNSUM, two, diag, ndof);

  const bool kips = TOKIPS(1.0) < 0.1;
  for (int lev = 1; lev <= nlev; ++lev) {
    if (open_solver_file(LUNFLX, STR_READ, status) != 0) return;
    Level v{};
    readlevel(lev, nlev, ndof, diag, v);
    stream_close(LUNFLX);
    int singular = 0;
    GJINV(v.D, ndof, 6, singular);
    if (singular != 0) {
      write_formatted(
          LUNRUN,
          "(/,5X,'** WARNING **  ','THE FLEXIBILITY MATRIX OF LEVEL',I5,' IS SINGULAR',/,5X,"
          "15X,'ITS STIFFNESS MATRIX IS PRINTED AS THE INVERSION LEFT IT')",
          {lev});
      stream_flush(LUNRUN);
    }
    for (int lun : {LUNRES, LUNSUM})
      write_formatted(lun, "(/,4X,'   N:',I5,'  FACTOR :',F10.4)", {lev, fsval[lev]});
    write_formatted(LUNCMP, "(4X,'   N:',I5,'  FACTOR :',F10.4)", {lev, fsval[lev]});
    if (!two) compactk(ndof, v.D);
    // A flagged degree of freedom has K(j, j) = 1.0, which is to print as
    // 1.0 in a report in kips.
    if (kips)
      for (int j = 1; j <= ndof; ++j)
        if (v.flag[j]) v.D[MIDX(j, j, 6)] *= 1000.0;
    printboth(two, diag, ndof, v);
    if (v.nflag > 0) {
      notestimated(LUNSUM, v, diag, ndof);
      notestimated(LUNRES, v, diag, ndof);
    }
    if (two) compactk(ndof, v.D);
  }
}

} // namespace

void PNTDOF(int j, int ndim, int nlev, int ndof, const double* P, int& skip) {
  skip = 0;
  const char* name = dofname(j, ndim);
  for (int lun : {LUNRES, LUNSUM})
    write_formatted(lun, "(/,5X,'DOF   : ',I1,' (',A,')')", {j, name});
  write_formatted(LUNCMP, "(5X,'CAP FLEX., ',I1,', ',A)", {j, name});
  if (j >= 1 && j <= ndof && std::fabs(P[j]) >= ZEROFORCE) return;

  for (int lun : {LUNRES, LUNSUM})
    write_formatted(lun, "(/,A,A)",
                    {"             DOF NOT CONSIDERED", " SINCE APPLIED FORCE AT CAP IS ZERO"});
  for (int i = 1; i <= nlev; ++i) {
    casestat_flexibility_point(j, i);
    casestat_record(CS_SKIPPED);
  }
  double unit[7] = {};
  if (j >= 1 && j <= 6) unit[j - 1] = 1.0;
  for (int i = 1; i <= nlev; ++i) {
    write_point_record(LUNFLX, i, unit, ndof);
    write_formatted(LUNCMP, "(5X,I5,2X,\\)", {-i});
    OUTBLANK(LUNCMP, 2);
    OUTREAL(LUNCMP, 18, 8, 0.0);
    OUTEOL(LUNCMP);
  }
  skip = 1;
}

void CAPFLX(int ifsop3, int ifsop4, int nlev, int ndof, int lda, const double* fsval, int& status) {
  if (ndof == 3) {
    FLXSTF2D(ifsop3, ifsop4, nlev, ndof, lda, fsval, status);
  } else {
    FLXSTF(ifsop3, ifsop4, nlev, ndof, lda, fsval, status);
  }
}

void FLXSTF(int ifsop3, int ifsop4, int nlev, int ndof, int /*lda*/, const double* fsval,
            int& status) {
  flxstf(false, ifsop3, ifsop4, nlev, ndof, fsval, status);
}

void FLXSTF2D(int ifsop3, int ifsop4, int nlev, int ndof, int /*lda*/, const double* fsval,
              int& status) {
  flxstf(true, ifsop3, ifsop4, nlev, ndof, fsval, status);
}
