// Result lines of a point of the pile-cap stiffness estimation: the load
// factor, the target and computed displacements and the cap's load and
// displacement at the origin (see pntwr.h). Called by CAPTSTF.
#include "capstiff/pntwr.h"

#include "base/convert.h"
#include "textout/cells.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"

#include <cmath>
#include <limits>

namespace {

// The integer part of a trailer value; a value beyond the integers (or not a
// number) names no degree of freedom.
int truncint(double x) {
  if (!(std::fabs(x) < static_cast<double>(std::numeric_limits<int>::max()))) return 0;
  return static_cast<int>(x);
}

// The LOAD and DISP lines of the output results and summary files.
void loaddisp(int lun, int n, const double* A, const double* U) {
  write_formatted(lun, "(2X,' LOAD',\\)");
  for (int i = 1; i <= n; ++i)
    OUTREAL(lun, 15, 5, TOKIPS(A[i]));
  OUTEOL(lun);
  write_formatted(lun, "(2X,' DISP',\\)");
  for (int i = 1; i <= n; ++i)
    OUTREAL(lun, 15, 5, U[i]);
  OUTEOL(lun);
}

// One line of n values of the compact results file, in internal units.
void compactrow(int n, const double* v) {
  OUTBLANK(LUNCMP, 7);
  for (int i = 1; i <= n; ++i) {
    OUTREAL(LUNCMP, 18, 8, v[i]);
    OUTBLANK(LUNCMP, 5);
  }
  OUTEOL(LUNCMP);
}

} // namespace

void TGTWR(int lun, int nlev, int ndim, double tdcomp, double tdtarg, const double* fsval) {
  if (fsval[nlev + 1] == 0.0) return;
  const int code = truncint(fsval[nlev + 2]);
  struct Dof {
    const char* text;
    bool len;
  };
  static const Dof dofs[] = {
      {"  DISPLACEMENT X,", true},  {"  DISPLACEMENT Y,", true},  {"  DISPLACEMENT Z,", true},
      {"      ROTATION X,", false}, {"      ROTATION Y,", false}, {"      ROTATION Z,", false},
  };
  const auto len2 = caption_text(UCAPS.ULEN2);
  if (code >= 1 && code <= 6) {
    // Two dimensions: degree of freedom 3 is the rotation about Z.
    const Dof& d = ndim == 2 && code == 3 ? dofs[5] : dofs[code - 1];
    write_formatted(lun, "(5X,A,'  TARGET =',\\)", {d.text});
    OUTREAL(lun, 13, 5, tdtarg);
    if (d.len) write_formatted(lun, "(' ',A2,\\)", {len2});
  }
  write_formatted(lun, "(' , COMPUTED =',\\)");
  OUTREAL(lun, 13, 5, tdcomp);
  if (code < 3 || (code == 3 && ndim == 3)) write_formatted(lun, "(' ',A2,\\)", {len2});
  OUTEOL(lun);
}

void write_unestimated_point(int nlev, int ndim, int point, double factor, int state, double tdcomp,
                             double tdtarg, const double* fsval) {
  const bool notreached = state == -2;
  const char* why = notreached    ? "THE TARGET DEFLECTION WAS NOT REACHED"
                    : state == -3 ? "SOME PILES MAY FAIL AT ITS LOAD"
                                  : "ITS SOLVE FAILED";
  write_formatted(LUNSUM, "(/,4X,'   N:',I5,'  FACTOR :',F10.4)", {point, factor});
  for (int lun : {LUNRES, LUNSUM}) {
    write_formatted(lun, "(/,5X,'** WARNING **  ','NO STIFFNESS ESTIMATED AT THIS POINT: ',A)",
                    {why});
    if (notreached) TGTWR(lun, nlev, ndim, tdcomp, tdtarg, fsval);
  }
  write_formatted(LUNRUN,
                  "(/,5X,'** WARNING **  ','STIFFNESS ESTIMATION, POINT ',I4,"
                  "': NO STIFFNESS ESTIMATED, ',A)",
                  {point, why});
  stream_flush(LUNRUN);
  write_formatted(LUNCMP, "(4X,'   -1','   N:',I5,'  FACTOR :',F10.4)", {point, factor});
}

void PNTWR(int nlev, int ndim, int point, double factor, double tdcomp, double tdtarg,
           const double* fsval, const double* A, const double* U) {
  const int n = ndim == 2 ? 3 : 6;
  write_formatted(LUNSUM, "(/,4X,'   N:',I5,'  FACTOR :',F10.4)", {point, factor});
  write_formatted(LUNCMP, "(4X,'    1','   N:',I5,'  FACTOR :',F10.4)", {point, factor});
  TGTWR(LUNRES, nlev, ndim, tdcomp, tdtarg, fsval);
  TGTWR(LUNSUM, nlev, ndim, tdcomp, tdtarg, fsval);
  write_formatted(LUNCMP, "(7X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
  compactrow(n, A);
  write_formatted(LUNCMP, "(7X,'* DISPLACEMENT OF PILE CAP AT ORIGIN *')");
  compactrow(n, U);
  loaddisp(LUNRES, n, A, U);
  loaddisp(LUNSUM, n, A, U);
}
